// Entity sprites: players, keepers and the ball hung from their projected positions, scaled by depth.
#include <cmath>

#include "render/PictureLayout.h"
#include "render/SpriteBlits.h"
#include "render/View.h"

static constexpr int kTicksPerRunningFrame = kRunningCycleTicks / kRunningFrames;

// Below this size of heading a player moves up the screen, above the upper one down it.
static constexpr double kUpTheScreen = 30.0;
static constexpr double kDownTheScreen = 150.0;

// Half a turn in the library's 256 steps: flipped top to bottom and turned, the frame faces right.
static constexpr double kHalfTurn = 128.0;


static void drawFacingLeft(const Camera& camera, BITMAP* buffer, BITMAP* frame, const Vector& pos) {
    const Vector p = camera.worldToScreen(pos);
    drawPivotedSprite(buffer, frame, screenPixel(p.x), screenPixel(p.y), kFeetX, kFeetY,
                      itofix(0), ftofix(camera.depthScale(pos.y)), false);
}

static void drawFacingRight(const Camera& camera, BITMAP* buffer, BITMAP* frame, const Vector& pos) {
    const Vector p = camera.worldToScreen(pos);
    drawPivotedSprite(buffer, frame, screenPixel(p.x), screenPixel(p.y), kFeetX,
                      kFlippedFeetY, ftofix(kHalfTurn), ftofix(camera.depthScale(pos.y)), true);
}

int spriteFrame(const Player& player) {
    switch (player.action) {
    case Running:
        return (player.actionTicks / kTicksPerRunningFrame) % kRunningFrames + kFirstRunningFrame;
    case Kicking:
        return kKickingFrame;
    case Tackling:
        return kTacklingFrame;
    case Fallen:
        return kFallenFrame;
    default:
        return kStandingFrame;
    }
}

// Sideways movers face the way they move; up the screen they face the halfway line, down it away from it.
static bool facesRight(double heading, double x) {
    bool mirrored = heading > 0;
    if (std::fabs(heading) < kUpTheScreen) {
        mirrored = x < 0;
    }
    if (std::fabs(heading) > kDownTheScreen) {
        mirrored = x > 0;
    }
    return mirrored;
}

// Players 0 to 9 wear blue, 10 to 19 red.
void View::drawPlayer(const Camera& camera, const Player& player, const SideLooks& sides) const {
    BITMAP* const* const frames = player.index < kFirstRed ? blueFrames(sides) : redFrames(sides);
    BITMAP* const frame = frames[spriteFrame(player)];
    if (facesRight(static_cast<double>(player.heading), player.pos.x)) {
        drawFacingRight(camera, backBuffer, frame, player.pos);
    } else {
        drawFacingLeft(camera, backBuffer, frame, player.pos);
    }
}

void View::drawEntity(const Game& game, const Camera& camera, int code, const SideLooks& sides) const {
    if (code >= 0 && code < kPlayerCount) {
        drawPlayer(camera, game.players[code], sides);
    } else if (code == kRedKeeperCode) {
        drawFacingRight(camera, backBuffer, redFrames(sides)[kStandingFrame], game.redKeeper.pos);
    } else if (code == kBlueKeeperCode) {
        drawFacingLeft(camera, backBuffer, blueFrames(sides)[kStandingFrame], game.blueKeeper.pos);
    } else if (code == kBallCode) {
        const World& world = game.world;
        const Vector p = camera.worldToScreen(world.ballPos);
        drawPivotedSprite(backBuffer, ballImage, screenPixel(p.x), screenPixel(p.y), kBallCentre, kBallCentre,
                          itofix(world.ballAngle), ftofix(camera.depthScale(world.ballPos.y)), false);
    }
}
