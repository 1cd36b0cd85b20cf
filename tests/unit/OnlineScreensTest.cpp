// The Online and Join screens, driven by the devices of each tick: the address field's editing, what a
// join opens and writes, what a bad address shows, and the host's lines of addresses.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ScreenFixtures.h"
#include "net/Address.h"
#include "modes/HostAddresses.h"
#include "modes/JoinScreen.h"
#include "modes/OnlineScreen.h"
#include "modes/ScreenLook.h"

namespace {

// With no scancode in the upper bits, such a key can be told only by its character.
int character(char c) {
    return c;
}
// Packed as Allegro's readkey() returns it: the scancode above the low eight bits, the ASCII value
// in them. Shift binds tighter than the bitwise or, so no brackets are needed.
int keyRead(int scancode, int ascii = 0) {
    return scancode << 8 | ascii;
}
// Backspace and Delete come with ASCII values of their own, 8 and 127, while the arrows, Home and
// End come with 0. The field must therefore not take a nonzero low byte for text to insert.
const int kBackspace = keyRead(KEY_BACKSPACE, 8);
const int kDelete = keyRead(KEY_DEL, 127);
const int kLeft = keyRead(KEY_LEFT);
const int kRight = keyRead(KEY_RIGHT);
const int kHome = keyRead(KEY_HOME);
const int kEnd = keyRead(KEY_END);

// Widening keeps the sign, so where char is signed a byte such as \xe9 arrives as a negative
// number. The case of ignored characters below sends one.
std::vector<int> typedText(const std::string& text) {
    return std::vector<int>(text.begin(), text.end());
}

// The whole text arrives within one tick. Keys that act, such as Enter, travel in another member
// of Devices, and the tests send them in a step of their own afterwards.
Devices typing(const std::string& text) {
    Devices devices;
    devices.typed = typedText(text);
    return devices;
}

// Each screen with its settings file in a folder of its own, and a match factory that keeps what it
// was asked to open.
class OnlineScreensTest : public ::testing::Test {
protected:
    // Declared before folder, whose initialiser reads its path: members are built in the order
    // they are declared.
    ConfigFolder scratch{"kickabout-online-screens"};
    const std::string folder = scratch.path;
    Settings settings;
    // Filled together with openings, one entry in each per request, so the same index in both
    // means the same match. A request that then fails is kept here too.
    std::vector<OnlineOptions> opened;
    std::vector<MatchOpening> openings;  // what each match opened is to tell its opener
    // Empty lets the factory succeed. The text is handed to the opener as it stands, so a test can
    // look for it in the screen's problem.
    std::string linkFailure;             // when set, the match cannot even be opened, for this reason
    OnlineOptions options;

    void SetUp() override {
        options.port = 4567;
        options.delay = 3;
        options.portMapping = true;
    }

    OnlineModeFactory factory() {
        return [this](const OnlineOptions& chosen, const MatchOpening& opening) -> std::unique_ptr<Mode> {
            opened.push_back(chosen);
            openings.push_back(opening);
            if (!linkFailure.empty()) {
                opening.failed(linkFailure);
                return nullptr;
            }
            return std::make_unique<NamedMode>("opened");
        };
    }

    // Screen and fixture share one Settings, which is how the tests see recent addresses change
    // without asking the screen. Port 9 serves the tests that expect no game to be found; the
    // discovery test passes its responder's port instead.
    std::unique_ptr<JoinScreen> joinScreen(uint16_t finderPort = 9) {
        return std::make_unique<JoinScreen>(settings, options, factory(), loopbackFinder(finderPort));
    }
};

// Whether any pixel of the rows from `top` to `bottom` has the colour.
bool rowsHold(BITMAP* frame, int top, int bottom, int colour) {
    // Both end rows are included, over the full width. The match is on the exact pixel value, so
    // the colour has to be made for this same bitmap's depth, as warningColour(frame) does.
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            if (getpixel(frame, x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST(AddressFieldTest, EachRunOfKeysGivesItsTextAndCaret) {
    // The caret is the number of characters before it. In the second case the space is dropped,
    // leaving 11 characters of "[Fe80::1]:9" and 13 of "my-host_2.LAN", hence 24 with the caret at
    // the end.
    const struct {
        const char* what;
        std::vector<int> keys;
        std::string text;
        size_t caret;
    } cases[] = {
        {"an address typed", typedText("10.0.0.2:30305"), "10.0.0.2:30305", 14},
        {"every kind of character", typedText("[Fe80::1]:9 my-host_2.LAN"), "[Fe80::1]:9my-host_2.LAN", 24},
        {"characters no address holds are ignored", typedText(" @/\t;,!\"\xe9\r\x1b"), "", 0},
        {"keys that are no characters are ignored", {keyRead(KEY_F1), keyRead(KEY_UP), keyRead(KEY_ENTER, 13)}, "", 0},
        {"backspace takes the last", {character('a'), character('b'), kBackspace}, "a", 1},
        {"backspace at the start does nothing", {character('a'), kHome, kBackspace}, "a", 0},
        {"typed at the caret", {character('b'), character('c'), kHome, character('a'), kEnd, character('d')}, "abcd", 4},
        {"left and right stop at the ends", {character('a'), kLeft, kLeft, kRight, kRight, kRight}, "a", 1},
        {"delete takes the one after the caret", {character('a'), character('b'), kLeft, kDelete, kDelete}, "a", 1},
        {"backspace in the middle", {character('a'), character('b'), character('c'), kLeft, kBackspace}, "ac", 1},
        {"no more than the longest HOST:PORT", typedText(std::string(kLongestHostPort + 5, 'h')),
         std::string(kLongestHostPort, 'h'), kLongestHostPort},
    };
    for (const auto& c : cases) {
        AddressField field;
        // Keys go in one at a time, so what one leaves behind is what the next meets. For "left
        // and right stop at the ends" the caret runs 1, 0, 0, 1, 1, 1; for the delete case the
        // first Delete takes b and the second finds nothing after the caret.
        for (const int k : c.keys) {
            field.type(k);
        }
        EXPECT_EQ(field.text(), c.text) << c.what;
        EXPECT_EQ(field.caret(), c.caret) << c.what;
    }
}

TEST_F(OnlineScreensTest, ABadAddressSaysWhyUnderTheFieldAndOpensNothing) {
    const std::unique_ptr<JoinScreen> join = joinScreen();
    // 99999 is all digits but too large for a 16-bit port, so the refusal comes from the range
    // check and not from the form of the address.
    join->step(typing("h:99999"));
    join->step(pressing(KEY_ENTER));
    EXPECT_EQ(join->problem(), "not an address: port 99999 is above 65535");
    EXPECT_EQ(join->next().kind, Next::Kind::Stay);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(settings.recentAddresses.empty());
    // Opening for reading does not create the file, so a stream that is not good here means
    // nothing was written.
    EXPECT_FALSE(std::ifstream(settingsPath()).good()) << "no settings written";
    // A memory bitmap of 16 bits a pixel, so the drawing can be read back without a window.
    BITMAP* const frame = create_bitmap_ex(16, 800, 600);
    join->draw(frame);
    EXPECT_TRUE(rowsHold(frame, 180, 200, warningColour(frame))) << "the reason is shown under the field";
    join->step(typing("x"));
    EXPECT_EQ(join->problem(), "") << "gone once the address is changed";
    join->draw(frame);
    // Searched over the whole frame: this holds only while nothing else on the Join screen is
    // drawn in the warning colour.
    EXPECT_FALSE(rowsHold(frame, 0, 599, warningColour(frame)));
    destroy_bitmap(frame);
    join->step(pressing(KEY_ESC));
    EXPECT_EQ(join->next().kind, Next::Kind::Back);
}

TEST_F(OnlineScreensTest, AGoodAddressIsRememberedAndJoined) {
    settings.recentAddresses = {"old.lan:30305"};
    std::string error;
    // Saved before the volume is changed below, so the file holds the default volume while the
    // live settings hold 7. Swapping the two steps would make the later check of the file's volume
    // meaningless.
    ASSERT_TRUE(writeSettings(settingsPath(), settings, &error)) << error;
    settings.volume = 7;  // from the command line: in effect, never written
    const std::unique_ptr<JoinScreen> join = joinScreen();
    join->step(typing("127.0.0.1:4000"));
    // Enter on the number pad joins like the main one, which the other tests use.
    join->step(pressing(KEY_ENTER_PAD));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].host);
    EXPECT_EQ(opened[0].address, "127.0.0.1");
    EXPECT_EQ(opened[0].port, 4000);
    EXPECT_EQ(opened[0].delay, 3) << "the delay of the command line";
    // The result carries the mode itself and is handed over once; asking again gives Stay.
    Next next = join->next();
    ASSERT_EQ(next.kind, Next::Kind::Open);
    EXPECT_EQ(next.mode->screen(), "opened");
    EXPECT_EQ(join->next().kind, Next::Kind::Stay) << "opened once";
    EXPECT_EQ(settings.recentAddresses, std::vector<std::string>({"old.lan:30305"})) << "not before the match began";
    // The test plays the match's part here: this callback, not the opening, is what puts the
    // address at the front of the recent ones and writes the file.
    openings[0].began();
    const std::vector<std::string> recent = {"127.0.0.1:4000", "old.lan:30305"};
    EXPECT_EQ(settings.recentAddresses, recent);
    std::string warning;
    const Settings inFile = readSettings(settingsPath(), &warning);
    EXPECT_EQ(inFile.recentAddresses, recent) << "written at once";
    // A save that copied the live settings would have put 7 here.
    EXPECT_EQ(inFile.volume, Settings().volume) << "only the address is written";
    EXPECT_EQ(join->problem(), "");
}

// An address that led to no match is not kept, and the Join screen says why in its own look: a name that
// does not resolve (the match cannot even be opened) and a host that never answered (the match's screen
// goes back at once).
TEST_F(OnlineScreensTest, AFailedJoinIsShownOnTheJoinScreenAndNotKept) {
    const std::unique_ptr<JoinScreen> join = joinScreen();
    // Set before Enter, because the factory looks at it while the step with Enter is still
    // running.
    linkFailure = "cannot find the host nosuchhost.invalid";
    join->step(typing("nosuchhost.invalid:30305"));
    join->step(pressing(KEY_ENTER));
    EXPECT_EQ(join->next().kind, Next::Kind::Stay) << "nothing opened over the Join screen";
    EXPECT_EQ(join->problem(), "Could not join: cannot find the host nosuchhost.invalid");
    BITMAP* const frame = create_bitmap_ex(16, 800, 600);
    join->draw(frame);
    EXPECT_TRUE(rowsHold(frame, 180, 200, warningColour(frame))) << "the reason is shown under the field";

    // The text stays in the field after a failure, so Enter alone tries the same name again.
    linkFailure.clear();
    join->step(pressing(KEY_ENTER));
    ASSERT_EQ(join->next().kind, Next::Kind::Open);
    // The last opening is the second try, since the failed one is recorded too. The mode already
    // taken from next() cannot return the reason itself, so it reaches the Join screen through
    // this callback, followed by resume() as when the upper screen goes back.
    openings.back().failed("nothing answered at 10.9.9.9:30305");
    join->resume();
    EXPECT_EQ(join->problem(), "Could not join: nothing answered at 10.9.9.9:30305");
    EXPECT_TRUE(settings.recentAddresses.empty());
    EXPECT_FALSE(std::ifstream(settingsPath()).good()) << "no settings written";
    join->draw(frame);
    EXPECT_TRUE(rowsHold(frame, 180, 200, warningColour(frame)));
    destroy_bitmap(frame);
}

TEST_F(OnlineScreensTest, SettingsThatCannotBeWrittenAreReportedAndTheJoinGoesOn) {
    // A plain file by this name makes creating the settings folder fail, whatever rights the user
    // running the test has.
    std::ofstream(folder + "/config") << "a file where the folder should be";
    const std::unique_ptr<JoinScreen> join = joinScreen();
    join->step(typing("example.org"));
    join->step(pressing(KEY_ENTER));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].address, "example.org");
    // No port was typed, so the default one is filled in.
    EXPECT_EQ(opened[0].port, kDefaultPort);
    EXPECT_EQ(join->next().kind, Next::Kind::Open);
    openings[0].began();
    // Saving is tried when the match begins, after it was opened, so the failure can only be
    // reported, not stop the join. Only part of the text is compared; the rest of the message is
    // printed if the part is missing.
    EXPECT_NE(join->problem().find("not saved: cannot create"), std::string::npos) << join->problem();
}

TEST_F(OnlineScreensTest, UpAndDownChooseARecentAddressAndEnterJoinsIt) {
    settings.recentAddresses = {"a.lan:5", "b.lan:6"};
    const std::unique_ptr<JoinScreen> join = joinScreen();
    join->step(pressing(KEY_UP));
    EXPECT_EQ(join->cursor(), 0) << "nothing above the field";
    // Two more presses than there are addresses, to run against the end: row 0 is the field, rows
    // 1 and 2 the recent ones.
    for (int i = 0; i < 4; ++i) {
        join->step(pressing(KEY_DOWN));
    }
    EXPECT_EQ(join->cursor(), 2) << "nothing below the last";
    join->step(typing("z"));
    EXPECT_EQ(join->cursor(), 0) << "typing goes back to the field";
    // One step down by key and one by stick reach row 2. The "z" still in the field must not
    // count, as Enter and button 0 join the row under the cursor.
    join->step(pressing(KEY_DOWN));
    Devices stickDown;
    stickDown.stickDownPressed = true;
    join->step(stickDown);
    Devices button;
    button.buttonPressed[0] = true;
    join->step(button);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].address, "b.lan");
    EXPECT_EQ(opened[0].port, 6);
    openings[0].began();
    // An address joined again moves to the front and is not listed twice.
    EXPECT_EQ(settings.recentAddresses, std::vector<std::string>({"b.lan:6", "a.lan:5"}));
}

TEST_F(OnlineScreensTest, AGameAnnouncedOnTheNetworkIsListedAndJoined) {
    // Port 0 lets the system choose a free one; the finder is then pointed at it through port().
    auto responder = std::make_unique<DiscoveryResponder>(0);
    ASSERT_TRUE(responder->listening());
    const std::unique_ptr<JoinScreen> join = joinScreen(responder->port());
    // Question and answer pass through real sockets, so the loop steps, answers and waits a
    // millisecond, for at most 500 rounds. If no game turns up, the loop ends and the check of the
    // entries fails instead of hanging.
    for (int tick = 0; tick < 500 && join->entries().empty(); ++tick) {
        join->step(Devices());
        responder->answer("pitch-side", 30305, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(join->entries(), std::vector<std::string>({"127.0.0.1:30305"}));
    join->step(pressing(KEY_DOWN));
    join->step(pressing(KEY_ENTER));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].address, "127.0.0.1");
    EXPECT_EQ(opened[0].port, 30305);
    // The address now stands in the list twice: in row 1 as a recent one and in row 2 as the game
    // found.
    openings[0].began();
    join->resume();
    join->step(pressing(KEY_DOWN));
    join->step(pressing(KEY_DOWN));
    EXPECT_EQ(join->cursor(), 2) << "on the game, below the address just joined";
    responder.reset();
    // The host leaves: unanswered twice, its game goes, and the cursor with it.
    for (int tick = 0; tick <= 2 * kFinderAskTicks; ++tick) {
        join->step(Devices());
    }
    // The same text as before, but the entry left is the recent address; the cursor, on row 2
    // until then, falls back to it.
    EXPECT_EQ(join->entries(), std::vector<std::string>({"127.0.0.1:30305"})) << "the address joined stays";
    EXPECT_EQ(join->cursor(), 1);
}

TEST_F(OnlineScreensTest, TheOnlineScreenHostsOrOpensTheJoinScreen) {
    // The options still say true, so the check further down shows which of the two the host is
    // opened with.
    settings.portMapping = false;
    OnlineScreen online(settings, options, factory(), [] { return loopbackFinder(9); });
    EXPECT_EQ(online.screen(), "online");
    online.step(pressing(KEY_DOWN));
    online.step(pressing(KEY_ENTER));
    Next next = online.next();
    ASSERT_EQ(next.kind, Next::Kind::Open);
    EXPECT_EQ(next.mode->screen(), "join");
    EXPECT_TRUE(opened.empty());
    // Plays the return from the Join screen. The cursor is still on the second row, so one Up
    // reaches the row that hosts.
    online.resume();
    online.step(pressing(KEY_UP));
    online.step(pressing(KEY_ENTER));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].host);
    EXPECT_EQ(opened[0].port, 4567);
    EXPECT_EQ(opened[0].delay, 3);
    EXPECT_FALSE(opened[0].portMapping) << "as the settings say";
    EXPECT_TRUE(opened[0].answerDiscovery);
    EXPECT_EQ(online.next().kind, Next::Kind::Open);
    Devices back;
    back.buttonPressed[1] = true;
    online.step(back);
    EXPECT_EQ(online.next().kind, Next::Kind::Back);
}

TEST(HostAddressesTest, EachAddressSaysWhichItIs) {
    PortMapping opened;
    opened.state = MappingState::Opened;
    opened.publicAddress = "203.0.113.7";
    opened.method = "UPnP";
    opened.localAddress = "192.168.1.20";
    // Left as constructed, which stands for a router that has been asked and has not answered yet.
    PortMapping asking;
    PortMapping noRouter;
    noRouter.state = MappingState::NoRouter;
    PortMapping shared;
    shared.state = MappingState::Shared;
    shared.publicAddress = "100.64.0.2";
    // Has one of the machine's own addresses, so the first case expects no "Also on this network"
    // line for it, only for the other game.
    FoundGame self{"me", "192.168.1.20", 30305, false};
    FoundGame other{"den", "192.168.1.30", 30305, true};
    const struct {
        const char* what;
        const PortMapping* mapping;
        std::string local;
        std::vector<FoundGame> games;
        std::vector<std::string> lines;
    } cases[] = {
        {"opened, the router's local address first", &opened, "10.0.0.5 192.168.1.20", {self, other},
         {"Over the internet: 203.0.113.7:30305 (port opened by UPnP)", "On this network: 192.168.1.20:30305",
          "On this network: 10.0.0.5:30305", "Also on this network: den at 192.168.1.30:30305 (busy)"}},
        {"asking", &asking, "192.168.1.20", {},
         {"Over the internet: asking the router to open UDP port 30305...", "On this network: 192.168.1.20:30305"}},
        {"no router", &noRouter, "192.168.1.20", {},
         {"Over the internet: no router answered; forward UDP port 30305 to this machine by hand",
          "On this network: 192.168.1.20:30305"}},
        {"behind carrier-grade NAT", &shared, "192.168.1.20", {},
         {"Over the internet: your router's own outside address (100.64.0.2) is shared: you are behind "
          "carrier-grade NAT, where forwarding cannot help; host with an invite code",
          "On this network: 192.168.1.20:30305"}},
        {"not asked, no network", nullptr, "", {},
         {"Over the internet: forward UDP port 30305 on your router to this machine",
          "On this network: no address (this machine is on no network)"}},
    };
    for (const auto& c : cases) {
        // A null mapping means the router was not asked, which gives other advice than a router
        // that did not answer.
        EXPECT_EQ(hostAddressLines(c.mapping, 30305, c.local, c.games), c.lines) << c.what;
    }
}

// A friend's invite code typed with no meeting server set is tried as a host's name, which it may be; when
// no such host is found, the Join screen says what a code needs, over two lines under the field that
// keep clear of the lists below.
TEST_F(OnlineScreensTest, AnInviteCodeWithNoMeetingServerSaysWhatItNeeds) {
    const std::unique_ptr<JoinScreen> join = joinScreen();
    join->step(typing("7kq2m-xh4pd"));
    join->step(pressing(KEY_ENTER));
    // The factory succeeds this first time, so the request itself can be seen: an ordinary host
    // name, not an invite.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].invite);
    EXPECT_EQ(opened[0].address, "7kq2m-xh4pd") << "a host of that name is joined";

    linkFailure = "cannot find the host 7kq2m-xh4pd";
    join->step(pressing(KEY_ENTER));
    // The factory's reason is replaced, because the text typed has the form of a code: five
    // characters, a hyphen and five more.
    EXPECT_EQ(join->problem(), "Could not join: 7kq2m-xh4pd is no address; an invite code needs a meeting server: "
                               "set it in Options, Invite code servers");
    BITMAP* const frame = create_bitmap_ex(16, 800, 600);
    join->draw(frame);
    EXPECT_TRUE(rowsHold(frame, 190, 198, warningColour(frame))) << "the first line";
    EXPECT_TRUE(rowsHold(frame, 206, 214, warningColour(frame))) << "the second line";
    EXPECT_FALSE(rowsHold(frame, 216, 599, warningColour(frame))) << "nothing over the lists";

    // One character more and the text no longer has a code's form. The reason still names the old
    // text because linkFailure is unchanged.
    join->step(typing("x"));
    join->step(pressing(KEY_ENTER));
    EXPECT_EQ(join->problem(), "Could not join: cannot find the host 7kq2m-xh4pd") << "no code, the reason itself";
    destroy_bitmap(frame);
}
