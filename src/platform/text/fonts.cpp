#include "platform/text/fonts.hpp"

#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/text/text_field.hpp"

#include <SDL_ttf.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <tuple>

namespace tamblor::platform::fonts {
namespace {

constexpr std::string_view TITLE_FILE = "typefaces/LeagueSpartan-ExtraBold.otf";
constexpr std::string_view TEXT_FILE = "typefaces/Lato-Bold.ttf";

struct CloseFont {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

std::string folded(std::string_view name) {
    std::string result;
    for (const char c : name) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return result;
}

} // namespace

std::string fileOf(std::string_view family) {
    return std::string(folded(family) == folded(TextFormat::TITLE_FONT) ? TITLE_FILE : TEXT_FILE);
}

TTF_Font* open(std::string_view family, int pixels, int style) {
    static std::map<std::tuple<std::string, int, int>, std::unique_ptr<TTF_Font, CloseFont>> faces;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        throw Error(fmt::format("the fonts cannot be drawn: {}", TTF_GetError()));
    }
    const std::string file = fileOf(family);
    const int size = std::clamp(pixels, 1, 2000);
    auto& face = faces[{file, size, style}];
    if (!face) {
        const std::optional<std::string> found = Files::locate(file);
        if (!found) {
            throw Error(fmt::format("{}: the font is missing", file));
        }
        face.reset(TTF_OpenFont(found->c_str(), size));
        if (!face) {
            throw Error(fmt::format("{}: {}", file, TTF_GetError()));
        }
        TTF_SetFontStyle(face.get(), style);
        // Light hinting keeps the advances nearly proportional to the size, so that text measures the same
        // at every UI scale.
        TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
    }
    return face.get();
}

} // namespace tamblor::platform::fonts
