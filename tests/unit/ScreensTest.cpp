// Screens beside the match: they and the menu go back on Escape and button 1 and choose on Enter, the
// keypad's Enter and button 0; every line they draw stays inside the backdrop's border.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "DevicesFixture.h"
#include "ScopedEnvironment.h"
#include "ScreenFixtures.h"
#include "app/AppContext.h"
#include "modes/JoinScreen.h"
#include "modes/MainMenu.h"
#include "render/MenuEntries.h"
#include "modes/OnlineScreen.h"
#include "modes/OptionsRows.h"
#include "modes/OptionsScreen.h"
#include "modes/ReplaysScreen.h"
#include "modes/ServersScreen.h"
#include "modes/ScreenKeys.h"
#include "modes/ScreenLook.h"
#include "render/ShadowedText.h"

namespace {

Devices pressingButton(int button) {
    Devices devices;
    devices.buttonHeld[static_cast<size_t>(button)] = true;
    devices.buttonPressed[static_cast<size_t>(button)] = true;
    return devices;
}

struct NamedTick {
    const char* name;
    Devices devices;
};

const NamedTick kChooses[] = {
    {"Enter", pressing(KEY_ENTER)},
    {"the keypad's Enter", pressing(KEY_ENTER_PAD)},
    {"button 0", pressingButton(kChooseButton)},
};

const NamedTick kBacks[] = {
    {"Escape", pressing(KEY_ESC)},
    {"button 1", pressingButton(kBackButton)},
};

class ScreensTest : public ::testing::Test {
protected:
    ConfigFolder scratch{"kickabout-screens"};
    const std::string folder = scratch.path;
    Settings settings;
    View view;
    AppContext context{settings, view, [](double, bool, std::string*) { return true; }};
    OnlineOptions options;
    std::vector<OnlineOptions> matches;

    void SetUp() override {
        ASSERT_EQ(mkdir((folder + "/replays").c_str(), 0700), 0);
        std::ofstream(folder + "/replays/2026-12-16_10-00-00_red-1_blue-0.kickabout-replay") << "not a replay";
        settings.recentAddresses = {"127.0.0.1:4000"};
    }
    OnlineModeFactory matchFactory() {
        return [this](const OnlineOptions& chosen, const MatchOpening&) {
            matches.push_back(chosen);
            return std::make_unique<NamedMode>("match");
        };
    }
    // Games are looked for on loopback, at a port where none answers.
    static std::unique_ptr<GameFinder> quietFinder() { return loopbackFinder(9); }

    std::unique_ptr<OptionsScreen> optionsScreen() { return std::make_unique<OptionsScreen>(context); }
    std::unique_ptr<ReplaysScreen> replaysScreen() {
        return std::make_unique<ReplaysScreen>(folder + "/replays", [](const std::string&, std::string*) {
            return std::make_unique<NamedMode>("viewer");
        }, "");
    }
    std::unique_ptr<OnlineScreen> onlineScreen() {
        return std::make_unique<OnlineScreen>(settings, options, matchFactory(), &quietFinder);
    }
    std::unique_ptr<JoinScreen> joinScreen() {
        return std::make_unique<JoinScreen>(settings, options, matchFactory(), quietFinder());
    }
};

TEST_F(ScreensTest, EveryScreenGoesOneBackOnEscapeAndButtonOne) {
    const std::vector<std::function<std::unique_ptr<Mode>()>> screens = {
        [this] { return optionsScreen(); },
        [this] { return replaysScreen(); },
        [this] { return onlineScreen(); },
        [this] { return joinScreen(); },
    };
    for (const auto& back : kBacks) {
        for (const auto& open : screens) {
            const std::unique_ptr<Mode> screen = open();
            SCOPED_TRACE(screen->screen() + std::string(" on ") + back.name);
            screen->step(back.devices);
            EXPECT_EQ(screen->next().kind, Next::Kind::Back);
        }
        MainMenu menu{MenuScreens()};
        const MenuTick tick = menu.step(back.devices, 1);
        EXPECT_TRUE(tick.rules.input.escape) << back.name;
        EXPECT_EQ(menu.cursor(), kQuitEntry) << back.name;
    }
}

TEST_F(ScreensTest, EveryScreenChoosesOnEitherEnterAndButtonZero) {
    for (const auto& choose : kChooses) {
        SCOPED_TRACE(choose.name);
        const auto online = onlineScreen();
        online->step(choose.devices);
        EXPECT_EQ(online->next().kind, Next::Kind::Open) << "Host a match";

        const auto join = joinScreen();
        join->step(pressing(KEY_DOWN));
        join->step(choose.devices);
        EXPECT_EQ(join->next().kind, Next::Kind::Open) << "the address joined before";

        const auto replays = replaysScreen();
        replays->step(choose.devices);
        EXPECT_NE(replays->message().find("not a replay file"), std::string::npos) << replays->message();

        // Chosen, the first action waits for its key, and Escape then cancels the wait instead of leaving.
        const auto options = optionsScreen();
        options->step(choose.devices);
        options->step(pressing(KEY_ESC));
        EXPECT_EQ(options->next().kind, Next::Kind::Stay);

        MainMenu menu{MenuScreens()};
        EXPECT_TRUE(menu.step(choose.devices, 1).rules.input.menuEnter);
    }
    EXPECT_EQ(matches.size(), 2 * std::size(kChooses));
}

// The pointer moved over a row highlights it and a click chooses it, on the menu and on every screen;
// a pointer that stays still leaves the keys' cursor alone.
TEST_F(ScreensTest, TheMouseHighlightsByHoveringAndChoosesByClicking) {
    Devices still = pointerAt(400, 330, false);
    still.mouseMoved = false;

    // The menu: entry n's band starts 30 pixels below its row, n * 36 + 122.
    MainMenu menu{MenuScreens()};
    menu.step(pointerAt(400, 4 * 36 + 122 + 40, false), 1);
    EXPECT_EQ(menu.cursor(), 4) << "hovered";
    menu.step(pressing(KEY_UP), rulesItemOf(4));
    menu.step(still, rulesItemOf(3));
    EXPECT_EQ(menu.cursor(), 3) << "a still pointer leaves the keys' choice";
    menu.step(pointerAt(700, 2 * 36 + 122 + 40, false), rulesItemOf(3));
    EXPECT_EQ(menu.cursor(), 3) << "beside the menu's picture";
    const MenuTick clicked = menu.step(pointerAt(300, 2 * 36 + 122 + 40, true), rulesItemOf(3));
    EXPECT_EQ(menu.cursor(), 2);
    EXPECT_TRUE(clicked.rules.input.menuEnter) << "a click chooses";

    const auto online = onlineScreen();
    online->step(pointerAt(300, 265, true));
    EXPECT_EQ(online->next().kind, Next::Kind::Open) << "Join a match, clicked";
    EXPECT_TRUE(matches.empty()) << "not Host";

    // Join: the field, then the address joined before, 76 pixels below it.
    const auto join = joinScreen();
    join->step(pointerAt(300, 170 + 76, false));
    EXPECT_EQ(join->cursor(), 1);
    join->step(pointerAt(300, 172, true));
    EXPECT_EQ(join->cursor(), 0);
    EXPECT_EQ(join->next().kind, Next::Kind::Stay) << "a click in the field only puts the cursor there";
    join->step(pointerAt(300, 170 + 76, true));
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].port, 4000);

    const auto replays = replaysScreen();
    replays->step(pointerAt(300, 110, true));
    EXPECT_NE(replays->message().find("not a replay file"), std::string::npos) << "the broken file, clicked";

    // Options: the blue column of the third action's row; a click waits for its key.
    const auto options = optionsScreen();
    options->step(pointerAt(560, optionRowY(ActionLeft) + 2, true));
    options->step(pressing(KEY_Q));
    KeyBindings expected = defaultKeyBindings();
    expected.blue[ActionLeft].push_back(KEY_Q);
    EXPECT_TRUE(settings.keys == expected) << keyNames(settings.keys.blue[ActionLeft]);
}

// Long addresses, paths, answers and reasons are shortened: outside the columns the chosen bar may reach,
// every screen's frame is the bare backdrop.
TEST_F(ScreensTest, EveryLineStaysInsideTheBorder) {
    const std::string deep = folder + "/" + std::string(150, 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    const std::string longName = "2026-12-16_10-00-00_" + std::string(150, 'n') + ".kickabout-replay";
    std::ofstream(deep + "/" + longName) << "not a replay";
    std::ofstream(deep + "/kickabout") << "a file where the settings folder should be";
    settings.recentAddresses = {std::string(200, 'h') + ".example:30305"};

    const auto options = optionsScreen();
    {
        ScopedEnvironment unwritable("XDG_CONFIG_HOME", deep.c_str());
        for (int row = 0; row < kSoundRow; ++row) {
            options->step(pressing(KEY_DOWN));
        }
        options->step(pressing(KEY_ENTER));  // sound off, with its file not written
    }
    ASSERT_NE(options->notice().find(deep), std::string::npos) << options->notice();
    ReplaysScreen replays(deep, [](const std::string&, std::string*) { return std::make_unique<NamedMode>("viewer"); },
                          "");
    replays.step(pressing(KEY_ENTER));
    ASSERT_NE(replays.message().find(longName), std::string::npos);
    const auto join = joinScreen();
    Devices typing;
    typing.typed.assign(300, 'a');
    typing.typed.push_back(':');
    join->step(typing);
    join->step(pressing(KEY_ENTER));
    ASSERT_NE(join->problem(), "");
    const auto online = onlineScreen();

    BITMAP* const backdrop = create_bitmap_ex(16, 800, 600);
    drawBackdrop(backdrop);
    BITMAP* const frame = create_bitmap_ex(16, 800, 600);
    const int bar = 3;  // the chosen bar's reach around its text
    for (const Mode* screen : std::initializer_list<const Mode*>{options.get(), &replays, join.get(), online.get()}) {
        screen->draw(frame);
        int outside = 0;
        for (int y = 0; y < frame->h; ++y) {
            for (int x = 0; x < frame->w; ++x) {
                const bool inside = x >= kScreenMargin - bar && x < frame->w - kScreenMargin + bar;
                outside += !inside && getpixel(frame, x, y) != getpixel(backdrop, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << screen->screen();
    }
    destroy_bitmap(frame);
    destroy_bitmap(backdrop);
}

// The screens' own words are whole, never shortened in the middle as a long path or reason is.
TEST(ScreenWordsTest, EachFixedLineFitsItsWidth) {
    const struct {
        const char* text;
        int width;
    } lines[] = {
        {ServersScreen::kAbout, kTextWidth},
        {OnlineScreen::kJoinAbout, kTextWidth - OnlineScreen::kAboutIndent},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(fittedToWidth(line.text, line.width), line.text);
    }
}

}  // namespace
