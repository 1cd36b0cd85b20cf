// Drawing fixtures: small pictures with marked hanging points, a game dressed in them, and pixel probes.
#ifndef KICKABOUT_TESTS_DRAWING_FIXTURES_H
#define KICKABOUT_TESTS_DRAWING_FIXTURES_H

#include <allegro.h>

#include <string>
#include <vector>

#include "assets/Assets.h"
#include "match/Game.h"
#include "render/View.h"

// What the game loads at start-up from a folder holding data/: the pictures into a view, the samples.
struct LoadedAssets {
    View view;
    Sounds sounds;

    std::string root;  // the folder holding "data"; the working directory's by default

    explicit LoadedAssets(std::string from = "") : root(std::move(from)) {
        loadPictures(&view, root);
        loadSounds(&sounds, root);
    }
    std::vector<std::string> missing() const { return missingAssets(view, sounds, root); }
};

// Colours the probes read back as letters.
struct Paint {
    char letter;
    int r, g, b;
};

inline const Paint kPaints[] = {
    {'A', 255, 0, 0},   {'B', 0, 255, 0},    {'C', 0, 0, 255},    {'D', 255, 255, 0},
    {'E', 0, 255, 255}, {'F', 128, 0, 128},  {'G', 0, 128, 0},    {'H', 128, 128, 0},
    {'I', 0, 0, 128},   {'J', 128, 64, 0},   {'K', 64, 0, 200},   {'L', 200, 100, 50},
    {'M', 40, 200, 120}, {'N', 120, 40, 200}, {'P', 200, 200, 200}, {'Q', 96, 96, 96},
    {'W', 250, 250, 250}, {'Z', 0, 0, 0},
};

inline int paint(char letter) {
    for (const Paint& p : kPaints) {
        if (p.letter == letter) {
            return makecol(p.r, p.g, p.b);
        }
    }
    return -1;
}

// The letter of the colour at (x, y); '.' for the mask colour, '?' for any other colour, ' ' off the bitmap.
inline char letterAt(BITMAP* b, int x, int y) {
    if (x < 0 || y < 0 || x >= b->w || y >= b->h) {
        return ' ';
    }
    const int c = getpixel(b, x, y);
    if (c == bitmap_mask_color(b)) {
        return '.';
    }
    for (const Paint& p : kPaints) {
        if (c == makecol(p.r, p.g, p.b)) {
            return p.letter;
        }
    }
    return '?';
}

// The four pixels that meet at the corner (x, y): up-left, up-right, down-left, down-right.
inline std::string cornerAt(BITMAP* b, int x, int y) {
    return {letterAt(b, x - 1, y - 1), letterAt(b, x, y - 1), letterAt(b, x - 1, y), letterAt(b, x, y)};
}

inline int countOf(BITMAP* b, char letter) {
    int n = 0;
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            n += letterAt(b, x, y) == letter;
        }
    }
    return n;
}

inline BITMAP* solidPicture(int w, int h, char letter) {
    BITMAP* const b = create_bitmap(w, h);
    clear_to_color(b, paint(letter));
    return b;
}

inline BITMAP* clearPicture(int w, int h) {
    BITMAP* const b = create_bitmap(w, h);
    clear_to_color(b, bitmap_mask_color(b));
    return b;
}

// A picture filled with one colour and one pixel of another at (x, y).
inline BITMAP* markedPicture(int w, int h, char fill, int x, int y, char mark) {
    BITMAP* const b = solidPicture(w, h, fill);
    putpixel(b, x, y, paint(mark));
    return b;
}

// Four colours meeting at the hanging point (cx, cy): A up-left, B up-right, C down-left, D down-right;
// above the point, from 16 columns right of it on, E, so that the scale shows.
static constexpr int kScaleMarkColumns = 16;

inline BITMAP* quadrantPicture(int w, int h, int cx, int cy) {
    BITMAP* const b = create_bitmap(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            char letter = y < cy ? (x < cx ? 'A' : 'B') : (x < cx ? 'C' : 'D');
            if (y < cy && x >= cx + kScaleMarkColumns) {
                letter = 'E';
            }
            putpixel(b, x, y, paint(letter));
        }
    }
    return b;
}

// Player frames 90 by 75 with the feet where the game hangs its frames.
static constexpr int kFrameW = 90;
static constexpr int kFrameH = 75;

inline BITMAP* playerFrame() {
    return quadrantPicture(kFrameW, kFrameH, kFeetX, kFeetY);
}

// The pitch point at which every entity is out of sight: far below the window.
static constexpr double kOutOfSightY = 5000.0;

// Puts a picture in a field of the view, which owns it from then on, in place of the one it held.
inline void put(BITMAP*& field, BITMAP* picture) {
    if (field != nullptr) {
        destroy_bitmap(field);
    }
    field = picture;
}

// Every picture of the view made clear (drawn, nothing shows), nobody steered, everything out of sight
// (a new view state has the camera on the halfway line). Tests then give the pieces they look at their own pictures.
inline void dressInClearPictures(Game& game, View& view) {
    put(view.pitchImage, clearPicture(8, 8));
    put(view.redFlagImage, clearPicture(8, 8));
    put(view.blueFlagImage, clearPicture(8, 8));
    put(view.ballImage, clearPicture(8, 8));
    for (BITMAP*& shadow : view.shadowImages) {
        put(shadow, clearPicture(8, 8));
    }
    for (int k = 0; k < kFrameCount; ++k) {
        put(view.redSprites[k], clearPicture(8, 8));
        put(view.blueSprites[k], clearPicture(8, 8));
    }
    put(view.menuImage, clearPicture(8, 8));
    put(view.cursorImage, clearPicture(8, 8));
    put(view.redWinImage, clearPicture(8, 8));
    put(view.blueWinImage, clearPicture(8, 8));
    game.keyboardPlayer = -1;
    game.joystickPlayer = -1;
    for (Player& p : game.players) {
        p.pos.x = 0.0;
        p.pos.y = kOutOfSightY;
    }
    game.redKeeper.pos.y = kOutOfSightY;
    game.blueKeeper.pos.y = kOutOfSightY;
    game.world.ballPos.y = kOutOfSightY;
}

#endif
