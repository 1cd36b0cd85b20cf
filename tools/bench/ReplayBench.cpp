// ReplayBench: whole matches recorded headless (computers alone, and two modelled humans), written to a file,
// then loaded (read, decoded, states kept) and sought at random ticks, forwards and back.
#include "ReplayBench.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "Samples.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

static constexpr int kComputerMatchItem = 4;
static constexpr int kTwoHumansItem = 3;
static constexpr int kSeeksPerLoad = 1000;
static constexpr unsigned kHumanSeed = 1;
static constexpr double kMicrosecondsPerMillisecond = 1e3;
static constexpr double kMicrosecondsPerSecond = 1e6;
static constexpr double kNanosecondsPerMicrosecond = 1e3;
static constexpr double kTailPercentile = 99.0;
static constexpr double kTicksPerSecond = 1000.0 / kTickMilliseconds;

// A person at the controls: holds a direction (or none) for 7 to 50 ticks, and now and then taps a
// button for 3 to 6 ticks; about three changes of input a second.
class ModelledHuman {
public:
    explicit ModelledHuman(unsigned seed) : random_(seed) {}
    SideInput next() {
        if (--directionLeft_ <= 0) {
            directionLeft_ = between(7, 50);
            const int direction = between(0, 8);  // 0: none, else one of eight
            held_.up = direction == 1 || direction == 2 || direction == 8;
            held_.down = direction >= 4 && direction <= 6;
            held_.right = direction >= 2 && direction <= 4;
            held_.left = direction >= 6 && direction <= 8;
        }
        if (--buttonLeft_ == 0) {
            held_.pass = held_.shoot = held_.switchPlayer = false;
        }
        if (buttonLeft_ < -between(20, 60)) {
            buttonLeft_ = between(3, 6);
            const int button = between(0, 2);
            held_.pass = button == 0;
            held_.shoot = button == 1;
            held_.switchPlayer = button == 2;
        }
        return held_;
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::mt19937 random_;
    SideInput held_;
    int directionLeft_ = 0;
    int buttonLeft_ = 0;
};

// Up to the result screen, or twice the match's length at most.
Replay wholeMatch(int item, bool humans) {
    Game game;
    startMatch(game, item);
    ReplayRecorder recorder;
    recorder.begin(game, item);
    ModelledHuman red(kHumanSeed);
    ModelledHuman blue(kHumanSeed + 1);
    for (int tick = 0; tick < 2 * kMatchTicks && game.screen == Screen::Playing; ++tick) {
        TickInput input;
        if (humans) {
            input.red = red.next();
            input.blue = blue.next();
            input.menuUp = input.red.up;
            input.menuDown = input.red.down;
        }
        game.update(input);
        recorder.add(input, game);
    }
    return recorder.finish();
}

static int inputChanges(const Replay& replay) {
    int changes = 0;
    for (size_t t = 1; t < replay.inputs.size(); ++t) {
        changes += replay.inputs[t] != replay.inputs[t - 1] ? 1 : 0;
    }
    return changes;
}

static std::string temporaryPath() {
    char path[] = "/tmp/kickabout-bench-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd >= 0) {
        ::close(fd);
    }
    return path;
}

struct Timings {
    Samples loadAndSeek;     // read, decode, then the first seek, which plays up to its tick
    Samples loadAndSeekCpu;  // the same in this thread's processor time, which other programs do not stretch
    Samples laterSeeks;      // seeks after that one: one kept state restored, a few hundred ticks played
};

static double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * kMicrosecondsPerSecond +
           static_cast<double>(now.tv_nsec) / kNanosecondsPerMicrosecond;
}

// Each repetition loads the file afresh and seeks once to a random tick (the first to the last
// tick), then seeks at random ticks, forwards and back.
static bool timeLoadsAndSeeks(const std::string& path, int repetitions, Timings* timings) {
    std::mt19937 random(kHumanSeed);
    for (int n = 0; n < repetitions; ++n) {
        const BenchClock::time_point start = BenchClock::now();
        const double cpuStart = threadCpuMicroseconds();
        Replay replay;
        std::string error;
        if (!readReplayFile(path, &replay, &error)) {
            std::fprintf(stderr, "kickabout-bench: %s\n", error.c_str());
            return false;
        }
        Game game;
        ReplayPlayer player(game, replay);
        const auto anyTick = [&] { return std::uniform_int_distribution<int>(0, player.lastTick())(random); };
        player.seek(n == 0 ? player.lastTick() : anyTick());
        timings->loadAndSeek.add(microsecondsSince(start));
        timings->loadAndSeekCpu.add(threadCpuMicroseconds() - cpuStart);
        for (int k = 0; k < kSeeksPerLoad; ++k) {
            const int target = anyTick();
            const BenchClock::time_point seekStart = BenchClock::now();
            player.seek(target);
            timings->laterSeeks.add(microsecondsSince(seekStart));
        }
    }
    return true;
}

// The floor of a load and seek: the replay's ticks played straight from its start, nothing kept or checked.
static double straightPlayCpu(const Replay& replay) {
    Game game;
    game = replay.start;
    const double start = threadCpuMicroseconds();
    for (const TickInput& input : replay.inputs) {
        game.update(input);
    }
    return threadCpuMicroseconds() - start;
}

static double milliseconds(double microseconds) {
    return microseconds / kMicrosecondsPerMillisecond;
}

bool runReplayBench(int repetitions) {
    const Replay computers = wholeMatch(kComputerMatchItem, false);
    const Replay humans = wholeMatch(kTwoHumansItem, true);
    const std::string path = temporaryPath();
    std::vector<uint8_t> bytes;
    encodeReplay(computers, &bytes);
    const size_t computerBytes = bytes.size();
    bytes.clear();
    encodeReplay(humans, &bytes);
    std::printf("kickabout-bench --replay: whole matches recorded headless; the two humans' file loaded %d times,"
                " each followed by %d seeks\n", repetitions, kSeeksPerLoad);
    std::printf("file: computer match %d ticks, %zu bytes; two modelled humans %d ticks, %.1f input changes/s,"
                " %zu bytes (start state %zu bytes)\n",
                computers.ticks(), computerBytes, humans.ticks(), inputChanges(humans) / (humans.ticks() / kTicksPerSecond),
                bytes.size(), encodedStateSize());
    std::string error;
    Timings timings;
    if (!writeReplayFile(path, humans, &error) || !timeLoadsAndSeeks(path, repetitions, &timings)) {
        std::fprintf(stderr, "kickabout-bench: %s\n", error.c_str());
        ::unlink(path.c_str());
        return false;
    }
    ::unlink(path.c_str());
    const Samples& first = timings.loadAndSeek;
    const Samples& later = timings.laterSeeks;
    Samples straight;
    for (int n = 0; n < repetitions; ++n) {
        straight.add(straightPlayCpu(humans));
    }
    const Samples& firstCpu = timings.loadAndSeekCpu;
    std::printf("load and seek to a random tick (the first load to the last tick): median %.1f ms, worst %.1f ms;"
                " processor time median %.1f ms, worst %.1f ms\n",
                milliseconds(first.median()), milliseconds(first.percentile(100.0)), milliseconds(firstCpu.median()),
                milliseconds(firstCpu.percentile(100.0)));
    std::printf("floor: the whole match played straight, processor time median %.1f ms\n",
                milliseconds(straight.median()));
    std::printf("later seeks (a state kept every %d ticks): median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                kKeptStateInterval, milliseconds(later.median()), milliseconds(later.percentile(kTailPercentile)),
                milliseconds(later.percentile(100.0)));
    std::printf("computer_bytes=%zu humans_bytes=%zu load_seek_median_ms=%.1f load_seek_worst_ms=%.1f"
                " load_seek_cpu_worst_ms=%.1f seek_median_ms=%.3f\n",
                computerBytes, bytes.size(), milliseconds(first.median()), milliseconds(first.percentile(100.0)),
                milliseconds(firstCpu.percentile(100.0)), milliseconds(later.median()));
    return true;
}
