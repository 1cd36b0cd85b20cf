// ByteCodec: the one writer and reader of the game's files and messages: little-endian whole numbers,
// LEB128 numbers of at most 32 bits, doubles by their bits, and runs of bytes, every read checked
// against what is left.
#ifndef KICKABOUT_FILES_BYTECODEC_H
#define KICKABOUT_FILES_BYTECODEC_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/LittleEndian.h"

// ByteWriter appends to a vector it borrows, and ByteReader walks a borrowed range with a cursor,
// so both need that memory to outlive them. Nothing in the bytes marks a type or width, so values
// must be read in the order and sizes they were written. A read that would pass the end returns
// false.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>* out) : out_(out) {}

    void fixed(uint64_t value, int bytes) {
        putLittleEndian(value, bytes, [this](uint8_t b) { out_->push_back(b); });
    }
    void u8(uint8_t value) { out_->push_back(value); }
    void u16(uint16_t value) { fixed(value, 2); }
    void u32(uint32_t value) { fixed(value, 4); }
    void u64(uint64_t value) { fixed(value, 8); }
    // Seven bits go out per byte, lowest first, with the top bit set while more follow: 300
    // becomes AC 02.
    void varint(uint32_t value) {
        while (value >= 0x80) {
            out_->push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        out_->push_back(static_cast<uint8_t>(value));
    }
    void real(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        fixed(bits, sizeof bits);
    }
    void bytes(const uint8_t* data, size_t size) { out_->insert(out_->end(), data, data + size); }

private:
    std::vector<uint8_t>* out_;
};

class ByteReader {
public:
    ByteReader(const uint8_t* bytes, size_t size) : at_(bytes), end_(bytes + size) {}

    size_t left() const { return static_cast<size_t>(end_ - at_); }
    const uint8_t* here() const { return at_; }

    bool fixed(int bytes, uint64_t* value) {
        if (left() < static_cast<size_t>(bytes)) {
            return false;
        }
        *value = getLittleEndian(at_, bytes);
        at_ += bytes;
        return true;
    }
    bool number(int bytes, uint32_t* value) { return whole(bytes, value); }
    bool u8(uint8_t* value) { return whole(1, value); }
    bool u16(uint16_t* value) { return whole(2, value); }
    bool u32(uint32_t* value) { return whole(4, value); }
    bool u64(uint64_t* value) { return fixed(8, value); }
    // Refuses numbers past 32 bits and longer spellings than needed.
    bool varint(uint32_t* value) {
        uint64_t result = 0;
        // Five groups of seven bits cover 32 and can spill to 35, hence the 64-bit result and the
        // range check below.
        for (int k = 0; k < 5; ++k) {
            if (at_ == end_) {
                return false;
            }
            const uint8_t b = *at_++;
            result |= static_cast<uint64_t>(b & 0x7F) << (7 * k);
            if ((b & 0x80) == 0) {
                // A zero last byte after others adds nothing, so 80 00 is refused as a spelling of
                // 0.
                const bool shortest = k == 0 || b != 0;
                *value = static_cast<uint32_t>(result);
                return shortest && result <= 0xFFFFFFFFu;
            }
        }
        return false;
    }
    // The lowest bit carries the sign, keeping small negatives short: 0, 1, 2, 3 read as 0, -1, 1,
    // -2.
    bool signedVarint(int* value) {
        uint32_t u;
        if (!varint(&u)) {
            return false;
        }
        *value = static_cast<int>((u >> 1) ^ (0u - (u & 1u)));
        return true;
    }
    // A finite number no farther from 0 than `limit`.
    bool real(double limit, double* value) {
        uint64_t bits;
        if (!fixed(sizeof bits, &bits)) {
            return false;
        }
        std::memcpy(value, &bits, sizeof bits);
        // By now the value is stored and the cursor has moved, even when the number is refused.
        return std::isfinite(*value) && std::fabs(*value) <= limit;
    }
    // Hands out a pointer into the reader's own range, not a copy. Comparing sizes first avoids
    // forming a pointer past the end.
    bool take(size_t size, const uint8_t** data) {
        if (left() < size) {
            return false;
        }
        *data = at_;
        at_ += size;
        return true;
    }
    bool skip(size_t size) {
        const uint8_t* skipped;
        return take(size, &skipped);
    }

private:
    template <class T>
    bool whole(int bytes, T* value) {
        // Reading into a wide temporary leaves the caller's value untouched on failure.
        uint64_t wide;
        if (!fixed(bytes, &wide)) {
            return false;
        }
        *value = static_cast<T>(wide);
        return true;
    }

    const uint8_t* at_;
    const uint8_t* end_;
};

#endif
