// The style sheets: one input is read as a sheet, then handed to the effect sheet reader and the text style
// sheet converter, whose result styles a rich text.
#include "framework/asxml/class_manager.hpp"
#include "framework/effects/fade_effect.hpp"
#include "framework/effects/m_effect.hpp"
#include "framework/effects/zoom_effect.hpp"
#include "framework/framework_classes.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "framework/states/effect_parser.hpp"
#include "framework/text/text_stylesheet_converter.hpp"
#include "platform/text/rich_text.hpp"
#include "support/fuzz_runtime.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>

using namespace tamblor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static's initialiser does the work, so it happens once, on the first input; the value
    // itself carries nothing.
    static const bool ready = [] {
        (void)fuzz::FuzzRuntime::instance();
        framework::registerFrameworkClasses();
        framework::ClassManager::registerClasses<framework::FadeEffect, framework::ZoomEffect, framework::MEffect>();
        return true;
    }();
    (void)ready;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    framework::StyleSheet2 sheet;
    // Stands outside the try blocks: an exception from reading the sheet, listing its styles or
    // formatting a property ends the run as a finding, not as a refusal.
    sheet.parseCSS(text);
    for (const std::string& name : sheet.styleNames()) {
        (void)sheet.getStyle(name);
    }
    (void)framework::StyleSheet2::formatProperty(text);

    // Has its own try block, so a sheet refused as effects still goes on to the text style
    // converter.
    try {
        framework::EffectParser::initEffects(sheet);
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    try {
        framework::TextStylesheetConverter::init(sheet);
        // The HTML is fixed, with a class and a link for rules to match, so only the sheet varies.
        // The result is held in a local because parseHtml gets a bare pointer to the style sheet
        // it owns.
        const framework::TextStylesheetConverter::Processed processed =
            framework::TextStylesheetConverter::process("<p class=\"a\">Hi <a href=\"x\">there</a></p>");
        (void)platform::text::parseHtml(processed.content, {}, processed.styleSheet.get());
    } catch (const std::exception& error) {
        fuzz::refused(error);
    }
    return 0;
}
