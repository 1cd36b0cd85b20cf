// CupScreen: the cup's draw and results, the player's team chosen for a new cup, each round's match opened, and the winners' moment.
#ifndef KICKABOUT_MODES_CUPSCREEN_H
#define KICKABOUT_MODES_CUPSCREEN_H

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Mode.h"
#include "cup/Cup.h"
#include "modes/ScreenKeys.h"

class CupScreen : public Mode {
public:
    // The cup kept at `path` goes on where it was; without one (or with a damaged one, kept beside
    // and named) the player chooses a team, Options' red team first, for a new cup drawn by `seed`.
    // `recordPath`: where --record saves each match; empty when not asked.
    CupScreen(AppContext& app, std::string path, unsigned seed, std::string recordPath);

    TickEvents step(const Devices& devices) override;
    Next next() override;
    void draw(BITMAP* frame) const override;
    std::string screen() const override;
    // Back from a match: the final just won is cheered with the crowd's roar and the whistle.
    void resume() override;

    // The cup on show; none while a team is chosen for a new one.
    const Cup* cup() const { return hasCup_ ? &cup_ : nullptr; }
    // The team a new cup would be for.
    int chosenTeam() const { return chosenTeam_; }
    // The lines under the draw: what is next, or how the cup ended, and what went wrong.
    std::vector<std::string> lines() const;

private:
    void startCup();
    void openMatch();
    void takeResult(int tie, int homeGoals, int awayGoals);
    void drawDraw(BITMAP* frame) const;
    void drawWinners(BITMAP* frame) const;

    AppContext& app_;
    const std::string path_;
    const std::string recordPath_;
    unsigned seed_;
    Cup cup_;
    bool hasCup_ = false;
    int chosenTeam_;
    std::string problem_;  // a damaged file, or a file not written
    std::unique_ptr<Mode> match_;
    bool leaving_ = false;
    bool cheering_ = false;  // the next step starts the winners' sounds
    ChooseAndBack words_;
};

#endif
