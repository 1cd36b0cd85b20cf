// kickabout-netbench: the processor time of a session's frame that rolls back 8 ticks, over a whole
// match between two sessions in one process whose messages take exactly 8 frames each way.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

#include "app/Headless.h"
#include "net/OnlineMatch.h"

// Measures what one session frame costs with a full rollback and without any. Two sessions play
// each other over a DelayedLink; each gets one frame per loop turn before the link's clock moves
// on. main times every frame call, files the time by what its report says, and prints percentiles
// of the two lists.
static constexpr int kTicks = kMatchTicks + 60;
static constexpr double kNanosecondsPerMicrosecond = 1e3;

// Messages delivered exactly kMaxPrediction frames after they are sent, never lost.
class DelayedLink {
public:
    // Sends into the other side's queue and receives from its own. It refers back to the link,
    // which must therefore stay where it was built.
    class End : public Transport {
    public:
        End(DelayedLink& link, int side) : link_(link), side_(side) {}
        void send(const Bytes& message, Delivery) override {
            link_.queues_[1 - side_].push_back({link_.frame_ + kMaxPrediction, message});
        }
        bool receive(Bytes* message) override {
            auto& queue = link_.queues_[side_];
            // The delay is the same for all messages, so due frames never decrease along a queue
            // and looking at the front is enough. With a delay of 8, a message sent in frame 10
            // comes out from frame 18.
            if (queue.empty() || queue.front().due > link_.frame_) {
                return false;
            }
            *message = std::move(queue.front().bytes);
            queue.pop_front();
            return true;
        }
        bool open() const override { return true; }

    private:
        DelayedLink& link_;
        int side_;
    };

    End ends[2] = {End(*this, 0), End(*this, 1)};
    void nextFrame() { ++frame_; }

private:
    struct InFlight {
        long due;
        Bytes bytes;
    };
    std::deque<InFlight> queues_[2];
    long frame_ = 0;
};

static double threadMicroseconds() {
    // Counts only time this thread spent running, so waiting for a processor does not inflate a
    // frame.
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / kNanosecondsPerMicrosecond;
}

// A person's fingers: a new direction every few ticks, a pass or shot now and then.
static SideInput fingers(int side, int tick) {
    // Integer division holds the phase for 5 ticks on side 0 and 7 on side 1. The product wraps,
    // which is well defined for unsigned.
    const unsigned phase = static_cast<unsigned>(tick / (5 + 2 * side)) * 2654435761u + static_cast<unsigned>(side);
    SideInput input;
    // Remainder 2 holds neither key, so up and down are never held together.
    input.up = (phase >> 9) % 3 == 0;
    input.down = (phase >> 9) % 3 == 1;
    input.left = (phase >> 13) % 3 == 0;
    input.right = (phase >> 13) % 3 == 1;
    input.pass = tick % 37 == 0;
    input.shoot = tick % 53 == 0;
    return input;
}

static double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    // The index is cut down: of four values, share 0.5 takes index 1. The list must not be empty,
    // since size() - 1 would wrap.
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

int main() {
    if (!startHeadless()) {
        std::fprintf(stderr, "kickabout-netbench: the library did not start\n");
        return 1;
    }
    DelayedLink link;
    Game games[2];
    std::vector<Session> sessions;
    sessions.reserve(2);
    for (int side = 0; side < 2; ++side) {
        startMatch(games[side], kOnlineMenuItem);
        sessions.emplace_back(games[side], link.ends[side], side == 0 ? NetSide::Red : NetSide::Blue, 0);
        sessions.back().setLastTick(kTicks);
    }
    std::vector<double> rollbacks;
    std::vector<double> plain;
    // The cap ends the run even if the session never leaves Playing.
    for (int frame = 0; frame < 4 * kTicks && sessions[0].status() == SessionStatus::Playing; ++frame) {
        for (int side = 0; side < 2; ++side) {
            const SideInput input = fingers(side, sessions[side].nextInputTick());
            const double before = threadMicroseconds();
            const FrameReport report = sessions[side].frame(input);
            const double spent = threadMicroseconds() - before;
            // Shorter rollbacks, and frames that did not advance, go in neither list.
            if (report.rolledBack == kMaxPrediction) {
                rollbacks.push_back(spent);
            } else if (report.rolledBack == 0 && report.advanced) {
                plain.push_back(spent);
            }
        }
        link.nextFrame();
    }
    if (rollbacks.empty() || plain.empty()) {
        std::fprintf(stderr, "kickabout-netbench: no rollback of %d ticks happened\n", kMaxPrediction);
        return 1;
    }
    std::printf("frames rolling back %d ticks: %zu, processor time median %.1f us, p99 %.1f us, max %.1f us\n",
                kMaxPrediction, rollbacks.size(), percentile(rollbacks, 0.5), percentile(rollbacks, 0.99),
                percentile(rollbacks, 1.0));
    std::printf("frames without a rollback: %zu, processor time median %.1f us, p99 %.1f us\n", plain.size(),
                percentile(plain, 0.5), percentile(plain, 0.99));
    std::printf("rollback8_us=%.1f plain_frame_us=%.1f\n", percentile(rollbacks, 0.5), percentile(plain, 0.5));
    return 0;
}
