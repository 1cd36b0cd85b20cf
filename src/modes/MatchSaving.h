// MatchSaving: every match played in the window kept as a replay; S saves it, --record FILE saves each one.
#ifndef KICKABOUT_MODES_MATCHSAVING_H
#define KICKABOUT_MODES_MATCHSAVING_H

#include <allegro.h>

#include <string>

#include "match/Game.h"
#include "render/ShadowedText.h"
#include "replay/Replay.h"

class MatchSaving {
public:
    // `recordPath`: where --record saves each match, replacing the file; empty when not asked.
    explicit MatchSaving(std::string recordPath) : recordPath_(std::move(recordPath)) {}
    MatchSaving(const MatchSaving&) = delete;
    MatchSaving& operator=(const MatchSaving&) = delete;

    // After each tick of the window: the game's screen before it, its input, the game after it, and
    // whether S went down. Starts, extends and ends the recording; a press of S on the screen after a
    // match tries once to save it.
    void afterTick(Screen screenBefore, const TickInput& input, const Game& game, bool savePressed);
    // A match started on the play screen: its recording begins from the game as it stands. afterTick
    // does this itself after a tick that starts one; a match that no tick started (the cup's) calls it.
    void begin(const Game& game);
    // The window closes: a match still in play goes to --record's file as far as it was played.
    void endRun();
    // Draws the one line that says where S saved the match (or why not), for kMessageTicks after the press.
    void drawMessage(BITMAP* frame) const;
    // The match last ended, or null before the first.
    const Replay* lastMatch() const { return haveLast_ ? &last_ : nullptr; }

    // The line stays this many ticks: four seconds.
    static constexpr int kMessageTicks = 4000 / kTickMilliseconds;

private:
    void matchEnded();
    void saveToFolder();

    std::string recordPath_;
    ReplayRecorder recorder_;
    bool inMatch_ = false;
    Replay last_;
    bool haveLast_ = false;
    bool saved_ = false;
    std::string message_;
    int messageTicksLeft_ = 0;
    mutable ShadowedText line_;  // keeps its last picture between frames
};

// Whether a replay can be written at `path` (its folder exists and takes files); else says why.
bool canRecordTo(const std::string& path, std::string* error);

#endif
