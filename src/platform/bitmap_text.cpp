/*
 * Loads bitmap fonts into a table by name and draws single lines of text with them. A text looks
 * its font up once, when it is built, and shares ownership of it. Measuring and painting both walk
 * the decoded characters and add up the same scaled advances, so the glyphs start where the
 * measured line does. Nothing measured is stored, so a new text, box or alignment needs no further
 * step.
 */
#include "platform/bitmap_text.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/numeric.hpp"
#include "platform/painter.hpp"
#include "platform/strings.hpp"
#include "platform/texture_atlas.hpp"
#include "platform/xml.hpp"

#include <fmt/core.h>

namespace tamblor::platform {
namespace {

// Registering a name again replaces the entry here, while texts already built keep the font they
// hold. The transparent comparison allows lookups by string_view.
std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> fonts;

/// In whole pixels, which keeps the glyphs on the pixel grid.
double place(double room, BitmapText::Align align) {
    // Room is negative when the text overflows: -5 gives -3 when centred and -5 at the end, so the
    // line starts before the box.
    return align == BitmapText::Align::Start ? 0 : std::floor(align == BitmapText::Align::Center ? room / 2 : room);
}

} // namespace

void BitmapFont::registerFont(std::string_view descriptorPath) {
    const XmlDocument file(Files::read(descriptorPath), descriptorPath);
    const pugi::xml_node root = file.root();
    // Keeps the slash, so "fonts/a.xml" gives "fonts/". Without a slash, npos + 1 wraps to 0 and
    // the folder is empty.
    const std::string folder(descriptorPath.substr(0, descriptorPath.rfind('/') + 1));
    const std::shared_ptr<const Bitmap> page = Bitmap::load(folder + root.attribute("image").value());

    auto font = std::make_shared<BitmapFont>();
    font->_size = file.number(root, "size");
    font->_lineHeight = file.number(root, "line-height");
    for (const pugi::xml_node glyph : root.children("glyph")) {
        // A code listed twice keeps its last glyph.
        font->_glyphs[char32_t(toInt32(file.number(glyph, "code")))] = {
            readTexture(file, glyph, page),
            {file.number(glyph, "x-offset", 0), file.number(glyph, "y-offset", 0)},
            file.number(glyph, "advance")};
    }
    // glyph() falls back on "?" with at(), which would throw in the middle of drawing if a font
    // lacked it.
    if (!font->_glyphs.contains(U'?')) {
        file.refuse(root, "has no glyph for \"?\"");
    }
    // Filed last, so a descriptor that fails leaves any earlier font of that name in place.
    fonts[root.attribute("name").value()] = font;
}

std::shared_ptr<const BitmapFont> BitmapFont::named(std::string_view name) {
    const auto found = fonts.find(name);
    if (found == fonts.end()) {
        throw Error(fmt::format("bitmap font \"{}\" is not registered", name));
    }
    return found->second;
}

const BitmapFont::Glyph& BitmapFont::glyph(char32_t code) const {
    const auto found = _glyphs.find(code);
    return found != _glyphs.end() ? found->second : _glyphs.at(U'?');
}

const ClassInfo& BitmapText::reflection() {
    static const ClassInfo info =
        ClassBuilder<BitmapText, Node>("platform.BitmapText").property("text", &BitmapText::text, &BitmapText::setText);
    return info;
}

// `_font` must stay declared before `_glyphScale`, which reads it here. A size of 24 in a font of
// size 16 gives a scale of 1.5.
BitmapText::BitmapText(double width, double height, std::string_view text, std::string_view font, double size,
                       Rgb color)
    : _box{0, 0, width, height}, _text(text), _font(BitmapFont::named(font)), _glyphScale(size / _font->size()),
      _color(color) {}

void BitmapText::setAlign(Align horizontal, Align vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

Rect BitmapText::textBounds() const {
    double length = 0;
    for (const char32_t code : decodeUtf8(_text)) {
        length += _font->glyph(code).advance * _glyphScale;
    }
    const double lineHeight = _font->lineHeight() * _glyphScale;
    return {place(_box.width - length, _horizontal), place(_box.height - lineHeight, _vertical), length, lineHeight};
}

void BitmapText::paint(Painter& painter) const {
    const Rect line = textBounds();
    double pen = line.x;
    for (const char32_t code : decodeUtf8(_text)) {
        const BitmapFont::Glyph& glyph = _font->glyph(code);
        // The offset shifts only this glyph's picture; the pen moves by the advance alone. Only
        // the line's start is rounded, so later glyphs may fall between pixels when the advances
        // are fractional.
        painter.drawTexture(glyph.texture,
                            {pen + glyph.offset.x * _glyphScale, line.y + glyph.offset.y * _glyphScale,
                             glyph.texture.width() * _glyphScale, glyph.texture.height() * _glyphScale},
                            false, _color);
        pen += glyph.advance * _glyphScale;
    }
}

} // namespace tamblor::platform
