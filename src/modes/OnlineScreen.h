// OnlineScreen: the way into online play: host a match here, or join one (the Join screen).
#ifndef KICKABOUT_MODES_ONLINESCREEN_H
#define KICKABOUT_MODES_ONLINESCREEN_H

#include <functional>
#include <memory>
#include <string>

#include "app/Mode.h"
#include "modes/ScreenKeys.h"
#include "app/OnlineModeFactory.h"
#include "app/Settings.h"
#include "modes/JoinScreen.h"

class OnlineScreen : public Mode {
public:
    enum Entry { Host, Join, kEntries };
    // What an entry does is written under it, this far in.
    static constexpr int kAboutIndent = 16;
    // The line under Join, whole in its width.
    static constexpr char kJoinAbout[] = "Type an invite code or an address, or pick a game on this network";

    // `options`: the port to host on, the delay and the tick, as the command line and the settings set
    // them; whether the host asks the router to open its port is read from `settings` when it hosts.
    // `newFinder` gives the Join screen its finder of games on this network.
    OnlineScreen(Settings& settings, const OnlineOptions& options, OnlineModeFactory openMatch,
                 std::function<std::unique_ptr<GameFinder>()> newFinder);

    TickEvents step(const Devices& devices) override;
    Next next() override;
    void draw(BITMAP* frame) const override;
    std::string screen() const override { return "online"; }
    void resume() override { back_ = false; }

    int cursor() const { return cursor_; }

private:
    Settings& settings_;
    const OnlineOptions options_;
    const OnlineModeFactory openMatch_;
    const std::function<std::unique_ptr<GameFinder>()> newFinder_;
    int cursor_ = Host;
    std::unique_ptr<Mode> opening_;
    bool back_ = false;
    ChooseAndBack words_;  // the hints' words, by the pads plugged in at the last tick
};

#endif
