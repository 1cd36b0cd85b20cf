// ReplayListBench: folders of 500 and 3000 files (replays of a whole match, replays of other rules, files
// empty, cut, not replays or too large, and clips beside them) listed again and again with the files in
// the page cache, beside reading the 500 whole as watching each would.
#include "ReplayListBench.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "ReplayBench.h"
#include "Samples.h"
#include "match/MatchState.h"
#include "replay/ReplayFile.h"
#include "modes/ReplaysScreen.h"

static constexpr int kTwoHumansItem = 3;
static constexpr int kSmallFolder = 500;
static constexpr int kLargeFolder = 3000;
static constexpr int kClipsBeside = 100;
static constexpr off_t kTooLarge = off_t{20} << 20;
static constexpr double kMicrosecondsPerMillisecond = 1e3;

// The game's name for the k-th replay: one a minute back from the last day of the year.
static std::string replayName(int k) {
    char name[96];
    const int minutes = 365 * 24 * 60 - 1 - k;
    std::snprintf(name, sizeof name, "2026-%02d-%02d_%02d-%02d-00_red-%d_blue-%d.kickabout-replay",
                  1 + minutes / (31 * 24 * 60), 1 + minutes / (24 * 60) % 28, minutes / 60 % 24, minutes % 60, k % 5,
                  k % 3);
    return name;
}

static bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes, size_t size) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}

// Six in ten good, one of other rules, one not a replay, one empty, one cut in half; one in a hundred
// too large to be a replay (sparse, so it costs no disk).
static bool fillFolder(const std::string& folder, int count, const std::vector<uint8_t>& good,
                       const std::vector<uint8_t>& otherRules) {
    static const std::vector<uint8_t> notReplay = {'h', 'e', 'l', 'l', 'o'};
    for (int k = 0; k < count; ++k) {
        const std::string path = folder + "/" + replayName(k);
        bool ok = true;
        switch (k % 10) {
            case 6: ok = writeBytes(path, otherRules, otherRules.size()); break;
            case 7: ok = writeBytes(path, notReplay, notReplay.size()); break;
            case 8: ok = writeBytes(path, good, 0); break;
            case 9:
                ok = k % 100 == 9 ? writeBytes(path, good, 0) && ::truncate(path.c_str(), kTooLarge) == 0
                                  : writeBytes(path, good, good.size() / 2);
                break;
            default: ok = writeBytes(path, good, good.size()); break;
        }
        if (!ok) {
            std::fprintf(stderr, "kickabout-bench: cannot write %s\n", path.c_str());
            return false;
        }
    }
    for (int k = 0; k < kClipsBeside; ++k) {
        if (!writeBytes(folder + "/2026-12-16_10-00-00_clip-tick-" + std::to_string(k) + ".mp4", good, 64)) {
            return false;
        }
    }
    return true;
}

static double milliseconds(double microseconds) {
    return microseconds / kMicrosecondsPerMillisecond;
}

struct ListTimes {
    Samples list;    // listReplays alone
    Samples screen;  // the screen made (which lists) and drawn once
    int listed = 0;
    int broken = 0;
    int older = 0;
};

static ListTimes timeListing(const std::string& folder, int repetitions, BITMAP* frame) {
    ListTimes times;
    const ReplayList warm = listReplays(folder);
    times.listed = static_cast<int>(warm.replays.size());
    times.older = warm.older;
    for (const ListedReplay& replay : warm.replays) {
        times.broken += replay.readable ? 0 : 1;
    }
    for (int n = 0; n < repetitions; ++n) {
        BenchClock::time_point start = BenchClock::now();
        const ReplayList list = listReplays(folder);
        times.list.add(microsecondsSince(start));
        start = BenchClock::now();
        const ReplaysScreen screen(folder, nullptr, "");
        screen.draw(frame);
        times.screen.add(microsecondsSince(start));
    }
    return times;
}

// What listing would cost if every file were read whole, as watching it does.
static double wholeReadMicroseconds(const std::string& folder) {
    const ReplayList list = listReplays(folder);
    const BenchClock::time_point start = BenchClock::now();
    for (const ListedReplay& listed : list.replays) {
        Replay replay;
        std::string error;
        readReplayFile(listed.path, &replay, &error);
    }
    return microsecondsSince(start);
}

static std::string temporaryFolder() {
    char path[] = "/tmp/kickabout-bench-list-XXXXXX";
    return ::mkdtemp(path) == nullptr ? std::string() : std::string(path);
}

static void report(const char* what, int files, const ListTimes& times) {
    std::printf("%s: %d files and %d clips: %d listed (%d broken), %d older not shown; list median %.2f ms,"
                " worst %.2f ms; screen made and drawn median %.2f ms, worst %.2f ms\n",
                what, files, kClipsBeside, times.listed, times.broken, times.older, milliseconds(times.list.median()),
                milliseconds(times.list.percentile(100.0)), milliseconds(times.screen.median()),
                milliseconds(times.screen.percentile(100.0)));
}

bool runReplayListBench(int repetitions) {
    const Replay match = wholeMatch(kTwoHumansItem, true);
    Replay other = match;
    other.rulesDigest ^= 1;
    std::vector<uint8_t> good;
    std::vector<uint8_t> otherRules;
    encodeReplay(match, &good);
    encodeReplay(other, &otherRules);
    rulesDigest();  // worked out once per run, not per listing
    const std::string small = temporaryFolder();
    const std::string large = temporaryFolder();
    BITMAP* const frame = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    const bool filled = !small.empty() && !large.empty() && fillFolder(small, kSmallFolder, good, otherRules) &&
                        fillFolder(large, kLargeFolder, good, otherRules);
    if (filled) {
        std::printf("kickabout-bench --replay-list: replays of a whole match (%zu bytes) and broken files, listed"
                    " %d times each with the files in the page cache\n", good.size(), repetitions);
        const ListTimes smallTimes = timeListing(small, repetitions, frame);
        const ListTimes largeTimes = timeListing(large, repetitions, frame);
        const double whole = wholeReadMicroseconds(small);
        report("small folder", kSmallFolder, smallTimes);
        report("large folder", kLargeFolder, largeTimes);
        std::printf("for comparison: reading the small folder's %d listed files whole %.1f ms\n", smallTimes.listed,
                    milliseconds(whole));
        std::printf("list500_ms=%.2f screen500_ms=%.2f list3000_ms=%.2f whole500_ms=%.1f\n",
                    milliseconds(smallTimes.list.median()), milliseconds(smallTimes.screen.median()),
                    milliseconds(largeTimes.list.median()), milliseconds(whole));
    }
    destroy_bitmap(frame);
    std::error_code ignored;
    for (const std::string& folder : {small, large}) {
        if (!folder.empty()) {
            std::filesystem::remove_all(folder, ignored);
        }
    }
    return filled;
}
