#pragma once

#include "platform/sprite.hpp"

// The speech bubbles of the game scene, each drawn on a fixed background of the atlas. Setting a size or a side
// rebuilds the background and its tip.

namespace tamblor::platform {
class Bitmap;
class BitmapText;
} // namespace tamblor::platform

namespace tamblor::gpu {
class BulleGpu;
}

namespace tamblor::scene {

class VederaGraphicGpu;

/// A bubble round any picture, centred on the origin: the water drop of a near miss.
class BulleNimp final : public platform::Sprite {
public:
    BulleNimp();

    /// Adds the picture above those of earlier calls, and fits the bubble to the background "bulle-bg-weapon".
    /// Throws for a null picture.
    void update(const platform::Bitmap& picture, bool isTip, std::string_view sidetip = "bottom",
                double positionTip = 0.5);
    void update(const platform::NodePtr& picture, bool isTip, std::string_view sidetip = "bottom",
                double positionTip = 0.5);

private:
    void place(const platform::NodePtr& picture, bool isTip, std::string_view sidetip, double positionTip);

    std::shared_ptr<gpu::BulleGpu> _bulle;
};

/// The distance text of the opponent locator and the digit of the fuse counter.
class VederaLocatorText final : public platform::Sprite {
public:
    VederaLocatorText();

    [[nodiscard]] const std::shared_ptr<platform::BitmapText>& text() const { return _text; }

private:
    std::shared_ptr<platform::BitmapText> _text;
};

/// The seconds left on a flying pineapple's fuse, beside it. Centred on its origin.
class CounterGrenade final : public platform::Sprite {
public:
    static constexpr double WIDTH = 18;
    static constexpr double HEIGHT = 18;

    CounterGrenade();

    /// 1 when the counter stands left of the pineapple, so that the tip is on its right; anything else puts the
    /// tip on the left.
    void setSide(int side);
    void setText(std::string_view digit);

private:
    std::shared_ptr<gpu::BulleGpu> _bulle;
    std::shared_ptr<platform::BitmapText> _text;
    int _side = 1;
};

/// Points at the opponent while it is beyond the screen's edge, with its distance. Centred on its origin.
class VederaLocator final : public platform::Sprite {
public:
    static constexpr double WIDTH = 44;
    static constexpr double HEIGHT = 42;

    /// Registers its monkey as "vederaGraphic_locator": a second locator throws.
    VederaLocator();

    /// 1 when the opponent is to the right: the locator then stands at the right edge, its tip toward it.
    [[nodiscard]] int side() const { return _side; }
    void setSide(int side);
    void setText(std::string_view distance);

private:
    std::shared_ptr<gpu::BulleGpu> _bulle;
    platform::SpritePtr _vederaIcon;
    std::shared_ptr<VederaGraphicGpu> _vederaGraphic;
    std::shared_ptr<platform::BitmapText> _text;
    int _side = 1;
};

/// Shows the flying weapon while it is above the screen. Centred on its origin.
class WeaponLocator final : public platform::Sprite {
public:
    static constexpr double WIDTH = 35;
    static constexpr double HEIGHT = 27;

    WeaponLocator();

    /// Shows this picture in place of the last. The others act on the last picture given, which must exist.
    void updateSprite(const platform::NodePtr& picture);
    void setRotationWeapon(double radians);
    /// 1 or -1, which mirrors the picture.
    void setSide(int side);
    void setZoom(double zoom);

    [[nodiscard]] double rotationWeapon() const { return _rotationWeapon; }

private:
    std::shared_ptr<gpu::BulleGpu> _bulle;
    platform::SpritePtr _weapon;
    platform::NodePtr _weaponsub;
    double _rotationWeapon = 0;
    int _side = 1;
};

} // namespace tamblor::scene
