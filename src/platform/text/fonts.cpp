/*
 * Finds the font file of a family, and opens its face once for each size and style. Family names
 * are folded before they are stored or looked up. The registered files, open faces and refused
 * files are shared by all calls, so a file that failed once in `open` is neither tried nor warned
 * about there again. `require` makes a trial of its own and records nothing.
 */
#include "platform/text/fonts.hpp"

#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/service_state.hpp"
#include "platform/text/text_field.hpp"
#include "platform/trace.hpp"

#include <SDL_ttf.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

namespace tamblor::platform::fonts {
namespace {

constexpr std::string_view TITLE_FILE = "typefaces/LeagueSpartan-ExtraBold.otf";
constexpr std::string_view TEXT_FILE = "typefaces/Lato-Bold.ttf";

struct CloseFont {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// "League Spartan" and "leaguespartan" give the same key. The casts matter: the character
// functions are undefined for a negative `char`.
std::string folded(std::string_view name) {
    std::string result;
    for (const char c : name) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return result;
}

/// The files of the families that the data names, and the faces opened so far.
struct Faces {
    std::map<std::string, std::string, std::less<>> registered;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<TTF_Font, CloseFont>> open;
    std::set<std::string, std::less<>> refused;
};

Faces& faces() {
    static ServiceState<Faces> instance;
    return *instance;
}

std::map<std::string, std::string, std::less<>>& registered() {
    return faces().registered;
}

} // namespace

std::string fileOf(std::string_view family) {
    const std::string name = folded(family);
    if (const auto found = registered().find(name); found != registered().end()) {
        return found->second;
    }
    return std::string(name == folded(TextFormat::TITLE_FONT) ? TITLE_FILE : TEXT_FILE);
}

// A second call for the same family replaces the file, for faces asked for from then on.
void registerFont(std::string_view family, std::string_view file) {
    registered()[folded(family)] = std::string(file);
}

void require(std::string_view family) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return;
    }
    const std::string file = fileOf(family);
    const std::optional<std::string> found = Files::locate(file);
    if (!found) {
        throw Error(fmt::format("{}: the font is missing", file));
    }
    // Any size will do: a file that opens at one opens at all.
    const std::unique_ptr<TTF_Font, CloseFont> face(TTF_OpenFont(found->c_str(), 12));
    if (!face) {
        throw Error(fmt::format("{}: {}", file, TTF_GetError()));
    }
}

TTF_Font* open(std::string_view family, int pixels, int style) {
    std::set<std::string, std::less<>>& refused = faces().refused;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        // The insertion succeeds only the first time, so the warning does not come back with every
        // call.
        if (refused.insert("").second) {
            warn(fmt::format("error: fonts cannot be drawn: {}", TTF_GetError()));
        }
        return nullptr;
    }
    const std::string file = fileOf(family);
    if (refused.contains(file)) {
        // Text goes on showing in the other font rather than failing every frame.
        return file == TEXT_FILE ? nullptr : open(TextFormat::TEXT_FONT, pixels, style);
    }
    const int size = std::clamp(pixels, 1, 2000);
    // The style belongs in the key because it is set on the face itself: two styles sharing one
    // face would change each other's look. A new key gets an empty entry, filled below.
    auto& face = faces().open[{file, size, style}];
    if (!face) {
        const std::optional<std::string> found = Files::locate(file);
        face.reset(found ? TTF_OpenFont(found->c_str(), size) : nullptr);
        if (!face) {
            warn(fmt::format("error: {}: {}", file, found ? TTF_GetError() : "the font is missing"));
            refused.insert(file);
            // The file is in `refused` by now, so this call goes on to the text font, or gives
            // null for the text font's own file.
            return open(family, pixels, style);
        }
        TTF_SetFontStyle(face.get(), style);
        // Light hinting keeps the advances nearly proportional to the size, so that text measures the same
        // at every UI scale.
        TTF_SetFontHinting(face.get(), TTF_HINTING_LIGHT);
    }
    return face.get();
}

} // namespace tamblor::platform::fonts
