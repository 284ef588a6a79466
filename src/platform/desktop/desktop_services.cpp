/*
 * Opens addresses and exchanges clipboard text through SDL, keeping nothing between calls; an
 * address that cannot be opened only gives a warning.
 */
#include "platform/desktop/desktop_services.hpp"

#include "platform/sdl.hpp"
#include "platform/trace.hpp"

namespace tamblor::platform {
namespace {

class DesktopBrowser final : public Browser {
public:
    void open(const std::string& url, const std::string&) override {
        if (SDL_OpenURL(url.c_str()) != 0) {
            warn("cannot open " + url + ": " + SDL_GetError());
        }
    }
};

class DesktopClipboard final : public Clipboard {
public:
    [[nodiscard]] std::string text() const override {
        // SDL returns a copy that the caller must free. `content` does so after the returned
        // string is built, and null gives an empty string.
        const sdl::Owned<char, SDL_free> content(SDL_GetClipboardText());
        return content ? content.get() : "";
    }

    void setText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

} // namespace

std::shared_ptr<Browser> makeDesktopBrowser() {
    return std::make_shared<DesktopBrowser>();
}

std::shared_ptr<Clipboard> makeDesktopClipboard() {
    return std::make_shared<DesktopClipboard>();
}

} // namespace tamblor::platform
