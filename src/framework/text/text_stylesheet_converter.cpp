/*
 * Builds a table of class styles from a parsed sheet and pairs it with rewritten markup for
 * whoever shows a text. The init method fills a fresh table and swaps it in whole, so a result
 * handed out earlier keeps the table it was given. The process method does not check readiness:
 * before init it returns the markup with the empty table that the state starts with.
 */
#include "framework/text/text_stylesheet_converter.hpp"

#include "framework/parser/color_definitions.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"

#include <algorithm>

namespace tamblor::framework {

namespace {

struct Converter {
    std::shared_ptr<platform::TextStyles> styles = std::make_shared<platform::TextStyles>();
    bool ready = false;
};

Converter& converter() {
    static platform::ServiceState<Converter> state;
    return *state;
}

// Drops the space character alone; tabs and line breaks stay. "Times New Roman" becomes
// "TimesNewRoman".
std::string withoutBlanks(std::string_view text) {
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), [](char c) { return c != ' '; });
    return kept;
}

// "title" becomes ".title" and ".title" stays as it is. "body" and "*" give the same class, so
// init can meet one class twice.
std::string classNameOf(const std::string& selector) {
    if (selector == "body" || selector == "*") {
        return "." + std::string(TextStylesheetConverter::GLOBAL_CLASS);
    }
    return selector.starts_with('.') ? selector : "." + selector;
}

} // namespace

void TextStylesheetConverter::init(const StyleSheet2& sheet) {
    auto styles = std::make_shared<platform::TextStyles>();
    for (const std::string& selector : sheet.styleNamesCase()) {
        std::map<std::string, std::string> style;
        for (const auto& [name, value] : sheet.getStyle(selector).value_or(StyleSheet2::Declarations{})) {
            const std::string property = StyleSheet2::formatProperty(withoutBlanks(name));
            std::string converted = withoutBlanks(value);
            if (property == "color") {
                converted = "#" + ColorDefinitions::getText(converted);
            }
            style[property] = converted;
        }
        const std::string className = classNameOf(selector);
        // try_emplace fills in just the properties that the later selector lacks. If "*" sets a
        // size of 12 and a colour, and "body" then sets a size of 14, the class ends with 14 and
        // that colour.
        if (const auto earlier = styles->find(className); earlier != styles->end()) {
            for (const auto& [property, value] : earlier->second) {
                style.try_emplace(property, value);
            }
        }
        (*styles)[className] = std::move(style);
    }
    converter().styles = std::move(styles);
    converter().ready = true;
}

bool TextStylesheetConverter::ready() {
    return converter().ready;
}

TextStylesheetConverter::Processed TextStylesheetConverter::process(std::string_view content) {
    const std::string wrapped = "<span class='" + std::string(GLOBAL_CLASS) + "'>" + std::string(content) + "</span>";
    std::string shown;
    for (std::size_t at = 0; at < wrapped.size();) {
        if (wrapped.compare(at, 3, "<a ") == 0 && wrapped.find('>', at) != std::string::npos) {
            shown += "<span class='a'>";
            const std::size_t end = wrapped.find('>', at) + 1;
            // The opening tag is copied in one piece with its attributes, and the scan goes on
            // just past its '>'.
            shown.append(wrapped, at, end - at);
            at = end;
        } else if (wrapped.compare(at, 4, "</a>") == 0) {
            shown += "</a></span>";
            at += 4;
        } else {
            shown += wrapped[at++];
        }
    }
    return {shown, converter().styles};
}

} // namespace tamblor::framework
