// SafeLoad: a BMP header check before the library's reader, regular files only, so that no read waits forever,
// and only sounds that can be played through.
#include "assets/SafeLoad.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "files/LittleEndian.h"

// The file header, then the 40-byte information header of a Windows 3 BMP.
static constexpr int kHeaderBytes = 54;
static constexpr std::uint32_t kInfoHeaderSize = 40;
static constexpr int kOffBitsAt = 10;
static constexpr int kInfoSizeAt = 14;
static constexpr int kWidthAt = 18;
static constexpr int kHeightAt = 22;
static constexpr int kPlanesAt = 26;
static constexpr int kBitsAt = 28;
static constexpr int kCompressionAt = 30;
static constexpr std::uint32_t kUncompressed = 0;
static constexpr int kLargestSide = 8192;
static constexpr std::uint64_t kRowAlignBits = 32;
static constexpr std::uint64_t kRowAlignBytes = 4;

struct BmpHeader {
    std::uint32_t offBits;
    std::uint32_t infoSize;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bits;
    std::uint32_t compression;
};

static bool isRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

static std::uint32_t little32(const unsigned char* p) {
    return static_cast<std::uint32_t>(getLittleEndian(p, 4));
}

static std::uint16_t little16(const unsigned char* p) {
    return static_cast<std::uint16_t>(getLittleEndian(p, 2));
}

static BmpHeader parseHeader(const unsigned char* bytes) {
    return {little32(bytes + kOffBitsAt),
            little32(bytes + kInfoSizeAt),
            static_cast<std::int32_t>(little32(bytes + kWidthAt)),
            static_cast<std::int32_t>(little32(bytes + kHeightAt)),
            little16(bytes + kPlanesAt),
            little16(bytes + kBitsAt),
            little32(bytes + kCompressionAt)};
}

static bool isKnownDepth(std::uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A Windows 3 header the size of whose pixels can be worked out: bottom-up, uncompressed, of
// a standard depth and a sane size, and every pixel row inside the file.
static bool isSafeHeader(const BmpHeader& h, std::uint64_t fileSize) {
    if (h.infoSize != kInfoHeaderSize || h.planes != 1 || h.compression != kUncompressed || !isKnownDepth(h.bits)) {
        return false;
    }
    if (h.width < 1 || h.width > kLargestSide || h.height < 1 || h.height > kLargestSide) {
        return false;
    }
    if (h.offBits < kHeaderBytes) {
        return false;
    }
    const std::uint64_t rowBytes =
        (static_cast<std::uint64_t>(h.width) * h.bits + kRowAlignBits - 1) / kRowAlignBits * kRowAlignBytes;
    return h.offBits + rowBytes * static_cast<std::uint64_t>(h.height) <= fileSize;
}

// Opens a regular file, gives its size and reads its first `count` bytes, leaving `file` just after
// them; false when it is no regular file, cannot be read or is shorter.
static bool readStart(const std::string& path, std::ifstream* file, std::streamoff* size, unsigned char* bytes,
                      std::streamoff count) {
    if (!isRegularFile(path)) {
        return false;
    }
    file->open(path, std::ios::binary | std::ios::ate);
    *size = file->tellg();
    file->seekg(0);
    return *file && *size >= count && file->read(reinterpret_cast<char*>(bytes), count);
}

static bool isSafePicture(const std::string& path) {
    std::ifstream file;
    std::streamoff size = 0;
    unsigned char bytes[kHeaderBytes];
    if (!readStart(path, &file, &size, bytes, kHeaderBytes)) {
        return false;
    }
    return bytes[0] == 'B' && bytes[1] == 'M' && isSafeHeader(parseHeader(bytes), static_cast<std::uint64_t>(size));
}

BITMAP* loadPicture(const std::string& path, RGB* palette) {
    return isSafePicture(path) ? load_bitmap(path.c_str(), palette) : nullptr;
}

// The rates sound cards play, and the longest sound: ten minutes at the highest of them.
static constexpr int kLowestRate = 1000;
static constexpr int kHighestRate = 192000;
static constexpr unsigned long kLongestSound = 600ul * kHighestRate;

bool isPlayableSound(const SAMPLE& sound) {
    return (sound.bits == 8 || sound.bits == 16) && sound.freq >= kLowestRate && sound.freq <= kHighestRate &&
           sound.len > 0 && sound.len <= kLongestSound && sound.data != nullptr;
}

// A WAV file is the RIFF header, then chunks of a four-letter name and a length; the library walks them
// as this does, and allocates the data chunk's length before it reads a byte of it.
static constexpr std::streamoff kRiffHeaderBytes = 12;
static constexpr std::streamoff kChunkHeaderBytes = 8;
static constexpr std::uint32_t kFormatBytes = 16;
static constexpr std::uint16_t kPcm = 1;

struct Chunk {
    std::string name;
    std::uint32_t length;
};

static bool readChunk(std::ifstream& file, Chunk* chunk) {
    unsigned char header[kChunkHeaderBytes];
    if (!file.read(reinterpret_cast<char*>(header), kChunkHeaderBytes)) {
        return false;
    }
    chunk->name.assign(reinterpret_cast<const char*>(header), 4);
    chunk->length = little32(header + 4);
    return true;
}

// Mono or stereo PCM of 8 or 16 bits.
static bool isPcmFormat(std::ifstream& file) {
    unsigned char format[kFormatBytes];
    if (!file.read(reinterpret_cast<char*>(format), kFormatBytes)) {
        return false;
    }
    const std::uint16_t channels = little16(format + 2);
    const std::uint16_t bits = little16(format + 14);
    return little16(format) == kPcm && (channels == 1 || channels == 2) && (bits == 8 || bits == 16);
}

// A RIFF WAVE file whose format chunk comes before its one data chunk, and whose every chunk, the data
// among them, lies inside the file: the library never allocates for more bytes than the file holds.
static bool isSafeSound(const std::string& path) {
    std::ifstream file;
    std::streamoff size = 0;
    unsigned char riff[kRiffHeaderBytes];
    if (!readStart(path, &file, &size, riff, kRiffHeaderBytes) ||
        std::string(reinterpret_cast<const char*>(riff), 4) != "RIFF" ||
        std::string(reinterpret_cast<const char*>(riff) + 8, 4) != "WAVE") {
        return false;
    }
    bool formatSeen = false;
    int dataChunks = 0;
    for (Chunk chunk; readChunk(file, &chunk);) {
        const std::streamoff at = file.tellg();
        if (chunk.length > size - at) {
            return false;
        }
        if (chunk.name == "data") {
            // The reader goes on past the data: a second data chunk would be a second sample.
            if (!formatSeen || ++dataChunks > 1) {
                return false;
            }
        }
        if (chunk.name == "fmt ") {
            if (chunk.length < kFormatBytes || !isPcmFormat(file)) {
                return false;
            }
            formatSeen = true;
        }
        file.seekg(at + chunk.length);
    }
    return dataChunks == 1;
}

SAMPLE* loadSound(const std::string& path) {
    SAMPLE* const sound = isSafeSound(path) ? load_sample(path.c_str()) : nullptr;
    if (sound != nullptr && !isPlayableSound(*sound)) {
        destroy_sample(sound);
        return nullptr;
    }
    return sound;
}
