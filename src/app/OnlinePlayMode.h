// OnlinePlayMode: an online match (OnlinePlay) run by the loop as a mode over the menu it returns to.
#ifndef KICKABOUT_APP_ONLINEPLAYMODE_H
#define KICKABOUT_APP_ONLINEPLAYMODE_H

#include <string>

#include "app/AppContext.h"
#include "app/Mode.h"
#include "app/OnlinePlay.h"

class OnlinePlayMode : public Mode {
public:
    // `game`: the match of the play mode below, which the menu shows once the online match is over.
    OnlinePlayMode(AppContext& app, Game& game, const OnlineOptions& options);

    // The tick's input read with the online bindings; the frame is composed in the view's back buffer.
    TickEvents step(const Devices& devices) override;
    // Back to the menu once the match is over and its notice dismissed.
    Next next() override;
    // Copies the frame the step composed.
    void draw(BITMAP* frame) const override;
    std::string screen() const override;
    // The other side is told.
    void close() override { online_.leave(); }

private:
    AppContext& app_;
    Game& game_;
    OnlinePlay online_;
};

#endif
