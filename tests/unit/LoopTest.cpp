// The loop: M and F11 answered for every mode, and the stack of modes changed as the mode on top asks.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "DevicesFixture.h"
#include "app/Loop.h"

namespace {

// What happened to the fake modes, in order: "A step", "B resume", "C close", "A gone".
using Journal = std::vector<std::string>;

// A mode that writes down what the loop does with it and asks, after each step, the next of its answers.
class FakeMode : public Mode {
public:
    FakeMode(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}
    // Writes "gone" when the loop lets go of the mode, separately from close(), so the journal can
    // tell a mode that was closed first ("C close", "C gone") from one merely dropped ("A gone").
    ~FakeMode() override { journal_->push_back(name_ + " gone"); }

    void answers(Next next) { answers_.push_back(std::move(next)); }
    TickEvents step(const Devices&) override {
        journal_->push_back(name_ + " step");
        return TickEvents();
    }
    // Hands out the queued answers in the order they were added. Once the queue is empty the mode
    // stays, so a test can tick on without queueing an answer for each step.
    Next next() override {
        if (answers_.empty()) {
            return Next::stay();
        }
        // Moved out before pop_front() destroys the element; an answer can carry the mode to open,
        // which is held by a unique_ptr.
        Next next = std::move(answers_.front());
        answers_.pop_front();
        return next;
    }
    void draw(BITMAP*) const override {}
    std::string screen() const override { return name_; }
    void resume() override { journal_->push_back(name_ + " resume"); }
    void close() override { journal_->push_back(name_ + " close"); }

private:
    std::string name_;
    // Borrowed, and written to even by the destructor, so the journal must outlive the mode.
    Journal* journal_;
    std::deque<Next> answers_;
};

// A window that counts F11's switches and can be made to fail for good.
class FakeWindow : public LoopWindow {
public:
    // Counts the switch even when it fails. A failure fills the note and sets `gone`, which
    // nothing here resets, so lost() stays true from then on.
    void toggleFullscreen(std::string* note) override {
        ++switches;
        if (failing) {
            *note = "kickabout: the display cannot go back to a window";
            gone = true;
        }
    }
    bool lost() const override { return gone; }

    int switches = 0;
    bool failing = false;
    bool gone = false;
};

class LoopTest : public ::testing::Test {
protected:
    std::unique_ptr<FakeMode> mode(const std::string& name) { return std::make_unique<FakeMode>(name, &journal); }
    // A mode that gives these answers after its first steps, then stays.
    std::unique_ptr<FakeMode> mode(const std::string& name, std::vector<Next::Kind> kinds, std::unique_ptr<Mode> opened = nullptr) {
        auto made = mode(name);
        // There is one `opened` for the whole list and the first Open or Replace moves it away, so
        // `kinds` should hold at most one of them. A further one is queued on the result with
        // answers().
        for (const Next::Kind kind : kinds) {
            switch (kind) {
                case Next::Kind::Open: made->answers(Next::open(std::move(opened))); break;
                case Next::Kind::Replace: made->answers(Next::replace(std::move(opened))); break;
                case Next::Kind::Back: made->answers(Next::back()); break;
                case Next::Kind::Quit: made->answers(Next::quit()); break;
                case Next::Kind::Stay: made->answers(Next::stay()); break;
            }
        }
        return made;
    }
    // Returns what was written since the last call and leaves the journal empty, so each
    // comparison covers only the ticks in between.
    Journal taken() { return std::exchange(journal, Journal()); }

    // A fixture member, so it is still there when the loops local to a test destroy their modes
    // and those write "gone".
    Journal journal;
    FakeWindow window;
    Sounds sounds;
    Settings settings;
};

TEST_F(LoopTest, MAndF11AreAnsweredOncePerPressWhateverTheModeDoes) {
    Loop loop(window, sounds, settings);
    loop.open(mode("A"));
    EXPECT_FALSE(loop.muted()) << "the settings ask for sound";
    loop.tick(devicesWith({KEY_M}));
    EXPECT_TRUE(loop.muted());
    // The first list is the keys pressed, the second the keys held; a key in the second alone is
    // no new press.
    loop.tick(devicesWith({}, {KEY_M}));
    EXPECT_TRUE(loop.muted()) << "holding M is one press";
    loop.tick(devicesWith({KEY_M, KEY_F11}));
    EXPECT_FALSE(loop.muted());
    EXPECT_EQ(window.switches, 1);
    loop.tick(devicesWith({}, {KEY_F11}));
    EXPECT_EQ(window.switches, 1) << "holding F11 is one press";
    // `pressed` holds a count, not a flag. Two presses take M from sound to muted and back, and
    // F11 from 1 switch to 3.
    Devices twiceEach;
    twiceEach.pressed[KEY_M] = twiceEach.pressed[KEY_F11] = 2;
    loop.tick(twiceEach);
    EXPECT_FALSE(loop.muted()) << "two presses of M inside one tick: off and on again";
    EXPECT_EQ(window.switches, 3) << "each press of F11 switches";
    EXPECT_EQ(taken(), Journal({"A step", "A step", "A step", "A step", "A step"})) << "the mode steps on every tick";

    settings.sound = false;
    Loop quiet(window, sounds, settings);
    EXPECT_TRUE(quiet.muted()) << "no sound in the settings starts muted";
}

// The settings' sound switched while the game runs counts from the next tick, and puts M's toggle aside.
TEST_F(LoopTest, TheSettingsSoundCountsAtOnceAndMTogglesOverIt) {
    Loop loop(window, sounds, settings);
    loop.open(mode("A"));
    settings.sound = false;
    // The changed setting is read on a tick, not at the assignment, so each change here is
    // followed by one before muted() is checked.
    loop.tick(Devices());
    EXPECT_TRUE(loop.muted()) << "switched off";
    loop.tick(devicesWith({KEY_M}));
    EXPECT_FALSE(loop.muted()) << "M unmutes a game the settings keep quiet";
    settings.sound = true;
    loop.tick(Devices());
    EXPECT_FALSE(loop.muted()) << "switched on is heard";
    loop.tick(devicesWith({KEY_M}));
    EXPECT_TRUE(loop.muted());
    settings.sound = false;
    // This tick lets the loop see the sound go off. Without it the setting would be true again at
    // the next tick, just as the loop last saw it, and M's mute would have no change to be
    // forgotten by.
    loop.tick(Devices());
    settings.sound = true;
    loop.tick(Devices());
    EXPECT_FALSE(loop.muted()) << "a change of the settings forgets M";
}

TEST_F(LoopTest, ADisplayLostOnF11ClosesEveryModeTopFirstAndEndsTheGame) {
    Loop loop(window, sounds, settings);
    loop.open(mode("A"));
    loop.open(mode("B"));
    window.failing = true;
    // The loop prints the window's note to standard error and ends the line itself: the note has
    // no newline, the expected text has one.
    testing::internal::CaptureStderr();
    loop.tick(devicesWith({KEY_F11}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kickabout: the display cannot go back to a window\n");
    EXPECT_FALSE(loop.running());
    EXPECT_TRUE(loop.displayLost());
    // B was opened last and so is on top. Each mode is closed and destroyed before the one below
    // it is closed.
    EXPECT_EQ(taken(), Journal({"B close", "B gone", "A close", "A gone"})) << "nothing steps on a lost display";
}

TEST_F(LoopTest, OpenBackReplaceAndQuitChangeTheStackAsAsked) {
    Loop loop(window, sounds, settings);
    // A opens B on its first step and is replaced by C on its second; B stays once, then goes
    // back; C quits at once. That takes five ticks: A, B, B, A, C.
    auto a = mode("A", {Next::Kind::Open}, mode("B", {Next::Kind::Stay, Next::Kind::Back}));
    a->answers(Next::replace(mode("C", {Next::Kind::Quit})));
    loop.open(std::move(a));

    loop.tick(Devices());
    EXPECT_EQ(loop.depth(), 2U);
    EXPECT_EQ(loop.top().screen(), "B");
    loop.tick(Devices());
    loop.tick(Devices());
    EXPECT_EQ(taken(), Journal({"A step", "B step", "B step", "B gone", "A resume"}))
        << "only the top steps; Back leaves the mode and resumes the one below";
    EXPECT_EQ(loop.top().screen(), "A");

    loop.tick(Devices());
    // Replace swaps the top mode, so the depth stays 1 where Open raised it to 2.
    EXPECT_EQ(loop.depth(), 1U);
    EXPECT_EQ(loop.top().screen(), "C");
    loop.tick(Devices());
    EXPECT_EQ(taken(), Journal({"A step", "A gone", "C step", "C close", "C gone"}))
        << "Replace leaves A without closing it; Quit closes what is left";
    EXPECT_FALSE(loop.running());
    EXPECT_FALSE(loop.displayLost());
}

TEST_F(LoopTest, BackFromTheLastModeEndsTheGameAndTheCloseButtonClosesAllTopFirst) {
    Loop alone(window, sounds, settings);
    alone.open(mode("V", {Next::Kind::Back}));
    alone.tick(Devices());
    EXPECT_FALSE(alone.running());
    // Back drops the mode without close(), even when it is the last one and the game ends with it.
    EXPECT_EQ(taken(), Journal({"V step", "V gone"}));

    Loop loop(window, sounds, settings);
    for (const char* name : {"A", "B", "C"}) {
        loop.open(mode(name));
    }
    // Called between ticks, so no mode steps; closing starts at C, the last one opened.
    loop.end();
    EXPECT_FALSE(loop.running());
    EXPECT_EQ(taken(), Journal({"C close", "C gone", "B close", "B gone", "A close", "A gone"}));
}

}  // namespace

// M says what it did for a moment, over every mode, and says when there is no device to hear.
TEST_F(LoopTest, MSaysSoundOffOrOnForAMoment) {
    for (const bool device : {true, false}) {
        SCOPED_TRACE(device ? "a sound device" : "no sound device");
        Loop loop(window, sounds, settings, device);
        loop.open(mode("A"));
        loop.tick(Devices());
        EXPECT_EQ(loop.notice(), "");
        loop.tick(devicesWith({KEY_M}));
        EXPECT_EQ(loop.notice(), device ? "Sound off" : "No sound device");
        // Starts at 1 because the tick with the press is the first of the notice's ticks. Were
        // kNoticeTicks 3, the press and two more ticks would still show it.
        for (int tick = 1; tick < Loop::kNoticeTicks; ++tick) {
            loop.tick(Devices());
        }
        EXPECT_NE(loop.notice(), "") << "still there on its last tick";
        loop.tick(devicesWith({KEY_M}));
        EXPECT_EQ(loop.notice(), device ? "Sound on" : "No sound device") << "a new press shows anew";
        // Starts at 0, one tick more than above, which is the tick that takes the notice away. The
        // count runs from the second press, not the first.
        for (int tick = 0; tick < Loop::kNoticeTicks; ++tick) {
            loop.tick(Devices());
        }
        EXPECT_EQ(loop.notice(), "");
    }
}
