// MatchSaving: recording around the window's ticks, the S key's edge, the save message, and --record's file.
#include "modes/MatchSaving.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>

#include "files/Folders.h"
#include "camera/Camera.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"
#include "files/TimeStamp.h"

static constexpr int kMessageBottomMargin = 20;

// The home folder shown as ~, as a shell would.
static std::string withHomeShort(const std::string& text) {
    const char* const home = std::getenv("HOME");
    // The slash after the home folder keeps /home/al from matching inside /home/alice. With HOME
    // unset or empty the text stays as it is.
    const size_t at = home == nullptr || home[0] == '\0' ? std::string::npos : text.find(std::string(home) + "/");
    // Only the home folder itself is cut, not the slash: with HOME=/home/al, "/home/al/a" becomes
    // "~/a".
    return at == std::string::npos ? text : text.substr(0, at) + "~" + text.substr(at + std::strlen(home));
}

void MatchSaving::afterTick(Screen screenBefore, const TickInput& input, const Game& game, bool savePressed) {
    const bool wasPlaying = screenBefore == Screen::Playing;
    const bool playing = game.screen == Screen::Playing;
    // Counted down before a save can set it, so a new message starts with its full kMessageTicks.
    messageTicksLeft_ = std::max(0, messageTicksLeft_ - 1);
    // The tick that ends play is added before matchEnded finishes the recording; a tick with
    // Escape is left out.
    if (wasPlaying && !input.escape) {
        recorder_.add(input, game);
    }
    if (wasPlaying && !playing) {
        matchEnded();
    } else if (!wasPlaying && playing) {
        begin(game);
    }
    // Only on a tick that starts after the match: S is blue's down, so a press during play saves nothing.
    if (haveLast_ && !wasPlaying && !playing && savePressed && !saved_) {
        // A failed save leaves saved_ false, so a later press tries again; after a success further
        // presses do nothing.
        saveToFolder();
    }
}

// From here lastMatch() is null and S has nothing to save until this match ends.
void MatchSaving::begin(const Game& game) {
    recorder_.begin(game, game.menuCursor);
    inMatch_ = true;
    haveLast_ = false;
    message_.clear();
}

void MatchSaving::matchEnded() {
    inMatch_ = false;
    last_ = recorder_.finish();
    haveLast_ = true;
    saved_ = false;
    std::string error;
    // A failed write is only reported: last_ is already set, so S can still save the match.
    if (!recordPath_.empty() && !writeReplayFile(recordPath_, last_, &error)) {
        std::fprintf(stderr, "kickabout: %s\n", error.c_str());
    }
}

void MatchSaving::endRun() {
    // matchEnded clears inMatch_, so a match that has already ended, or a second call, writes
    // nothing more.
    if (inMatch_) {
        matchEnded();
    }
}

void MatchSaving::saveToFolder() {
    std::string path;
    std::string error;
    saved_ = saveReplayInFolder(last_, localNow(), &path, &error);
    message_ = saved_ ? "Match saved to " + path : "Not saved: " + error;
    std::fprintf(saved_ ? stdout : stderr, "kickabout: %s\n", message_.c_str());
    std::fflush(saved_ ? stdout : stderr);
    // Shortened only after printing, so the terminal gets the full path while the frame gets a
    // line that fits between its margins.
    message_ = fittedToWidth(withHomeShort(message_), kFrameWidth - 2 * kTextMargin);
    messageTicksLeft_ = kMessageTicks;
}

void MatchSaving::drawMessage(BITMAP* frame) const {
    // A new match clears haveLast_, which hides the message even if its ticks have not run out.
    if (messageTicksLeft_ == 0 || !haveLast_) {
        return;
    }
    const int x = (kFrameWidth - text_length(font, message_.c_str())) / 2;
    line_.draw(frame, message_, x, kFrameHeight - kMessageBottomMargin,
               makecol(kInkGrey, kInkGrey, kInkGrey), makecol(0, 0, 0));
}

bool canRecordTo(const std::string& path, std::string* error) {
    const std::string folder = folderOf(path);
    if (path.empty() || path.back() == '/') {
        *error = "--record needs a file name";
        return false;
    }
    // Making a file in a folder takes both write and search permission on it. Nothing is created
    // here, and `error` is set only when the answer is false.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        *error = "cannot record to " + path + ": " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
