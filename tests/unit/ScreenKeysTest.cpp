// Screen keys: the menu and every screen beside the match go back on Escape and button 1, and choose on
// Enter, the keypad's Enter and button 0.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenFixtures.h"
#include "app/AppContext.h"
#include "screens/JoinScreen.h"
#include "screens/MainMenu.h"
#include "screens/MenuEntries.h"
#include "screens/OnlineScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/ReplaysScreen.h"
#include "screens/ScreenKeys.h"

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

class ScreenKeysTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared and destroyed in reverse, so this one comes
    // first: XDG_CONFIG_HOME points into the scratch folder for as long as the others live.
    ConfigFolder scratch{"kickabout-screen-keys"};
    const std::string folder = scratch.path;
    Settings settings;
    View view;
    AppContext context{settings, view, [](double, bool, std::string*) { return true; }};
    OnlineOptions options;
    std::vector<OnlineOptions> matches;

    void SetUp() override {
        ASSERT_EQ(mkdir((folder + "/replays").c_str(), 0700), 0);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a screen reads it. Its name looks like a replay's but its contents are none, which gives
        // the replays screen something to refuse.
        std::ofstream(folder + "/replays/2026-12-16_10-00-00_red-1_blue-0.kickabout-replay") << "not a replay";
        settings.recentAddresses = {"127.0.0.1:4000"};
    }
    OnlineMatchFactory matchFactory() {
        // The factory keeps a pointer to the fixture, so it and the screens that hold it must not
        // outlive the test.
        return [this](const OnlineOptions& chosen) {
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
        });
    }
    std::unique_ptr<OnlineScreen> onlineScreen() {
        return std::make_unique<OnlineScreen>(settings, options, matchFactory(), &quietFinder);
    }
    std::unique_ptr<JoinScreen> joinScreen() {
        return std::make_unique<JoinScreen>(settings, options, matchFactory(), quietFinder());
    }
};

TEST_F(ScreenKeysTest, EveryScreenGoesOneBackOnEscapeAndButtonOne) {
    // Functions rather than finished screens: each key needs a fresh screen, since one that has
    // already been told to go back would prove nothing about the next key.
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
        // The menu has nothing to go back to, so it reports the escape in its tick and puts the
        // cursor on the quit entry.
        EXPECT_TRUE(tick.rules.escape) << back.name;
        EXPECT_EQ(menu.cursor(), kQuitEntry) << back.name;
    }
}

TEST_F(ScreenKeysTest, EveryScreenChoosesOnEitherEnterAndButtonZero) {
    for (const auto& choose : kChooses) {
        SCOPED_TRACE(choose.name);
        const auto online = onlineScreen();
        online->step(choose.devices);
        EXPECT_EQ(online->next().kind, Next::Kind::Open) << "Host a match";

        const auto join = joinScreen();
        // The remembered address set by the fixture is one row below the row the screen starts on.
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
        // A fresh options screen answers the same Escape with Back, as the test above shows, so
        // Stay proves that the choosing key was taken.
        EXPECT_EQ(options->next().kind, Next::Kind::Stay);

        MainMenu menu{MenuScreens()};
        EXPECT_TRUE(menu.step(choose.devices, 1).rules.menuEnter);
    }
    // The online and join screens each start one match per choosing key: three keys make six. A
    // factory called twice, or not at all, shows here.
    EXPECT_EQ(matches.size(), 2 * std::size(kChooses));
}

}  // namespace
