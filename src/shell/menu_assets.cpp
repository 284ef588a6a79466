/*
 * Builds the pictures behind and around the menus: the background, the loading cover, a looping
 * animation and a tiled window. The constructors take bitmaps from the library by name, so the
 * library must be able to supply them before an object is made. The cover registers two of its
 * children by id, and start-up finds them again by those ids. Only the window keeps sizes: it
 * remembers the last known ones and lays its tiles again on each resize.
 */
#include "shell/menu_assets.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/display/sprite_anim.hpp"
#include "framework/filled_rectangle.hpp"
#include "platform/bitmap.hpp"
#include "platform/class_builder.hpp"
#include "platform/clip.hpp"
#include "platform/library.hpp"
#include "platform/picture.hpp"
#include "platform/text/text_field.hpp"
#include "records/screen_size_derir.hpp"

#include <cmath>

namespace tamblor::shell {

// The static is built on the first call and lives to the end of the program, so the catalogue can
// refer to it.
const platform::ClassInfo& BackgroundUI::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<BackgroundUI, platform::Sprite>("shell.BackgroundUI")
                                                .command("pause", &BackgroundUI::pause);
    return info;
}

BackgroundUI::BackgroundUI() {
    addChild(std::make_shared<platform::Picture>(platform::Library::bitmap("background_game1")));
}

void BackgroundUI::pause(bool /*value*/) {}

const platform::ClassInfo& MainLoadingScreen::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<MainLoadingScreen, platform::Sprite>("shell.MainLoadingScreen");
    return info;
}

MainLoadingScreen::MainLoadingScreen() {
    auto background = std::make_shared<BackgroundUI>();
    addChild(background);
    framework::ObjectSearch::registerID(background, "backgroundUI", true);

    std::shared_ptr<platform::Clip> text = platform::Library::create("TextBase");
    // When the clip's first child is not a text field, the clip keeps the content it came with.
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(text->childAt(0))) {
        // Auto-size on a single line fits the field to its text. The centring below reads that
        // width, so the text must be set first.
        field->setAutoSize(platform::TextField::AutoSize::Left);
        field->setMultiline(false);
        field->setWordWrap(false);
        field->setText("Loading...");
        field->setY(10);
    }
    addChild(text);
    framework::ObjectSearch::registerID(text, "mainLoadingTxt", true);
    // Centred by the text alone: the monkey below hangs out of it.
    text->setX(records::ScreenSizeDerir::width() / 2 - text->width() / 2);
    text->setY(records::ScreenSizeDerir::height() / 2 - text->height() / 2);
    auto monkey = std::make_shared<platform::Picture>(platform::Library::bitmap("VederaLoading"));
    monkey->setX(11);
    monkey->setY(-23);
    // As a child of the text it moves with it, and disappears when the launch hides
    // "mainLoadingTxt".
    text->addChild(monkey);
}

const platform::ClassInfo& AnimLoading::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<AnimLoading, framework::LayoutSprite>("shell.AnimLoading");
    return info;
}

AnimLoading::AnimLoading() : _anim(std::make_shared<framework::SpriteAnim>()) {
    _anim->setListbmpd({platform::Library::bitmap("AnimLoading1"), platform::Library::bitmap("AnimLoading2"),
                        platform::Library::bitmap("AnimLoading3")});
    _anim->setFps(3);
    _anim->setLoop(true);
    LayoutSprite::addChild(_anim);
    _anim->play();
}

const platform::ClassInfo& Window::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<Window, framework::Skin>("shell.Window");
    return info;
}

// The tiles and the mask are made once but not yet added; `resize` adds them when both sizes are
// known.
Window::Window()
    : _texture(platform::Library::bitmap("WindowAbimage")), _tiles(std::make_shared<platform::Sprite>()),
      _mask(std::make_shared<framework::FilledRectangle>()) {
    _tiles->setX(MARGIN);
    _tiles->setY(MARGIN);
    _mask->setX(MARGIN);
    _mask->setY(MARGIN);
}

void Window::resize(double width, double height) {
    if (!std::isnan(width)) {
        _lastWidth = width;
    }
    if (!std::isnan(height)) {
        _lastHeight = height;
    }
    // The skin gets the arguments as they came, NaN included, and not the remembered sizes.
    Skin::resize(width, height);
    if (std::isnan(_lastWidth) || std::isnan(_lastHeight)) {
        return;
    }
    // The margin goes off both sides: a window 100 wide leaves 88 for the texture.
    const double maskWidth = _lastWidth - 2 * MARGIN;
    const double maskHeight = _lastHeight - 2 * MARGIN;
    // Tiles and mask are taken off and added again at the end, which keeps them above the skin's
    // other children. A window too small for its margins is left without them.
    if (_tiles->parent() != nullptr) {
        LayoutSprite::removeChild(*_tiles);
        LayoutSprite::removeChild(*_mask);
    }
    _tiles->removeChildren();
    if (maskWidth <= 0 || maskHeight <= 0) {
        return;
    }
    _mask->setWidth(maskWidth);
    _mask->setHeight(maskHeight);
    const double tileWidth = _texture->width();
    const double tileHeight = _texture->height();
    // The last column and row may reach past the edge, and the mask cuts them. A texture 40 wide
    // in 88 gets tiles at 0, 40 and 80.
    for (double x = 0; x < maskWidth; x += tileWidth) {
        for (double y = 0; y < maskHeight; y += tileHeight) {
            auto tile = std::make_shared<platform::Picture>(_texture);
            tile->setX(x);
            tile->setY(y);
            _tiles->addChild(tile);
        }
    }
    LayoutSprite::addChild(_tiles);
    LayoutSprite::addChild(_mask);
    _tiles->setMask(_mask);
}

} // namespace tamblor::shell
