// ReplaysScreen: the cursor and its scrolling, watching, clipping and deleting, and the list drawn on the screens' backdrop.
#include "modes/ReplaysScreen.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "camera/Camera.h"
#include "export/VideoWriter.h"
#include "match/MatchState.h"
#include "render/ShadowedText.h"
#include "render/ShownClock.h"
#include "modes/ScreenKeys.h"
#include "modes/ScreenLook.h"

// Lists a folder's replays and lets one be watched, clipped or deleted. A step reads keys and
// pointer, moves the cursor and starts at most one action; an opened viewer waits in viewer_ until
// next() hands it over, and resume() reads the folder again afterwards. Deleting takes two steps:
// the first sets asking_, and until it is answered the cursor stays put and other actions are
// ignored. The cursor indexes the whole list, while top_ says which part of it is drawn, and both
// must be brought back in range whenever the list changes.
static constexpr char kTitle[] = "SAVED REPLAYS";
static constexpr char kNoReplays[] = "No replays saved yet";
// Saved, score, length, whether this build verifies it.
static constexpr char kRowFormat[] = "%-19s   %-17s   %6s   %s";
// One less than the rows on show: from the top row, Page Down moves 25 rows and lands on the
// bottom one without scrolling.
static constexpr int kPageRows = kReplayRowsShown - 1;

static constexpr int kLineWidth = kFrameWidth - 2 * kScreenMargin;
static constexpr int kHeadingY = kContentTop;
static constexpr int kColumnsY = kHeadingY + 22;
static constexpr int kFirstRowY = kColumnsY + 16;
static constexpr int kRowHeight = 14;
static constexpr int kPathY = kFirstRowY + kReplayRowsShown * kRowHeight + 10;
static constexpr int kMessageY = kPathY + 24;
static constexpr int kClipY = kMessageY + 16;
static_assert(kClipY + kRowHeight <= kHintsTop, "the lines under the list stay above the hints");

// The column headings and the replays share this format, which keeps them lined up.
static std::string row(const char* saved, const std::string& score, const std::string& length,
                       const std::string& verified) {
    char text[512];
    std::snprintf(text, sizeof text, kRowFormat, saved, score.c_str(), length.c_str(), verified.c_str());
    return fittedToWidth(text, kLineWidth);
}

static std::string rowOf(const ListedReplay& replay, uint64_t digest) {
    if (!replay.readable) {
        char saved[32];
        // Padded like the first column, so the problem starts where the score would; the header is
        // not used, as it was not read.
        std::snprintf(saved, sizeof saved, "%-19s", replay.saved.c_str());
        return fittedToWidth(saved + std::string("   BROKEN: ") + replay.problem, kLineWidth);
    }
    const ReplayHeader& header = replay.header;
    const std::string score =
        "Red " + std::to_string(header.redScore) + " - " + std::to_string(header.blueScore) + " Blue";
    // Version 1.0 is tested first, so the rules digest is not compared for those replays.
    const std::string verified = header.version10               ? "by its score: version 1.0"
                                 : header.rulesDigest == digest ? "yes"
                                                                : "no: other rules (version " + header.gameVersion + ")";
    // The length as the match's clock showed it, fifteen minutes over any length.
    return row(replay.saved.c_str(), score, shownClockText(shownTicksOf(header.ticks, header.settings.lengthTicks)),
               verified);
}

// The video files in the folder, whatever their names (older ones were named by the tick they end on).
static int countClips(const std::string& folder) {
    DIR* const listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return 0;
    }
    int count = 0;
    for (const dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
        count += hasVideoFileEnding(entry->d_name) ? 1 : 0;
    }
    closedir(listing);
    return count;
}

std::string ReplaysScreen::clipsLine() const {
    if (clips_ == 0) {
        return "";
    }
    return std::to_string(clips_) + (clips_ == 1 ? " clip" : " clips") + " beside the replays, in " + folder_;
}

ReplaysScreen::ReplaysScreen(std::string folder, ViewerFactory openViewer, const std::string& assetRoot)
    : folder_(std::move(folder)), openViewer_(std::move(openViewer)), digest_(rulesDigest()), clip_(assetRoot) {
    readList();
}

// Points into list_, so it is good only until readList() replaces the list; null when the list is
// empty.
const ListedReplay* ReplaysScreen::chosen() const {
    return list_.replays.empty() ? nullptr : &list_.replays[static_cast<size_t>(cursor_)];
}

// The cursor stays on the file it was on; a file gone leaves it where it was in the list.
void ReplaysScreen::readList() {
    // The path is copied before the list is replaced, because chosen() points into the old one.
    const std::string was = chosen() == nullptr ? std::string() : chosen()->path;
    list_ = listReplays(folder_);
    clips_ = countClips(folder_);
    const auto& replays = list_.replays;
    const auto same = std::find_if(replays.begin(), replays.end(), [&](const ListedReplay& r) { return r.path == was; });
    if (same != replays.end()) {
        cursor_ = static_cast<int>(same - replays.begin());
    }
    // Moving by nothing still clamps: after the last of five replays is deleted, the cursor goes
    // from 4 to 3. It also brings top_ back in range.
    moveCursor(0);
}

void ReplaysScreen::moveCursor(int by) {
    const int last = static_cast<int>(list_.replays.size()) - 1;
    // With an empty list last is -1, and the outer max makes the cursor 0.
    cursor_ = std::max(0, std::min(last, cursor_ + by));
    top_ = std::max(0, std::min(top_, cursor_));
    // Scrolls just far enough to show the cursor: from top 0, a cursor at 30 gives top 5, so rows
    // 5 to 30 are on show.
    top_ = std::max(top_, cursor_ - (kReplayRowsShown - 1));
}

void ReplaysScreen::watch() {
    const ListedReplay* const replay = chosen();
    if (replay == nullptr) {
        return;
    }
    if (!replay->readable) {
        message_ = replay->name + ": " + replay->problem;
        return;
    }
    std::string error;
    // On success the viewer is only stored here, for next() to open; on failure it stays null and
    // the error becomes the message.
    viewer_ = openViewer_(replay->path, &error);
    message_ = viewer_ == nullptr ? error : std::string();
}

void ReplaysScreen::askToDelete() {
    if (chosen() != nullptr) {
        asking_ = true;
        message_ = "Delete " + chosen()->name + "? Enter: yes, Escape: no";
    }
}

void ReplaysScreen::saveClip() {
    const ListedReplay* const replay = chosen();
    // One clip at a time: E does nothing while another is being written.
    if (replay == nullptr || clip_.busy()) {
        return;
    }
    if (!replay->readable) {
        message_ = replay->name + ": " + replay->problem;
        return;
    }
    clip_.start(replay->path);
}

void ReplaysScreen::answer(bool yes) {
    asking_ = false;
    message_.clear();
    if (!yes) {
        return;
    }
    // chosen() cannot be null here: the question is asked only with a replay chosen, and the list
    // is not read again before the answer.
    const std::string name = chosen()->name;
    if (::unlink(chosen()->path.c_str()) != 0) {
        message_ = "Cannot delete " + name + ": " + std::strerror(errno);
    } else {
        message_ = "Deleted " + name;
    }
    // Read again even when the delete failed, so the list matches the folder; the message set
    // above is kept.
    readList();
}

TickEvents ReplaysScreen::step(const Devices& devices) {
    words_ = chooseAndBack(devices);
    MenuKeys keys = menuKeys(devices);
    // Before the early return below, so a clip goes on being written while the question is open.
    clip_.step();
    const int shown = static_cast<int>(rowsShown().size());
    const PointerRows pointer = pointerRows(devices, kFirstRowY - 3, kRowHeight, shown, kScreenMargin,
                                            kFrameWidth - 1 - kScreenMargin);
    if (!asking_ && pointer.hovered >= 0) {
        // The pointer gives a row on show, so the scroll is added: row 3 with top 5 is replay 8.
        // Hovering is ignored while asking, or the answer could delete a different file from the
        // one named.
        cursor_ = top_ + pointer.hovered;
    }
    // A click on a row acts as the choose key, except while asking, so that clicking in the list
    // does not confirm a delete.
    keys.choose = keys.choose || (!asking_ && pointer.clicked >= 0);
    if (asking_) {
        if (keys.choose || keys.back) {
            answer(keys.choose);
        }
        return TickEvents();
    }
    const int by = keys.rows() + (devices.pressed[kPageDownKey] - devices.pressed[kPageUpKey]) * kPageRows;
    if (by != 0) {
        // The message was about the replay the cursor is leaving.
        message_.clear();
        moveCursor(by);
    }
    // One action a step, with leaving first; the clip is written to its end before the screen
    // goes.
    if (keys.back) {
        clip_.finish();
        leaving_ = true;
    } else if (keys.choose) {
        watch();
    } else if (devices.pressed[kDeleteKey]) {
        askToDelete();
    } else if (devices.pressed[kClipKey]) {
        saveClip();
    }
    return TickEvents();
}

Next ReplaysScreen::next() {
    // An opened viewer comes before leaving.
    if (viewer_ != nullptr) {
        return Next::open(std::move(viewer_));
    }
    return leaving_ ? Next::back() : Next::stay();
}

void ReplaysScreen::resume() {
    asking_ = false;
    message_.clear();
    readList();
}

void ReplaysScreen::close() {
    clip_.finish();
}

std::string ReplaysScreen::heading() const {
    if (!list_.problem.empty()) {
        return list_.problem;
    }
    if (list_.replays.empty()) {
        return kNoReplays;
    }
    const size_t count = list_.replays.size();
    if (list_.older > 0) {
        // With 1000 listed and 20 older: "The 1000 newest of 1020 replays: 20 older ones not
        // shown".
        return "The " + std::to_string(count) + " newest of " + std::to_string(count + list_.older) +
               " replays: " + std::to_string(list_.older) + " older ones not shown";
    }
    return std::to_string(count) + (count == 1 ? " replay" : " replays");
}

std::vector<std::string> ReplaysScreen::rowsShown() const {
    std::vector<std::string> rows;
    const int end = std::min(static_cast<int>(list_.replays.size()), top_ + kReplayRowsShown);
    for (int k = top_; k < end; ++k) {
        rows.push_back(rowOf(list_.replays[static_cast<size_t>(k)], digest_));
    }
    return rows;
}

int ReplaysScreen::chosenRow() const {
    return list_.replays.empty() ? -1 : cursor_ - top_;
}

void ReplaysScreen::draw(BITMAP* frame) const {
    const int ink = inkColour(frame);
    drawBackdrop(frame);
    drawTitle(frame, kTitle);
    drawCentredLine(frame, heading(), kHeadingY, quietColour(frame));
    const std::vector<std::string> rows = rowsShown();
    if (!rows.empty()) {
        drawLine(frame, row("Saved", "Score", "Length", "Verifiable here"), kScreenMargin, kColumnsY, kLineWidth,
                 quietColour(frame));
        drawChosenBar(frame, kScreenMargin, kFirstRowY + chosenRow() * kRowHeight, kFrameWidth - 1 - kScreenMargin);
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        // Row k on show is replay top_ + k in the list; the two must be offset alike or the
        // warning colour lands on the wrong row.
        const bool readable = list_.replays[static_cast<size_t>(top_) + k].readable;
        drawLine(frame, rows[k], kScreenMargin, kFirstRowY + static_cast<int>(k) * kRowHeight, kLineWidth,
                 readable ? ink : warningColour(frame));
    }
    if (chosen() != nullptr) {
        drawLine(frame, chosen()->path, kScreenMargin, kPathY, kLineWidth, ink);
    }
    drawLine(frame, message_, kScreenMargin, kMessageY, kLineWidth, asking_ ? askingColour(frame) : ink);
    // The clip's line takes the place of the clip count as soon as it has something to say.
    drawLine(frame, clip_.message().empty() ? clipsLine() : clip_.message(), kScreenMargin, kClipY, kLineWidth, ink);
    drawHints(frame, hints());
}

std::string ReplaysScreen::hints() const {
    if (asking_) {
        return words_.choose + ": yes, delete it   " + words_.back + ": no, keep it";
    }
    const std::string back = words_.back + ": back";
    // With no rows there is nothing to choose, so only the way back is offered.
    return rowsShown().empty() ? back : "Up/Down: choose   " + words_.choose + ": watch   E: clip   Delete: delete   " + back;
}
