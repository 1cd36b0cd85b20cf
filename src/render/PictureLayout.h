// PictureLayout: where the game hangs each picture from, and where the menu's rows are; the pictures are drawn to fit.
#ifndef KICKABOUT_RENDER_PICTURELAYOUT_H
#define KICKABOUT_RENDER_PICTURELAYOUT_H

// A side's eight player frames, by what the player is doing.
constexpr int kFrameCount = 8;
constexpr int kStandingFrame = 0;
constexpr int kKickingFrame = 1;
constexpr int kFallenFrame = 2;
constexpr int kTacklingFrame = 3;
constexpr int kFirstRunningFrame = 4;
constexpr int kRunningFrames = 4;

// A player frame's feet: its hanging point upright, and the row of that point with the frame flipped.
constexpr int kFeetX = 44;
constexpr int kFeetY = 70;
constexpr int kFlippedFeetY = 5;

// The ball turns about its centre.
constexpr int kBallCentre = 10;

// Four shadows, far to near, each hung from the point under the feet.
constexpr int kShadowCount = 4;
constexpr int kShadowHangX = 33;
constexpr int kShadowHangY = 17;

// A flag hangs this far left of and above the feet of the player who carries it.
constexpr int kFlagHangX = 18;
constexpr int kFlagHangY = 90;

// Menu entry n's row is n * kMenuRowStep + kMenuRowOffset; the cursor and the red figure stand on it.
constexpr int kMenuRowStep = 36;
constexpr int kMenuRowOffset = 122;
// The menu's picture is this wide, centred across the frame.
constexpr int kMenuPictureWidth = 440;
// An entry's hint line, in the library's font, starts this far below its row, in this ink.
constexpr int kMenuHintDrop = 56;
constexpr int kMenuHintInk[3] = {196, 204, 222};
constexpr int kCursorX = 620;
constexpr int kMenuFigureX = 100;
constexpr int kMenuFigureFrame = kKickingFrame;

#endif
