// Loop: the stack of modes the game runs, one due tick at a time: M and F11, the top mode's step, its sounds, its next.
#ifndef KICKABOUT_APP_LOOP_H
#define KICKABOUT_APP_LOOP_H

#include <memory>
#include <string>
#include <vector>

#include "app/Mode.h"
#include "app/Settings.h"
#include "assets/TickSounds.h"
#include "match/World.h"

// The window as the loop uses it; tests put one of their own in its place.
class LoopWindow {
public:
    virtual ~LoopWindow() = default;
    // Between the window and the full screen; a note says why it stayed as it was.
    virtual void toggleFullscreen(std::string* note) = 0;
    // Nothing can be shown any more: the game ends.
    virtual bool lost() const = 0;
};

class Loop {
public:
    // Sounds play at the settings' volume, muted when the settings say no sound; both are read each tick.
    // `soundDevice`: false when the machine has no sound device, which M's notice then says.
    Loop(LoopWindow& window, const Sounds& sounds, const Settings& settings, bool soundDevice = true);
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // Puts a mode on top of the stack.
    void open(std::unique_ptr<Mode> mode);
    // One due tick with the devices read for it: M mutes or unmutes, F11 switches the window, then the
    // top mode steps, its sounds play, and what it asks next is done.
    void tick(const Devices& devices);
    // The game ends from outside (the window's close button): every mode in the stack is closed, top first.
    void end();

    bool running() const { return !stack_.empty(); }
    // The mode on show; only while running.
    Mode& top() const { return *stack_.back(); }
    size_t depth() const { return stack_.size(); }
    // M turns the sound the settings ask for off, or on, until pressed again or the settings change.
    bool muted() const { return settings_.sound == muteToggled_; }
    // The game ended because nothing could be shown any more.
    bool displayLost() const { return displayLost_; }
    // What M just did ("Sound off", "Sound on"), for kNoticeTicks after the press; "" otherwise.
    std::string notice() const { return noticeTicksLeft_ > 0 ? notice_ : ""; }

    // M's notice shows this many ticks: a second and a half.
    static constexpr int kNoticeTicks = 1500 / kTickMilliseconds;

private:
    void answerGameKeys(const Devices& devices);
    void carryOut(Next next);

    LoopWindow& window_;
    const Sounds& sounds_;
    const Settings& settings_;
    std::vector<std::unique_ptr<Mode>> stack_;  // the mode on show last
    bool muteToggled_ = false;
    bool soundSetting_;  // the settings' sound when the loop last looked
    const bool soundDevice_;
    std::string notice_;
    int noticeTicksLeft_ = 0;
    bool displayLost_ = false;
};

#endif
