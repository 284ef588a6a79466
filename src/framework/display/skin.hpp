#pragma once

#include "framework/layoutengine/layout_sprite.hpp"

#include <array>

namespace tamblor::platform {
class Bitmap;
class Picture;
} // namespace tamblor::platform

namespace tamblor::framework {

/// A nine-slice skin cut from a library bitmap by four insets, or a library display object that is stretched.
/// It follows its container and never sizes it.
class Skin : public LayoutSprite {
    TAMBLOR_REFLECTED

public:
    void setTemplate(std::optional<std::string> name) { _template = std::move(name); }

    /// Insets in pixels from each edge of the bitmap; unset ones count as 0.
    void setTop(double inset) { _top = inset; }
    void setLeft(double inset) { _left = inset; }
    void setBottom(double inset) { _bottom = inset; }
    void setRight(double inset) { _right = inset; }

    /// Cuts the slices, or adds the display object. Throws without a template, or for a template of another kind.
    void init();

    /// Lays the slices out at that size; NaN keeps the current size of that axis. Corners keep their size, so a
    /// size below the two insets of an axis leaves the skin larger than asked. It records no size, and does
    /// nothing for a display object.
    virtual void resize(double width, double height);

    /// Record the size, then resize the slices or stretch the display object.
    void layout_resize_width(double width) override;
    void layout_resize_height(double height) override;

    [[nodiscard]] bool growsParent() const override { return false; }
    void onAttributesSet() override;

private:
    enum Slice { TopLeft, Top, TopRight, Left, Middle, Right, BottomLeft, Bottom, BottomRight };

    void cut(const platform::Bitmap& source);
    [[nodiscard]] double sliceWidth(Slice slice) const;
    [[nodiscard]] double sliceHeight(Slice slice) const;

    std::optional<std::string> _template;
    double _top = platform::UNSET;
    double _left = platform::UNSET;
    double _bottom = platform::UNSET;
    double _right = platform::UNSET;
    Dimensions _size;
    std::array<std::shared_ptr<platform::Picture>, 9> _slices{};
    platform::NodePtr _object; ///< The stretched kind.
    bool _bitmapKind = false;
};

} // namespace tamblor::framework
