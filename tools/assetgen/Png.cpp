// Png: a small PNG writer, with stored (uncompressed) deflate blocks and its own checksums.
#include "Png.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The polynomial with its bits reversed, which is why crc32 tests the lowest bit and shifts right.
static constexpr std::uint32_t kCrcPolynomial = 0xEDB88320u;
static constexpr std::uint32_t kAdlerModulus = 65521u;
// A stored block gives its length in 16 bits.
static constexpr std::size_t kStoredBlockLimit = 65535;
static constexpr std::uint8_t kColourTypeRgba = 6;
static constexpr std::uint8_t kBitDepth = 8;

// Starts at an offset so that a chunk can be checked in place, without its length field. An empty
// range gives 0.
static std::uint32_t crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) ? (crc >> 1) ^ kCrcPolynomial : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

static std::uint32_t adler32(const Bytes& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        // Reducing at each byte keeps both sums below 65521, so neither can overflow and each fits
        // its 16-bit half of the result.
        a = (a + byte) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    return (b << 16) | a;
}

static void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

static void putChunk(Bytes& out, const char type[4], const Bytes& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Marked after the length is written, because a PNG chunk's checksum covers its type and data
    // but not its length.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out, typeStart));
}

// Each row starts with filter 0 (none), then red, green, blue and alpha per pixel.
static Bytes scanlines(const Image& picture) {
    Bytes raw;
    for (int y = 0; y < picture.height(); ++y) {
        raw.push_back(0);
        for (int x = 0; x < picture.width(); ++x) {
            const Colour c = picture.at(x, y);
            // Clear pixels become four zero bytes, so the magenta mask colour does not reach the
            // file.
            const bool clear = picture.isClear(x, y);
            raw.push_back(static_cast<std::uint8_t>(clear ? 0 : c.r));
            raw.push_back(static_cast<std::uint8_t>(clear ? 0 : c.g));
            raw.push_back(static_cast<std::uint8_t>(clear ? 0 : c.b));
            raw.push_back(static_cast<std::uint8_t>(clear ? 0 : 255));
        }
    }
    return raw;
}

static Bytes storedZlibStream(const Bytes& raw) {
    // The zlib header: read as one number, 0x7801 is 30721 = 31 * 991, and readers require a
    // multiple of 31.
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    // Runs at least once, so empty input still gets its final block. 100000 bytes become blocks of
    // 65535 and 34465.
    do {
        const std::size_t length = std::min(kStoredBlockLimit, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        // Deflate wants the length low byte first, followed by its complement, while the closing
        // Adler sum is high byte first.
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < raw.size());
    putBigEndian(out, adler32(raw));
    return out;
}

bool savePng(const Image& picture, const std::string& path) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(picture.width()));
    putBigEndian(header, static_cast<std::uint32_t>(picture.height()));
    // The three zeros select deflate compression, the standard filter set and no interlacing.
    header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlibStream(scanlines(picture)));
    putChunk(png, "IEND", {});
    FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing comes first in the condition so that the file is closed even after a short write; a
    // failed close also counts as failure, since buffered bytes may be written then.
    return std::fclose(file) == 0 && written;
}
