// View: the pictures of a match, the back buffer they are composed in, and the drawing, which only reads the match.
#ifndef KICKABOUT_RENDER_VIEW_H
#define KICKABOUT_RENDER_VIEW_H

#include <allegro.h>

#include <string>

#include "match/Game.h"
#include "render/PictureLayout.h"
#include "render/ShadowedText.h"
#include "render/ViewState.h"

constexpr int kFrameColourDepth = 16;  // bits per pixel

// The match's frame as first designed, or today's, whose score line reads on a dark band that no
// flag covers.
enum class Presentation { Classic, Today };

class View {
public:
    PALETTE palette;
    BITMAP* backBuffer;
    BITMAP* pitchImage = nullptr;
    BITMAP* redSprites[kFrameCount] = {};
    BITMAP* blueSprites[kFrameCount] = {};
    BITMAP* redFlagImage = nullptr;
    BITMAP* blueFlagImage = nullptr;
    BITMAP* ballImage = nullptr;
    BITMAP* shadowImages[kShadowCount] = {};
    BITMAP* menuImage = nullptr;
    BITMAP* cursorImage = nullptr;
    BITMAP* redWinImage = nullptr;
    BITMAP* blueWinImage = nullptr;
    // The folder holding "data" the pictures were read from ("" for the working directory); a clip
    // reads its own from there.
    std::string assetRoot;

    // A back buffer of the frame's size and no pictures yet.
    View();
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Composes the game's frame in the back buffer: the menu, a result screen or the match, seen
    // through the view's own camera and draw list, which have followed the match to this tick. On the
    // menu the cursor stands on the entry of the rules' highlighted item (render/MenuEntries.h).
    void draw(const Game& game, const ViewState& own) const;
    // The same with the cursor on `menuEntry` (1 to kMenuEntries) when the game is on its menu.
    void draw(const Game& game, const ViewState& own, int menuEntry) const;
    // The same in either presentation.
    void draw(const Game& game, const ViewState& own, int menuEntry, Presentation presentation) const;
    // One entity of the draw list: a player, a keeper or the ball.
    void drawEntity(const Game& game, const Camera& camera, int code, const SideLooks& sides = SideLooks()) const;
    void drawPlayer(const Camera& camera, const Player& player, const SideLooks& sides) const;
    // The frames a side is drawn with: its looks' own, else the designed pictures.
    BITMAP* const* redFrames(const SideLooks& sides) const { return sides.redFrames ? sides.redFrames : redSprites; }
    BITMAP* const* blueFrames(const SideLooks& sides) const { return sides.blueFrames ? sides.blueFrames : blueSprites; }

private:
    // This view's score line, kept between frames; drawing fills it, which changes nothing shown.
    mutable ShadowedText scoreLine_;
};

// The frame of the player's picture for what he is doing.
int spriteFrame(const Player& player);

#endif
