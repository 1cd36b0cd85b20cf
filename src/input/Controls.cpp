// Controls: keyboard, joystick and mouse during play, switching the steered player, and the camera follow.
#include "input/Joystick.h"
#include "match/Game.h"

// Bits of the library's mouse_b mask, so both buttons can be down at once.
static constexpr int kLeftButton = 1;
static constexpr int kRightButton = 2;
// The camera stops a third of the screen width inside each end line.
static constexpr int kCameraThirds = 3;
// World x of the end lines, which lie at -700 and 700 around the centre.
static constexpr double kEndLine = 700.0;
// Farther than any player can be from the ball.
static constexpr float kFarAway = 9000.0f;

// What one person asks of his player this tick.
struct Wishes {
    bool up;
    bool down;
    bool left;
    bool right;
    bool pass;
    bool shoot;
};

// Overwrites last tick's wishes completely. Opposite directions cancel out to 0, and a diagonal
// gives 1 on both axes.
static void steer(Player* player, const Wishes& wishes) {
    player->moveX = 0.0f;
    player->moveY = 0.0f;
    if (wishes.up) {
        player->moveY -= 1.0f;
    }
    if (wishes.down) {
        player->moveY += 1.0f;
    }
    if (wishes.left) {
        player->moveX -= 1.0f;
    }
    if (wishes.right) {
        player->moveX += 1.0f;
    }
    player->wantsPass = wishes.pass;
    player->wantsShoot = wishes.shoot;
}

// The side's player nearest the ball; the lower index keeps a tie.
static int nearestToBall(Player* const players[], const Vector* ballPos, int first, int current) {
    // The current player stays chosen if nobody is closer than kFarAway.
    int nearest = current;
    float best = kFarAway;
    for (int i = first; i < first + kSideSize; ++i) {
        const double d = players[i]->pos->distance(ballPos);
        if (d < best) {
            nearest = i;
            best = static_cast<float>(d);
        }
    }
    return nearest;
}

// Only x follows the ball. On a screen 640 wide a third is 213, so x is held within -487 and 487:
// a ball at 600 leaves the camera at 487.
static void followBall(Camera* camera, const Vector* ballPos) {
    const int third = SCREEN_W / kCameraThirds;
    const double lower = third - kEndLine;
    const double upper = kEndLine - third;
    double& x = camera->position->x;
    x = ballPos->x;
    if (lower > x) {
        x = lower;
    }
    if (upper < x) {
        x = upper;
    }
}

static Wishes keyboardWishes() {
    // The values follow the order of the fields in Wishes.
    return {key[KEY_UP] != 0,
            key[KEY_DOWN] != 0,
            key[KEY_LEFT] != 0,
            key[KEY_RIGHT] != 0,
            key[KEY_LCONTROL] || key[KEY_RCONTROL] || key[KEY_Z],
            key[KEY_ALT] || key[KEY_ALTGR] || key[KEY_X]};
}

// Reads what the last poll_joystick() stored. Of each axis, d1 is the up or left end and d2 the
// down or right end.
static Wishes joystickWishes() {
    const JOYSTICK_INFO& joystick = joy[kJoystick];
    const JOYSTICK_STICK_INFO& stick = joystick.stick[kDirectionStick];
    return {stick.axis[kAlongAxis].d1 != 0,
            stick.axis[kAlongAxis].d2 != 0,
            stick.axis[kAcrossAxis].d1 != 0,
            stick.axis[kAcrossAxis].d2 != 0,
            joystick.button[kPassButton].b != 0,
            joystick.button[kShootButton].b != 0};
}

void Game::handleControls() {
    mouseScreen->x = mouse_x;
    mouseScreen->y = mouse_y;
    // The click is converted before followBall moves the camera, so it uses the view left by the
    // previous tick; the camera then follows the ball's new place.
    if (mouse_b & kLeftButton) {
        world->ballPos->copy(camera->screenToWorld(mouseScreen));
    }
    if (mouse_b & kRightButton) {
        players[0]->homeSpot->copy(camera->screenToWorld(mouseScreen));
    }
    followBall(camera, world->ballPos);
    // A negative index means that nobody plays from the keyboard.
    if (keyboardPlayer >= 0) {
        steer(players[keyboardPlayer], keyboardWishes());
        // The switch comes after steering, so the new player gets his first wishes on the next
        // tick. While the key is held, the choice is made anew every tick.
        if (key[KEY_TAB] || key[KEY_C]) {
            keyboardPlayer = nearestToBall(players, world->ballPos, kFirstRed, keyboardPlayer);
        }
    }
    // The library refreshes joy[] only when polled, so this has to come before joystickWishes()
    // and the switch button.
    poll_joystick();
    if (joystickPlayer >= 0) {
        steer(players[joystickPlayer], joystickWishes());
        if (joy[kJoystick].button[kSwitchButton].b) {
            joystickPlayer = nearestToBall(players, world->ballPos, kFirstBlue, joystickPlayer);
        }
    }
}
