// Broken files: pictures and sounds that are cut short, malformed or not files at all load as missing, safely.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/SafeLoad.h"

// Builds small BMP and WAV files byte by byte, then checks that loadPicture and loadSound answer
// null for damaged ones and for paths that are not regular files. Little-endian writers feed the
// two builders, whose bytes the tests cut, patch or reorder before the fixture saves them in a
// temporary folder made afresh for each test. The same builders also make whole files that must
// load, which shows that a null comes from the damage and not from the builder.
static void put16(std::string* bytes, std::uint16_t v) {
    bytes->push_back(static_cast<char>(v & 0xFF));
    bytes->push_back(static_cast<char>(v >> 8));
}

// Low half first, so that together with put16 the four bytes come out little-endian: 0x7FFFFFF0
// becomes F0 FF FF 7F.
static void put32(std::string* bytes, std::uint32_t v) {
    put16(bytes, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(bytes, static_cast<std::uint16_t>(v >> 16));
}

// A Windows 3 BMP: headers, a grey palette when it has 8 bits or fewer, then `pixelBytes` of
// pixel data, or every padded row when -1.
static std::string bmp(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression = 0,
                       long pixelBytes = -1) {
    // Four bytes for each of the 2^bits colours: 1024 at 8 bits, 8 at 1 bit.
    const std::uint32_t paletteBytes = bits <= 8 ? 4u << bits : 0;
    if (pixelBytes < 0) {
        // Rows are padded to whole 32-bit words: 4 pixels of 24 bits are 96 bits, so 12 bytes, and
        // three rows make 36. A negative or huge height must come with its own pixelBytes, since
        // this product would be negative or enormous.
        pixelBytes = (static_cast<long>(width) * bits + 31) / 32 * 4 * height;
    }
    std::string bytes = "BM";
    put32(&bytes, static_cast<std::uint32_t>(54 + paletteBytes + pixelBytes));
    put32(&bytes, 0);
    // The pixel data starts right after the 54 header bytes and the palette.
    put32(&bytes, 54 + paletteBytes);
    for (const std::uint32_t v : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
        put32(&bytes, v);
    }
    put16(&bytes, 1);
    put16(&bytes, bits);
    for (const std::uint32_t v : {compression, 0u, 2834u, 2834u, 0u, 0u}) {
        put32(&bytes, v);
    }
    for (std::uint32_t k = 0; k < paletteBytes; ++k) {
        // k / 4 is the entry's index, repeated in all four of its bytes, so blue, green and red
        // are equal.
        bytes.push_back(static_cast<char>(k / 4));
    }
    return bytes + std::string(static_cast<size_t>(pixelBytes), '\x55');
}

// A mono 16-bit WAV holding `samples` samples recorded at `rate` a second.
static std::string wav(int samples, std::uint32_t rate = 22050) {
    // The layout the tests cut by: the format chunk at byte 12, the data chunk at 36, its length
    // at 40 and the samples from 44. wav(2) is 48 bytes in all.
    std::string bytes = "RIFF";
    put32(&bytes, static_cast<std::uint32_t>(36 + 2 * samples));
    bytes += "WAVEfmt ";
    for (const std::uint32_t v : {16u}) {
        put32(&bytes, v);
    }
    put16(&bytes, 1);
    put16(&bytes, 1);
    put32(&bytes, rate);
    // Bytes a second, two for each mono sample. It wraps to 0 for the rate 0x80000000, which is
    // harmless in unsigned arithmetic.
    put32(&bytes, 2 * rate);
    put16(&bytes, 2);
    put16(&bytes, 16);
    bytes += "data";
    put32(&bytes, static_cast<std::uint32_t>(2 * samples));
    return bytes + std::string(static_cast<size_t>(2 * samples), '\x10');
}

// `bytes` with the little-endian word at `at` set to `value`.
static std::string withWord(std::string bytes, size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        bytes[at + static_cast<size_t>(k)] = static_cast<char>(value >> (8 * k) & 0xFF);
    }
    return bytes;
}

class BrokenFilesTest : public ::testing::Test {
protected:
    std::string folder;

    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char pattern[] = "/tmp/kickabout-broken-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
    }

    void TearDown() override { ASSERT_EQ(0, system(("rm -rf " + folder).c_str())); }

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = folder + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // Closing flushes the buffered bytes, so the loader sees the complete file when it opens
        // the returned path.
        std::fclose(f);
        return path;
    }

    // A folder, a named pipe (a read would wait for a writer for ever), a link to itself, and nothing.
    std::vector<std::string> notFiles() const {
        const std::string loop = folder + "/loop";
        EXPECT_EQ(0, mkdir((folder + "/folder").c_str(), 0755));
        EXPECT_EQ(0, mkfifo((folder + "/pipe").c_str(), 0644));
        EXPECT_EQ(0, symlink(loop.c_str(), loop.c_str()));
        return {folder + "/folder", folder + "/pipe", loop, folder + "/missing"};
    }
};

TEST_F(BrokenFilesTest, BrokenPicturesLoadAsMissing) {
    const std::string whole = bmp(4, 3, 24);
    // In RLE8 a zero and then 255 announces 255 literal pixels, far more than the row of 4. The
    // 300 bytes behind them keep the data from running out first. The explicit length 2 keeps the
    // leading zero byte in the string.
    const std::string rleRunPastItsRow = bmp(4, 4, 8, 1, 0) + std::string("\x00\xff", 2) + std::string(300, '\x01');
    // The whole picture is 54 + 36 bytes, so taking 18 away leaves one and a half rows of three.
    // INT_MIN is there because its negation does not fit an int.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string("\x13\x88\xfe garbage that is no picture at all \x01\x02\x03", 40)},
        {"header only", whole.substr(0, 54)},
        {"one byte short", whole.substr(0, whole.size() - 1)},
        {"half its rows", whole.substr(0, whole.size() - 18)},
        {"height INT_MIN", bmp(10, INT_MIN, 24, 0, 100)},
        {"width INT_MAX", bmp(INT_MAX, 1, 24, 0, 100)},
        {"height INT_MAX", bmp(1, INT_MAX, 24, 0, 100)},
        {"top-down", bmp(4, -3, 24, 0, 48)},
        {"RLE8 run past its row", rleRunPastItsRow},
    };
    for (const auto& c : cases) {
        PALETTE palette;
        EXPECT_EQ(nullptr, loadPicture(write(std::string(c.name) + ".bmp", c.bytes), palette)) << c.name;
    }
    for (const std::string& path : notFiles()) {
        PALETTE palette;
        EXPECT_EQ(nullptr, loadPicture(path, palette)) << path;
    }
}

TEST_F(BrokenFilesTest, WholeUncompressedPicturesLoadAtTheScreenDepth) {
    // The widths exercise row padding: 9 pixels of 1 bit need two bytes but take four, and one
    // 24-bit pixel takes four as well.
    const struct {
        const char* name;
        int width, height, bits;
    } cases[] = {{"true colour", 4, 3, 24}, {"paletted", 5, 2, 8}, {"two colours", 9, 3, 1},
                 {"one pixel", 1, 1, 24}, {"32 bits", 2, 2, 32}};
    for (const auto& c : cases) {
        PALETTE palette;
        const std::string path = write(std::string(c.name) + ".bmp",
                                       bmp(c.width, c.height, static_cast<std::uint16_t>(c.bits)));
        BITMAP* const picture = loadPicture(path, palette);
        ASSERT_NE(nullptr, picture) << c.name;
        EXPECT_EQ(c.width, picture->w) << c.name;
        EXPECT_EQ(c.height, picture->h) << c.name;
        // Each source depth must come out as 16 bits, whatever the file holds.
        EXPECT_EQ(16, bitmap_color_depth(picture)) << c.name;
        destroy_bitmap(picture);
    }
}

TEST_F(BrokenFilesTest, SoundsWithoutSamplesOrARateLoadAsMissing) {
    const std::string whole = wav(2);
    // Most cases cut or patch the 48 bytes of `whole`; the last three keep the layout whole and
    // change only the rate. 0x80000000 turns negative when read as a signed 32-bit number.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"no data chunk", whole.substr(0, 36)},
                 {"cut in the data length", whole.substr(0, 43)},
                 {"data promised but absent", whole.substr(0, 44)},
                 {"one byte short", whole.substr(0, whole.size() - 1)},
                 // The library allocates what the data chunk claims before it reads a byte of it.
                 {"data claiming nearly all the address space", withWord(whole, 40, 0xFFFE303Cu)},
                 {"data claiming two gigabytes", withWord(whole, 40, 0x7FFFFFF0u)},
                 {"a chunk before the data longer than the file", "RIFF" + whole.substr(4, 8) + "LIST" +
                                                                     std::string("\xF0\xFF\xFF\x7F", 4) +
                                                                     whole.substr(12)},
                 {"data before its format", whole.substr(0, 12) + whole.substr(36) + whole.substr(12, 24)},
                 {"two data chunks", whole + whole.substr(36)},
                 {"a negative rate", wav(2, 0x80000000u)},
                 {"a rate of nothing", wav(2, 0)},
                 {"a rate beyond any sound card", wav(2, 1u << 30)}};
    for (const auto& c : cases) {
        EXPECT_EQ(nullptr, loadSound(write(std::string(c.name) + ".wav", c.bytes))) << c.name;
    }
    for (const std::string& path : notFiles()) {
        EXPECT_EQ(nullptr, loadSound(path)) << path;
    }
    SAMPLE* const sound = loadSound(write("whole.wav", whole));
    ASSERT_NE(nullptr, sound);
    // The length counts samples, not the four bytes they fill.
    EXPECT_EQ(2u, sound->len);
    destroy_sample(sound);
}
