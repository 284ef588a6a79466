#pragma once

#include "platform/bitmap.hpp"
#include "platform/picture.hpp"
#include "platform/sprite.hpp"

#include <array>

namespace tamblor::gpu {

/// A resizable panel for the scene. A bitmap keeps its corners and stretches the rest; a symbol is scaled whole.
class Skin : public platform::Sprite {
public:
    /// The name of a class that data can instantiate, such as a bitmap or a symbol of the picture library.
    void setTemplate(std::string_view name) { _template = name; }

    /// The fixed borders of a bitmap, in pixels.
    void setTop(int inset) { _insets.top = inset; }
    void setLeft(int inset) { _insets.left = inset; }
    void setBottom(int inset) { _insets.bottom = inset; }
    void setRight(int inset) { _insets.right = inset; }

    /// Call once, after the setters. The first resize places the slices.
    /// Throws without a template, and for one that is neither a bitmap nor a node.
    void init();

    /// NaN keeps a side as the layout last gave it.
    void resize(double width, double height);

    void layout_resize_width(double width);
    void layout_resize_height(double height);

private:
    void slice(const platform::BitmapPtr& source);

    std::string _template;
    platform::Insets _insets;
    double _width = 0;
    double _height = 0;
    platform::NodePtr _symbol;
    std::array<platform::PicturePtr, 9> _slices; ///< Row by row; null where a slice is empty.
};

} // namespace tamblor::gpu
