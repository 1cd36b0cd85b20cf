// ClipExport: each range entered by a seek, then one play tick, one drawn frame and 30 ms of sound at a time.
#include "export/ClipExport.h"

#include "assets/Assets.h"
#include "camera/Camera.h"
#include "moments/MatchMoments.h"
#include "render/GameFrame.h"

// The samples of data/, loaded before the mix takes them.
static SAMPLE* const* loadedSamples(Sounds* sounds, const std::string& root) {
    loadSounds(sounds, root);
    return sounds->samples;
}

ClipExport::ClipExport(const std::string& assetRoot, const Replay& replay, std::vector<ClipRange> ranges, int scale,
                       bool whistles)
    : assetRoot_(assetRoot), replay_(replay), ranges_(std::move(ranges)), scale_(scale), whistles_(whistles),
      player_(game_, replay_), mix_(loadedSamples(&sounds_, assetRoot_)) {
    loadPictures(&view_, assetRoot_);
    for (const ClipRange& range : ranges_) {
        frames_ += range.frames();
    }
    nextTick_ = ranges_.front().firstTick;
}

std::vector<std::string> ClipExport::missingAssets() const {
    return ::missingAssets(view_, sounds_, assetRoot_);
}

bool ClipExport::start(const std::string& path, std::string* error) {
    file_ = newVideoWriter(error);
    if (!file_) {
        *error = "cannot write " + path + ": " + *error;
        return false;
    }
    return file_->open(path, kFrameWidth, kFrameHeight, scale_, error);
}

// Puts the game on the next tick to show and returns the sounds that tick started.
// The referee's whistle, when asked for, is heard where the window plays it: at each kickoff and at full time.
TickEvents ClipExport::advance() {
    if (nextTick_ == ranges_[range_].firstTick) {
        if (nextTick_ == 0) {
            player_.seek(0);
            return TickEvents();
        }
        player_.seek(nextTick_ - 1);
    }
    const MomentMarks before = marksOf(game_);
    TickEvents events = player_.frame();
    if (whistles_ && momentsOf(before, game_).whistle()) {
        events.soundStarts[SoundWhistle] += 1;
    }
    return events;
}

bool ClipExport::writeFrame(std::string* error) {
    const TickEvents events = advance();
    // A replay that goes out of step stops there: nothing after it is the recorded match.
    const bool shown = player_.tick() == nextTick_;
    if (shown) {
        sound_.clear();
        mix_.tick(events, &sound_);
        const MatchSettings& recorded = game_.world.settings;
        drawGameFrame(view_, game_, view_.backBuffer, kits_.looks(view_, recorded.redTeam, recorded.blueTeam));
        if (!file_->addFrame(view_.backBuffer, error) || !file_->addSound(sound_, error)) {
            return false;
        }
        ++framesDone_;
    }
    ++nextTick_;
    if (!shown || nextTick_ > ranges_[range_].lastTick) {
        ++range_;
        nextTick_ = done() ? 0 : ranges_[range_].firstTick;
    }
    return !done() || file_->finish(error);
}

bool ClipExport::step(std::chrono::steady_clock::duration budget, std::string* error) {
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!done()) {
        if (!writeFrame(error)) {
            // A clip that failed is over; its file is removed with it.
            range_ = ranges_.size();
            return false;
        }
        if (std::chrono::steady_clock::now() >= until) {
            break;
        }
    }
    return true;
}
