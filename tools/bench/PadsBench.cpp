// PadsBench: SDL's virtual pads plugged in, their sticks and buttons changing every tick, read as the game reads them.
#include "PadsBench.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "Samples.h"
#include "common/VirtualPad.h"
#include "input/ReadInput.h"
#include "pads/Pads.h"

static constexpr int kPadCounts[] = {0, 1, 2, 4};
static constexpr double kTailPercentile = 99.0;

// One tick as the loop runs it: the pads taken in and read, then the keys, the mouse and the sides' input.
// `passes` counts the ticks in which blue passed: a pad is pressed one tick in seven.
static Samples readingTimes(Pads& pads, std::vector<std::unique_ptr<VirtualPad>>& plugged, int ticks, int* passes) {
    const Steering steering = steeringFrom(defaultKeyBindings());
    Devices devices;
    Samples samples;
    for (int t = 0; t < ticks; ++t) {
        for (const std::unique_ptr<VirtualPad>& pad : plugged) {
            pad->button(SDL_CONTROLLER_BUTTON_A, t % 7 == 0);
            pad->axis(SDL_CONTROLLER_AXIS_LEFTX, t % 11 < 5 ? -32768 : 0);
        }
        const BenchClock::time_point start = BenchClock::now();
        devices = readDevices(FrameView(), devices, pads.read());
        const TickInput input = tickInputFrom(devices, steering, Camera());
        samples.add(microsecondsSince(start));
        *passes += input.blue.pass ? 1 : 0;
    }
    return samples;
}

bool runPadsBench(int ticks, int repetitions) {
    Pads pads;
    std::string note;
    if (!pads.start("", &note)) {
        std::fprintf(stderr, "kickabout-bench: %s\n", note.c_str());
        return false;
    }
    std::printf("kickabout-bench: the devices read as a tick reads them (the pads' events taken in, each pad read,\n"
                "the keys and the mouse, both sides' input), %d ticks, %d repetitions; medians over the repetitions\n",
                ticks, repetitions);
    for (const int count : kPadCounts) {
        std::vector<std::unique_ptr<VirtualPad>> plugged;
        for (int n = 0; n < count; ++n) {
            plugged.push_back(std::make_unique<VirtualPad>(n % 2 == 0 ? kXboxPad : kPlayStationPad));
            if (!plugged.back()->plugged()) {
                std::fprintf(stderr, "kickabout-bench: a virtual pad could not be plugged in\n");
                return false;
            }
        }
        int passes = 0;
        readingTimes(pads, plugged, ticks, &passes);
        Samples medians;
        Samples tails;
        for (int r = 0; r < repetitions; ++r) {
            passes = 0;
            const Samples run = readingTimes(pads, plugged, ticks, &passes);
            medians.add(run.median());
            tails.add(run.percentile(kTailPercentile));
        }
        std::printf("pads: %d plugged in, per tick median %.2f us, p99 %.2f us; blue passed on %d ticks\n", count,
                    medians.median(), tails.median(), passes);
    }
    return true;
}
