#include "framework/asxml/data_item.hpp"

#include "platform/strings.hpp"
#include "platform/xml.hpp"

#include <sstream>

namespace tamblor::framework {
namespace {

pugi::xml_node lastChildNamed(const pugi::xml_node& element, std::string_view name) {
    pugi::xml_node found;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            found = child;
        }
    }
    return found;
}

std::string xmlText(const pugi::xml_node& element) {
    std::ostringstream out;
    element.print(out, "", pugi::format_raw);
    return out.str();
}

bool hasChildElements(const pugi::xml_node& element) {
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) {
            return true;
        }
    }
    return false;
}

} // namespace

bool DataItem::has(std::string_view field) const {
    return _element && lastChildNamed(*_element, field);
}

std::string DataItem::text(std::string_view key) const {
    if (!_element) {
        return "";
    }
    const std::vector<std::string> steps = platform::split(key, ".");
    const pugi::xml_node first = lastChildNamed(*_element, steps[0]);
    if (!first) {
        return "";
    }
    std::vector<pugi::xml_node> reached{first};
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const std::string& step = steps[i];
        if (!step.empty() && step[0] == '@') {
            std::string values;
            for (const pugi::xml_node& element : reached) {
                values += element.attribute(step.c_str() + 1).value();
            }
            return i + 1 == steps.size() ? values : "";
        }
        std::vector<pugi::xml_node> next;
        for (const pugi::xml_node& element : reached) {
            for (const pugi::xml_node& child : element.children(step.c_str())) {
                next.push_back(child);
            }
        }
        if (next.empty()) {
            return "";
        }
        reached = std::move(next);
    }
    if (reached.size() == 1) {
        return hasChildElements(reached[0]) ? xmlText(reached[0]) : platform::textOf(reached[0]);
    }
    std::vector<std::string> texts;
    for (const pugi::xml_node& element : reached) {
        texts.push_back(xmlText(element));
    }
    return platform::join(texts, "\n");
}

} // namespace tamblor::framework
