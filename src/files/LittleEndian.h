// LittleEndian: whole numbers as their bytes, lowest first, as every file and message of the game lays them out.
#ifndef KICKABOUT_FILES_LITTLEENDIAN_H
#define KICKABOUT_FILES_LITTLEENDIAN_H

#include <cstdint>

// Hands the `count` lowest bytes of `value` to `put`, lowest first.
template <class PutByte>
void putLittleEndian(uint64_t value, int count, PutByte&& put) {
    for (int k = 0; k < count; ++k) {
        put(static_cast<uint8_t>(value >> (8 * k)));
    }
}

// The number whose `count` bytes, lowest first, start at `bytes`.
inline uint64_t getLittleEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int k = 0; k < count; ++k) {
        value |= static_cast<uint64_t>(bytes[k]) << (8 * k);
    }
    return value;
}

#endif
