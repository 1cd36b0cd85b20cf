// Frame composition: the pitch, then the result screen, the menu or the play screen with its markers and score.
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "match/Pitch.h"
#include "render/MomentsFrame.h"
#include "render/PictureLayout.h"
#include "render/ShadowedText.h"
#include "render/ShownClock.h"
#include "render/SpriteBlits.h"
#include "render/View.h"
#include "render/MenuEntries.h"


// Shadows: four bands across the pitch, each hung from its point under the feet.
static constexpr int kBallShadow = 0;

// Marker and flags stay this far inside the window's left and right edges.
static constexpr double kEdgeMargin = 3.0;
static constexpr double kMarkerLift = 50.0;
static constexpr int kMarkerRing = 4;
static constexpr int kMarkerDot = 2;

// Both formats take red score, minutes, seconds and blue score in this order; the named one adds a
// name before each score. Numbers are not padded: nine minutes and five seconds show as [ 9 : 5 ].
static constexpr char kScoreFormat[] = "Red Score: %d     [ %d : %d ]   Blue Score: %d";
static constexpr char kNamedScoreFormat[] = "%s: %d     [ %d : %d ]   %s: %d";
static constexpr int kScoreLength = 128;
static constexpr int kScoreX = 400;
static constexpr int kScoreY = 3;
// Keeps a long line off the right edge: in a buffer 800 wide, a line of 500 pixels starts at 800 -
// 8 - 500 = 292, while one of 300 starts at kScoreX.
static constexpr int kScoreRightMargin = 8;

// The band is bounded before it becomes a number of bands: y may lie far off the pitch.
static int shadowBand(double y) {
    // Maps y from -kHalfWidth to kHalfWidth onto 0 to kShadowCount. With four bands y = 0 gives 2,
    // and y = kHalfWidth gives 4, which is cut to the last index, 3.
    const double band = (y + kHalfWidth) * kShadowCount / (2 * kHalfWidth);
    // Written as a negation so that NaN also ends at 0; casting it to int would be undefined.
    if (!(band >= 0)) {
        return 0;
    }
    if (band >= kShadowCount) {
        return kShadowCount - 1;
    }
    return static_cast<int>(band);
}

static void drawShadow(const Camera& camera, BITMAP* buffer, BITMAP* shadow, const Vector& pos) {
    const Vector p = camera.worldToScreen(pos);
    drawMaskedSprite(buffer, shadow, screenPixel(p.x - kShadowHangX),
                     screenPixel(p.y - kShadowHangY));
}

// The projected feet of a player, kept inside the window's width.
static Vector clampedFeet(const Camera& camera, const Vector& pos) {
    // Only x is bounded, to 3 to 797 of the 800 columns: a player projected to x = -40 is marked
    // at 3, so one out of sight still shows on his side.
    Vector t = camera.worldToScreen(pos);
    if (t.x < kEdgeMargin) {
        t.x = kEdgeMargin;
    }
    if (t.x > kFrameWidth - kEdgeMargin) {
        t.x = kFrameWidth - kEdgeMargin;
    }
    return t;
}

static void drawFlag(const Camera& camera, BITMAP* buffer, BITMAP* flag, const Vector& pos) {
    const Vector t = clampedFeet(camera, pos);
    drawMaskedSprite(buffer, flag, screenPixel(t.x - kFlagHangX),
                     screenPixel(t.y - kFlagHangY));
}

static void drawCentred(BITMAP* buffer, BITMAP* picture) {
    drawMaskedSprite(buffer, picture, kFrameWidth / 2 - picture->w / 2, kFrameHeight / 2 - picture->h / 2);
}

static void drawPitch(const Camera& camera, BITMAP* buffer, BITMAP* pitch) {
    // The picture stands on the frame's bottom edge and holds half the pitch: it is drawn
    // rightwards from pitch x = 0, then mirrored for the half to the left.
    const int y = kFrameHeight - pitch->h;
    drawMaskedSprite(buffer, pitch, screenPixel(camera.screenX(0.0)), y);
    drawMirroredSprite(buffer, pitch, screenPixel(camera.screenX(-pitch->w)), y);
}

static void drawMenu(const View& view, int entry) {
    BITMAP* const buffer = view.backBuffer;
    const int row = entry * kMenuRowStep + kMenuRowOffset;
    drawMaskedSprite(buffer, view.menuImage, kFrameWidth / 2 - view.menuImage->w / 2, 0);
    drawMaskedSprite(buffer, view.cursorImage, kCursorX, row);
    drawMirroredSprite(buffer, view.redSprites[kMenuFigureFrame], kMenuFigureX, row);
}

static void drawShadows(const View& view, const Game& game, const Camera& camera) {
    for (const Player& player : game.players) {
        drawShadow(camera, view.backBuffer, view.shadowImages[shadowBand(player.pos.y)], player.pos);
    }
    for (const Keeper* keeper : {&game.redKeeper, &game.blueKeeper}) {
        drawShadow(camera, view.backBuffer, view.shadowImages[shadowBand(keeper->pos.y)], keeper->pos);
    }
    drawShadow(camera, view.backBuffer, view.shadowImages[kBallShadow], game.world.ballPos);
}

static void drawPassMarker(BITMAP* buffer, const Game& game, const Camera& camera) {
    // passTarget is used as an index without a test, unlike the players in drawFlags, so it must
    // name a player whenever the play screen is drawn.
    const Vector t = clampedFeet(camera, game.players[game.world.passTarget].pos);
    const int x = screenPixel(t.x);
    const int y = screenPixel(t.y - kMarkerLift);
    circlefill(buffer, x, y, kMarkerRing, makecol(0, 0, 0));
    circlefill(buffer, x, y, kMarkerDot, makecol(kInkGrey, kInkGrey, kInkGrey));
}

static void drawFlags(const View& view, const Game& game, const Camera& camera) {
    // A negative index means that nobody plays on that device, and its flag is left out.
    const int keyboardPlayer = shownKeyboardPlayer(game);
    if (keyboardPlayer >= 0) {
        drawFlag(camera, view.backBuffer, view.redFlagImage, game.players[keyboardPlayer].pos);
    }
    if (game.joystickPlayer >= 0) {
        drawFlag(camera, view.backBuffer, view.blueFlagImage, game.players[game.joystickPlayer].pos);
    }
}

// The score line changes only once a shown second: `scoreLine` keeps its picture until then.
static void drawScoreLine(BITMAP* buffer, ShadowedText* scoreLine, const Game& game, Presentation presentation,
                          const SideLooks& sides) {
    const World& world = game.world;
    const ShownTime time = shownTime(shownClockTicks(world));
    char text[kScoreLength];
    // The red name alone decides the format, so the two names have to be set together.
    if (sides.redName.empty()) {
        std::snprintf(text, sizeof text, kScoreFormat, world.redScore, time.minutes, time.seconds, world.blueScore);
    } else {
        std::snprintf(text, sizeof text, kNamedScoreFormat, sides.redName.c_str(), world.redScore, time.minutes,
                      time.seconds, sides.blueName.c_str(), world.blueScore);
    }
    // Long team names move the line left so that it ends inside the frame.
    const int x = std::min(kScoreX, buffer->w - kScoreRightMargin - text_length(font, text));
    // The band goes down before the words, or it would darken them too. The extra pixel of width
    // leaves room for the shadow.
    if (presentation == Presentation::Today) {
        drawTextBand(buffer, x, kScoreY, text_length(font, text) + 1);
    }
    scoreLine->draw(buffer, text, x, kScoreY, makecol(kInkGrey, kInkGrey, kInkGrey), makecol(0, 0, 0));
}

void View::draw(const Game& game, const ViewState& own) const {
    // Cup, Online, Replays and Options share Quit's rules item, so this form can highlight only
    // the four ways to play and Quit; the others need the form that takes menuEntry.
    draw(game, own, entryOfRulesItem(game.menuCursor));
}

void View::draw(const Game& game, const ViewState& own, int menuEntry) const {
    draw(game, own, menuEntry, Presentation::Classic);
}

// Composes from back to front: pitch, shadows, figures, pass marker, flags, score line. The result
// screens and the menu return after their own picture. `own` must already follow this game, as
// drawGameFrame arranges, because the camera and the draw list come from it.
void View::draw(const Game& game, const ViewState& own, int menuEntry, Presentation presentation) const {
    const Camera& camera = own.camera;
    clear_to_color(backBuffer, makecol(0, 0, 0));
    drawPitch(camera, backBuffer, pitchImage);
    if (game.screen == Screen::RedWins) {
        drawCentred(backBuffer, redWinImage);
        return;
    }
    if (game.screen == Screen::BlueWins) {
        drawCentred(backBuffer, blueWinImage);
        return;
    }
    if (game.screen == Screen::Menu) {
        drawMenu(*this, menuEntry);
        return;
    }
    drawShadows(*this, game, camera);
    // The order is farthest first, so nearer figures cover farther ones. Only the first 23 of the
    // 25 slots are drawn.
    for (int k = 0; k < kDrawEntries; ++k) {
        drawEntity(game, camera, own.drawList.order[k], own.sides);
    }
    drawPassMarker(backBuffer, game, camera);
    // drawTextBand fills down to row kScoreY + text_height(font) + kTextBandPad inclusive, so the
    // flags may start one row lower.
    if (presentation == Presentation::Today) {
        // No flag reaches into the score line's band.
        set_clip_rect(backBuffer, 0, kScoreY + text_height(font) + kTextBandPad + 1, kFrameWidth - 1, kFrameHeight - 1);
    }
    drawFlags(*this, game, camera);
    // The score line lies in the rows just cut off, so the whole frame is opened again before it
    // is drawn.
    set_clip_rect(backBuffer, 0, 0, kFrameWidth - 1, kFrameHeight - 1);
    drawScoreLine(backBuffer, &scoreLine_, game, presentation, own.sides);
}
