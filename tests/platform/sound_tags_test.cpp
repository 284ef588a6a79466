/*
 * Builds ID3 tags byte by byte and checks what readSoundTags() makes of them. A text body is
 * wrapped in a frame, and frames in a tag with its header, while the older tag of fixed size is
 * placed at the end of a file's tail. A field that a case does not name is compared too, so it
 * must come back with its default.
 */
#include "platform/sound.hpp"

#include <gtest/gtest.h>

namespace tamblor::platform {
namespace {

// Writes the size into four bytes, highest first, by filling them from the last. A size of 131
// gives 00 00 01 03 with 7 bits a byte and 00 00 00 83 with 8.
std::string sizeBytes(std::size_t size, int bitsPerByte) {
    std::string bytes(4, '\0');
    for (int i = 3; i >= 0; --i, size >>= bitsPerByte) {
        bytes[std::size_t(i)] = char(size & ((1U << bitsPerByte) - 1));
    }
    return bytes;
}

/// A version 2 frame: the sizes of version 4 have 7 bits a byte.
std::string frame(std::string_view id, const std::string& body, int version = 3) {
    // The size counts the body alone, without the frame's ten bytes of header. The two zeros are
    // its flags.
    return std::string(id) + sizeBytes(body.size(), version == 4 ? 7 : 8) + std::string(2, '\0') + body;
}

std::string tagOf(int version, const std::string& frames, char flags = 0) {
    // The tag's own size has 7 bits a byte whatever the version. The braces list the characters
    // one by one, so the zero among them is kept.
    return "ID3" + std::string{char(version), '\0', flags} + sizeBytes(frames.size(), 7) + frames;
}

std::string version1(std::string_view title, std::string_view artist, int track, int genre) {
    // The fields sit at fixed places, and what is not written stays zero. The zero at 125, just
    // before the track number, is what marks version 1.1.
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, title.size(), title);
    tag.replace(33, artist.size(), artist);
    tag[126] = char(track);
    tag[127] = char(genre);
    // Filler in front puts the tag in the last 128 bytes, so a reader that looks at the start of
    // the tail finds nothing.
    return std::string(300, '\x55') + tag;
}

TEST(SoundTags, ReadsBothVersionsAndEveryTextEncoding) {
    // With its encoding byte this makes a body of 131 bytes. Past 127 the two ways of writing a
    // size differ, so a wrong reading shows.
    const std::string longAlbum(130, 'a');
    struct Case {
        const char* name;
        std::string head;
        std::string tail;
        SoundTags tags;
    };
    // The first byte of a text body names its encoding: 0 for Latin-1, 1 for UTF-16 with a mark, 2
    // for UTF-16 big-endian, 3 for UTF-8. In the unsynchronised case four bytes are stored under a
    // size of 3, as the zero after 0xFF is taken out before counting.
    const Case cases[] = {
        {"none", std::string(400, '\x55'), std::string(400, '\x55'), {}},
        {"version 1.1, padded with blanks",
         "",
         version1("Drums   ", "Kiki", 7, 17),
         {.songName = "Drums", .artist = "Kiki", .genre = "17", .track = "7"}},
        {"version 1 without a genre", "", version1("Drums", "", 0, 255), {.songName = "Drums"}},
        {"Latin-1", tagOf(3, frame("TIT2", std::string("\0Caf\xE9", 5))), "", {.songName = "Caf\xC3\xA9"}},
        {"UTF-16 with a byte-order mark, and a terminator",
         tagOf(3, frame("TPE1", std::string("\x01\xFF\xFEK\0i\0\0\0", 9))),
         "",
         {.artist = "Ki"}},
        {"UTF-16 big-endian without one",
         tagOf(4, frame("TPE1", std::string("\x02\0K\0i", 5), 4)),
         "",
         {.artist = "Ki"}},
        {"UTF-8, with a size of seven bits a byte",
         tagOf(4, frame("TALB", "\x03" + longAlbum, 4) + frame("TDRC",
                                                               std::string("\x03"
                                                                           "2026"),
                                                               4)),
         "",
         {.album = longAlbum, .year = "2026"}},
        {"a comment after its language and description",
         tagOf(3, frame("COMM", std::string("\0engnote\0Hello", 14))),
         "",
         {.comment = "Hello"}},
        {"version 2 holds over version 1",
         tagOf(3, frame("TIT2", std::string("\0New", 4))),
         version1("Old", "Kiki", 0, 255),
         {.songName = "New", .artist = "Kiki"}},
        {"a frame longer than the tag ends the reading",
         tagOf(3,
               frame("TIT2", std::string("\0One", 4)) + "TPE1" + sizeBytes(9999, 8) + std::string(2, '\0') + "\0Two"),
         "",
         {.songName = "One"}},
        {"unsynchronised: a zero after each 0xFF, which the sizes leave out",
         tagOf(3, "TIT2" + sizeBytes(3, 8) + std::string(2, '\0') + std::string("\0\xFF\0y", 4), char(0x80)),
         "",
         {.songName = "\xC3\xBFy"}},
        {"version 2.2 is not read", tagOf(2, "TT2\0\0\x04\0One"), "", {}},
        {"a cut header", "ID3\x03", "TAG", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundTags tags = readSoundTags(c.head, c.tail);
        EXPECT_EQ(tags.songName, c.tags.songName);
        EXPECT_EQ(tags.artist, c.tags.artist);
        EXPECT_EQ(tags.album, c.tags.album);
        EXPECT_EQ(tags.year, c.tags.year);
        EXPECT_EQ(tags.comment, c.tags.comment);
        EXPECT_EQ(tags.genre, c.tags.genre);
        EXPECT_EQ(tags.track, c.tags.track);
    }
}

} // namespace
} // namespace tamblor::platform
