// The invite code servers' screen: each value typed in, checked, in effect and in the settings file;
// the password never shown, the file kept to its owner.
#include <gtest/gtest.h>

#include <allegro.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ScopedEnvironment.h"
#include "app/Settings.h"
#include "modes/ServersScreen.h"

namespace {

// Drives a ServersScreen through simulated key ticks and checks three results: the shared Settings
// object, the text the screen shows and the settings file on disk. SetUp points XDG_CONFIG_HOME at
// a new temporary folder before it builds the screen, so saving does not touch the user's own
// settings. The helpers build on each other: enter moves to a row with press, clears the field,
// then types and confirms. The last test needs no screen and gives readSettings a handwritten
// file.
class ServersScreenTest : public ::testing::Test {
protected:
    std::string folder;
    std::unique_ptr<ScopedEnvironment> configHome;
    Settings settings;
    View view;
    // Declared after settings and view because members are initialised in declaration order and
    // this one is built from both.
    AppContext context{settings, view, nullptr};
    std::unique_ptr<ServersScreen> screen;

    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kickabout-servers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        configHome = std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", folder.c_str());
        screen = std::make_unique<ServersScreen>(context);
    }
    void TearDown() override {
        // Puts the variable back before the folder it names is removed.
        configHome.reset();
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    std::string path() const { return folder + "/kickabout/settings.cfg"; }
    std::string fileText() const {
        std::ifstream file(path());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void press(int code) {
        Devices devices;
        devices.held[code] = true;
        devices.pressed[code] = 1;
        screen->step(devices);
    }
    // Delivers the whole text in one tick, unlike press, which spends a tick on each key.
    void type(const std::string& text) {
        Devices devices;
        for (const char c : text) {
            // Without the cast, a byte above 127 could become a negative key code where char is
            // signed.
            devices.typed.push_back(static_cast<unsigned char>(c));
        }
        screen->step(devices);
    }
    // Row `row` changed to `text` with Enter, typed, Enter.
    void enter(int row, const std::string& text) {
        // Moves only downwards, so a test that fills several rows must do so in ascending order;
        // asked for a row above the cursor, it would edit the current one.
        while (screen->row() < row) {
            press(KEY_DOWN);
        }
        press(KEY_ENTER);
        // Removes up to 300 characters, one a tick, so that the new text replaces what the field
        // opened with instead of being added to it.
        for (int erase = 0; erase < 300; ++erase) {
            Devices devices;
            // Allegro's typed keys carry the scancode in the high byte and the character in the
            // low one.
            devices.typed.push_back(KEY_BACKSPACE << 8 | '\b');
            screen->step(devices);
        }
        type(text);
        press(KEY_ENTER);
    }
};

}  // namespace

TEST_F(ServersScreenTest, EachServerIsTypedInAndSavedAtOnce) {
    enter(ServersScreen::Meeting, "meet.example.org:1884");
    enter(ServersScreen::Stun, "turn.example.org");
    enter(ServersScreen::TurnUser, "kickabout");
    EXPECT_EQ(settings.meeting, "meet.example.org:1884");
    EXPECT_EQ(settings.stun, "turn.example.org");
    EXPECT_EQ(settings.turnUser, "kickabout");
    std::string warning;
    // Reading the file afresh proves that confirming each row wrote it, as the test makes no save
    // call.
    const Settings back = readSettings(path(), &warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(back.meeting, "meet.example.org:1884");
    EXPECT_EQ(back.stun, "turn.example.org");
    EXPECT_EQ(back.turnUser, "kickabout");
    EXPECT_EQ(screen->shown(ServersScreen::Turn), "not set");
}

TEST_F(ServersScreenTest, APasswordIsNeverShownAndTheFileIsTheOwnersAlone) {
    enter(ServersScreen::TurnPassword, "s3cret-Pass!");
    EXPECT_EQ(settings.turnPassword, "s3cret-Pass!");
    // The mask has eight stars for a password of twelve characters, so it does not give away the
    // length.
    EXPECT_EQ(screen->shown(ServersScreen::TurnPassword), "********");
    EXPECT_NE(fileText().find("s3cret-Pass!"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(path().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Changing it starts from nothing: the old one is not put back on the screen to read.
    press(KEY_ENTER);
    type("x");
    press(KEY_ESC);
    EXPECT_FALSE(screen->editing());
    EXPECT_EQ(settings.turnPassword, "s3cret-Pass!") << "Escape keeps what was";
}

TEST_F(ServersScreenTest, AnAddressThatIsNoneIsRefusedAndNothingChanges) {
    enter(ServersScreen::Meeting, "meet.example.org:0");
    // A refused value leaves the field open, so the typing can be corrected.
    EXPECT_TRUE(screen->editing());
    EXPECT_EQ(screen->notice(), "Not a server's address: port 0 is below 1");
    EXPECT_EQ(settings.meeting, "");
    // The first Escape only closes the field; the second leaves the screen.
    press(KEY_ESC);
    press(KEY_ESC);
    EXPECT_EQ(screen->next().kind, Next::Kind::Back);
}

TEST(SettingsServersTest, AWrongPasswordInTheFileIsRefusedWithoutRepeatingIt) {
    char pattern[] = "/tmp/kickabout-servers-file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string file = std::string(pattern) + "/settings.cfg";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. The valid stun line comes last to show that reading goes on past
    // refused lines.
    std::ofstream(file) << "[online]\nmeeting = meet.example.org:99999\nturn_user = has space\n"
                           "turn_password = leaked secret\nstun = turn.example.org\n";
    std::string warning;
    const Settings read = readSettings(file, &warning);
    // Removed before the checks, which need only the values already in memory.
    std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
    EXPECT_EQ(read.meeting, "");
    EXPECT_EQ(read.turnUser, "");
    EXPECT_EQ(read.turnPassword, "");
    EXPECT_EQ(read.stun, "turn.example.org");
    EXPECT_NE(warning.find("meeting 'meet.example.org:99999': port 99999 is above 65535"), std::string::npos) << warning;
    EXPECT_NE(warning.find("turn_user 'has space' is not"), std::string::npos) << warning;
    // The warnings for the address and the user name quote the refused value; this one names only
    // the key.
    EXPECT_NE(warning.find("turn_password is not"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("leaked"), std::string::npos) << warning;
}
