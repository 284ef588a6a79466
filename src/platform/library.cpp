/*
 * Builds node trees from the elements of one XML file. The first call to `Library` creates the
 * `Catalog`, which indexes the top-level elements by name without building any of them. A symbol
 * is then built anew at each request: `instantiate` makes the clip, `fillClip` its content, and
 * `make` each node, coming back to `instantiate` for a symbol used inside another. A depth count
 * travels along this recursion and bounds it. Bitmaps are loaded once and shared.
 */
#include "platform/library.hpp"

#include "platform/bitmap.hpp"
#include "platform/class_info.hpp"
#include "platform/clip.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/nine_slice.hpp"
#include "platform/numeric.hpp"
#include "platform/picture.hpp"
#include "platform/service_state.hpp"
#include "platform/shape.hpp"
#include "platform/strings.hpp"
#include "platform/text/text_field.hpp"
#include "platform/xml.hpp"

#include <fmt/core.h>

namespace tamblor::platform {
namespace {

constexpr std::string_view FILE_NAME = "library/library.xml";

/// Far more than any symbol needs; it stops one that uses itself.
constexpr int MAX_NESTING = 32;

// Must stay at one address, because each `Symbol` refers to its `info` and `classOf` hands out a
// pointer to it; a `std::map` does not move its elements. `bitmap` is null until first asked for,
// and stays null for a symbol.
struct Entry {
    pugi::xml_node element;
    ClassInfo info;
    std::shared_ptr<const Bitmap> bitmap;
};

/// An instance of a symbol, which goes by the symbol's name.
class Symbol final : public Clip {
public:
    explicit Symbol(const ClassInfo& info) : _info(info) {}
    [[nodiscard]] const ClassInfo& classInfo() const override { return _info; }

private:
    const ClassInfo& _info;
};

/// The parsed file, and the making of nodes from its elements.
class Catalog final {
public:
    static Catalog& instance() {
        // Never destroyed, since static services keep symbols, which point to their class here.
        static auto& catalog = *new ServiceState<Catalog>;
        return *catalog;
    }

    /// Reads the file. Use `instance`.
    Catalog() : _file(Files::read(FILE_NAME), FILE_NAME) {
        for (const pugi::xml_node element : elementsOf(_file.root())) {
            const std::string name = element.attribute("name").value();
            const bool isBitmap = std::string_view(element.name()) == "bitmap";
            ClassInfo info(name, isBitmap ? &Bitmap::reflection() : &Clip::reflection());
            // Captures a copy of the name and looks it up only when called, since the catalog is
            // still under construction here. A bitmap is cloned, so that the new object can be
            // changed without touching the shared one.
            info.setFactory([name, isBitmap]() -> ObjectPtr {
                return isBitmap ? ObjectPtr(Library::bitmap(name)->clone()) : Library::create(name);
            });
            if (!isBitmap && std::string_view(element.name()) != "symbol") {
                _file.refuse(element, "is neither a bitmap nor a symbol");
            }
            // Bitmaps and symbols share one set of names: a bitmap and a symbol cannot both be
            // called "door".
            if (!_entries.emplace(name, Entry{element, std::move(info)}).second) {
                _file.refuse(element, fmt::format("repeats the name \"{}\"", name));
            }
        }
    }

    Entry* find(std::string_view name) {
        const auto found = _entries.find(name);
        return found == _entries.end() ? nullptr : &found->second;
    }

    // Null for a name of the other kind too, so `Library::create` with the name of a bitmap fails
    // just like an unknown name.
    Entry* find(std::string_view kind, std::string_view name) {
        Entry* entry = find(name);
        return entry && entry->element.name() == kind ? entry : nullptr;
    }

    Entry& require(std::string_view kind, std::string_view name) {
        Entry* entry = find(kind, name);
        if (!entry) {
            throw Error(fmt::format("{} has no {} \"{}\"", FILE_NAME, kind, name));
        }
        return *entry;
    }

    ClipPtr instantiate(std::string_view name, int depth) {
        const Entry& entry = require("symbol", name);
        auto clip = std::make_shared<Symbol>(entry.info);
        fillClip(*clip, entry.element, depth);
        return clip;
    }

    // The content of a "frame" element becomes one frame; any other child is added to the clip
    // itself. Playing starts last, when all frames are in, and only if the file asks for it.
    void fillClip(Clip& clip, pugi::xml_node element, int depth) {
        for (const pugi::xml_node child : elementsOf(element)) {
            if (std::string_view(child.name()) == "frame") {
                clip.addFrame(child.attribute("label").value(), makeChildren(child, depth));
            } else {
                clip.addChild(make(child, depth));
            }
        }
        if (element.attribute("playing").as_bool()) {
            clip.play(_file.number(element, "fps", 30));
        }
    }

private:
    // Passes the depth on unchanged: siblings share a level, and a frame adds none.
    std::vector<NodePtr> makeChildren(pugi::xml_node element, int depth) {
        std::vector<NodePtr> nodes;
        for (const pugi::xml_node child : elementsOf(element)) {
            nodes.push_back(make(child, depth));
        }
        return nodes;
    }

    NodePtr make(pugi::xml_node element, int depth) {
        // The children of a requested symbol have depth 0, and each nested node adds 1. A symbol
        // that uses itself thus gets through depths 0 to 32 and is refused at 33.
        if (depth > MAX_NESTING) {
            _file.refuse(element, "is nested too deeply");
        }
        NodePtr node = makeBare(element, depth + 1);
        // False when the attribute is absent, so the node then keeps the name it was made with.
        if (const pugi::xml_attribute name = element.attribute("name")) {
            node->setName(name.value());
        }
        // These attributes apply to every kind of node. On a "use" they place the instance as a
        // whole, on top of what the symbol sets for its own children. A missing one leaves the
        // node at the origin, unscaled, unrotated, opaque and visible.
        node->setPosition(_file.number(element, "x", 0), _file.number(element, "y", 0));
        node->setScaleX(_file.number(element, "scale-x", 1));
        node->setScaleY(_file.number(element, "scale-y", 1));
        node->setRotationDegrees(_file.number(element, "rotation", 0));
        node->setAlpha(_file.number(element, "alpha", 1));
        node->setVisible(element.attribute("visible").as_bool(true));
        return node;
    }

    NodePtr makeBare(pugi::xml_node element, int depth) {
        const std::string_view kind = element.name();
        if (kind == "picture") {
            return std::make_shared<Picture>(Library::bitmap(element.attribute("bitmap").value()),
                                             element.attribute("smooth").as_bool());
        }
        if (kind == "slice") {
            return std::make_shared<NineSlice>(Library::bitmap(element.attribute("bitmap").value()), insets(element),
                                               _file.number(element, "width"), _file.number(element, "height"));
        }
        if (kind == "rect") {
            return std::make_shared<Shape>(_file.number(element, "width"), _file.number(element, "height"),
                                           color(element, "color").value_or(BLACK));
        }
        if (kind == "text") {
            return makeText(element);
        }
        if (kind == "use") {
            // The depth goes along into the used symbol; starting again from 0 here would let a
            // cycle run without end.
            return instantiate(element.attribute("symbol").value(), depth);
        }
        if (kind == "clip") {
            auto clip = std::make_shared<Clip>();
            fillClip(*clip, element, depth);
            return clip;
        }
        // "sprite" is the last kind left, so any other name is refused before one is made.
        if (kind != "sprite") {
            _file.refuse(element, "is no kind of node");
        }
        auto sprite = std::make_shared<Sprite>();
        for (NodePtr& child : makeChildren(element, depth)) {
            sprite->addChild(std::move(child));
        }
        return sprite;
    }

    NodePtr makeText(pugi::xml_node element) const {
        // Compares the text exactly, and a missing attribute matches none of the values below.
        // Flags in this method therefore need "true" in full, whereas `as_bool`, used for
        // "visible", also takes "1" or "yes".
        const auto is = [&](const char* attribute, std::string_view value) {
            return element.attribute(attribute).value() == value;
        };
        using Align = TextFormat::Align;
        using AutoSize = TextField::AutoSize;
        auto field = std::make_shared<TextField>();
        field->setBaseFormat({
            .family = std::string(is("font", "title") ? TextFormat::TITLE_FONT : TextFormat::TEXT_FONT),
            .size = _file.number(element, "size", 12),
            .color = color(element, "color").value_or(BLACK),
            .align = is("align", "center")  ? Align::Center
                     : is("align", "right") ? Align::Right
                                            : Align::Left,
        });
        // Set only if given; otherwise the field keeps its own width, and likewise its height.
        if (element.attribute("width")) {
            field->setWidth(_file.number(element, "width"));
        }
        if (element.attribute("height")) {
            field->setHeight(_file.number(element, "height"));
        }
        if (element.attribute("autosize")) {
            // Any value other than "center" means left.
            field->setAutoSize(is("autosize", "center") ? AutoSize::Center : AutoSize::Left);
        }
        field->setMultiline(is("multiline", "true"));
        field->setWordWrap(is("wrap", "true"));
        field->setInput(is("input", "true"));
        // An input field is selectable even if the file says otherwise.
        field->setSelectable(is("selectable", "true") || is("input", "true"));
        field->setMasked(is("password", "true"));
        field->setMaxChars(toInt32(_file.number(element, "max-chars", 0)));
        field->setOutline(color(element, "outline"));
        field->setShadow(color(element, "shadow"));
        field->setText(textOf(element));
        return field;
    }

    // Empty for a missing attribute, which leaves the choice to the caller: black for a fill or a
    // text, none for an outline or a shadow.
    std::optional<Rgb> color(pugi::xml_node element, const char* attribute) const {
        const std::string text = element.attribute(attribute).value();
        if (text.empty()) {
            return std::nullopt;
        }
        // "#FF8000" is read as "0xFF8000", which is 16744448. "#FFF" has the wrong length and
        // "red" no "#", so both become `UNSET` and are refused below.
        const double value = text.size() == 7 && text.front() == '#' ? parseNumber("0x" + text.substr(1)) : UNSET;
        if (std::isnan(value)) {
            _file.refuse(element, fmt::format("needs #RRGGBB for \"{}\"", attribute));
        }
        return static_cast<Rgb>(value);
    }

    Insets insets(pugi::xml_node element) const {
        const std::vector<std::string> sides = split(element.attribute("insets").value(), " ");
        if (sides.size() != 4) {
            _file.refuse(element, "needs four insets: top, right, bottom and left");
        }
        const auto side = [&](std::size_t i) { return toInt32(parseNumber(sides[i])); };
        // In the order of the file: "1 2 3 4" gives top 1, right 2, bottom 3 and left 4.
        return {side(0), side(1), side(2), side(3)};
    }

    // Declared before the entries, so it is created first and destroyed last: their elements are
    // only handles into this document.
    XmlDocument _file;
    std::map<std::string, Entry, std::less<>> _entries;
};

} // namespace

std::shared_ptr<const Bitmap> Library::bitmap(std::string_view name) {
    Entry& entry = Catalog::instance().require("bitmap", name);
    // If loading throws, the entry stays empty and the next request tries again.
    if (!entry.bitmap) {
        entry.bitmap = Bitmap::load(std::string("library/") + entry.element.attribute("file").value());
    }
    return entry.bitmap;
}

std::shared_ptr<Clip> Library::create(std::string_view name) {
    return Catalog::instance().instantiate(name, 0);
}

const ClassInfo* Library::classOf(std::string_view name) {
    // Looks up either kind, and does not throw for an unknown name as the other two functions do.
    const Entry* entry = Catalog::instance().find(name);
    return entry ? &entry->info : nullptr;
}

} // namespace tamblor::platform
