// FuzzSupport: what several fuzz targets share: the headless library, the game's pictures, a scratch file,
// and a match played and drawn.
#ifndef KICKABOUT_TESTS_FUZZ_FUZZSUPPORT_H
#define KICKABOUT_TESTS_FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "match/Game.h"
#include "render/View.h"

// The library started headless and the game's pictures loaded from the source tree's data/, once.
const View& fuzzView();

// Writes the bytes to a file of this process's own scratch folder, named `name`; its path.
std::string scratchFile(const std::string& name, const uint8_t* data, size_t size);

// Reads little-endian numbers off the front of the input, zero once it is used up.
class InputBytes {
public:
    InputBytes(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
    uint8_t byte() { return at_ < end_ ? *at_++ : 0; }
    uint16_t u16() { return static_cast<uint16_t>(byte() | byte() << 8); }
    size_t left() const { return static_cast<size_t>(end_ - at_); }
    const uint8_t* here() const { return at_; }
    void skip(size_t count) { at_ += count < left() ? count : left(); }

private:
    const uint8_t* at_;
    const uint8_t* end_;
};

// Draws the game as the screen shows it, and checks what the drawing must never change.
void drawChecked(const Game& game);

#endif
