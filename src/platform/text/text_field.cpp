/*
 * Shows, measures, selects and edits formatted text, with pictures inside it, as a node on the
 * stage. The node hands its work to a private state object, which holds the characters with their
 * formats, the caret and two caches: the laid-out lines and a bitmap of the drawn text. Setters
 * and edits mark the caches stale, and the next paint, measurement or hit test rebuilds what it
 * needs. Painting must lay out first, then scroll the caret into view, then render, since each
 * step uses the results of the one before. Positions inside the layout are in stage pixels, while
 * the public interface speaks in layout pixels, so values are divided or multiplied by the scale
 * at that border.
 */
#include "platform/text/text_field.hpp"

#include "platform/bitmap.hpp"
#include "platform/class_builder.hpp"
#include "platform/host.hpp"
#include "platform/http.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/painter.hpp"
#include "platform/picture.hpp"
#include "platform/picture_loader.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/stage.hpp"
#include "platform/strings.hpp"
#include "platform/text/char_filter.hpp"
#include "platform/text/fonts.hpp"
#include "platform/text/rich_text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace tamblor::platform {
namespace {

using text::CharFormat;
using text::IMAGE_CHAR;
using text::RichText;

constexpr Argb SELECTION_COLOR = 0xFFA8CEFF;
// Half of the blink cycle: the caret shows for this long, then hides for as long.
constexpr double BLINK_MS = 500;
/// The most characters of a word measured or drawn as one piece; a longer word is cut.
constexpr std::size_t MAX_SEGMENT = 64;
/// Beyond this many stage pixels across a line, or down the text, nothing is laid out. No picture is larger, so
/// nothing there could be shown, and a text of megabytes costs no more than the part that fits.
constexpr double LAYOUT_EXTENT = Bitmap::MAX_SIDE;

// The scale is held at 0.01 or more because box sizes and painted positions are divided by it.
// Without a runtime the text is laid out at 1.
double currentScale() {
    return Runtime::exists() ? std::max(Runtime::current().stage().uiScale(), 0.01) : 1.0;
}

int styleOf(const CharFormat& format) {
    return (format.bold ? TTF_STYLE_BOLD : 0) | (format.italic ? TTF_STYLE_ITALIC : 0);
}

// The face is opened at the size it has on the stage, rounded to the nearest whole number: size 11
// at scale 1.25 gives 13.75 and opens 14. Glyphs are therefore drawn at their final size rather
// than stretched later.
TTF_Font* faceOf(const CharFormat& format, double scale) {
    return fonts::open(format.family, int(std::floor(format.size * scale + 0.5)), styleOf(format));
}

// Colour, underline and links are left out on purpose: they don't change the width of glyphs, so a
// word may change colour halfway and still be measured as one piece.
bool sameFace(const CharFormat& a, const CharFormat& b) {
    return a.family == b.family && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

/// Without a face, text takes no room.
int ascentOf(TTF_Font* face) {
    return face ? TTF_FontAscent(face) : 0;
}

int heightOf(TTF_Font* face) {
    return face ? TTF_FontHeight(face) : 0;
}

// Empty text, a missing face and a failed measurement all count as no width, so callers can add
// the result without a check.
int measure(TTF_Font* face, const std::string& utf8) {
    int width = 0;
    int height = 0;
    if (!face || utf8.empty() || TTF_SizeUTF8(face, utf8.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Everything above 0x7F counts as part of a word, and that test comes first so that std::isalnum
// is given ASCII values only; it isn't defined for larger ones. The apostrophe keeps a word such
// as "don't" whole for word jumps.
bool isWordChar(char32_t c) {
    return !isSpace(c) && c != U'\n' && c != IMAGE_CHAR &&
           (c > 0x7F || std::isalnum(static_cast<int>(c)) || c == U'_' || c == U'\'');
}

/// White glyphs on transparency, to be tinted.
std::shared_ptr<Bitmap> renderRun(TTF_Font* face, const std::string& utf8) {
    if (!face) {
        return nullptr;
    }
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        return nullptr;
    }
    // Converted to ARGB8888 so that each pixel can be read as one Argb below, whatever format the
    // library rendered in.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!converted) {
        return nullptr;
    }
    auto glyphs = std::make_shared<Bitmap>(converted->w, converted->h);
    for (int y = 0; y < converted->h; ++y) {
        // Rows are found through the pitch, in bytes, since a surface may pad its rows beyond
        // width times four.
        const auto* source = reinterpret_cast<const Argb*>(static_cast<const std::uint8_t*>(converted->pixels) +
                                                           std::ptrdiff_t(y) * converted->pitch);
        std::copy(source, source + converted->w, glyphs->editRow(y));
    }
    SDL_FreeSurface(converted);
    return glyphs;
}

bool isLink(const std::string& href) {
    return Http::isWebAddress(href);
}

} // namespace

// Everything behind the field. The layout and the picture are caches, filled from const methods
// such as paint and textWidth, which is why those members are mutable. The state refers back to
// its field, which owns it.
struct TextField::State {
    explicit State(TextField& owner) : field(owner) {}

    TextField& field;
    RichText content;
    CharFormat base;
    TextFormat baseFormat{.family = std::string(TextFormat::TEXT_FONT),
                          .size = 12,
                          .color = BLACK,
                          .bold = false,
                          .italic = false,
                          .underline = false,
                          .align = TextFormat::Align::Left,
                          .blockIndent = 0};
    // Used when HTML is parsed. Their mere presence also makes new plain text take the format of
    // the first character in place of the base format.
    std::shared_ptr<const TextStyles> styles;

    // The box as it was given, in layout pixels.
    double width = 100;
    double height = 0;
    // Set when a width or height is given and cleared by setAutoSize. A pinned width isn't fitted
    // to the text; a height that isn't pinned follows the text in every mode.
    bool widthPinned = false;
    bool heightPinned = false;
    AutoSize autoSize = AutoSize::None;
    bool multiline = false;
    bool wordWrap = false;
    std::optional<Rgb> background;
    std::optional<Rgb> border;
    std::optional<Rgb> outline;
    std::optional<Rgb> shadow;
    bool input = false;
    bool selectable = false;
    bool masked = false;
    // Zero means no limit. It binds typing and pasting through admit, not text set by the program.
    int maxChars = 0;
    text::CharFilter filter;

    // Editing.
    std::size_t caret = 0;
    // The fixed end of the selection, while the caret is the end that moves. Either may be the
    // larger, so readers go through selectionBegin and selectionEnd; when they are equal nothing
    // is selected.
    std::size_t anchor = 0;
    bool dragging = false;
    double blinkStart = 0;
    // Asks the next focused paint to scroll to the caret. It is kept as a request because the
    // layout may be stale at the moment the caret moves.
    mutable bool revealCaret = false;

    /// The laid-out text, in stage pixels. A line holds [begin, end) without its break.
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        double x = 0;     ///< Where it starts, from the content's left edge.
        double width = 0; ///< Without the blanks at its end.
        double height = 0;
        double ascent = 0;
        double top = 0;
    };

    // Whether the lines match the content and the settings. The scale is compared separately in
    // layout, since it can change without any call to this field.
    mutable bool laidOut = false;
    mutable double scale = 1;
    /// Of each character measured so far, and of the end of them, along its unbroken text. Characters are
    /// measured in order, as the lines need them; the text beyond the layout's extent is never measured.
    mutable std::vector<double> left;
    /// Whether a measured piece (a word and the blanks after it, in one face) starts at each measured character.
    mutable std::vector<bool> pieceStart;
    // Never empty once layout has run: even empty text gets one line, and lineOf, caretPosition
    // and indexAt depend on that.
    mutable std::vector<Line> lines;
    mutable double textWidth = 0;
    mutable double textHeight = 0;
    mutable Rect box;
    mutable double scrollX = 0; ///< Stage pixels.
    mutable double scrollY = 0;
    mutable std::shared_ptr<Bitmap> picture;
    // Also cleared on its own, without laidOut, where the lines still hold but the picture should
    // be drawn again, as after scrolling.
    mutable bool pictureValid = false;

    // To be called after any change that can move or recolour text. It does no work itself, so
    // many setters in a row cost a single layout.
    void changed() {
        laidOut = false;
        pictureValid = false;
    }

    [[nodiscard]] bool focused() const { return Runtime::exists() && Runtime::current().stage().focus() == &field; }

    [[nodiscard]] std::size_t selectionBegin() const { return std::min(caret, anchor); }
    [[nodiscard]] std::size_t selectionEnd() const { return std::max(caret, anchor); }

    // Each character maps to exactly one shown character, so indexes into the content stay valid
    // for the shown text. Breaks and pictures pass through even when masked, which keeps the lines
    // the same. A tab is shown as one blank.
    [[nodiscard]] char32_t shownChar(std::size_t i) const {
        const char32_t c = content.chars[i];
        if (c == U'\n' || c == IMAGE_CHAR) {
            return c;
        }
        return masked ? U'*' : c == U'\t' ? U' ' : c;
    }

    // Both measuring and drawing take their text from here, so a masked field is measured by its
    // asterisks and the caret falls between them.
    [[nodiscard]] std::string shown(std::size_t begin, std::size_t end) const {
        std::u32string text;
        for (std::size_t i = begin; i < end; ++i) {
            text += shownChar(i);
        }
        return encodeUtf8(text);
    }

    // Gives a format even where no character stands, such as an empty last line or the caret after
    // the text: the last character's, or the base format when there is no text.
    [[nodiscard]] const CharFormat& formatNear(std::size_t i) const {
        if (i < content.size()) {
            return content.formatAt(i);
        }
        return content.size() > 0 ? content.formatAt(content.size() - 1) : base;
    }

    // A width stated with the image wins. Otherwise the loaded picture's own width is used, and
    // until it arrives the image takes no room; its arrival then causes a new layout.
    [[nodiscard]] double imageWidth(const text::InlineImage& image) const {
        const std::shared_ptr<Picture>& loaded = image.loader ? image.loader->content() : nullptr;
        return image.width > 0 ? image.width : loaded ? loaded->texture().width() : 0;
    }

    [[nodiscard]] double imageHeight(const text::InlineImage& image) const {
        const std::shared_ptr<Picture>& loaded = image.loader ? image.loader->content() : nullptr;
        return image.height > 0 ? image.height : loaded ? loaded->texture().height() : 0;
    }

    // The position list holds one entry more than there are measured characters, for the end of
    // the last one. It must therefore never be empty; layout starts it with a single zero.
    [[nodiscard]] std::size_t measured() const { return left.size() - 1; }

    /// Measures whole pieces until the characters before `upTo` are measured.
    void measureTo(std::size_t upTo) const {
        // Since whole pieces are measured, this may run past the index asked for but never past
        // the content. Asking again for measured characters costs nothing.
        const std::size_t count = std::min(upTo, content.size());
        while (measured() < count) {
            const std::size_t i = measured();
            const char32_t c = content.chars[i];
            pieceStart.push_back(true);
            // A break has no width, so the running position simply carries over into the next
            // paragraph. Only differences within one line are used, which is why positions never
            // need to restart at zero.
            if (c == U'\n') {
                left.push_back(left[i]);
                continue;
            }
            const CharFormat& format = content.formatAt(i);
            if (c == IMAGE_CHAR) {
                const double extent = format.image >= 0 ? imageWidth(content.images[std::size_t(format.image)]) : 0;
                left.push_back(left[i] + extent * scale);
                continue;
            }
            // A word and the blanks after it, in one face: kerning counts inside it. A very long word is cut,
            // and so is a very long run of blanks, since each character is measured from the piece's start.
            std::size_t end = i;
            while (end < content.size() && end - i < MAX_SEGMENT && !isSpace(content.chars[end]) &&
                   content.chars[end] != U'\n' && content.chars[end] != IMAGE_CHAR &&
                   sameFace(content.formatAt(end), format)) {
                ++end;
            }
            while (end < content.size() && end - i < 2 * MAX_SEGMENT && isSpace(content.chars[end]) &&
                   sameFace(content.formatAt(end), format)) {
                ++end;
            }
            TTF_Font* face = faceOf(format, scale);
            const double start = left[i];
            // Each position is the width of the piece from its start up to that character, not a
            // sum of single widths, so kerning between neighbours is included. The cost grows with
            // the square of the piece's length, hence the limits of 64 characters for the word and
            // 128 with its blanks.
            for (std::size_t k = i; k < end; ++k) {
                left.push_back(start + measure(face, shown(i, k + 1)));
            }
            // The first character was marked as a start above; the rest of the piece is filled in
            // as not starting one, so both lists cover the same characters again.
            pieceStart.resize(end, false);
        }
    }

    /// Passes over the characters before `index` without measuring them: they lie beyond the extent of their line.
    void skipTo(std::size_t index) const {
        // The skipped characters all get the last known position, so they have no width, and
        // measuring can go on at the index with the lists still in step.
        if (measured() < index) {
            left.resize(index + 1, left.back());
            pieceStart.resize(index, true);
        }
    }

    /// Adds the line, measured. @return whether the text has room below it
    bool addLine(std::size_t begin, std::size_t end) const {
        // lineMetrics reads the position at the line's end, so the line must be measured first.
        measureTo(end);
        Line& line = lines.emplace_back(Line{begin, end});
        lineMetrics(line);
        line.top = textHeight;
        textHeight += line.height;
        textWidth = std::max(textWidth, formatNear(line.begin).blockIndent * scale + line.width);
        // The line that crosses the limit is still kept; only the ones after it are dropped. A
        // false result stops the breaking of this paragraph and the walk over the later ones.
        return textHeight < LAYOUT_EXTENT;
    }

    // Ascent and descent are maximised apart, because the tallest and the deepest face may differ:
    // 10 over 4 beside 15 over 3 makes a line of 15 + 4 = 19. A picture stands on the baseline, so
    // it raises only the ascent. The face of the line's first format counts from the outset, which
    // gives an empty line its height.
    void lineMetrics(Line& line) const {
        const CharFormat& lead = formatNear(line.begin);
        TTF_Font* leadFace = faceOf(lead, scale);
        double ascent = ascentOf(leadFace);
        double descent = heightOf(leadFace) - ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const CharFormat& format = content.formatAt(i);
            if (content.chars[i] == IMAGE_CHAR && format.image >= 0) {
                ascent = std::max(ascent, imageHeight(content.images[std::size_t(format.image)]) * scale);
            } else if (i == line.begin || !sameFace(format, content.formatAt(i - 1))) {
                TTF_Font* face = faceOf(format, scale);
                ascent = std::max<double>(ascent, ascentOf(face));
                descent = std::max<double>(descent, heightOf(face) - ascentOf(face));
            }
        }
        line.ascent = ascent;
        line.height = ascent + descent;
        std::size_t last = line.end;
        // Blanks at the end belong to the line but not to its width, or centred and right-aligned
        // lines would sit too far left. With characters 10 wide, "ab" and two blanks has width 20,
        // though the caret can still go to 40.
        while (last > line.begin && isSpace(content.chars[last - 1])) {
            --last;
        }
        line.width = left[last] - left[line.begin];
    }

    /// @return whether the text has room below the paragraph
    bool breakParagraph(std::size_t begin, std::size_t end, double room) const {
        // The paragraph above may have been cut off at the layout's extent without being measured
        // to its end. Measuring must not go back through that remainder.
        skipTo(begin);
        if (!wordWrap) {
            // Measured only as far across as a line can be shown.
            std::size_t stop = begin;
            while (stop < end && (measureTo(stop + 1), left[stop + 1] - left[begin] <= LAYOUT_EXTENT)) {
                ++stop;
            }
            // The character that crosses the extent is included, so the line reaches beyond what
            // can be shown. An empty paragraph still adds its empty line.
            return addLine(begin, std::min(end, stop + 1));
        }
        std::size_t lineStart = begin;
        // The index after the latest blank, where the line may be broken, or npos when the current
        // line has had no blank yet.
        std::size_t breakAt = std::string::npos;
        for (std::size_t k = begin; k < end; ++k) {
            measureTo(k + 1);
            if (isSpace(content.chars[k])) {
                breakAt = k + 1;
                // A blank never causes a break, even beyond the room: it hangs over the edge and
                // stays with the line it ends.
                continue;
            }
            // With room 50 and characters 10 wide, "abc defg" overflows at "e", where the end is
            // 60, so the line is cut at 4, after the blank. The rest is tested again, because a
            // long word may still be too wide and is then cut before the current character. The
            // test against the line's start leaves at least one character on every line, so the
            // loop ends even when the room is zero or negative.
            while (k > lineStart && left[k + 1] - left[lineStart] > room) {
                const std::size_t cut = breakAt != std::string::npos && breakAt > lineStart ? breakAt : k;
                if (!addLine(lineStart, cut)) {
                    return false;
                }
                lineStart = cut;
                breakAt = std::string::npos;
            }
        }
        return addLine(lineStart, end);
    }

    // Rebuilds the lines and the box if the content, a setting or the scale has changed, and costs
    // almost nothing otherwise. Whatever reads the lines, positions or box must have called this
    // since the last change.
    void layout() const {
        const double now = currentScale();
        if (laidOut && now == scale) {
            return;
        }
        scale = now;
        // Measuring below uses the scale stored here, so it is set before any line is added.
        laidOut = true;
        pictureValid = false;
        left.assign(1, 0);
        pieceStart.clear();
        lines.clear();
        textWidth = 0;
        textHeight = 0;

        // Wrapping uses the width as given, less a gutter on both sides. The fitted box can't be
        // used yet, as it depends on the lines made here.
        const double innerWidth = std::max(0.0, (width - 2 * GUTTER) * scale);
        std::size_t start = 0;
        for (;;) {
            std::size_t stop = start;
            while (stop < content.size() && content.chars[stop] != U'\n') {
                ++stop;
            }
            const double indent = formatNear(start).blockIndent * scale;
            // The end is tested after the paragraph is added. Text ending in a break therefore
            // gets a last empty line, where the caret can stand, and empty text gets its single
            // one.
            if (!breakParagraph(start, stop, innerWidth - indent) || stop >= content.size()) {
                break;
            }
            start = stop + 1;
        }

        const double fitWidth = textWidth / scale + 2 * GUTTER;
        const double fitHeight = textHeight / scale + 2 * GUTTER;
        box = {0, 0, width, heightPinned ? height : fitHeight};
        // Fitting the width applies only to unwrapped text, since wrapped text takes its lines
        // from the width.
        if (autoSize != AutoSize::None && !widthPinned && !wordWrap) {
            box.width = fitWidth;
            if (autoSize == AutoSize::Center) {
                // The fitted box is centred on the width as given: with 100 given and 60 needed it
                // starts at 20, and with 140 needed at -20. In the other modes the left edge stays
                // at 0.
                box.x = (width - fitWidth) / 2;
            }
        }

        // Lines are aligned within the final box, so this must follow the fitting above. With 25
        // pixels left over, a centred line moves by 12 and a right-aligned one by 25, both after
        // the indent.
        const double roomWidth = (box.width - 2 * GUTTER) * scale;
        for (Line& line : lines) {
            const CharFormat& lead = formatNear(line.begin);
            const double indent = lead.blockIndent * scale;
            const double room = std::max(0.0, roomWidth - indent - line.width);
            line.x = indent + (lead.align == TextFormat::Align::Center  ? std::floor(room / 2)
                               : lead.align == TextFormat::Align::Right ? std::floor(room)
                                                                        : 0);
        }
        // The text may have become shorter or the box larger, so an old scroll position could
        // point beyond the end.
        clampScroll();
    }

    // Scrolling ends where the last of the text meets the box's inner edge, and text that fits
    // isn't scrolled at all. Wrapped text has no sideways scroll.
    void clampScroll() const {
        const double maxX = std::max(0.0, textWidth - (box.width - 2 * GUTTER) * scale);
        const double maxY = std::max(0.0, textHeight - (box.height - 2 * GUTTER) * scale);
        scrollX = std::clamp(scrollX, 0.0, wordWrap ? 0.0 : maxX);
        scrollY = std::clamp(scrollY, 0.0, maxY);
    }

    // Needs a finished layout. An index at the point where a line wraps counts as the start of the
    // lower line, while the index of a break character belongs to the line it ends. Anything past
    // the last line's start gives the last line.
    [[nodiscard]] std::size_t lineOf(std::size_t index) const {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (index < lines[i + 1].begin) {
                return i;
            }
        }
        return lines.size() - 1;
    }

    /// In stage pixels from the content's corner, before scrolling.
    [[nodiscard]] Point caretPosition(std::size_t index) const {
        const Line& line = lines[lineOf(index)];
        // An index can lie beyond the measured end of its line when the line was cut at the
        // layout's extent, so it is held to the line's end.
        const std::size_t at = std::min(index, line.end);
        return {line.x + left[at] - left[line.begin], line.top};
    }

    /// The place between characters nearest to a point in the node's coordinates.
    [[nodiscard]] std::size_t indexAt(Point local) const {
        layout();
        const double x = (local.x - box.x - GUTTER) * scale + scrollX;
        const double y = (local.y - box.y - GUTTER) * scale + scrollY;
        std::size_t row = 0;
        // Points above the text fall in the first line and points below it in the last, so a drag
        // that leaves the field still gives a useful index.
        while (row + 1 < lines.size() && y >= lines[row + 1].top) {
            ++row;
        }
        const Line& line = lines[row];
        std::size_t best = line.begin;
        for (std::size_t i = line.begin; i <= line.end; ++i) {
            const double here = line.x + left[i] - left[line.begin];
            if (here > x) {
                const double before = line.x + left[best] - left[line.begin];
                // Of the two edges around the point the nearer wins, and a tie goes to the left
                // one: between edges at 10 and 20, 15 gives the first and 16 the second. Left of
                // the line, both are its start.
                return x - before <= here - x ? best : i;
            }
            best = i;
        }
        return line.end;
    }

    /// The character under a point, if any.
    [[nodiscard]] std::optional<std::size_t> charAt(Point local) const {
        layout();
        const double x = (local.x - box.x - GUTTER) * scale + scrollX;
        const double y = (local.y - box.y - GUTTER) * scale + scrollY;
        // Unlike indexAt, this gives nothing for a point beside or below the text, so the empty
        // part of a box doesn't act as a link.
        for (const Line& line : lines) {
            if (y < line.top || y >= line.top + line.height) {
                continue;
            }
            for (std::size_t i = line.begin; i < line.end; ++i) {
                if (x >= line.x + left[i] - left[line.begin] && x < line.x + left[i + 1] - left[line.begin]) {
                    return i;
                }
            }
        }
        return std::nullopt;
    }

    // Moves the scroll by the least amount that shows the caret's line and, without wrapping, its
    // column. The request is used up here, so a caret that hasn't moved doesn't pull the view
    // back.
    void keepCaretVisible() const {
        if (!revealCaret) {
            return;
        }
        revealCaret = false;
        const double oldX = scrollX;
        const double oldY = scrollY;
        const Point at = caretPosition(caret);
        const Line& line = lines[lineOf(caret)];
        const double roomX = (box.width - 2 * GUTTER) * scale;
        const double roomY = (box.height - 2 * GUTTER) * scale;
        if (!wordWrap) {
            // One pixel is kept for the caret itself. With room 100 and the caret at 130 the
            // scroll becomes 31, which places it at 99, before clampScroll has its say.
            if (at.x - scrollX > roomX - 1) {
                scrollX = at.x - roomX + 1;
            }
            scrollX = std::min(scrollX, at.x);
        }
        if (at.y + line.height - scrollY > roomY) {
            scrollY = at.y + line.height - roomY;
        }
        // Coming last, this favours the top of a line that is taller than the box.
        scrollY = std::min(scrollY, at.y);
        clampScroll();
        if (oldX != scrollX || oldY != scrollY) {
            // The scroll offset is drawn into the picture, so a new offset needs a new picture.
            pictureValid = false;
        }
    }

    // Drawing.

    struct Stroke {
        std::shared_ptr<Bitmap> glyphs;
        int x;
        int y;
        Rgb color;
    };

    // Draws the visible part of the text into a bitmap the size of the box. Background, border,
    // selection and caret aren't in it; paint adds those each time, so a blinking caret doesn't
    // cause the text to be drawn again.
    void render() const {
        // The box may be far larger than anything shown; the picture stops at the largest bitmap.
        const auto side = [](double extent) {
            // The extent is limited before the conversion to int, which isn't defined for values
            // that don't fit. An empty box still gets one pixel, and so does an extent that isn't
            // finite.
            return std::clamp(std::isfinite(extent) ? int(std::ceil(std::min(extent, 1e6))) : 1, 1, Bitmap::MAX_SIDE);
        };
        const int wide = side(box.width * scale);
        const int high = side(box.height * scale);
        if (pictureValid && picture && picture->width() == wide && picture->height() == high) {
            return;
        }
        picture = std::make_shared<Bitmap>(wide, high);
        pictureValid = true;
        const double originX = GUTTER * scale - scrollX;
        const double originY = GUTTER * scale - scrollY;
        // Thickness of the underline, and distance of the shadow and outline, in stage pixels: 1
        // at scale 1, 2 at scale 1.5.
        const int step = std::max(1, int(std::floor(scale + 0.5)));
        // Glyphs are collected first and drawn after the loop, in layers, so that the shadow or
        // outline of one run can't cover the letters of its neighbour. Pictures and underlines go
        // straight into the bitmap and so lie beneath all of them.
        std::vector<Stroke> strokes;
        for (const Line& line : lines) {
            if (originY + line.top >= high || originY + line.top + line.height <= 0) {
                continue;
            }
            const double baseline = originY + line.top + line.ascent;
            std::size_t i = line.begin;
            std::size_t runEnd = i; // Of the run of one look that holds i, once i has reached it.
            bool longRun = false;
            while (i < line.end) {
                // Comparing the index of the format is enough to tell runs apart: it covers
                // colour, underline and link as well as the face.
                const std::uint32_t look = content.formatOf[i];
                const CharFormat& format = content.formats[look];
                const double x = originX + line.x + left[i] - left[line.begin];
                if (content.chars[i] == IMAGE_CHAR) {
                    drawImage(format, x, baseline);
                    ++i;
                    continue;
                }
                if (i >= runEnd) {
                    runEnd = i + 1;
                    while (runEnd < line.end && content.formatOf[runEnd] == look &&
                           content.chars[runEnd] != IMAGE_CHAR) {
                        ++runEnd;
                    }
                    longRun = runEnd - i > MAX_SEGMENT;
                }
                // A short run is drawn whole. A long one is drawn piece by measured piece, each where it was
                // measured: drawn whole, its glyphs drift from the measures, and a blank at a cut could vanish.
                // The pieces also keep each picture within a bitmap's largest side.
                std::size_t end = runEnd;
                if (longRun) {
                    end = i + 1;
                    while (end < runEnd && !pieceStart[end]) {
                        ++end;
                    }
                }
                // Runs wholly outside the picture are passed over before any glyphs are rendered,
                // which matters for long scrolled lines.
                if (x >= wide || x + left[end] - left[i] < 0) {
                    i = end;
                    continue;
                }
                TTF_Font* face = faceOf(format, scale);
                if (std::shared_ptr<Bitmap> glyphs = renderRun(face, shown(i, end))) {
                    // Glyph bitmaps start at the top of the face, so the face's own ascent is
                    // taken off the baseline. Runs of different sizes then share one baseline.
                    strokes.push_back({std::move(glyphs), int(std::floor(x)),
                                       int(std::floor(baseline)) - ascentOf(face), format.color});
                }
                if (format.underline) {
                    const double runWidth = left[end] - left[i];
                    picture->fill(
                        {int(std::floor(x)), int(std::floor(baseline)) + step, int(std::ceil(runWidth)), step},
                        withAlpha(format.color), Blend::Over);
                }
                i = end;
            }
        }
        if (shadow) {
            for (const Stroke& stroke : strokes) {
                picture->draw(*stroke.glyphs, stroke.x, stroke.y + step, {.tint = *shadow});
            }
        }
        if (outline) {
            for (const Stroke& stroke : strokes) {
                // Nine offsets less the centre, so the glyphs are drawn eight times around their
                // place in the outline's colour.
                for (int dy = -step; dy <= step; dy += step) {
                    for (int dx = -step; dx <= step; dx += step) {
                        if (dx != 0 || dy != 0) {
                            picture->draw(*stroke.glyphs, stroke.x + dx, stroke.y + dy, {.tint = *outline});
                        }
                    }
                }
            }
        }
        for (const Stroke& stroke : strokes) {
            picture->draw(*stroke.glyphs, stroke.x, stroke.y, {.tint = stroke.color});
        }
    }

    // Leaves the space empty while the picture is still loading or has no texture. The picture is
    // stretched to its laid-out size and its lower edge stands on the baseline, which matches how
    // lineMetrics made room for it.
    void drawImage(const CharFormat& format, double x, double baseline) const {
        if (format.image < 0) {
            return;
        }
        const text::InlineImage& image = content.images[std::size_t(format.image)];
        const std::shared_ptr<Picture>& shownPicture = image.loader ? image.loader->content() : nullptr;
        if (!shownPicture || !shownPicture->texture()) {
            return;
        }
        const Texture& texture = shownPicture->texture();
        const double w = imageWidth(image) * scale;
        const double h = imageHeight(image) * scale;
        const Matrix place = Matrix::scaling(w / texture.width(), h / texture.height())
                                 .then(Matrix::translation(std::floor(x), std::floor(baseline - h)));
        picture->draw(*texture.bitmap(), place, {.source = texture.region()});
    }

    // Editing.

    void touchCaret() {
        blinkStart = Runtime::exists() ? Loop::nowMs() : 0;
        revealCaret = true;
    }

    void select(std::size_t from, std::size_t to) {
        anchor = std::min(from, content.size());
        caret = std::min(to, content.size());
        touchCaret();
    }

    /// What typing or pasting may add in place of the selection.
    [[nodiscard]] std::u32string admit(std::u32string_view typed) const {
        std::u32string kept;
        // The selection is about to be replaced, so its characters don't count against the limit:
        // with a limit of 10, 8 characters and 3 of them selected, 5 more are admitted.
        const std::size_t others = content.size() - (selectionEnd() - selectionBegin());
        for (char32_t c : typed) {
            // Dropping these turns a pasted pair of carriage return and line feed into a single
            // break.
            if (c == U'\r') {
                continue;
            }
            if (c == U'\n' && !multiline) {
                continue;
            }
            // The picture mark is refused because a character with that code would be laid out as
            // an image. A break isn't put to the filter, since multiline alone decides on it; a
            // tab is.
            if (c == IMAGE_CHAR || (c < 0x20 && c != U'\n' && c != U'\t') || c == 0x7F ||
                (c != U'\n' && !filter.allows(c))) {
                continue;
            }
            if (maxChars > 0 && others + kept.size() >= std::size_t(maxChars)) {
                break;
            }
            kept += c;
        }
        return kept;
    }

    /// Replaces the selection with what the user typed or pasted. @return whether the text changed
    bool replaceSelection(std::u32string_view text) {
        const std::size_t begin = selectionBegin();
        const std::size_t end = selectionEnd();
        if (text.empty() && begin == end) {
            return false;
        }
        // New text looks like the first character it replaces, or else like the one before it. At
        // the very start it takes the first character's look if there are styles, and the base
        // format otherwise.
        CharFormat format = begin < end                    ? content.formatAt(begin)
                            : begin > 0                    ? content.formatAt(begin - 1)
                            : content.size() > 0 && styles ? content.formatAt(0)
                                                           : base;
        // Typing beside a picture or inside a link must not make the new characters part of it.
        format.image = -1;
        format.href.clear();
        content.replace(begin, end, text, format);
        caret = anchor = begin + text.size();
        changed();
        touchCaret();
        return true;
    }

    // Called for the user's edits only; setText and setHtmlText change the text without this
    // event. The caret and content are already up to date when listeners run.
    void edited() { field.dispatchEvent(Event(Event::CHANGE, true)); }

    // Passes over blanks and punctuation first and then over the word. From the end of "one two, "
    // it goes from 9 to 7 and then to 4, the start of "two".
    [[nodiscard]] std::size_t wordStart(std::size_t index) const {
        while (index > 0 && !isWordChar(content.chars[index - 1])) {
            --index;
        }
        while (index > 0 && isWordChar(content.chars[index - 1])) {
            --index;
        }
        return index;
    }

    [[nodiscard]] std::size_t wordEnd(std::size_t index) const {
        while (index < content.size() && !isWordChar(content.chars[index])) {
            ++index;
        }
        while (index < content.size() && isWordChar(content.chars[index])) {
            ++index;
        }
        return index;
    }

    // Keeps the column by its distance in pixels, not by counting characters, because widths and
    // alignment differ between lines. Above the first line it gives the start of the text, below
    // the last line the end.
    [[nodiscard]] std::size_t verticalMove(std::size_t index, int rows) const {
        layout();
        const std::size_t row = lineOf(index);
        const long target = long(row) + rows;
        if (target < 0) {
            return 0;
        }
        if (target >= long(lines.size())) {
            return content.size();
        }
        const Line& from = lines[row];
        const Line& to = lines[std::size_t(target)];
        const double x = from.x + left[std::min(index, from.end)] - left[from.begin];
        std::size_t best = to.begin;
        for (std::size_t i = to.begin; i <= to.end; ++i) {
            if (std::abs(to.x + left[i] - left[to.begin] - x) < std::abs(to.x + left[best] - left[to.begin] - x)) {
                best = i;
            }
        }
        return best;
    }

    // A masked field doesn't give out its text. Read-only fields can be copied from if they are
    // selectable.
    [[nodiscard]] bool canCopy() const { return (selectable || input) && !masked && selectionBegin() < selectionEnd(); }

    // Handles movement, shortcuts and deletion; printable characters arrive through onType.
    // Movement, select all and copy also work in a selectable field that takes no input, so the
    // test for input comes after them.
    void onKey(KeyEvent& event) {
        if (!focused() || event.type() != KeyEvent::KEY_DOWN) {
            return;
        }
        const bool shift = event.shiftKey;
        // Holding shift leaves the anchor where it is, so the selection grows or shrinks. The
        // index is limited here, which lets callers pass caret + 1 at the end of the text.
        const auto moveTo = [&](std::size_t index) {
            caret = std::min(index, content.size());
            if (!shift) {
                anchor = caret;
            }
            pictureValid = false;
            touchCaret();
        };
        const std::size_t line = (layout(), lineOf(caret));
        switch (event.keyCode) {
        case key::LEFT:
            // Without shift, an arrow key first collapses the selection to its edge on that side
            // and doesn't step any further.
            if (!shift && selectionBegin() < selectionEnd()) {
                moveTo(selectionBegin());
            } else {
                moveTo(event.ctrlKey ? wordStart(caret) : caret > 0 ? caret - 1 : 0);
            }
            return;
        case key::RIGHT:
            if (!shift && selectionBegin() < selectionEnd()) {
                moveTo(selectionEnd());
            } else {
                moveTo(event.ctrlKey ? wordEnd(caret) : caret + 1);
            }
            return;
        case key::HOME:
            moveTo(event.ctrlKey ? 0 : lines[line].begin);
            return;
        case key::END:
            moveTo(event.ctrlKey ? content.size() : lines[line].end);
            return;
        case key::UP:
            moveTo(verticalMove(caret, -1));
            return;
        case key::DOWN:
            moveTo(verticalMove(caret, 1));
            return;
        default:
            break;
        }
        if (event.ctrlKey) {
            if (event.keyCode == 'A') {
                select(0, content.size());
                pictureValid = false;
            } else if ((event.keyCode == 'C' || event.keyCode == 'X') && canCopy()) {
                Host::clipboard().setText(encodeUtf8(
                    std::u32string_view(content.chars).substr(selectionBegin(), selectionEnd() - selectionBegin())));
                if (event.keyCode == 'X' && input && replaceSelection({})) {
                    edited();
                }
            } else if (event.keyCode == 'V' && input) {
                if (replaceSelection(admit(decodeUtf8(Host::clipboard().text())))) {
                    edited();
                }
            } else if (event.keyCode == key::BACKSPACE && input) {
                if (selectionBegin() == selectionEnd()) {
                    // With nothing selected, the anchor is moved to mark what is to be deleted,
                    // and replaceSelection removes it as it would any selection. Plain backspace
                    // and delete below work the same way.
                    anchor = wordStart(caret);
                }
                if (replaceSelection({})) {
                    edited();
                }
            }
            // No key held with control goes on to the plain editing below, known shortcut or not.
            return;
        }
        if (!input) {
            return;
        }
        if (event.keyCode == key::BACKSPACE || event.keyCode == key::DELETE) {
            if (selectionBegin() == selectionEnd()) {
                if (event.keyCode == key::BACKSPACE && caret > 0) {
                    anchor = caret - 1;
                } else if (event.keyCode == key::DELETE && caret < content.size()) {
                    anchor = caret + 1;
                }
            }
            if (replaceSelection({})) {
                edited();
            }
        } else if (event.keyCode == key::ENTER && multiline) {
            // The break goes through admit, so it also counts against the character limit.
            if (replaceSelection(admit(U"\n"))) {
                edited();
            }
        }
    }

    void onType(TextInputEvent& event) {
        if (!focused() || !input) {
            return;
        }
        const std::u32string typed = admit(decodeUtf8(event.text));
        // If nothing was admitted the selection must stay: an empty replacement would delete it.
        if (!typed.empty() && replaceSelection(typed)) {
            edited();
        }
    }

    void onPress(PointerEvent& event) {
        if (!(input || selectable) || !focused()) {
            return;
        }
        const std::size_t index = indexAt(field.globalToLocal(event.position));
        caret = index;
        if (!event.shiftKey) {
            anchor = index;
        }
        pictureValid = false;
        touchCaret();
        // The stage is listened to, not the field, so that the drag continues when the pointer
        // leaves the box. The flag keeps a second press from adding the handlers twice.
        if (!dragging && Runtime::exists()) {
            dragging = true;
            Stage& stage = Runtime::current().stage();
            stage.addEventListener(PointerEvent::MOUSE_MOVE, dragHandler);
            stage.addEventListener(PointerEvent::MOUSE_UP, dragEndHandler);
        }
    }

    void onDrag(PointerEvent& event) {
        if (!event.buttonDown) {
            return;
        }
        const std::size_t index = indexAt(field.globalToLocal(event.position));
        // Only the caret moves and the anchor stays at the press. Movement within one character
        // does nothing, which spares drawing the text again.
        if (index != caret) {
            caret = index;
            pictureValid = false;
            touchCaret();
        }
    }

    void onDragEnd(PointerEvent& /*event*/) {
        dragging = false;
        if (Runtime::exists()) {
            Stage& stage = Runtime::current().stage();
            stage.removeEventListener(PointerEvent::MOUSE_MOVE, dragHandler);
            stage.removeEventListener(PointerEvent::MOUSE_UP, dragEndHandler);
        }
    }

    void onClick(PointerEvent& event) {
        // A click that ends a drag over text is a selection and must not open a link.
        if (selectionBegin() != selectionEnd()) {
            return;
        }
        if (const std::optional<std::size_t> at = charAt(field.globalToLocal(event.position))) {
            const std::string& href = content.formatAt(*at).href;
            if (isLink(href)) {
                Host::openUrl(href);
            }
        }
    }

    void onFocus(FocusEvent& event) {
        // Focus events for other nodes are ignored, or they would select this field's text and
        // switch text input.
        if (event.target() != &field) {
            return;
        }
        const bool in = event.type() == FocusEvent::FOCUS_IN;
        if (in) {
            select(0, content.size());
        }
        // SDL delivers typed text only between start and stop, and these calls belong to its video
        // part, so they are left out when that isn't running.
        if (input && SDL_WasInit(SDL_INIT_VIDEO)) {
            in ? SDL_StartTextInput() : SDL_StopTextInput();
        }
        pictureValid = false;
    }

    Handler dragHandler;
    Handler dragEndHandler;
};

// Built once, on the first call. The read-only measures run a layout when they are read, so
// reading them between writes can cost one each time.
const ClassInfo& TextField::reflection() {
    static const ClassInfo info = ClassBuilder<TextField, Node>("platform.TextField")
                                      .property("text", &TextField::text, &TextField::setText)
                                      .property("htmlText", &TextField::htmlText, &TextField::setHtmlText)
                                      .property("textColor", &TextField::textColor, &TextField::setTextColor)
                                      .readOnly("textWidth", &TextField::textWidth)
                                      .readOnly("textHeight", &TextField::textHeight)
                                      .readOnly("numLines", &TextField::lineCount)
                                      .writeOnly("multiline", &TextField::setMultiline)
                                      .writeOnly("wordWrap", &TextField::setWordWrap)
                                      .writeOnly("selectable", &TextField::setSelectable)
                                      .writeOnly("maxChars", &TextField::setMaxChars);
    return info;
}

TextField::TextField() : _state(std::make_unique<State>(*this)) {
    // The drag handlers are kept as members because the same ones must be handed to the stage
    // twice, to add them at a press and to remove them at its end.
    _state->dragHandler = {this, [this](PointerEvent& move) { _state->onDrag(move); }};
    _state->dragEndHandler = {this, [this](PointerEvent& up) { _state->onDragEnd(up); }};
    addEventListener(KeyEvent::KEY_DOWN, {this, [this](KeyEvent& event) { _state->onKey(event); }});
    addEventListener(TextInputEvent::TEXT_INPUT, {this, [this](TextInputEvent& event) { _state->onType(event); }});
    addEventListener(PointerEvent::MOUSE_DOWN, {this, [this](PointerEvent& event) { _state->onPress(event); }});
    addEventListener(PointerEvent::CLICK, {this, [this](PointerEvent& event) { _state->onClick(event); }});
    addEventListener(FocusEvent::FOCUS_IN, {this, [this](FocusEvent& event) { _state->onFocus(event); }});
    addEventListener(FocusEvent::FOCUS_OUT, {this, [this](FocusEvent& event) { _state->onFocus(event); }});
}

TextField::~TextField() {
    // A field can be destroyed in the middle of a drag, and the stage would otherwise keep
    // handlers that point to it.
    if (_state->dragging && Runtime::exists()) {
        Stage& stage = Runtime::current().stage();
        stage.removeEventListener(PointerEvent::MOUSE_MOVE, _state->dragHandler);
        stage.removeEventListener(PointerEvent::MOUSE_UP, _state->dragEndHandler);
    }
}

std::string TextField::text() const {
    return _state->content.plain();
}

bool TextField::multiline() const {
    return _state->multiline;
}

void TextField::scrollToStart() {
    _state->scrollX = _state->scrollY = 0;
    _state->changed();
}

// Replaces all text with one format and drops links and pictures. The limits on typed text aren't
// applied here. The caret goes to the end, and the scroll returns to the start if anything
// changed.
void TextField::setText(std::string_view text) {
    State& state = *_state;
    CharFormat format = state.styles && state.content.size() > 0 ? state.content.formatAt(0) : state.base;
    format.image = -1;
    format.href.clear();
    std::u32string chars = decodeUtf8(text);
    std::erase(chars, U'\r');
    std::erase(chars, IMAGE_CHAR);
    state.caret = state.anchor = chars.size();
    if (chars == state.content.chars && state.content.formats.size() == 1 && state.content.formats[0] == format &&
        state.content.images.empty()) {
        return; // Often written again unchanged, every frame: the drawn text stays.
    }
    state.content = {};
    state.content.append(chars, format);
    state.caret = state.anchor = state.content.size();
    state.scrollX = state.scrollY = 0;
    state.changed();
}

std::string TextField::htmlText() const {
    return text::toHtml(_state->content, _state->base);
}

void TextField::setHtmlText(std::string_view html) {
    State& state = *_state;
    RichText content = text::parseHtml(html, state.base, state.styles.get());
    state.caret = state.anchor = content.size();
    // Formats are compared by value, since two parses may number the same formats differently. The
    // characters are compared first, which also ensures that both format lists have the same
    // length. Text with pictures is always replaced, even if it is equal.
    if (content.images.empty() && state.content.images.empty() && content.chars == state.content.chars &&
        std::equal(content.formatOf.begin(), content.formatOf.end(), state.content.formatOf.begin(),
                   [&](std::uint32_t a, std::uint32_t b) { return content.formats[a] == state.content.formats[b]; })) {
        return; // The same text again: the drawn text stays.
    }
    state.content = std::move(content);
    // Images beyond the limit keep a null loader, which the layout, the drawing and imageById must
    // allow for.
    for (std::size_t i = 0; i < state.content.images.size() && i < TextField::MAX_PICTURES; ++i) {
        text::InlineImage& image = state.content.images[i];
        image.loader = std::make_shared<PictureLoader>();
        // The listener is added before loading starts, so a load that completes at once is noticed
        // too. A new layout is needed then because the picture's size may only now be known.
        image.loader->addEventListener(Event::COMPLETE, {this, [this] { _state->changed(); }});
        image.loader->load(image.source);
    }
    state.scrollX = state.scrollY = 0;
    state.changed();
}

// Text already shown isn't parsed again, so the styles take effect with the next HTML that is set.
void TextField::setStyles(std::shared_ptr<const TextStyles> styles) {
    _state->styles = std::move(styles);
}

const TextFormat& TextField::baseFormat() const {
    return _state->baseFormat;
}

// Only the properties present in the given format are taken over; the others keep their values.
// Text that differs from the base format in any way keeps its own look.
void TextField::setBaseFormat(const TextFormat& format) {
    const auto take = [](auto& to, const auto& value) {
        if (value) {
            to = value;
        }
    };
    TextFormat& base = _state->baseFormat;
    take(base.family, format.family);
    take(base.size, format.size);
    take(base.color, format.color);
    take(base.bold, format.bold);
    take(base.italic, format.italic);
    take(base.underline, format.underline);
    take(base.align, format.align);
    take(base.blockIndent, format.blockIndent);
    // Plain text shows in the base format, so it follows it.
    RichText& content = _state->content;
    // This must be decided before the merge, as it compares the text with the old base format.
    const bool plain = content.formats.size() == 1 && content.formats[0] == _state->base;
    _state->base.merge(format);
    if (plain && content.restyle([&](CharFormat& each) { each = _state->base; })) {
        _state->changed();
    }
}

void TextField::applyFormat(const TextFormat& format) {
    if (_state->content.restyle([&](CharFormat& each) { each.merge(format); })) {
        _state->changed();
    }
}

Rgb TextField::textColor() const {
    return _state->base.color;
}

// Recolours every character, also those that had a colour of their own, and makes the colour the
// base for later text.
void TextField::setTextColor(Rgb color) {
    setBaseFormat({.color = color});
    if (_state->content.restyle([&](CharFormat& each) { each.color = color; })) {
        _state->changed();
    }
}

void TextField::setWidth(double width) {
    _state->width = std::max(0.0, width);
    _state->widthPinned = true;
    _state->changed();
}

void TextField::setHeight(double height) {
    _state->height = std::max(0.0, height);
    _state->heightPinned = true;
    _state->changed();
}

TextField::AutoSize TextField::autoSize() const {
    return _state->autoSize;
}

// Forgets any width and height given before as fixed, so a size that should hold must be set after
// the mode. The old width is still used for wrapping and centring.
void TextField::setAutoSize(AutoSize mode) {
    _state->autoSize = mode;
    _state->widthPinned = false;
    _state->heightPinned = false;
    _state->changed();
}

// Decides only whether the user may enter breaks. The layout doesn't look at it, so breaks in text
// set by the program always start a new line.
void TextField::setMultiline(bool multiline) {
    _state->multiline = multiline;
    _state->changed();
}

void TextField::setWordWrap(bool wrap) {
    _state->wordWrap = wrap;
    _state->changed();
}

double TextField::textWidth() const {
    _state->layout();
    return _state->textWidth / _state->scale;
}

double TextField::textHeight() const {
    _state->layout();
    return _state->textHeight / _state->scale;
}

int TextField::lineCount() const {
    _state->layout();
    return int(_state->lines.size());
}

double TextField::lineHeight(int line) const {
    _state->layout();
    return line >= 0 && line < int(_state->lines.size()) ? _state->lines[std::size_t(line)].height / _state->scale : 0;
}

// Nothing is marked stale, because the background and the border are painted directly and aren't
// part of the text's picture. Outline and shadow are part of it, so their setters do mark it.
void TextField::setBackground(std::optional<Rgb> color) {
    _state->background = color;
}

void TextField::setBorder(std::optional<Rgb> color) {
    _state->border = color;
}

void TextField::setOutline(std::optional<Rgb> color) {
    _state->outline = color;
    _state->changed();
}

void TextField::setShadow(std::optional<Rgb> color) {
    _state->shadow = color;
    _state->changed();
}

std::shared_ptr<PictureLoader> TextField::imageById(std::string_view id) const {
    for (const text::InlineImage& image : _state->content.images) {
        if (!id.empty() && image.id == id) {
            return image.loader;
        }
    }
    return nullptr;
}

bool TextField::isInput() const {
    return _state->input;
}

void TextField::setInput(bool input) {
    _state->input = input;
    _state->pictureValid = false;
}

void TextField::setSelectable(bool selectable) {
    _state->selectable = selectable;
}

void TextField::setMasked(bool masked) {
    _state->masked = masked;
    _state->changed();
}

void TextField::setMaxChars(int count) {
    _state->maxChars = std::max(count, 0);
}

void TextField::setRestrict(std::optional<std::string> pattern) {
    _state->filter = pattern ? text::CharFilter(decodeUtf8(*pattern)) : text::CharFilter();
}

// The box may start left or right of zero when the field is fitted around its centre, so callers
// can't assume an origin at the corner.
Rect TextField::drawingBounds() const {
    _state->layout();
    return _state->box;
}

void TextField::paint(Painter& painter) const {
    const State& state = *_state;
    state.layout();
    const Rect& area = state.box;
    const bool focused = state.focused() && (state.input || state.selectable);
    if (focused) {
        state.keepCaretVisible();
    }
    state.render();
    if (state.background) {
        painter.fillRect(area, withAlpha(*state.background));
    }
    if (state.border) {
        const Argb line = withAlpha(*state.border);
        painter.fillRect({area.x, area.y, area.width, 1}, line);
        painter.fillRect({area.x, area.bottom() - 1, area.width, 1}, line);
        painter.fillRect({area.x, area.y + 1, 1, area.height - 2}, line);
        painter.fillRect({area.right() - 1, area.y + 1, 1, area.height - 2}, line);
    }
    const double scale = state.scale;
    const Rect inner{area.x + GUTTER, area.y + GUTTER, area.width - 2 * GUTTER, area.height - 2 * GUTTER};
    // Turns a place in the layout into one in the node's coordinates by taking off the scroll and
    // the scale and adding the gutter. Selection and caret go through it, so they stay aligned
    // with the glyphs in the picture.
    const auto toLocal = [&](double x, double y) {
        return Point{area.x + GUTTER + (x - state.scrollX) / scale, area.y + GUTTER + (y - state.scrollY) / scale};
    };
    if (focused && state.selectionBegin() < state.selectionEnd()) {
        // The selection is painted line by line and beneath the text's picture. Each mark is cut
        // to the inner box, since lines scrolled out of view are visited too.
        for (const State::Line& line : state.lines) {
            const std::size_t from = std::max(line.begin, state.selectionBegin());
            const std::size_t to = std::min(line.end, state.selectionEnd());
            if (from >= to) {
                continue;
            }
            const Point start = toLocal(line.x + state.left[from] - state.left[line.begin], line.top);
            const Point end = toLocal(line.x + state.left[to] - state.left[line.begin], line.top + line.height);
            const Rect mark = Rect{start.x, start.y, end.x - start.x, end.y - start.y}.intersection(inner);
            if (!mark.empty()) {
                painter.fillRect(mark, SELECTION_COLOR);
            }
        }
    }
    // Dividing the bitmap's size by the scale makes each of its pixels cover one stage pixel, so
    // the text isn't resampled.
    painter.drawTexture(Texture(state.picture),
                        {area.x, area.y, state.picture->width() / scale, state.picture->height() / scale});
    if (focused && state.input && state.selectionBegin() == state.selectionEnd() &&
        std::fmod(Loop::nowMs() - state.blinkStart, 2 * BLINK_MS) < BLINK_MS) {
        const Point at = state.caretPosition(state.caret);
        const State::Line& line = state.lines[state.lineOf(state.caret)];
        const Point top = toLocal(at.x, at.y);
        // The allowed area is one pixel wider on each side than the text's, or a caret at the very
        // end of a full line would be cut away.
        const Rect caret = Rect{top.x, top.y, 1, line.height / scale}.intersection(
            {inner.x - 1, inner.y, inner.width + 2, inner.height});
        if (!caret.empty()) {
            // The caret takes the colour of the character before it, which is also the one whose
            // format typing usually continues.
            painter.fillRect(caret, withAlpha(state.formatNear(state.caret > 0 ? state.caret - 1 : 0).color));
        }
    }
}

bool TextField::acceptsFocus() const {
    return _state->input || _state->selectable;
}

std::optional<Cursor> TextField::cursor() const {
    // A link wins over the text cursor, so a selectable field still shows the hand above its
    // links. Plain text that can't take focus leaves the choice of cursor open.
    if (const std::optional<std::size_t> at = _state->charAt(pointerPosition())) {
        if (isLink(_state->content.formatAt(*at).href)) {
            return Cursor::Hand;
        }
    }
    return acceptsFocus() ? std::optional(Cursor::Text) : std::nullopt;
}

} // namespace tamblor::platform
