// JoinScreen: the address of a friend's game typed in, or chosen among those joined before and the
// games announced on this network, and the online match opened with it.
#ifndef KICKABOUT_MODES_JOINSCREEN_H
#define KICKABOUT_MODES_JOINSCREEN_H

#include <memory>
#include <string>
#include <vector>

#include "app/Mode.h"
#include "modes/ScreenKeys.h"
#include "app/OnlineModeFactory.h"
#include "app/Settings.h"
#include "discovery/Discovery.h"
#include "net/OnlineMatch.h"
#include "modes/AddressField.h"
#include "modes/ScreenKeys.h"

class JoinScreen : public Mode {
public:
    // `options`: the delay and the tick of the match joined; `settings`: the settings in effect, whose
    // recent addresses are offered and written to the settings file on each join; `finder`: asks for
    // the games on this network.
    JoinScreen(Settings& settings, const OnlineOptions& options, OnlineModeFactory openMatch,
               std::unique_ptr<GameFinder> finder);

    TickEvents step(const Devices& devices) override;
    Next next() override;
    void draw(BITMAP* frame) const override;
    std::string screen() const override { return "join"; }
    void resume() override;

    // What the screen holds, for its tests.
    const AddressField& field() const { return field_; }
    // 0: the field; 1 and on: the entries listed below it, the recent addresses first.
    int cursor() const { return cursor_; }
    // Why the address is refused, why the match joined could not begin, or why the settings were not
    // written; "" for none.
    const std::string& problem() const { return problem_; }
    // HOST:PORT of each entry listed below the field.
    std::vector<std::string> entries() const;

private:
    void findGames();
    void join(const std::string& text);
    void remember(const std::string& address);
    int rowTop(int row) const;
    PointerRows pointer(const Devices& devices, int rows) const;
    void drawField(BITMAP* frame, int y) const;
    void drawEntries(BITMAP* frame, int y) const;

    Settings& settings_;
    const OnlineOptions options_;
    const OnlineModeFactory openMatch_;
    const std::unique_ptr<GameFinder> finder_;
    AddressField field_;
    std::vector<FoundGame> found_;
    std::string problem_;
    int cursor_ = 0;
    int ticks_ = 0;
    std::unique_ptr<Mode> opening_;
    bool back_ = false;
    ChooseAndBack words_;  // the hints' words, by the pads plugged in at the last tick
};

#endif
