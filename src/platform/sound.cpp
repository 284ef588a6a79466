/*
 * Reads a sound file's ID3 tags and plays sounds against the loop's clock. A `Sound` asks the
 * output for its length when made, and a length above 0 is what lets it read tags and make a
 * `Playback`. Tags come from both ends of the file: the version 1 block in the last 128 bytes is
 * read first, then version 2 fields with text replace its values. A `Playback` starts a voice and
 * the timer `_end` together, and from then on the timer decides whether it runs, where it stands
 * and when it wraps or completes.
 */
#include "platform/sound.hpp"

#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"

#include <algorithm>
#include <fstream>

namespace tamblor::platform {
namespace {

// A NaN fails the comparison and becomes 0, as a negative value does.
double clampOrZero(double value, double most) {
    return value > 0 ? std::min(value, most) : 0;
}

/// A version 2 tag larger than this is not read: pictures are all that make a tag so large, and no text is kept there.
constexpr std::uint32_t MOST_TAG_BYTES = 1 << 20;
// Serves for the tag's own header and for the header of each frame, which are equally long.
constexpr std::size_t V2_HEADER = 10;
constexpr std::size_t V1_SIZE = 128;

std::uint32_t bigEndian(std::string_view bytes, int bitsPerByte) {
    std::uint32_t value = 0;
    for (const char byte : bytes) {
        // Seven bits a byte drop each top bit: 00 00 02 01 gives 2 * 128 + 1 = 257, where eight
        // bits give 513.
        value = value << bitsPerByte | (std::uint8_t(byte) & ((1U << bitsPerByte) - 1));
    }
    return value;
}

std::string latin1(std::string_view bytes) {
    std::u32string text;
    for (const char byte : bytes) {
        text += char32_t(std::uint8_t(byte));
    }
    return encodeUtf8(text);
}

/// UTF-16 with a byte-order mark, or big-endian without one. Lone surrogates are dropped.
std::string utf16(std::string_view bytes, bool bigEndianByDefault) {
    bool big = bigEndianByDefault;
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        big = bytes[0] == '\xFE';
        bytes.remove_prefix(2);
    }
    std::u32string text;
    char32_t high = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = char32_t(big ? std::uint8_t(bytes[i]) << 8 | std::uint8_t(bytes[i + 1])
                                       : std::uint8_t(bytes[i + 1]) << 8 | std::uint8_t(bytes[i]));
        if (unit >= 0xD800 && unit < 0xDC00) {
            high = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            if (high != 0) {
                // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                text += 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
            }
            high = 0;
        } else {
            text += unit;
            high = 0;
        }
    }
    return encodeUtf8(text);
}

/// Cuts at the first terminator and drops trailing blanks, as both versions pad with either.
std::string_view untilEnd(std::string_view text, std::size_t unit = 1) {
    // Whole units are compared, so the zero half of a UTF-16 character is no terminator: 41 00 00
    // 00 is cut to two bytes, not one.
    for (std::size_t i = 0; i + unit <= text.size(); i += unit) {
        if (text.substr(i, unit).find_first_not_of('\0') == std::string_view::npos) {
            text = text.substr(0, i);
            break;
        }
    }
    return text;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
        text.pop_back();
    }
    return text;
}

/// A text frame's value: an encoding byte, then the text.
std::string frameText(std::string_view body) {
    if (body.empty()) {
        return {};
    }
    const char encoding = body[0];
    body.remove_prefix(1);
    switch (encoding) {
    case 0:
        return trimmed(latin1(untilEnd(body)));
    case 1:
    case 2:
        // Without a byte-order mark, encoding 1 is read as little-endian and encoding 2 as
        // big-endian.
        return trimmed(utf16(untilEnd(body, 2), encoding == 2));
    case 3:
        return trimmed(std::string(untilEnd(body)));
    default:
        return {};
    }
}

/// A comment: an encoding byte, a language of three bytes, a description ended like the text, then the text.
std::string commentText(std::string_view body) {
    if (body.size() < 4) {
        return {};
    }
    const char encoding = body[0];
    const std::size_t unit = encoding == 1 || encoding == 2 ? 2 : 1;
    std::string_view rest = body.substr(4);
    const std::size_t description = untilEnd(rest, unit).size();
    // Steps over the description and its terminator: "a", a zero and "hi" leave "hi". With no
    // terminator nothing is left, and the comment is empty.
    rest.remove_prefix(std::min(rest.size(), description + unit));
    return frameText(std::string(1, encoding) + std::string(rest));
}

void readVersion2(std::string_view tag, SoundTags& tags) {
    if (tag.size() < V2_HEADER || !tag.starts_with("ID3")) {
        return;
    }
    const int version = std::uint8_t(tag[3]);
    const auto flags = std::uint8_t(tag[5]);
    const std::uint32_t size = bigEndian(tag.substr(6, 4), 7);
    if ((version != 3 && version != 4) || size > MOST_TAG_BYTES) {
        return;
    }
    // A file cut short gives fewer than `size` bytes; `substr` takes what there is.
    std::string body(tag.substr(V2_HEADER, size));
    if (flags & 0x80) {
        // Unsynchronised: every 0xFF was followed by a 0x00 that is not part of the tag.
        std::string kept;
        for (std::size_t i = 0; i < body.size(); ++i) {
            kept += body[i];
            // Skips one zero and no more, so FF 00 00 becomes FF 00.
            i += body[i] == '\xFF' && i + 1 < body.size() && body[i + 1] == '\0' ? 1 : 0;
        }
        body = std::move(kept);
    }
    std::string_view frames = body;
    if ((flags & 0x40) && frames.size() >= 4) {
        // An extended header: its size counts itself in version 4 only.
        const std::uint32_t extended =
            version == 4 ? bigEndian(frames.substr(0, 4), 7) : bigEndian(frames.substr(0, 4), 8) + 4;
        // A stored size of 6 skips 6 bytes in version 4 but 10 in version 3. One that runs past
        // the tag leaves no frames.
        frames.remove_prefix(std::min<std::size_t>(frames.size(), extended));
    }
    while (frames.size() >= V2_HEADER && frames[0] != '\0') {
        const std::string_view id = frames.substr(0, 4);
        const std::uint32_t length = bigEndian(frames.substr(4, 4), version == 4 ? 7 : 8);
        // The loop's condition keeps this subtraction from wrapping. A frame that claims more than
        // remains ends the reading, and the fields already found stay.
        if (length > frames.size() - V2_HEADER) {
            break;
        }
        const std::string_view content = frames.substr(V2_HEADER, length);
        frames.remove_prefix(V2_HEADER + length);
        const std::pair<std::string_view, std::string SoundTags::*> fields[] = {
            {"TIT2", &SoundTags::songName}, {"TPE1", &SoundTags::artist}, {"TALB", &SoundTags::album},
            {"TYER", &SoundTags::year},     {"TDRC", &SoundTags::year},   {"TCON", &SoundTags::genre},
            {"TRCK", &SoundTags::track},
        };
        for (const auto& [name, field] : fields) {
            if (id == name) {
                tags.*field = frameText(content);
            }
        }
        // A tag may hold several comments: the first with text wins, whereas a repeated field
        // above takes its last frame.
        if (id == "COMM" && tags.comment.empty()) {
            tags.comment = commentText(content);
        }
    }
}

void readVersion1(std::string_view tail, SoundTags& tags) {
    if (tail.size() < V1_SIZE) {
        return;
    }
    const std::string_view tag = tail.substr(tail.size() - V1_SIZE);
    if (!tag.starts_with("TAG")) {
        return;
    }
    const auto text = [&](std::size_t at, std::size_t length) {
        return trimmed(latin1(untilEnd(tag.substr(at, length))));
    };
    const std::pair<std::string SoundTags::*, std::string> fields[] = {
        {&SoundTags::songName, text(3, 30)}, {&SoundTags::artist, text(33, 30)},  {&SoundTags::album, text(63, 30)},
        {&SoundTags::year, text(93, 4)},     {&SoundTags::comment, text(97, 30)},
    };
    for (const auto& [field, value] : fields) {
        tags.*field = value;
    }
    // Version 1.1 keeps the track in the comment's last byte, after a zero.
    if (tag[125] == '\0' && tag[126] != '\0') {
        // The comment read above ends at that zero at the latest, so the track byte never shows up
        // in it.
        tags.track = std::to_string(std::uint8_t(tag[126]));
    }
    // 255 stands for no genre. Any other value is kept as its number in text, not as a name.
    if (std::uint8_t(tag[127]) != 255) {
        tags.genre = std::to_string(std::uint8_t(tag[127]));
    }
}

SoundTags readFileTags(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(V2_HEADER, '\0');
    if (!in.read(head.data(), std::streamsize(head.size()))) {
        return {};
    }
    if (head.starts_with("ID3")) {
        head.resize(V2_HEADER + std::min(bigEndian(std::string_view(head).substr(6, 4), 7), MOST_TAG_BYTES));
        in.read(head.data() + V2_HEADER, std::streamsize(head.size() - V2_HEADER));
        // Cut to what was really read, so that the filler zeros of a short file are not parsed.
        head.resize(V2_HEADER + std::size_t(in.gcount()));
    }
    // A short read above leaves the stream failed, and the seek below would then fail too.
    in.clear();
    std::string tail(V1_SIZE, '\0');
    if (!in.seekg(-std::streamoff(V1_SIZE), std::ios::end) || !in.read(tail.data(), std::streamsize(V1_SIZE))) {
        // A file under 128 bytes has no version 1 tag; an empty tail makes `readVersion1` return
        // at once.
        tail.clear();
    }
    return readSoundTags(head, tail);
}

} // namespace

SoundTags readSoundTags(std::string_view head, std::string_view tail) {
    SoundTags tags;
    readVersion1(tail, tags);
    SoundTags newer;
    readVersion2(head, newer);
    for (std::string SoundTags::*field : {&SoundTags::songName, &SoundTags::artist, &SoundTags::album, &SoundTags::year,
                                          &SoundTags::comment, &SoundTags::genre, &SoundTags::track}) {
        // An empty version 2 field must not wipe out a version 1 value. One with text replaces it,
        // which restores a title that version 1 had cut to 30 bytes.
        if (!(newer.*field).empty()) {
            tags.*field = newer.*field;
        }
    }
    return tags;
}

// The position and the end follow the loop's clock rather than the device's, so that they are the same
// with a loudspeaker, without one, and in tests.
Playback::Playback(const std::string& path, double lengthMs, double startMs, double volume, bool loop)
    : _output(Runtime::current().settings().sound), _lengthMs(lengthMs), _volume(clampOrZero(volume, 1)), _loop(loop) {
    // A start beyond the end is moved to the end, which leaves the timer 0 ms to run.
    const double fromMs = clampOrZero(startMs, lengthMs);
    _voice = _output->start(path, fromMs, _volume, loop);
    _end.startOnce(lengthMs - fromMs, {this, &Playback::onEnd});
}

Playback::~Playback() {
    stop();
}

double Playback::positionMs() const {
    // With a length of 3000 and 1200 left, the position is 1800.
    return _end.running() ? _lengthMs - _end.remainingMs() : _stoppedAtMs;
}

void Playback::setVolume(double volume) {
    _volume = clampOrZero(volume, 1);
    if (_end.running()) {
        _output->adjust(_voice, _volume, _loop);
    }
}

void Playback::setLoop(bool loop) {
    _loop = loop;
    // `adjust` takes volume and loop together, so the unchanged volume is sent again.
    setVolume(_volume);
}

void Playback::stop() {
    if (_end.running()) {
        // Read before the timer stops, since `positionMs` then returns this very field. A second
        // call, or the destructor after one, does nothing.
        _stoppedAtMs = positionMs();
        _end.stop();
        _output->stop(_voice);
    }
}

void Playback::onEnd() {
    if (_loop) {
        // Later rounds take the full length: 3000 ms started at 1000 wraps after 2000, then every
        // 3000. The timer restarts before the event, so a handler finds the playback running and
        // can stop it.
        _end.startOnce(_lengthMs, {this, &Playback::onEnd});
        dispatchEvent(WRAP);
        return;
    }
    // The voice is left to end by itself: the device is a buffer behind the clock.
    _stoppedAtMs = _lengthMs;
    dispatchEvent(Event::COMPLETE);
}

// `load` reads `_path`, so `_path` has to be declared before `_lengthMs` in the class.
Sound::Sound(std::string_view path) : _path(path), _lengthMs(Runtime::current().settings().sound->load(_path)) {
    if (_lengthMs <= 0) {
        warn(_path + ": missing, or not a sound");
    } else if (const std::optional<std::string> file = Files::locate(_path)) {
        _tags = readFileTags(*file);
    }
}

std::shared_ptr<Playback> Sound::play(double startMs, double volume, bool loop) const {
    // Null for a sound that did not load, so callers must check. The playback stops when its last
    // owner lets go, so the result has to be kept for as long as it should be heard.
    return _lengthMs > 0 ? std::make_shared<Playback>(_path, _lengthMs, startMs, volume, loop) : nullptr;
}

} // namespace tamblor::platform
