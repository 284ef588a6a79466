#pragma once

#include "framework/layoutengine/layout_sprite.hpp"

namespace tamblor::platform {
class PictureLoader;
class Shape;
} // namespace tamblor::platform

namespace tamblor::framework {

/// A picture loaded by path into a box, fitted in one of five ways, over an optional background colour and under an
/// optional loading animation. It loads when its group of the `ImageLoader` does, and sends "complete", then
/// "resize", after each load. The box is not fitted again when it changes later.
class Image final : public LayoutSprite {
    TAMBLOR_REFLECTED

public:
    static constexpr std::string_view HOMOTETHY_HEIGHT = "homotethyHeight";
    static constexpr std::string_view HOMOTETHY_WIDTH = "homotethyWidth";
    static constexpr std::string_view CROP_FIT = "cropFit";
    static constexpr std::string_view CROP_BORDER = "cropBorder";
    static constexpr std::string_view NONE = "none";

    Image();
    ~Image() override;

    /// As `ImageLoader` takes it. Setting it forgets the loaded picture's flag.
    void setSrc(std::optional<std::string> src);
    [[nodiscard]] const std::optional<std::string>& src() const { return _src; }

    [[nodiscard]] const std::string& group() const { return _group; }
    void setGroup(std::string_view group) { _group = group; }

    /// The box; each also sets the layout size. Reading gives the box in "cropFit" mode, else the element's size.
    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// One of the five constants; throws for any other, and keeps the mode.
    [[nodiscard]] const std::string& resizeType() const { return _resizeType; }
    void setResizeType(std::string_view type);

    /// RGB; -1 for none.
    void setBgcolor(int color);

    /// A class name of the library whose instance shows while the picture loads; "" for none.
    void setAnimloading(std::string_view name);

    [[nodiscard]] const std::shared_ptr<platform::PictureLoader>& loader() const { return _loader; }
    [[nodiscard]] bool loaded() const { return _loaded; }

    /// Draws the background, places the loading animation and queues the picture. Throws without a `src`.
    void init();

    /// The contained ("resizeCalculationBorder") or covering ("resizeCalculationFit") size of a picture in a box.
    [[nodiscard]] static Dimensions fittedSize(bool cover, Dimensions picture, Dimensions box);

    void onChildrenBuilt() override;
    void fillPlaceholder(Dimensions size) override;

private:
    void onLoaded();
    void onLoadFailed();

    std::optional<std::string> _src;
    std::string _group;
    double _boxWidth = 100;
    double _boxHeight = 100;
    std::string _resizeType{NONE};
    int _bgcolor = -1;
    std::shared_ptr<platform::PictureLoader> _loader;
    std::shared_ptr<platform::Shape> _background;
    platform::NodePtr _animation;
    std::shared_ptr<platform::Shape> _mask;
    bool _loaded = false;
};

} // namespace tamblor::framework
