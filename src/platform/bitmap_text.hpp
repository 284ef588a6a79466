#pragma once

#include "platform/color.hpp"
#include "platform/node.hpp"
#include "platform/texture.hpp"

#include <map>

namespace tamblor::platform {

/// Glyphs cut from one picture.
class BitmapFont final {
public:
    struct Glyph {
        Texture texture;
        Point offset;
        double advance = 0;
    };

    /// Reads a font's descriptor and picture from the program's data, and files it under the name that the
    /// descriptor gives, in place of any earlier one. Throws an error that names the file at fault.
    static void registerFont(std::string_view descriptorPath);

    /// Throws when no font has that name.
    [[nodiscard]] static std::shared_ptr<const BitmapFont> named(std::string_view name);

    [[nodiscard]] double size() const { return _size; }
    [[nodiscard]] double lineHeight() const { return _lineHeight; }

    /// The glyph of "?" stands in for a missing one.
    [[nodiscard]] const Glyph& glyph(char32_t code) const;

private:
    double _size = 0;
    double _lineHeight = 0;
    std::map<char32_t, Glyph> _glyphs;
};

/// One line of plain text in a bitmap font, placed in a box. The box is the node's size; the text may overflow it.
class BitmapText final : public Node {
    TAMBLOR_REFLECTED

public:
    enum class Align { Start, Center, End };

    /// The text is centred both ways at first. Throws when no font has that name.
    BitmapText(double width, double height, std::string_view text, std::string_view font, double size, Rgb color);

    [[nodiscard]] const std::string& text() const { return _text; }
    void setText(std::string_view text) { _text = text; }

    /// Tints the glyphs.
    void setColor(Rgb color) { _color = color; }
    void setAlign(Align horizontal, Align vertical);

    /// These resize the box.
    void setWidth(double width) override { _box.width = width; }
    void setHeight(double height) override { _box.height = height; }

    /// Where the line lies, in the node's coordinates.
    [[nodiscard]] Rect textBounds() const;

    [[nodiscard]] Rect drawingBounds() const override { return _box; }
    void paint(Painter& painter) const override;

private:
    Rect _box;
    std::string _text;
    std::shared_ptr<const BitmapFont> _font;
    double _glyphScale;
    Rgb _color;
    Align _horizontal = Align::Center;
    Align _vertical = Align::Center;
};

} // namespace tamblor::platform
