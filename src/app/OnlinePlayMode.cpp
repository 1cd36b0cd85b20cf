// OnlinePlayMode: the devices read for OnlinePlay's tick, and its frame handed to the loop.
#include "app/OnlinePlayMode.h"

#include "camera/Camera.h"

#include "app/ScreenName.h"
#include "input/GameKeys.h"
#include "input/ReadInput.h"

// Lets the loop run an online match as a mode: step turns the devices into one tick's input for
// the match, and draw later hands over the picture which that tick left in the view's back buffer.
OnlinePlayMode::OnlinePlayMode(AppContext& app, Game& game, const OnlineOptions& options)
    : app_(app), game_(game), online_(game, app.view, options) {}

TickEvents OnlinePlayMode::step(const Devices& devices) {
    return online_.tick(tickInputFrom(devices, onlineBindings(app_.settings.keys), Camera()), devices.held[kSaveKey]);
}

Next OnlinePlayMode::next() {
    return online_.done() ? Next::back() : Next::stay();
}

void OnlinePlayMode::draw(BITMAP* frame) const {
    // When the loop draws into the back buffer itself, the picture is already in place.
    if (frame != app_.view.backBuffer) {
        blit(app_.view.backBuffer, frame, 0, 0, 0, 0, frame->w, frame->h);
    }
}

std::string OnlinePlayMode::screen() const {
    return screenName(game_);
}
