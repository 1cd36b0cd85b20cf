// GameKeys: the keys the game answers itself, outside the sides' bindings, each named once.
#ifndef KICKABOUT_INPUT_GAMEKEYS_H
#define KICKABOUT_INPUT_GAMEKEYS_H

#include <allegro.h>

// Answered on every screen, or while a side may be steering.
inline constexpr int kQuitKey = KEY_ESC;
inline constexpr int kChooseKey = KEY_ENTER;
inline constexpr int kPauseKey = KEY_P;
inline constexpr int kMuteKey = KEY_M;
inline constexpr int kFullscreenKey = KEY_F11;
// Kept out of the sides' bindings: the keys the game answers while a side may be steering (a side that
// had one would pause, mute or leave as it steers), each with the word for what it does ("P is the
// game's pause key").
struct GameKey {
    int scancode;
    const char* use;
};
inline constexpr GameKey kReservedKeys[] = {
    {kQuitKey, "quit"}, {kChooseKey, "choose"}, {kPauseKey, "pause"}, {kMuteKey, "mute"}, {kFullscreenKey, "full screen"}};

// Answered only where nobody steers, so a side may have them as well; they stay out of the list above
// on purpose, since reserving them would refuse the default bindings and the settings files that use them.
// S saves the match on the screens after it (it is blue's default down).
inline constexpr int kSaveKey = KEY_S;
// R on the result screen watches the match just played again in the replay viewer.
inline constexpr int kWatchAgainKey = KEY_R;
// The menu's cursor.
inline constexpr int kMenuUpKey = KEY_UP;
inline constexpr int kMenuDownKey = KEY_DOWN;
// The replay viewer's: pause (kPauseKey too), seek back and forward, faster and slower, back to the
// kick-off, and the clip of what was just shown.
inline constexpr int kReplayPauseKey = KEY_SPACE;
inline constexpr int kSeekBackKey = KEY_LEFT;
inline constexpr int kSeekForwardKey = KEY_RIGHT;
inline constexpr int kFasterKey = KEY_UP;
inline constexpr int kSlowerKey = KEY_DOWN;
inline constexpr int kKickoffKey = KEY_HOME;
inline constexpr int kClipKey = KEY_E;
inline constexpr int kViewerKeysKey = KEY_H;
// The keypad's Enter chooses as Enter does.
inline constexpr int kChoosePadKey = KEY_ENTER_PAD;
// A list's page up and down, and Delete for the replay under the cursor (E makes its clip).
inline constexpr int kPageUpKey = KEY_PGUP;
inline constexpr int kPageDownKey = KEY_PGDN;
inline constexpr int kDeleteKey = KEY_DEL;
// Left and Right change the option under the cursor.
inline constexpr int kOptionBackKey = KEY_LEFT;
inline constexpr int kOptionOnKey = KEY_RIGHT;
// A typed field's caret and its erasing: the character before the caret, the one after it.
inline constexpr int kEraseBeforeKey = KEY_BACKSPACE;
inline constexpr int kEraseAfterKey = KEY_DEL;
inline constexpr int kCaretLeftKey = KEY_LEFT;
inline constexpr int kCaretRightKey = KEY_RIGHT;
inline constexpr int kCaretStartKey = KEY_HOME;
inline constexpr int kCaretEndKey = KEY_END;

#endif
