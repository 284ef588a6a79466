#include "framework/asxml/dynamic_list.hpp"

#include "framework/asxml/class_manager.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/strings.hpp"
#include "platform/xml.hpp"

namespace tamblor::framework {
namespace {

const platform::ClassInfo* classNamed(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    const platform::ClassInfo* info = ClassManager::getClassByName(name);
    if (!info) {
        throw platform::Error("class \"" + name + "\" is not registered");
    }
    return info;
}

/// Keeps the copied items' document alive for as long as one item is.
struct ItemHolder {
    std::shared_ptr<pugi::xml_document> document;
    pugi::xml_node element;
};

} // namespace

const platform::ClassInfo& DynamicList::reflection() {
    using Self = DynamicList;
    static const platform::ClassInfo info =
        platform::ClassBuilder<Self, platform::Object>("framework.asxml.DynamicList")
            .writeOnly("xmlList", &Self::setXmlList)
            .writeOnly("xmlroot", [](Self& s, const std::string& path) { s.setXmlroot(path); })
            .writeOnly("xmlitem", &Self::setXmlitem)
            .writeOnly("index", &Self::setIndex)
            .property(
                "classSeparator",
                [](const Self& s) { return s._classSeparator ? s._classSeparator->name() : std::string(); },
                [](Self& s, const std::string& name) { s.setClassSeparator(classNamed(name)); })
            .writeOnly("classDynamicItem",
                       [](Self& s, const std::string& name) { s._classDynamicItem = classNamed(name); })
            .readOnly("length", [](const Self& s) { return const_cast<Self&>(s).length(); });
    return info;
}

std::vector<DataItem> DynamicList::xml2array(const pugi::xml_node& root, std::string_view rootPath,
                                             std::string_view itemName) {
    std::vector<pugi::xml_node> reached{root};
    if (!rootPath.empty()) {
        for (const std::string& step : platform::split(rootPath, ".")) {
            std::vector<pugi::xml_node> next;
            for (const pugi::xml_node& element : reached) {
                for (const pugi::xml_node& child : element.children(step.c_str())) {
                    next.push_back(child);
                }
            }
            reached = std::move(next);
        }
    }
    auto copies = std::make_shared<pugi::xml_document>();
    std::vector<DataItem> items;
    const std::string name(itemName);
    for (const pugi::xml_node& element : reached) {
        for (const pugi::xml_node& child : element.children(name.c_str())) {
            auto holder = std::make_shared<ItemHolder>(ItemHolder{copies, copies->append_copy(child)});
            items.emplace_back(std::shared_ptr<const pugi::xml_node>(holder, &holder->element));
        }
    }
    return items;
}

void DynamicList::setXmlList(const platform::Value& xml) {
    if (xml.isNothing()) {
        _xmlList.reset();
        return;
    }
    if (!xml.isText()) {
        throw platform::Error("wrong format for property xmlList");
    }
    _xmlList = std::make_shared<const platform::XmlDocument>(xml.toText(), "xmlList");
}

void DynamicList::setIndex(int index) {
    if (index < 0) {
        throw platform::Error("DynamicList : index must be positive (" + std::to_string(index) + ")");
    }
    _index = index;
}

const std::vector<DataItem>& DynamicList::data() {
    if (!_data) {
        if (!_xmlList) {
            _data.emplace();
        } else {
            if (!_xmlitem) {
                throw platform::Error("property xmlitem must be set");
            }
            _data = xml2array(_xmlList->root(), _xmlroot, *_xmlitem);
        }
    }
    return *_data;
}

int DynamicList::length() {
    return _index ? 1 : static_cast<int>(data().size());
}

const DataItem& DynamicList::itemAt(int index, std::string_view errorSuffix) {
    const int wanted = _index.value_or(index);
    const std::vector<DataItem>& items = data();
    if (wanted < 0 || wanted >= static_cast<int>(items.size())) {
        throw platform::Error("__index " + std::to_string(wanted) + " is out of bounds" + std::string(errorSuffix));
    }
    return items[std::size_t(wanted)];
}

const DataItem& DynamicList::getData(int index) {
    return itemAt(index, "");
}

std::string DynamicList::getDataByKey(std::string_view key, int index) {
    return itemAt(index, " (_key : " + std::string(key) + ")").text(key);
}

} // namespace tamblor::framework
