// GameKeys: the keys the game answers itself, outside the sides' bindings, each named once.
#ifndef KICKABOUT_INPUT_GAMEKEYS_H
#define KICKABOUT_INPUT_GAMEKEYS_H

#include <allegro.h>

inline constexpr int kQuitKey = KEY_ESC;
inline constexpr int kChooseKey = KEY_ENTER;
inline constexpr int kPauseKey = KEY_P;
inline constexpr int kMuteKey = KEY_M;
inline constexpr int kFullscreenKey = KEY_F11;
// Read only on the screens after a match, where nobody is steered, so a side may have it as well:
// it is blue's default down.
inline constexpr int kSaveKey = KEY_S;

// Kept out of the sides' bindings: the keys the game answers while a side may be steering, each with
// the word for what it does ("P is the game's pause key").
struct GameKey {
    int scancode;
    const char* use;
};
inline constexpr GameKey kReservedKeys[] = {
    {kQuitKey, "quit"}, {kChooseKey, "choose"}, {kPauseKey, "pause"}, {kMuteKey, "mute"}, {kFullscreenKey, "full screen"}};

#endif
