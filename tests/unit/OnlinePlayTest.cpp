// The online match as a screen, without a window: two of them (or one and a hand-made other side) over
// the fake link, driven by the devices a tick reads; what each says, saves and draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DrawingFixtures.h"
#include "NetFixtures.h"
#include "ScopedEnvironment.h"
#include "ScreenFixtures.h"
#include "modes/OnlinePlay.h"
#include "render/GameFrame.h"
#include "modes/ScreenLook.h"
#include "input/GameKeys.h"
#include "net/Handshake.h"
#include "render/ShadowedText.h"
#include "replay/ReplayFile.h"

namespace {

constexpr int kHost = 0;
constexpr int kGuest = 1;
constexpr int kFrameMs = 30;
// Every loop is bounded: no case here needs more frames than this.
constexpr int kMostFrames = 2000;

// The notice's lines as one text: lines are broken between words, so a space joins them again.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

Devices nothingHeld() {
    return Devices();
}

Devices holding(int key) {
    Devices devices;
    devices.held[key] = true;
    devices.pressed[key] = true;
    return devices;
}

// How many files there are under `root`, in every folder.
int filesUnder(const std::string& root) {
    FILE* const pipe = popen(("find '" + root + "' -type f | wc -l").c_str(), "r");
    int count = -1;
    if (pipe != nullptr && std::fscanf(pipe, "%d", &count) != 1) {
        count = -1;
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    return count;
}

// A folder of its own for the test's files, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/kickabout-online-XXXXXX";
        path = mkdtemp(pattern) != nullptr ? pattern : "";
    }
    ~TempFolder() {
        if (!path.empty()) {
            std::system(("rm -rf '" + path + "'").c_str());
        }
    }
    std::string path;
};

// The screens' shared surroundings: the settings, clear pictures, and a clock that moves a frame at a time.
class OnlinePlayTest : public ::testing::Test {
protected:
    OnlinePlayTest() { dressInClearPictures(dressed, view); }

    std::unique_ptr<OnlinePlay> screenOver(int side, const std::string& recordPath = "",
                                           std::unique_ptr<GameFinder> finder = nullptr) {
        OnlineOptions options;
        options.host = side == kHost;
        options.address = "127.0.0.1";
        return std::make_unique<OnlinePlay>(app, options, std::make_unique<FakeMatchLink>(*link, side), "", recordPath,
                                            [this] { return nowMs; }, std::move(finder));
    }

    // The other side's end of the link, for a hand-made other side.
    FakeMatchLink& otherEnd(int side) {
        other = std::make_unique<FakeMatchLink>(*link, side);
        return *other;
    }

    // A new link, for the next case of a table.
    void newLink() {
        other.reset();
        link = std::make_unique<FakeLink>(LinkScript(), LinkScript());
    }

    void nextFrame() {
        link->nextFrame();
        nowMs += kFrameMs;
    }

    // Both screens playing, then `frames` more frames of the match.
    void startAndPlay(OnlinePlay* host, OnlinePlay* guest, int frames) {
        ASSERT_TRUE(playUntil(host, guest, [&] { return host->screen() == "online match" && guest->screen() == "online match"; }));
        int played = 0;
        ASSERT_TRUE(playUntil(host, guest, [&] { return played++ == frames; }));
    }

    // Steps both screens (a null one is skipped) with these devices until `until` holds; false if it never did.
    bool playUntil(OnlinePlay* host, OnlinePlay* guest, const std::function<bool()>& until,
                   const Devices& devices = Devices()) {
        for (int frame = 0; frame < kMostFrames; ++frame) {
            if (until()) {
                return true;
            }
            for (OnlinePlay* screen : {host, guest}) {
                if (screen != nullptr) {
                    screen->step(devices);
                }
            }
            nextFrame();
        }
        return until();
    }

    // The ink of every line the screens write over the frame.
    static int inkIn(BITMAP* frame, int left, int top, int right, int bottom) {
        const int ink = makecol(kInkGrey, kInkGrey, kInkGrey);
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                count += getpixel(frame, x, y) == ink ? 1 : 0;
            }
        }
        return count;
    }

    Settings settings;
    Game dressed;
    View view;
    AppContext app{settings, view, nullptr};
    std::unique_ptr<FakeLink> link = std::make_unique<FakeLink>(LinkScript(), LinkScript());
    std::unique_ptr<FakeMatchLink> other;
    int64_t nowMs = 0;
};

TEST_F(OnlinePlayTest, AGuestThatLeavesIsToldToTheHostWhoMaySaveTheMatch) {
    auto host = screenOver(kHost);
    auto guest = screenOver(kGuest);
    EXPECT_EQ(host->screen(), "online waiting");
    startAndPlay(host.get(), guest.get(), 100);

    testing::internal::CaptureStderr();
    guest->step(holding(kQuitKey));
    EXPECT_EQ(guest->next().kind, Next::Kind::Stay) << "a first Escape only asks";
    EXPECT_TRUE(guest->askingToLeave());
    nextFrame();
    guest->step(holding(kChooseKey));
    EXPECT_FALSE(guest->askingToLeave()) << "Enter plays on";
    nextFrame();
    guest->step(holding(kQuitKey));
    nextFrame();
    guest->step(nothingHeld());
    EXPECT_EQ(guest->next().kind, Next::Kind::Stay) << "asked again, the match goes on meanwhile";
    nextFrame();
    guest->step(holding(kQuitKey));
    EXPECT_EQ(guest->next().kind, Next::Kind::Back) << "the second Escape leaves";
    nextFrame();
    ASSERT_TRUE(playUntil(host.get(), nullptr, [&] { return !host->notice().empty(); }));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(host->screen(), "online over");
    EXPECT_NE(joined(host->notice()).find("The other player left the match."), std::string::npos) << joined(host->notice());
    EXPECT_NE(said.find("kickabout: online match over at tick"), std::string::npos) << said;
    // A hundred ticks from the kickoff, as the score line's clock shows it.
    EXPECT_EQ(host->notice().back().rfind("S: save the match up to 14:5", 0), 0u) << host->notice().back();
    EXPECT_EQ(host->notice().back().substr(host->notice().back().size() - 13), " on the clock");
    EXPECT_EQ(host->next().kind, Next::Kind::Stay) << "the notice stays until Escape";
    host->step(holding(kQuitKey));
    EXPECT_EQ(host->next().kind, Next::Kind::Back);
}

TEST_F(OnlinePlayTest, TheOtherSideThatNeverAgreesEndsTheWaitAfterFiveSeconds) {
    auto guest = screenOver(kGuest);
    otherEnd(kHost);  // connected, and silent
    ASSERT_TRUE(playUntil(nullptr, guest.get(), [&] { return nowMs > (kConnectSeconds - 1) * 1000; }));
    EXPECT_TRUE(guest->notice().empty()) << "still agreeing after " << nowMs << " ms: " << joined(guest->notice());
    EXPECT_EQ(guest->screen(), "online waiting");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(playUntil(nullptr, guest.get(), [&] { return !guest->notice().empty(); }));
    testing::internal::GetCapturedStderr();
    EXPECT_LE(nowMs, (kConnectSeconds + 1) * 1000);
    EXPECT_EQ(joined(guest->notice()),
              "The other side connected but did not agree on a match within 5 seconds.");
    EXPECT_EQ(guest->screen(), "online over");
}

// Opened from the Join screen, a match that never begins goes back at once and tells it why; one that
// begins says so once.
TEST_F(OnlinePlayTest, TheScreenThatOpenedTheMatchHearsWhetherItBegan) {
    std::vector<std::string> heard;
    MatchOpening opening;
    opening.began = [&] { heard.push_back("began"); };
    opening.failed = [&](const std::string& why) { heard.push_back("failed: " + why); };

    auto silent = screenOver(kGuest);
    silent->watchOpening(opening);
    otherEnd(kHost);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(playUntil(nullptr, silent.get(), [&] { return !heard.empty(); }));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard, std::vector<std::string>(
                         {"failed: The other side connected but did not agree on a match within 5 seconds."}));
    EXPECT_TRUE(silent->notice().empty()) << "no notice of its own";
    EXPECT_EQ(silent->next().kind, Next::Kind::Back);

    heard.clear();
    newLink();
    auto host = screenOver(kHost);
    auto guest = screenOver(kGuest);
    guest->watchOpening(opening);
    startAndPlay(host.get(), guest.get(), 50);
    EXPECT_EQ(heard, std::vector<std::string>({"began"}));
    testing::internal::CaptureStderr();
    host->step(holding(kQuitKey));
    nextFrame();
    ASSERT_TRUE(playUntil(nullptr, guest.get(), [&] { return !guest->notice().empty(); }));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard, std::vector<std::string>({"began"})) << "a match that began and ended is no failure to join";
    EXPECT_EQ(guest->screen(), "online over");
}

// A side of another version is refused, and the player reads both versions in the notice.
TEST_F(OnlinePlayTest, ARefusalReachesThePlayersNotice) {
    const uint64_t otherRules = rulesDigest() ^ 1;
    const uint16_t otherVersion = kProtocolVersion + 1;
    struct Case {
        const char* name;
        int screenSide;
        std::function<Handshake(Transport&)> otherSide;
        std::string otherVersion;
    };
    const Case cases[] = {
        {"a guest refused by its host", kGuest,
         [&](Transport& t) { return Handshake::asHost(t, *twoPlayerGame(), otherVersion, rulesDigest(), true); },
         describeVersion(otherVersion, rulesDigest())},
        {"a host refusing its guest", kHost, [&](Transport& t) { return Handshake::asGuest(t, kProtocolVersion, otherRules, true); },
         describeVersion(kProtocolVersion, otherRules)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newLink();
        auto screen = screenOver(c.screenSide);
        Handshake otherSide = c.otherSide(otherEnd(1 - c.screenSide));
        testing::internal::CaptureStderr();
        for (int frame = 0; frame < 100 && screen->notice().empty(); ++frame) {
            otherSide.step();
            screen->step(nothingHeld());
            nextFrame();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string notice = joined(screen->notice());
        EXPECT_NE(notice.find("The two games differ"), std::string::npos) << notice;
        EXPECT_NE(notice.find(describeVersion(kProtocolVersion, rulesDigest())), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.otherVersion), std::string::npos) << notice;
        EXPECT_NE(said.find(c.otherVersion), std::string::npos) << said;
        EXPECT_EQ(notice.find("S: save"), std::string::npos) << "nothing was played, so nothing to save";
    }
}

// Each way a match ends, as its notice says it.
TEST_F(OnlinePlayTest, EachEndHasItsNotice) {
    struct Case {
        const char* name;
        std::function<void()> end;
        std::string notice;
    };
    const Case cases[] = {
        {"the link goes", [this] { link->close(); }, "The connection to the other player was lost."},
        {"the other side falls silent past the grace",
         [this] {
             link->mute(kGuest, true);
             nowMs += int64_t{kGraceSeconds} * 1000;
         },
         "The connection to the other player was lost."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newLink();
        auto host = screenOver(kHost);
        auto guest = screenOver(kGuest);
        startAndPlay(host.get(), guest.get(), 50);
        c.end();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(playUntil(host.get(), nullptr, [&] { return !host->notice().empty(); }));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(host->notice().front(), c.notice) << joined(host->notice());
        EXPECT_EQ(host->notice().back().rfind("S: save the match up to 14:5", 0), 0u) << host->notice().back();
    }
}

// Before the match, waiting, connecting and failing look like the game's other screens: the panel with
// its border, a title, the lines, the hint at the foot; once the match has been played, its end is
// shown over the dimmed pitch.
TEST_F(OnlinePlayTest, TheScreensBeforeTheMatchHaveTheScreensLook) {
    BITMAP* const panel = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    BITMAP* const frame = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    drawBackdrop(panel);
    drawTitle(panel, "JOIN A MATCH");
    drawHints(panel, "Esc: back");
    // The border, the title and the rule under it, the empty panel below the lines, and the hint's rule.
    const auto looksLikeAScreen = [&] {
        for (const int y : {1, 4, 20, 40, 54, 400, 560, 597}) {
            for (int x = 0; x < 200; ++x) {
                if (getpixel(frame, x, y) != getpixel(panel, x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    auto host = screenOver(kHost);
    auto guest = screenOver(kGuest);
    guest->draw(frame);
    EXPECT_TRUE(looksLikeAScreen()) << "connecting";
    int written = 0;
    for (int y = kContentTop; y < kHintsTop; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            written += getpixel(frame, x, y) != getpixel(panel, x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(written, 100) << "its lines";
    startAndPlay(host.get(), guest.get(), 10);
    guest->draw(frame);
    EXPECT_FALSE(looksLikeAScreen()) << "the match";
    testing::internal::CaptureStderr();
    host->step(holding(kQuitKey));
    nextFrame();
    ASSERT_TRUE(playUntil(nullptr, guest.get(), [&] { return !guest->notice().empty(); }));
    guest->draw(frame);
    EXPECT_FALSE(looksLikeAScreen()) << "the end of a match played";

    OnlineOptions options;
    OnlinePlay failed(app, options, nullptr, "cannot find the host nosuchhost.invalid", "");
    testing::internal::GetCapturedStderr();
    failed.draw(frame);
    EXPECT_TRUE(looksLikeAScreen()) << "no match at all";
    bool warned = false;
    for (int x = 0; x < kFrameWidth && !warned; ++x) {
        for (int y = kContentTop; y < kHintsTop && !warned; ++y) {
            warned = getpixel(frame, x, y) == warningColour(frame);
        }
    }
    EXPECT_TRUE(warned) << "what went wrong, in the colour of refusals";
    destroy_bitmap(frame);
    destroy_bitmap(panel);
}

TEST_F(OnlinePlayTest, NoLinkIsNoMatchAndSaysWhy) {
    OnlineOptions options;
    options.host = true;
    testing::internal::CaptureStderr();
    OnlinePlay screen(app, options, nullptr, "cannot listen on UDP port 30305 (is another game using it?)", "");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(joined(screen.notice()), "No online match: cannot listen on UDP port 30305 (is another game using it?)");
    EXPECT_NE(said.find("kickabout: No online match: cannot listen"), std::string::npos) << said;
    EXPECT_EQ(screen.screen(), "online over");
    EXPECT_FALSE(screen.idle(1)) << "no network to wait on";
    screen.step(holding(kSaveKey));
    EXPECT_EQ(screen.notice().size(), 1u) << "nothing to save";
    EXPECT_EQ(screen.next().kind, Next::Kind::Stay);
    screen.step(holding(kQuitKey));
    EXPECT_EQ(screen.next().kind, Next::Kind::Back);
}

// S after the match saves it once, in the replays folder; the line saying where fits the frame.
TEST_F(OnlinePlayTest, SAfterTheMatchSavesItOnceAndSaysWhere) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // A folder name long enough that the line saying where would run off both sides of the frame.
    const std::string data = folder.path + "/" + std::string(120, 'M');
    const ScopedEnvironment xdg("XDG_DATA_HOME", data.c_str());
    auto host = screenOver(kHost);
    auto guest = screenOver(kGuest);
    startAndPlay(host.get(), guest.get(), 60);
    testing::internal::CaptureStderr();
    guest->step(holding(kQuitKey));
    nextFrame();
    ASSERT_TRUE(playUntil(host.get(), nullptr, [&] { return !host->notice().empty(); }));
    host->step(holding(kSaveKey));
    Devices stillHeld = holding(kSaveKey);
    stillHeld.pressed[kSaveKey] = false;
    host->step(stillHeld);
    host->step(nothingHeld());
    host->step(holding(kSaveKey));
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string saved = host->notice().back();
    ASSERT_EQ(saved.rfind("Saved to " + data, 0), 0u) << saved << "\n" << said;
    EXPECT_EQ(filesUnder(folder.path), 1) << "one file, however often S went down";
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplayFile(saved.substr(std::string("Saved to ").size()), &replay, &error)) << error;
    EXPECT_GT(replay.ticks(), 60);

    host->draw(view.backBuffer);
    const int middle = view.backBuffer->h / 2;
    EXPECT_GT(inkIn(view.backBuffer, 0, middle - 60, view.backBuffer->w, middle + 60), 0) << "the notice is drawn";
    EXPECT_EQ(inkIn(view.backBuffer, 0, middle - 60, 8, middle + 60), 0) << "the long line reaches the left edge";
    EXPECT_EQ(inkIn(view.backBuffer, view.backBuffer->w - 8, middle - 60, view.backBuffer->w, middle + 60), 0)
        << "the long line reaches the right edge";
}

// --record's file gets the match as both sides confirmed it when the window closes in the middle of it.
TEST_F(OnlinePlayTest, ClosingTheWindowRecordsTheMatchAndTellsTheOtherSide) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string record = folder.path + "/record.kbr";
    auto host = screenOver(kHost, record);
    auto guest = screenOver(kGuest);
    startAndPlay(host.get(), guest.get(), 80);
    host->close();
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplayFile(record, &replay, &error)) << error;
    EXPECT_GT(replay.ticks(), 70);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(playUntil(nullptr, guest.get(), [&] { return !guest->notice().empty(); }));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(guest->notice().front(), "The other player left the match.");
}

// While the other side is silent the match says so in the middle of the frame; a held tick says so lower down.
TEST_F(OnlinePlayTest, ASilentOtherSideIsShownOnTheFrame) {
    auto host = screenOver(kHost);
    auto guest = screenOver(kGuest);
    startAndPlay(host.get(), guest.get(), 30);
    BITMAP* const frame = view.backBuffer;
    const int middle = frame->h / 2;
    host->draw(frame);
    // The grey of the lines is also the pass marker's dot: a line is far more of it.
    const int running = inkIn(frame, 0, middle - 30, frame->w, middle + 30);
    link->mute(kGuest, true);
    const int64_t silentFrom = nowMs;
    ASSERT_TRUE(playUntil(host.get(), nullptr, [&] { return nowMs - silentFrom > kInterruptedAfterMs + 100; }));
    host->draw(frame);
    EXPECT_GT(inkIn(frame, 0, middle - 30, frame->w, middle + 30), running + 200) << "no \"Connection interrupted\"";
    EXPECT_EQ(host->screen(), "online match");
}

// The host waiting says the address a friend should type and which is which.
TEST(HostWaitingLinesTest, TheRoutersAnswerSaysWhichAddressToType) {
    PortMapping opened;
    opened.state = MappingState::Opened;
    opened.publicAddress = "203.0.113.7";
    opened.method = "UPnP";
    PortMapping noRouter;
    noRouter.state = MappingState::NoRouter;
    const struct {
        const char* what;
        const PortMapping* mapping;
        std::vector<std::string> lines;
    } cases[] = {
        {"opened", &opened,
         {"Waiting for a player on UDP port 30305", "Over the internet: 203.0.113.7:30305 (port opened by UPnP)",
          "On this network: 192.168.1.20:30305"}},
        {"no router", &noRouter,
         {"Waiting for a player on UDP port 30305",
          "Over the internet: no router answered; forward UDP port 30305 to this machine by hand",
          "On this network: 192.168.1.20:30305"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hostWaitingLines(30305, c.mapping, "192.168.1.20", {}), c.lines) << c.what;
    }
}

// A host waiting lists the other games its finder finds (here on loopback alone), and forgets one that
// stops answering; a guest's screen has no finder of its own.
TEST_F(OnlinePlayTest, TheWaitingHostListsTheGamesFoundOnThisNetwork) {
    auto responder = std::make_unique<DiscoveryResponder>(0);
    ASSERT_TRUE(responder->listening());
    auto host = screenOver(kHost, "", loopbackFinder(responder->port()));
    const std::string found = "Also on this network: pitch-side at 127.0.0.1:4567 (free)";
    const auto listed = [&] {
        const std::vector<std::string> lines = host->waitingLines();
        return std::find(lines.begin(), lines.end(), found) != lines.end();
    };
    for (int tick = 0; tick < 500 && !listed(); ++tick) {
        host->step(nothingHeld());
        responder->answer("pitch-side", 4567, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(listed());
    EXPECT_EQ(host->screen(), "online waiting");
    const std::vector<std::string> lines = host->waitingLines();
    EXPECT_EQ(lines.front(), "Waiting for a player on UDP port 30305");
    EXPECT_EQ(lines[1], "Over the internet: forward UDP port 30305 on your router to this machine")
        << "the router is not asked";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Esc: back to the menu"), 0) << "Escape's hint is the screen's, at its foot";
    responder.reset();
    for (int tick = 0; tick <= 2 * kFinderAskTicks; ++tick) {
        host->step(nothingHeld());
    }
    EXPECT_FALSE(listed()) << "a game that stopped answering is forgotten";
}

}  // namespace

// "Play again": after a match that began, Enter on both notices opens the next match over a fresh link,
// each side saying it waits for the other; it plays from the kickoff.
TEST_F(OnlinePlayTest, BothPlayersMayPlayAgainOverAFreshLink) {
    auto host = screenOver(kHost);
    auto guest = screenOver(kGuest);
    FakeLink fresh{LinkScript(), LinkScript()};
    int made = 0;
    auto overFresh = [&](int side) {
        return [&, side](const OnlineOptions& options, int64_t untilMs) {
            ++made;
            EXPECT_EQ(options.host, side == kHost);
            auto next = std::make_unique<OnlinePlay>(app, options, std::make_unique<FakeMatchLink>(fresh, side), "", "",
                                                     [this] { return nowMs; });
            next->playingAgain(untilMs);
            return std::unique_ptr<Mode>(std::move(next));
        };
    };
    host->offerAgain(overFresh(kHost));
    guest->offerAgain(overFresh(kGuest));
    startAndPlay(host.get(), guest.get(), 50);
    link->close();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(playUntil(host.get(), guest.get(), [&] { return !host->notice().empty() && !guest->notice().empty(); }));
    testing::internal::GetCapturedStderr();
    const std::string firstSaved = host->notice().back();

    std::vector<std::unique_ptr<Mode>> again;
    for (OnlinePlay* screen : {host.get(), guest.get()}) {
        screen->step(holding(kChooseKey));
        Next next = screen->next();
        ASSERT_EQ(next.kind, Next::Kind::Replace);
        again.push_back(std::move(next.mode));
    }
    EXPECT_EQ(made, 2);
    auto* const hostAgain = dynamic_cast<OnlinePlay*>(again[0].get());
    auto* const guestAgain = dynamic_cast<OnlinePlay*>(again[1].get());
    ASSERT_NE(hostAgain, nullptr);
    ASSERT_NE(guestAgain, nullptr);
    for (OnlinePlay* screen : {hostAgain, guestAgain}) {
        EXPECT_EQ(screen->screen(), "online waiting");
        EXPECT_EQ(screen->waitingLines().front(), "Waiting for the other player to play again");
    }
    testing::internal::CaptureStderr();
    startAndPlay(hostAgain, guestAgain, 50);
    fresh.close();
    ASSERT_TRUE(playUntil(hostAgain, guestAgain, [&] { return !hostAgain->notice().empty(); }));
    testing::internal::GetCapturedStderr();
    // The second match began at its own kickoff: as long as the first, its clock stands where the first's did.
    EXPECT_EQ(hostAgain->notice().back(), firstSaved);
}

// Enter is offered only once a match has begun: a refusal or a side's own leaving has none.
TEST_F(OnlinePlayTest, PlayAgainNeedsAMatchThatBegan) {
    auto guest = screenOver(kGuest);
    guest->offerAgain([](const OnlineOptions&, int64_t) -> std::unique_ptr<Mode> {
        ADD_FAILURE() << "nothing began, so nothing is played again";
        return nullptr;
    });
    Handshake otherSide = Handshake::asHost(otherEnd(kHost), *twoPlayerGame(), kProtocolVersion + 1, rulesDigest(), true);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 100 && guest->notice().empty(); ++frame) {
        otherSide.step();
        guest->step(nothingHeld());
        nextFrame();
    }
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(guest->notice().empty());
    guest->step(holding(kChooseKey));
    EXPECT_EQ(guest->next().kind, Next::Kind::Stay);
}

// A guest playing again that finds no host tries anew, and once its time is up says why it stopped.
TEST_F(OnlinePlayTest, AGuestPlayingAgainRetriesForABoundedTime) {
    constexpr int64_t kUntilMs = 3000;
    FakeLink nobody{LinkScript(), LinkScript()};
    nobody.close();
    int attempts = 0;
    OnlinePlay::AgainMaker tryAgain;
    tryAgain = [&](const OnlineOptions& options, int64_t untilMs) {
        ++attempts;
        EXPECT_EQ(untilMs, kUntilMs) << "every try keeps the first deadline";
        auto next = std::make_unique<OnlinePlay>(app, options, std::make_unique<FakeMatchLink>(nobody, kGuest), "", "",
                                                 [this] { return nowMs; });
        next->offerAgain(tryAgain);
        next->playingAgain(untilMs);
        return std::unique_ptr<Mode>(std::move(next));
    };
    std::unique_ptr<Mode> screen = tryAgain(OnlineOptions(), kUntilMs);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < kMostFrames && screen->screen() != "online over"; ++frame) {
        screen->step(nothingHeld());
        Next next = screen->next();
        if (next.kind == Next::Kind::Replace) {
            screen = std::move(next.mode);
        }
        nowMs += 500;
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(screen->screen(), "online over");
    EXPECT_GE(attempts, 3);
    EXPECT_LE(attempts, 8) << "one try per failed connection until the deadline";
}
namespace {

// What one side showed of a whole match played online.
struct ShownMatch {
    int replays = 0;       // instant replays begun
    int replayFrames = 0;  // frames with an instant replay on show
    int bannerFrames = 0;  // frames with the goal's banner on show
    bool namedWhileReplaying = false;  // the screen had a name while a replay played
};

// A short match played to its end with both players running right with the shot held, which scores
// both ways; `skipper` (a side, or -1) presses Space as each replay starts on its screen.
void playWholeMatch(OnlinePlay& host, OnlinePlay& guest, int skipper, ShownMatch shown[2],
                    const std::function<void()>& nextFrame) {
    Devices running;
    running.held[KEY_RIGHT] = true;
    running.held[KEY_X] = true;
    constexpr int kMostMatchFrames = 20000;
    for (int f = 0; f < kMostMatchFrames && (host.notice().empty() || guest.notice().empty()); ++f) {
        OnlinePlay* const screens[2] = {&host, &guest};
        for (int s = 0; s < 2; ++s) {
            OnlinePlay& screen = *screens[s];
            const bool wasReplaying = screen.presenter().replaying();
            Devices devices = running;
            devices.pressed[KEY_SPACE] = s == skipper && wasReplaying;
            screen.step(devices);
            const bool replaying = screen.presenter().replaying();
            shown[s].replays += replaying && !wasReplaying;
            shown[s].replayFrames += replaying;
            shown[s].bannerFrames += screen.presenter().goalShow().bannerShown();
            shown[s].namedWhileReplaying = shown[s].namedWhileReplaying || (replaying && !screen.screen().empty());
        }
        nextFrame();
    }
}

uint64_t checksumOf(const Game& game) {
    MatchState state = game;
    return stateChecksum(state);
}

// A side whose settings are its own.
struct OtherSettings {
    Settings settings;
    View view;
    AppContext app{settings, view, nullptr};
};

}  // namespace

// Today, each goal online is told on both sides (its banner, then its instant replay while both hold),
// unless either side has instant replays off; classic shows neither. A skip on one side ends the
// replay on both. At full time the match ends on the result screen on both sides, with the story, S
// and R today, and is the same match whatever either side showed.
TEST_F(OnlinePlayTest, TodaysPresentationOnlineFromTheGoalToTheResult) {
    struct Case {
        const char* name;
        bool hostReplays;
        bool guestClassic;
        bool classic;
        int skipper;
    };
    const Case cases[] = {
        {"both show replays", true, false, false, -1},
        {"the guest skips them", true, false, false, kGuest},
        {"the host has them off", false, false, false, -1},
        {"the guest plays classic", true, true, false, -1},
        {"classic on both", true, false, true, -1},
    };
    settings.matchTicks = ticksOfMinutes(kMatchMinutes[0]);
    uint64_t played = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newLink();
        settings.classic = c.classic;
        settings.instantReplays = c.hostReplays;
        OtherSettings guestSide;
        guestSide.settings = settings;
        guestSide.settings.instantReplays = true;
        guestSide.settings.classic = c.classic || c.guestClassic;
        dressInClearPictures(dressed, guestSide.view);
        auto host = screenOver(kHost);
        OnlineOptions options;
        options.address = "127.0.0.1";
        OnlinePlay guest(guestSide.app, options, std::make_unique<FakeMatchLink>(*link, kGuest), "", "",
                         [this] { return nowMs; });
        ShownMatch shown[2];
        testing::internal::CaptureStderr();
        playWholeMatch(*host, guest, c.skipper, shown, [this] { nextFrame(); });
        testing::internal::GetCapturedStderr();

        const Game& result = host->game();
        const int goals = result.world.redScore + result.world.blueScore;
        ASSERT_GT(goals, 1);
        const bool replays = c.hostReplays && !c.guestClassic && !c.classic;
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s == kHost ? "host" : "guest");
            const OnlinePlay& screen = s == kHost ? *host : guest;
            EXPECT_TRUE(screen.game().screen == Screen::RedWins || screen.game().screen == Screen::BlueWins);
            EXPECT_EQ(screen.screen(), "online over");
            EXPECT_EQ(shown[s].replays, replays ? goals : 0);
            EXPECT_FALSE(shown[s].namedWhileReplaying);
            const bool today = !(c.classic || (s == kGuest && c.guestClassic));
            EXPECT_EQ(shown[s].bannerFrames > 0, today);
            if (c.skipper >= 0) {
                // Each replay starts on either side within a frame of the other, and the skip takes
                // a frame to cross.
                EXPECT_LE(shown[s].replayFrames, 4 * goals) << "the skip ended both sides' replays";
            } else if (replays) {
                EXPECT_EQ(shown[s].replayFrames, goals * (kInstantReplayTicks + kInstantReplayHoldTicks));
            }
            const std::vector<std::string> story = screen.presenter().words(screen.game(), true);
            if (today) {
                ASSERT_FALSE(story.empty()) << "no result story";
                EXPECT_NE(story.back().find("R: watch it again"), std::string::npos) << story.back();
            } else {
                EXPECT_TRUE(story.empty());
                EXPECT_EQ(joined(screen.notice()), "The match is over. S: save the match");
            }
        }
        EXPECT_EQ(checksumOf(host->game()), checksumOf(guest.game()));
        played = played == 0 ? checksumOf(host->game()) : played;
        EXPECT_EQ(checksumOf(host->game()), played) << "another match than the first case's";
        if (!c.classic) {
            host->step(holding(kWatchAgainKey));
            EXPECT_EQ(host->next().kind, Next::Kind::Open) << "R watches the match again";
        }
    }
}

// In classic the match online is the designed frame pixel for pixel; today's has its marks over it.
TEST_F(OnlinePlayTest, ClassicOnlineIsTheDesignedFrame) {
    BITMAP* const shown = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    BITMAP* const designed = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    put(view.pitchImage, solidPicture(1200, kFrameHeight, 'A'));  // the score line's band darkens it
    for (const bool classic : {true, false}) {
        SCOPED_TRACE(classic ? "classic" : "today");
        newLink();
        settings.classic = classic;
        auto host = screenOver(kHost);
        auto guest = screenOver(kGuest);
        testing::internal::CaptureStderr();
        startAndPlay(host.get(), guest.get(), 200);  // past the lines saying the path and the side
        testing::internal::GetCapturedStderr();
        host->draw(shown);
        drawGameFrame(view, host->game(), designed);
        int differing = 0;
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                differing += getpixel(shown, x, y) != getpixel(designed, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing == 0, classic) << differing << " pixels differ";
    }
    destroy_bitmap(designed);
    destroy_bitmap(shown);
}

// Once this side's instant replay is over it waits for the other side's word, a message's crossing: on
// a link slow enough for that to last more than a few ticks, the frame keeps the REPLAY mark and says it
// waits for the other player, until play goes on; on a quick link it says nothing.
TEST_F(OnlinePlayTest, AWaitForTheOtherSidesReplayIsSaidWhenItLasts) {
    struct Case {
        const char* name;
        int delayFrames;  // each way
        bool said;
    };
    const Case cases[] = {{"a link of a frame", 1, false}, {"a slow link", 16, true}};
    settings.instantReplays = true;
    BITMAP* const frame = view.backBuffer;
    const int replayYellow = makecol(255, 220, 90);
    const auto markPixels = [&] {
        int count = 0;
        for (int y = 0; y < frame->h / 4; ++y) {
            for (int x = 0; x < frame->w / 4; ++x) {
                count += getpixel(frame, x, y) == replayYellow ? 1 : 0;
            }
        }
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other.reset();
        link = std::make_unique<FakeLink>(LinkScript{c.delayFrames}, LinkScript{c.delayFrames});
        auto host = screenOver(kHost);
        auto guest = screenOver(kGuest);
        Devices running;
        running.held[KEY_RIGHT] = true;
        running.held[KEY_X] = true;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(playUntil(host.get(), guest.get(), [&] { return host->presenter().replaying(); }, running))
            << "no instant replay";
        ASSERT_TRUE(playUntil(host.get(), guest.get(), [&] { return !host->presenter().replaying(); }, running));
        // From the end of the host's replay until it plays on.
        const uint64_t held = checksumOf(host->game());
        int firstSaid = -1;
        int lastSaid = -1;
        for (int waited = 0; waited < 4 * c.delayFrames + 40; ++waited) {
            host->draw(frame);
            if (host->saysOtherReplay()) {
                firstSaid = firstSaid < 0 ? waited : firstSaid;
                lastSaid = waited;
                EXPECT_GT(markPixels(), 50) << "no REPLAY mark at " << waited;
                EXPECT_GT(inkIn(frame, 0, frame->h - 50, frame->w, frame->h - 28), 100) << "no line at " << waited;
            } else {
                EXPECT_EQ(markPixels(), 0) << "a REPLAY mark after the replay, at " << waited;
            }
            for (OnlinePlay* screen : {host.get(), guest.get()}) {
                screen->step(running);
            }
            nextFrame();
        }
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(firstSaid >= 0, c.said);
        if (c.said) {
            EXPECT_GE(firstSaid, 5) << "said before the wait lasted a few ticks";
            EXPECT_LT(lastSaid, 2 * c.delayFrames + 4) << "still said after play went on";
        }
        EXPECT_NE(checksumOf(host->game()), held) << "play never went on";
    }
}
