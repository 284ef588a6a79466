// HTML text: one input is the content of a rich text, read with a style sheet and written back.
#include "platform/text/rich_text.hpp"
#include "support/fuzz_runtime.hpp"

#include <cstddef>
#include <cstdint>

using namespace tamblor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::FuzzRuntime::instance();
    static const platform::TextStyles styles = {
        {".body_global", {{"fontSize", "14"}, {"color", "#FFFFFF"}}},
        {".a", {{"color", "#FF0000"}, {"textDecoration", "underline"}}},
        {".title", {{"fontWeight", "bold"}, {"fontSize", "24px"}}},
    };
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const platform::text::CharFormat base;
    const platform::text::RichText text = platform::text::parseHtml(html, base, &styles);
    (void)text.plain();
    const std::string again = platform::text::toHtml(text, base);
    (void)platform::text::parseHtml(again, base, &styles);
    (void)platform::text::parseDeclarations(html);
    return 0;
}
