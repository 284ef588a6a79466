#pragma once

#include "framework/asxml/data_item.hpp"
#include "platform/object.hpp"

#include <optional>

namespace tamblor::platform {
class XmlDocument;
}

namespace tamblor::framework {

/// The data of a `dynamiclist` element, whose children are built once for each item.
/// The items are read at first use; later settings do not read them again.
class DynamicList final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    /// The elements named `itemName`, in document order. They are copies, which outlive `root`.
    /// @param rootPath  element names joined by ".", from `root` down to the items' parent; "" for `root` itself
    [[nodiscard]] static std::vector<DataItem> xml2array(const pugi::xml_node& root, std::string_view rootPath,
                                                         std::string_view itemName);

    /// An XML text, or nothing for no items. Throws for any other value.
    void setXmlList(const platform::Value& xml);
    void setXmlroot(std::string_view path) { _xmlroot = path; }
    void setXmlitem(std::optional<std::string> name) { _xmlitem = std::move(name); }

    /// Reduces the list to that one item, whatever index is asked for. Throws for a negative one.
    void setIndex(int index);

    /// The class of which an instance goes between items; null for none. Markup gives it by name.
    [[nodiscard]] const platform::ClassInfo* classSeparator() const { return _classSeparator; }
    void setClassSeparator(const platform::ClassInfo* info) { _classSeparator = info; }

    [[nodiscard]] const std::vector<DataItem>& data();
    void setData(std::vector<DataItem> items) { _data = std::move(items); }

    [[nodiscard]] int length();

    /// Both throw for an index outside the list.
    [[nodiscard]] const DataItem& getData(int index);
    [[nodiscard]] std::string getDataByKey(std::string_view key, int index);

private:
    const DataItem& itemAt(int index, std::string_view errorSuffix);

    std::shared_ptr<const platform::XmlDocument> _xmlList;
    std::string _xmlroot;
    std::optional<std::string> _xmlitem;
    std::optional<int> _index;
    const platform::ClassInfo* _classSeparator = nullptr;
    const platform::ClassInfo* _classDynamicItem = nullptr;
    std::optional<std::vector<DataItem>> _data;
};

} // namespace tamblor::framework
