// netrelay: a UDP relay for tests and measurements that delays, jitters, drops and duplicates datagrams
// (jitter reorders them) between a guest and a host on this machine. Seeded, so a run can be repeated.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "common/WholeNumber.h"
#include "net/OnlineLimits.h"

// Parses options into one struct, opens a front socket for the guest and a back socket for the
// host, and runs a single-threaded loop between them until a stop signal or a long silence. Each
// datagram read is dropped or queued once or twice with its own due time, and goes out of the
// other socket when that time comes. Both directions share one queue and one random generator, so
// the order of arrivals and of draws decides what a seed produces. The final counts go to standard
// output, other messages to standard error.
static constexpr int kUsageError = 2;
static constexpr int kRunError = 1;
// The UDP length field has 16 bits, so a buffer of this size holds a whole datagram without
// cutting it short.
static constexpr int kLargestDatagram = 65536;
static constexpr int kLongestDelayMs = 10000;
static constexpr int kLongestIdleSeconds = 3600;
// Bounds each wait, so the loop looks at the stop flag and the idle limit at least about every 50
// ms, even with nothing arriving.
static constexpr int kPollCapMs = 50;

// A signal handler may portably write only a few kinds of object, this type among them; the loop
// in run() does the actual stopping.
static volatile std::sig_atomic_t stopRequested = 0;

static void onStopSignal(int) {
    stopRequested = 1;
}

struct RelayOptions {
    int listenPort = 0;
    int targetPort = 0;
    int delayMs = 0;
    int jitterMs = 0;
    int lossPercent = 0;
    int duplicatePercent = 0;
    unsigned seed = 1;
    int idleSeconds = 30;  // exits after this long without a datagram
    in_addr targetAddress{htonl(INADDR_LOOPBACK)};  // the host's address: this machine unless told
};

using Clock = std::chrono::steady_clock;

struct Pending {
    Clock::time_point due;
    long sequence;  // order of arrival, in its direction
    int direction;  // 0: guest to host, 1: host to guest
    std::vector<char> bytes;
    // Compares due times alone; with std::greater this puts the earliest due datagram at the top
    // of the queue.
    bool operator>(const Pending& other) const { return due > other.due; }
};

// Drops count arrivals, while forwarded counts copies sent: 10 arrivals with 2 dropped and 1
// duplicated give forwarded=9 once the queue is empty.
struct Counts {
    long forwarded = 0;
    long dropped = 0;
    long duplicated = 0;
    long reordered = 0;
};

static int usage(const char* problem) {
    std::fprintf(stderr,
                 "netrelay: %s\nusage: netrelay --listen PORT --to PORT [--delay MS] [--jitter MS] [--loss PCT]\n"
                 "                [--duplicate PCT] [--seed S] [--idle-exit SECONDS] [--to-address IPV4]\n"
                 "  relays between a guest on 127.0.0.1:PORT (0: any free port) and a host on 127.0.0.1:PORT\n"
                 "  (or IPV4:PORT, such as a TURN server a host reaches through this relay);\n"
                 "  each datagram waits DELAY plus up to JITTER ms either way, one way.\n",
                 problem);
    return kUsageError;
}

// Returns 0 or the exit status for main. Options are read in name and value pairs, so a lone last
// name is an error, and a repeated option overwrites its earlier value.
static int parseArguments(int argc, char** argv, RelayOptions* o) {
    const struct {
        const char* name;
        int* value;
        int lowest;
        // Both ends are allowed values: port 0 is accepted for --listen, where the system picks
        // one, but not for --to, which needs a real destination.
        int highest;
    } numbers[] = {{"--listen", &o->listenPort, 0, kHighestPort},  {"--to", &o->targetPort, 1, kHighestPort},
                   {"--delay", &o->delayMs, 0, kLongestDelayMs},    {"--jitter", &o->jitterMs, 0, kLongestDelayMs},
                   {"--loss", &o->lossPercent, 0, 100},             {"--duplicate", &o->duplicatePercent, 0, 100},
                   {"--idle-exit", &o->idleSeconds, 1, kLongestIdleSeconds}};
    bool sawTarget = false;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) {
            return usage("every option takes a value");
        }
        bool known = false;
        for (const auto& n : numbers) {
            if (std::strcmp(argv[i], n.name) == 0) {
                known = true;
                if (!parseWholeNumber(argv[i + 1], n.lowest, n.value, n.highest)) {
                    return usage((std::string(n.name) + " is out of range or not a number").c_str());
                }
            }
        }
        if (std::strcmp(argv[i], "--to-address") == 0) {
            known = inet_pton(AF_INET, argv[i + 1], &o->targetAddress) == 1;
            if (!known) {
                return usage("--to-address takes an IPv4 address");
            }
        }
        if (std::strcmp(argv[i], "--seed") == 0) {
            known = parseWholeNumber(argv[i + 1], 0u, &o->seed);
            if (!known) {
                return usage("--seed takes a whole number");
            }
        }
        if (!known) {
            return usage((std::string("unknown option ") + argv[i]).c_str());
        }
        sawTarget = sawTarget || std::strcmp(argv[i], "--to") == 0;
    }
    return sawTarget ? 0 : usage("--to is required");
}

static sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// A UDP socket on 127.0.0.1:port (0: any), or on every address when `anywhere`; -1 on failure.
static int openSocket(int port, bool anywhere = false) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = loopback(port);
    if (anywhere) {
        address.sin_addr.s_addr = htonl(INADDR_ANY);
    }
    // Binding to port 0 lets the system choose a free port. A socket that opened but could not be
    // bound is closed here, so the caller has nothing to release on -1.
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    return fd;
}

class Relay {
public:
    Relay(const RelayOptions& o, int front, int back) : o_(o), front_(front), back_(back), random_(o.seed) {
        host_ = loopback(o.targetPort);
        host_.sin_addr = o.targetAddress;
    }

    void run() {
        Clock::time_point lastHeard = Clock::now();
        while (!stopRequested && Clock::now() - lastHeard < std::chrono::seconds(o_.idleSeconds)) {
            pollfd fds[2] = {{front_, POLLIN, 0}, {back_, POLLIN, 0}};
            // A timeout or an interrupted wait skips the reading but still reaches deliverDue(),
            // since queued datagrams fall due without new traffic.
            if (poll(fds, 2, timeoutMs()) > 0) {
                for (int direction = 0; direction < 2; ++direction) {
                    // Reads one datagram per direction each round; poll reports the rest again
                    // next time. Reading only after POLLIN matters because the sockets are
                    // blocking. A dropped datagram also counts as heard.
                    if ((fds[direction].revents & POLLIN) != 0 && take(direction)) {
                        lastHeard = Clock::now();
                    }
                }
            }
            deliverDue();
        }
    }

    const Counts& counts() const { return counts_; }

private:
    int timeoutMs() const {
        if (queue_.empty()) {
            return kPollCapMs;
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(queue_.top().due - Clock::now());
        // A datagram due in 120 ms gives 50, one overdue by 3 ms gives 0. The lower bound matters
        // because a negative timeout would make poll wait without limit.
        return static_cast<int>(std::clamp<long>(wait.count(), 0, kPollCapMs));
    }

    // The draw is 0 to 99, so a chance of 0 never succeeds and 100 always does. A number is drawn
    // either way, which keeps the sequence in step.
    bool percent(int chance) { return static_cast<int>(random_() % 100) < chance; }

    Clock::time_point dueTime() {
        // The spread runs both ways: delay 20 and jitter 5 give 15 to 25 ms. With delay 5 and
        // jitter 20 the sum could reach -15, so it is held at 0.
        const int spread = o_.jitterMs > 0 ? static_cast<int>(random_() % (2 * o_.jitterMs + 1)) - o_.jitterMs : 0;
        return Clock::now() + std::chrono::milliseconds(std::max(0, o_.delayMs + spread));
    }

    bool take(int direction) {
        std::vector<char> bytes(kLargestDatagram);
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t size = recvfrom(direction == 0 ? front_ : back_, bytes.data(), bytes.size(), 0,
                                      reinterpret_cast<sockaddr*>(&from), &fromSize);
        // Only a negative size is a failure; an empty datagram has size 0 and is relayed like the
        // others.
        if (size < 0) {
            return false;
        }
        bytes.resize(static_cast<size_t>(size));
        if (direction == 0) {
            // Replies go to whoever wrote to the front socket last, including replies already
            // queued, because the address is looked up on sending.
            guest_ = from;
            knowGuest_ = true;
        }
        // Numbered before the loss draw, so a dropped datagram leaves a gap, which does not count
        // as reordering.
        const long sequence = arrivals_[direction]++;
        if (percent(o_.lossPercent)) {
            ++counts_.dropped;
            return true;
        }
        const int copies = percent(o_.duplicatePercent) ? 2 : 1;
        counts_.duplicated += copies - 1;
        for (int c = 0; c < copies; ++c) {
            // Each copy draws its own due time, so with jitter the two can leave apart, with other
            // datagrams between them.
            queue_.push({dueTime(), sequence, direction, bytes});
        }
        return true;
    }

    void deliverDue() {
        while (!queue_.empty() && queue_.top().due <= Clock::now()) {
            const Pending& p = queue_.top();
            const sockaddr_in& to = p.direction == 0 ? host_ : guest_;
            // A host datagram that falls due before any guest has written has nowhere to go and is
            // discarded without being counted.
            if (p.direction == 0 || knowGuest_) {
                sendto(p.direction == 0 ? back_ : front_, p.bytes.data(), p.bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&to), sizeof to);
                ++counts_.forwarded;
                // Sending 0, 2, 1 counts one reordering, as 1 is below the latest, 2. A second
                // copy sent right after the first has an equal number and does not count.
                counts_.reordered += p.sequence < latestSent_[p.direction] ? 1 : 0;
                latestSent_[p.direction] = std::max(latestSent_[p.direction], p.sequence);
            }
            // Comes last because p refers to the element inside the queue.
            queue_.pop();
        }
    }

    const RelayOptions o_;
    // The sockets are borrowed: main opens them and closes them after run() returns.
    const int front_;
    const int back_;
    std::mt19937 random_;
    sockaddr_in host_{};
    sockaddr_in guest_{};
    bool knowGuest_ = false;
    long arrivals_[2] = {0, 0};
    // Starts below the first sequence number, 0, so the first datagram sent is not taken for a
    // late one.
    long latestSent_[2] = {-1, -1};
    std::priority_queue<Pending, std::vector<Pending>, std::greater<Pending>> queue_;
    Counts counts_;
};

int main(int argc, char** argv) {
    RelayOptions options;
    const int status = parseArguments(argc, argv, &options);
    if (status != 0) {
        return status;
    }
    const int front = openSocket(options.listenPort);
    const int back = openSocket(0, options.targetAddress.s_addr != htonl(INADDR_LOOPBACK));
    if (front < 0 || back < 0) {
        std::fprintf(stderr, "netrelay: cannot open UDP port %d on 127.0.0.1\n", options.listenPort);
        return kRunError;
    }
    sockaddr_in bound{};
    socklen_t boundSize = sizeof bound;
    // Asks for the port actually bound, which with --listen 0 is known only now; whoever starts
    // the relay can read it from the next line's message.
    getsockname(front, reinterpret_cast<sockaddr*>(&bound), &boundSize);
    std::fprintf(stderr, "netrelay: relaying on port %u\n", ntohs(bound.sin_port));
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    Relay relay(options, front, back);
    relay.run();
    const Counts& c = relay.counts();
    std::printf("forwarded=%ld dropped=%ld duplicated=%ld reordered=%ld\n", c.forwarded, c.dropped, c.duplicated,
                c.reordered);
    close(front);
    close(back);
    return 0;
}
