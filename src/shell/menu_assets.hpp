#pragma once

#include "framework/display/skin.hpp"
#include "framework/layoutengine/layout_sprite.hpp"

namespace tamblor::framework {
class FilledRectangle;
class SpriteAnim;
} // namespace tamblor::framework

namespace tamblor::shell {

/// The menu background picture.
class BackgroundUI final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    BackgroundUI();

    /// Accepted, and without effect: the picture does not move.
    void pause(bool value);
};

/// The full-screen cover made before the markup: the menu background and the "Loading..." text. It stays under every
/// screen as their background. It registers "backgroundUI" and "mainLoadingTxt".
class MainLoadingScreen final : public platform::Sprite {
    TAMBLOR_REFLECTED

public:
    MainLoadingScreen();
};

/// Three pictures in a loop, at 3 a second. Nothing shows before the first tick.
class AnimLoading final : public framework::LayoutSprite {
    TAMBLOR_REFLECTED

public:
    AnimLoading();

private:
    std::shared_ptr<framework::SpriteAnim> _anim;
};

/// A popup window: a nine-slice skin with a tiled texture 6 px inside its edge.
class Window final : public framework::Skin {
    TAMBLOR_REFLECTED

public:
    static constexpr double MARGIN = 6;

    Window();

    /// NaN keeps the last value. The texture shows once both sizes are known.
    void resize(double width, double height) override;

private:
    double _lastWidth = platform::UNSET;
    double _lastHeight = platform::UNSET;
    std::shared_ptr<const platform::Bitmap> _texture;
    std::shared_ptr<platform::Sprite> _tiles;
    std::shared_ptr<framework::FilledRectangle> _mask;
};

} // namespace tamblor::shell
