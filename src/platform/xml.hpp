#pragma once

#include "platform/json_text.hpp"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tamblor::platform {

/// A parsed XML text. Runs of blanks inside attributes stay; comments and blank text between elements go.
/// Its nodes are valid as long as it lives.
class XmlDocument final {
public:
    /// Elements nest no deeper, so that readers may recurse.
    static constexpr int MAX_DEPTH = MAX_NESTING;

    /// Throws an error that names the file, the line and the fault.
    /// @param name  of the file, for messages
    XmlDocument(std::string_view text, std::string_view name);

    [[nodiscard]] pugi::xml_node root() const { return _document.document_element(); }

    /// As in "main.xml:12", for messages.
    [[nodiscard]] std::string where(pugi::xml_node node) const { return where(node.offset_debug()); }

    /// Throws an error that says where the element is, then the fault.
    [[noreturn]] void refuse(pugi::xml_node element, std::string_view fault) const;

    /// An attribute that must be a finite number, or be absent when there is a fallback. Throws otherwise.
    [[nodiscard]] double number(pugi::xml_node element, const char* attribute) const;
    [[nodiscard]] double number(pugi::xml_node element, const char* attribute, double fallback) const;

private:
    [[nodiscard]] std::string where(std::ptrdiff_t offset) const;

    std::string _name;
    std::vector<std::ptrdiff_t> _lineBreaks;
    pugi::xml_document _document;
};

/// The text and CDATA directly inside an element, joined.
[[nodiscard]] std::string textOf(pugi::xml_node element);

/// The child elements, in order, without the text between them.
[[nodiscard]] std::vector<pugi::xml_node> elementsOf(pugi::xml_node element);

} // namespace tamblor::platform
