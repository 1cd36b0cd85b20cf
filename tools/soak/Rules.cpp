// Rules: state, every number finite, ball owner, pass target, human players, actions, players and the view's draw list.
#include "Rules.h"

#include <cmath>
#include <set>
#include <vector>

#include "match/StateFields.h"

static constexpr int kLastPlayer = kPlayerCount - 1;
// The ticks each action lasts at most, by action: its counter stays below this.
static constexpr int kActionTicksLimit[] = {8, 8, 8, 16, 24};
// Pushes apart may carry a player a little over a line until his next step, never further than this.
static constexpr double kFarthestX = 760.0;
static constexpr double kFarthestY = 310.0;
// A bearing in degrees, with the game's degree constant a hair over 180 at most.
static constexpr float kWidestHeading = 180.0001f;
// The computer's pass and shot timers count down from at most these.
static constexpr int kLongestPassTimer = 119;
static constexpr int kLongestShotTimer = 159;

static std::string stateRule(const Game& game) {
    const int screen = static_cast<int>(game.screen);
    if (screen < static_cast<int>(Screen::Menu) || screen > static_cast<int>(Screen::Quit)) {
        return "state: screen " + std::to_string(screen) + " is not a defined screen";
    }
    if (game.menuCursor < kFirstMenuItem || game.menuCursor > kQuitMenuItem) {
        return "state: menu cursor " + std::to_string(game.menuCursor) + " is on no item";
    }
    return "";
}

// Finds the first number of the state, in the walk's order, that is not finite.
class FirstNotFinite {
public:
    int first = -1;
    void operator()(int) { ++seen_; }
    void operator()(bool) { ++seen_; }
    void operator()(float value) { count(std::isfinite(value)); }
    void operator()(double value) { count(std::isfinite(value)); }

private:
    void count(bool finite) {
        if (!finite && first < 0) {
            first = seen_;
        }
        ++seen_;
    }
    int seen_ = 0;
};

static std::string finiteRule(const Game& game) {
    FirstNotFinite check;
    visitState(game, check);
    if (check.first < 0) {
        return "";
    }
    return "finite: field " + std::to_string(check.first) + " of the match state is not finite";
}

static bool isPlayer(int index) {
    return index >= 0 && index <= kLastPlayer;
}

// The owner took the ball in this tick's ball update, which put the ball on his spot; nobody
// moves him before his own step, which starts by keeping that spot in prevPos. Only a kick
// moves the ball after the ball update.
static std::string ownerRule(const Game& game, const TickFacts& facts) {
    const int owner = game.world.ballOwner;
    if (owner == -1) {
        return "";
    }
    if (!isPlayer(owner)) {
        return "ballOwner: " + std::to_string(owner) + " is neither -1 nor a player";
    }
    if (!facts.playTick) {
        return "";
    }
    const int action = game.world.playerAction[owner];
    if (action != Standing && action != Running) {
        return "ballOwner: player " + std::to_string(owner) + " took the ball in action " + std::to_string(action);
    }
    const Vector& spot = game.players[owner].prevPos;
    const Vector& ball = game.world.ballPos;
    if (facts.kicks == 0 && (spot.x != ball.x || spot.y != ball.y)) {
        return "ballOwner: player " + std::to_string(owner) + " is not standing on the ball";
    }
    return "";
}

static std::string passTargetRule(const Game& game) {
    if (isPlayer(game.world.passTarget)) {
        return "";
    }
    return "passTarget: " + std::to_string(game.world.passTarget) + " is not a player";
}

static std::string humanRule(const Game& game, const TickFacts& facts) {
    if (!facts.playTick && game.screen != Screen::Playing) {
        return "";
    }
    const int keyboard = game.keyboardPlayer;
    const int joystick = game.joystickPlayer;
    if (keyboard != -1 && (keyboard < kFirstRed || keyboard > kLastPlayer)) {
        return "human players: keyboardPlayer " + std::to_string(keyboard) + " is not a red player";
    }
    if (joystick != -1 && (joystick < 0 || joystick >= kFirstRed)) {
        return "human players: joystickPlayer " + std::to_string(joystick) + " is not a blue player";
    }
    return "";
}

static std::string actionRule(const Game& game) {
    for (const Player& p : game.players) {
        if (p.action < Standing || p.action > Fallen || p.actionTicks < 0 ||
            p.actionTicks >= kActionTicksLimit[p.action]) {
            return "action: player " + std::to_string(p.index) + " has action " + std::to_string(p.action) +
                   " at tick " + std::to_string(p.actionTicks);
        }
    }
    return "";
}

static std::string playerRule(const Game& game) {
    for (const Player& p : game.players) {
        const std::string who = "player: " + std::to_string(p.index);
        if (std::fabs(p.pos.x) > kFarthestX || std::fabs(p.pos.y) > kFarthestY) {
            return who + " is far off the pitch";
        }
        if (std::fabs(p.heading) > kWidestHeading) {
            return who + " has heading " + std::to_string(p.heading);
        }
        if (p.passTimer < 0 || p.passTimer > kLongestPassTimer || p.shootTimer < 0 ||
            p.shootTimer > kLongestShotTimer) {
            return who + " has timers " + std::to_string(p.passTimer) + " and " + std::to_string(p.shootTimer);
        }
    }
    return "";
}

// After a play tick the first 23 slots hold every entity once, nearest the far touchline first.
static std::string drawListRule(const DrawList& drawList, const TickFacts& facts) {
    if (!facts.playTick) {
        return "";
    }
    std::set<int> codes;
    for (int k = 0; k < kDrawEntries; ++k) {
        codes.insert(drawList.order[k]);
        if (k > 0 && !(drawList.depth[k - 1] <= drawList.depth[k])) {
            return "draw list: slots " + std::to_string(k - 1) + " and " + std::to_string(k) + " are out of order";
        }
    }
    const bool permutation = codes.size() == kDrawEntries && *codes.begin() == kRedKeeperCode &&
                             *codes.rbegin() == kLastPlayer;
    if (!permutation) {
        return "draw list: the first 23 slots are not the 23 entity codes";
    }
    return "";
}

std::string brokenRule(const Game& game, const DrawList& drawList, const TickFacts& facts) {
    for (const std::string& broken :
         {stateRule(game), finiteRule(game), ownerRule(game, facts), passTargetRule(game), humanRule(game, facts),
          actionRule(game), playerRule(game), drawListRule(drawList, facts)}) {
        if (!broken.empty()) {
            return broken;
        }
    }
    return "";
}
