/*
 * Parses an XML text into a document that reports faults by file and line. The constructor indexes
 * the line breaks, parses, then walks the tree to bound its depth, and throws if either step
 * fails, so a finished document keeps the limit. `refuse` and the `number` readers get the
 * position in their messages from `where`, which searches that index.
 */
#include "platform/xml.hpp"

#include "platform/error.hpp"
#include "platform/numeric.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace tamblor::platform {

XmlDocument::XmlDocument(std::string_view text, std::string_view name) : _name(name) {
    // Indexed before the parse, because the error for a malformed text already needs a line
    // number.
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        _lineBreaks.push_back(std::ptrdiff_t(at));
    }
    const pugi::xml_parse_result result =
        _document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        throw Error(fmt::format("{}: malformed XML: {}", where(result.offset), result.description()));
    }

    // Depth counts from 0 at the top-level nodes, so reaching a node at depth MAX_DEPTH stops the
    // walk; `last` keeps that node for the message.
    struct DepthCheck final : pugi::xml_tree_walker {
        pugi::xml_node last;
        bool for_each(pugi::xml_node& node) override {
            last = node;
            return depth() < MAX_DEPTH;
        }
    } check;
    if (!_document.traverse(check)) {
        refuse(check.last, "is nested too deeply");
    }
}

std::string XmlDocument::where(std::ptrdiff_t offset) const {
    const auto line = std::lower_bound(_lineBreaks.begin(), _lineBreaks.end(), offset) - _lineBreaks.begin() + 1;
    return fmt::format("{}:{}", _name, line);
}

void XmlDocument::refuse(pugi::xml_node element, std::string_view fault) const {
    throw Error(fmt::format("{}: <{}> {}", where(element), element.name(), fault));
}

double XmlDocument::number(pugi::xml_node element, const char* attribute) const {
    const std::string_view text = element.attribute(attribute).value();
    const double value = parseNumber(text);
    // A missing attribute reads as "", so the test for an empty text refuses it whatever
    // `parseNumber` returns.
    if (text.empty() || !std::isfinite(value)) {
        refuse(element, fmt::format("needs a number for \"{}\"", attribute));
    }
    return value;
}

double XmlDocument::number(pugi::xml_node element, const char* attribute, double fallback) const {
    return element.attribute(attribute) ? number(element, attribute) : fallback;
}

std::string textOf(pugi::xml_node element) {
    std::string text;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

std::vector<pugi::xml_node> elementsOf(pugi::xml_node element) {
    std::vector<pugi::xml_node> elements;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) {
            elements.push_back(child);
        }
    }
    return elements;
}

} // namespace tamblor::platform
