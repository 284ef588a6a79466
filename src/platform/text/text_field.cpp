#include "platform/text/text_field.hpp"

#include "platform/bitmap.hpp"
#include "platform/class_builder.hpp"
#include "platform/painter.hpp"
#include "platform/picture_loader.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "platform/strings.hpp"
#include "platform/text/fonts.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace tamblor::platform {
namespace {

/// A format with every member set.
TextFormat defaultFormat() {
    return {.family = std::string(TextFormat::TEXT_FONT),
            .size = 12,
            .color = BLACK,
            .bold = false,
            .italic = false,
            .underline = false,
            .align = TextFormat::Align::Left,
            .blockIndent = 0};
}

void merge(TextFormat& into, const TextFormat& from) {
    const auto take = [](auto& to, const auto& value) {
        if (value) {
            to = value;
        }
    };
    take(into.family, from.family);
    take(into.size, from.size);
    take(into.color, from.color);
    take(into.bold, from.bold);
    take(into.italic, from.italic);
    take(into.underline, from.underline);
    take(into.align, from.align);
    take(into.blockIndent, from.blockIndent);
}

double currentScale() {
    return Runtime::exists() ? std::max(Runtime::current().stage().uiScale(), 0.01) : 1.0;
}

/// A face of a resolved format, at stage pixels.
TTF_Font* faceOf(const TextFormat& format, double scale) {
    int style = TTF_STYLE_NORMAL;
    return fonts::open(*format.family, int(std::floor(*format.size * scale + 0.5)), style);
}

int measure(TTF_Font* face, const std::string& utf8) {
    int width = 0;
    int height = 0;
    if (!utf8.empty() && TTF_SizeUTF8(face, utf8.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

} // namespace

struct TextField::State {
    std::u32string chars;
    std::vector<TextFormat> formats; ///< One for each character, with every member set.
    TextFormat base = defaultFormat();
    std::shared_ptr<const TextStyles> styles;

    double width = 100;
    double height = 100;
    bool widthPinned = false;
    bool heightGiven = false;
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
    int maxChars = 0;
    std::optional<std::string> restrict;

    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        double x = 0; ///< Stage pixels from the line's start.
        double width = 0;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::vector<Run> runs;
        double width = 0;  ///< Stage pixels.
        double height = 0; ///< Stage pixels.
        double ascent = 0;
        double top = 0;
    };

    // What is worked out from the text, lazily.
    mutable bool laidOut = false;
    mutable double layoutScale = 0;
    mutable std::vector<Line> lines;
    mutable double textWidth = 0;  ///< Stage pixels.
    mutable double textHeight = 0; ///< Stage pixels.
    mutable std::shared_ptr<Bitmap> picture;
    mutable bool pictureValid = false;

    void changed() {
        laidOut = false;
        pictureValid = false;
    }

    void layout() const {
        const double scale = currentScale();
        if (laidOut && scale == layoutScale) {
            return;
        }
        layoutScale = scale;
        laidOut = true;
        pictureValid = false;
        lines.clear();
        textWidth = 0;
        textHeight = 0;
        std::size_t start = 0;
        for (;;) {
            std::size_t stop = start;
            while (stop < chars.size() && chars[stop] != U'\n') {
                ++stop;
            }
            lines.push_back(measureLine(start, stop, scale));
            if (stop >= chars.size()) {
                break;
            }
            start = stop + 1;
        }
        double top = 0;
        for (Line& line : lines) {
            line.top = top;
            top += line.height;
            textWidth = std::max(textWidth, line.width);
        }
        textHeight = top;
    }

    [[nodiscard]] Line measureLine(std::size_t begin, std::size_t end, double scale) const {
        Line line{begin, end, {}, 0, 0, 0, 0};
        const TextFormat& lead = begin < formats.size() ? formats[begin] : base;
        TTF_Font* leadFace = faceOf(lead, scale);
        line.height = TTF_FontHeight(leadFace);
        line.ascent = TTF_FontAscent(leadFace);
        std::size_t i = begin;
        while (i < end) {
            std::size_t j = i + 1;
            while (j < end && formats[j].family == formats[i].family && formats[j].size == formats[i].size) {
                ++j;
            }
            TTF_Font* face = faceOf(formats[i], scale);
            const double runWidth = measure(face, shown(i, j));
            line.runs.push_back({i, j, line.width, runWidth});
            line.width += runWidth;
            line.height = std::max<double>(line.height, TTF_FontHeight(face));
            line.ascent = std::max<double>(line.ascent, TTF_FontAscent(face));
            i = j;
        }
        return line;
    }

    [[nodiscard]] std::string shown(std::size_t begin, std::size_t end) const {
        if (masked) {
            return std::string(end - begin, '*');
        }
        return encodeUtf8(std::u32string_view(chars).substr(begin, end - begin));
    }

    [[nodiscard]] Rect box() const {
        layout();
        const double fitWidth = textWidth / layoutScale + 2 * GUTTER;
        const double fitHeight = textHeight / layoutScale + 2 * GUTTER;
        Rect result{0, 0, width, heightGiven ? height : fitHeight};
        if (autoSize != AutoSize::None && !widthPinned && !wordWrap) {
            result.width = fitWidth;
            if (autoSize == AutoSize::Center) {
                result.x = (width - fitWidth) / 2;
            }
        }
        return result;
    }

    void render(const Rect& area) const {
        if (pictureValid && picture) {
            return;
        }
        const double scale = layoutScale;
        const int pixelsWide = std::max(1, int(std::ceil(area.width * scale)));
        const int pixelsHigh = std::max(1, int(std::ceil(area.height * scale)));
        picture = std::make_shared<Bitmap>(pixelsWide, pixelsHigh);
        pictureValid = true;
        const double gutter = GUTTER * scale;
        for (const Line& line : lines) {
            double indent = 0;
            const TextFormat& lead = line.begin < formats.size() ? formats[line.begin] : base;
            const double room = area.width * scale - 2 * gutter - line.width;
            if (*lead.align == TextFormat::Align::Center) {
                indent = std::floor(room / 2);
            } else if (*lead.align == TextFormat::Align::Right) {
                indent = std::floor(room);
            }
            for (const Run& run : line.runs) {
                const TextFormat& format = formats[run.begin];
                TTF_Font* face = faceOf(format, scale);
                const std::string utf8 = shown(run.begin, run.end);
                SDL_Surface* drawn = TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
                if (!drawn) {
                    continue;
                }
                Bitmap glyphs(drawn->w, drawn->h);
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(drawn);
                if (!converted) {
                    continue;
                }
                for (int y = 0; y < converted->h; ++y) {
                    const auto* source = reinterpret_cast<const Argb*>(
                        static_cast<const std::uint8_t*>(converted->pixels) + std::ptrdiff_t(y) * converted->pitch);
                    std::copy(source, source + converted->w, glyphs.editRow(y));
                }
                SDL_FreeSurface(converted);
                const int x = int(gutter + indent + run.x);
                const int y = int(gutter + line.top + line.ascent - TTF_FontAscent(face));
                picture->draw(glyphs, x, y, {.tint = *format.color});
            }
        }
    }
};

const ClassInfo& TextField::reflection() {
    static const ClassInfo info = ClassBuilder<TextField, Node>("platform.TextField")
                                      .property("text", &TextField::text, &TextField::setText)
                                      .property("htmlText", &TextField::htmlText, &TextField::setHtmlText);
    return info;
}

TextField::TextField() : _state(std::make_unique<State>()) {}

TextField::~TextField() = default;

std::string TextField::text() const {
    return encodeUtf8(_state->chars);
}

void TextField::setText(std::string_view text) {
    _state->chars = decodeUtf8(text);
    _state->formats.assign(_state->chars.size(), _state->base);
    _state->changed();
}

std::string TextField::htmlText() const {
    return text();
}

void TextField::setHtmlText(std::string_view html) {
    setText(html);
}

void TextField::setStyles(std::shared_ptr<const TextStyles> styles) {
    _state->styles = std::move(styles);
}

const TextFormat& TextField::baseFormat() const {
    return _state->base;
}

void TextField::setBaseFormat(const TextFormat& format) {
    merge(_state->base, format);
}

void TextField::applyFormat(const TextFormat& format) {
    for (TextFormat& each : _state->formats) {
        merge(each, format);
    }
    _state->changed();
}

Rgb TextField::textColor() const {
    return *_state->base.color;
}

void TextField::setTextColor(Rgb color) {
    _state->base.color = color;
    for (TextFormat& each : _state->formats) {
        each.color = color;
    }
    _state->changed();
}

void TextField::setWidth(double width) {
    _state->width = width;
    _state->widthPinned = true;
    _state->changed();
}

void TextField::setHeight(double height) {
    _state->height = height;
    _state->heightGiven = true;
    _state->changed();
}

TextField::AutoSize TextField::autoSize() const {
    return _state->autoSize;
}

void TextField::setAutoSize(AutoSize mode) {
    _state->autoSize = mode;
    _state->widthPinned = false;
    _state->changed();
}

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
    return _state->textWidth / _state->layoutScale;
}

double TextField::textHeight() const {
    _state->layout();
    return _state->textHeight / _state->layoutScale;
}

int TextField::lineCount() const {
    _state->layout();
    return int(_state->lines.size());
}

double TextField::lineHeight(int line) const {
    _state->layout();
    return line >= 0 && line < lineCount() ? _state->lines[std::size_t(line)].height / _state->layoutScale : 0;
}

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

std::shared_ptr<PictureLoader> TextField::imageById(std::string_view /*id*/) const {
    return nullptr;
}

bool TextField::isInput() const {
    return _state->input;
}

void TextField::setInput(bool input) {
    _state->input = input;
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
    _state->restrict = std::move(pattern);
}

Rect TextField::drawingBounds() const {
    return _state->box();
}

void TextField::paint(Painter& painter) const {
    const Rect area = _state->box();
    if (_state->background) {
        painter.fillRect(area, withAlpha(*_state->background));
    }
    if (_state->border) {
        const Argb line = withAlpha(*_state->border);
        painter.fillRect({area.x, area.y, area.width, 1}, line);
        painter.fillRect({area.x, area.y + area.height - 1, area.width, 1}, line);
        painter.fillRect({area.x, area.y, 1, area.height}, line);
        painter.fillRect({area.x + area.width - 1, area.y, 1, area.height}, line);
    }
    _state->render(area);
    painter.drawTexture(Texture(_state->picture), {area.x, area.y, _state->picture->width() / _state->layoutScale,
                                                   _state->picture->height() / _state->layoutScale});
}

bool TextField::acceptsFocus() const {
    return _state->input || _state->selectable;
}

std::optional<Cursor> TextField::cursor() const {
    return acceptsFocus() ? std::optional(Cursor::Text) : std::nullopt;
}

} // namespace tamblor::platform
