#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace tamblor::framework {

/// One item of a data list: an XML element whose children are its fields. Copies share the XML and keep it alive.
class DataItem final {
public:
    explicit DataItem(std::shared_ptr<const pugi::xml_node> element) : _element(std::move(element)) {}

    [[nodiscard]] bool has(std::string_view field) const;

    /// The text of a field, or its XML when it has child elements; "" when there is none. Of two fields with one
    /// name the later counts.
    /// @param key  a field's name, then any names of child elements and a last "@attribute", joined by "."
    [[nodiscard]] std::string text(std::string_view key) const;

private:
    std::shared_ptr<const pugi::xml_node> _element;
};

} // namespace tamblor::framework
