// Entity sprites: players, keepers and the ball hung from their projected positions, scaled by depth.
#include <cmath>

#include "match/Game.h"
#include "render/SpriteBlits.h"
#include "render/PictureLayout.h"

static constexpr int kTicksPerRunningFrame = kRunningCycleTicks / kRunningFrames;

// Below this size of heading a player moves up the screen, above the upper one down it.
static constexpr double kUpTheScreen = 30.0;
static constexpr double kDownTheScreen = 150.0;

// Half a turn in the library's 256 steps: flipped top to bottom and turned, the frame faces right.
static constexpr double kHalfTurn = 128.0;


static void drawFacingLeft(Camera* camera, BITMAP* frame, const Vector* pos) {
    const Vector* p = camera->worldToScreen(pos);
    drawPivotedSprite(camera->backBuffer, frame, screenPixel(p->x), screenPixel(p->y), kFeetX, kFeetY,
                      itofix(0), ftofix(camera->depthScale(pos->y)), false);
}

static void drawFacingRight(Camera* camera, BITMAP* frame, const Vector* pos) {
    const Vector* p = camera->worldToScreen(pos);
    drawPivotedSprite(camera->backBuffer, frame, screenPixel(p->x), screenPixel(p->y), kFeetX,
                      kFlippedFeetY, ftofix(kHalfTurn), ftofix(camera->depthScale(pos->y)), true);
}

int Player::spriteFrame() const {
    switch (action) {
    case Running:
        return (actionTicks / kTicksPerRunningFrame) % kRunningFrames + kFirstRunningFrame;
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

void Player::draw(Camera* camera) const {
    BITMAP* const frame = sprites[spriteFrame()];
    if (facesRight(static_cast<double>(heading), pos->x)) {
        drawFacingRight(camera, frame, pos);
    } else {
        drawFacingLeft(camera, frame, pos);
    }
}

void Game::drawEntity(int code) {
    if (code >= 0 && code < kPlayerCount) {
        players[code]->draw(camera);
    } else if (code == kRedKeeperCode) {
        drawFacingRight(camera, redSprites[kStandingFrame], redKeeper->pos);
    } else if (code == kBlueKeeperCode) {
        drawFacingLeft(camera, blueSprites[kStandingFrame], blueKeeper->pos);
    } else if (code == kBallCode) {
        const Vector* p = camera->worldToScreen(world->ballPos);
        drawPivotedSprite(camera->backBuffer, ballImage, screenPixel(p->x), screenPixel(p->y), kBallCentre,
                          kBallCentre, itofix(world->ballAngle), ftofix(camera->depthScale(world->ballPos->y)), false);
    }
}
