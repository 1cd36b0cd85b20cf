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

// Kept out of the sides' bindings: the keys the game answers while a side may be steering.
inline constexpr int kReservedKeys[] = {kQuitKey, kChooseKey, kPauseKey, kMuteKey, kFullscreenKey};

#endif
