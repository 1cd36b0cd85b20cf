// ClipExport: ticks of a replay drawn, heard and written as one video file, a slice at a time.
#ifndef KICKABOUT_EXPORT_CLIPEXPORT_H
#define KICKABOUT_EXPORT_CLIPEXPORT_H

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "export/ClipTimes.h"
#include "export/SoundMix.h"
#include "export/VideoWriter.h"
#include "assets/TeamKits.h"
#include "assets/TickSounds.h"
#include "match/Game.h"
#include "replay/Replay.h"
#include "render/View.h"
#include "replay/ReplayPlayer.h"

// The size a clip is scaled up by when none is asked for.
constexpr int kDefaultClipScale = 2;

class ClipExport {
public:
    // The ranges, at least one, are shown one after the other; `whistles`: the referee's at each kickoff
    // and at full time, as today's presentation plays them. Needs the library started; the pictures and
    // sounds are read from `assetRoot`, the folder holding "data" (as loadPictures takes it).
    ClipExport(const std::string& assetRoot, const Replay& replay, std::vector<ClipRange> ranges, int scale,
               bool whistles = true);

    // The pictures and sounds of data/ that did not load.
    std::vector<std::string> missingAssets() const;
    // Loads the video module and opens the file; `error` is one line naming the file and the fault.
    // Only a clip that started steps.
    bool start(const std::string& path, std::string* error);
    // Writes frames for about `budget`, then returns; the file is finished with the last frame.
    bool step(std::chrono::steady_clock::duration budget, std::string* error);
    bool done() const { return range_ == ranges_.size(); }
    long long framesDone() const { return framesDone_; }
    long long frames() const { return frames_; }

private:
    bool writeFrame(std::string* error);

    const std::string assetRoot_;
    TickEvents advance();

    const Replay replay_;
    const std::vector<ClipRange> ranges_;
    const int scale_;
    const bool whistles_;
    long long frames_ = 0;
    Game game_;
    View view_;
    TeamKits kits_;  // the recorded teams' kits, loaded at the first frame
    Sounds sounds_;
    ReplayPlayer player_;
    SoundMix mix_;
    std::unique_ptr<VideoWriter> file_;
    std::vector<float> sound_;
    size_t range_ = 0;
    int nextTick_ = 0;
    long long framesDone_ = 0;
};

#endif
