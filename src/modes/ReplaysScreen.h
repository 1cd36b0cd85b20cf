// ReplaysScreen: the saved replays, newest first, to watch, clip or delete one.
#ifndef KICKABOUT_MODES_REPLAYSSCREEN_H
#define KICKABOUT_MODES_REPLAYSSCREEN_H

#include <allegro.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Mode.h"
#include "modes/ScreenKeys.h"
#include "modes/ReplayClip.h"
#include "modes/ReplayList.h"

// Rows of the list on show at once; the list scrolls with the cursor past them.
constexpr int kReplayRowsShown = 26;

class ReplaysScreen : public Mode {
public:
    // The mode that shows the replay at `path`, or null with `error` saying in one line why it cannot.
    using ViewerFactory = std::function<std::unique_ptr<Mode>(const std::string& path, std::string* error)>;

    // Lists the replays in `folder` (the game's is replayFolder()); Enter opens the one chosen with `openViewer`.
    // E's clips read their pictures and sounds from `assetRoot`, the folder holding "data".
    ReplaysScreen(std::string folder, ViewerFactory openViewer, const std::string& assetRoot);

    TickEvents step(const Devices& devices) override;
    Next next() override;
    void draw(BITMAP* frame) const override;
    std::string screen() const override { return "replays"; }
    // Back from the viewer: the list read again, the cursor on the same file if it is still there.
    void resume() override;
    // A clip being written is finished first, as it is when Escape leaves the screen.
    void close() override;

    // The line above the list: how many replays, or why there are none on show.
    std::string heading() const;
    // The rows of the list on show, top to bottom: date, score, length and whether this build verifies it.
    std::vector<std::string> rowsShown() const;
    // The chosen row among those on show; -1 when the list is empty.
    int chosenRow() const;
    // The line under the list: a question, what was done, or what went wrong; empty when none.
    const std::string& message() const { return message_; }
    // The line under that one: how the clip E started goes, or where it went.
    const std::string& clipMessage() const { return clip_.message(); }
    // Where the clips saved from replays are, and how many there are: "3 clips beside the replays, in
    // FOLDER"; "" with none.
    std::string clipsLine() const;
    // The keys the screen answers now, on its bottom line: while it asks, only the two answers.
    std::string hints() const;

private:
    void readList();
    void moveCursor(int by);
    void watch();
    void askToDelete();
    void saveClip();
    void answer(bool yes);
    const ListedReplay* chosen() const;

    const std::string folder_;
    const ViewerFactory openViewer_;
    const uint64_t digest_;
    ReplayList list_;
    int clips_ = 0;  // video files in the folder, saved from the viewer or from here
    int cursor_ = 0;  // index into the list
    int top_ = 0;     // the list's first row on show
    bool asking_ = false;
    std::string message_;
    std::unique_ptr<Mode> viewer_;  // opened by the last step, not yet handed to the loop
    bool leaving_ = false;
    ReplayClip clip_;
    ChooseAndBack words_;  // the hints' words, by the pads plugged in at the last tick
};

#endif
