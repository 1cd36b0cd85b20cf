// The replays screen: the list newest first with broken files among good ones, the folder's bad states,
// scrolling, watching through the viewer it is given, deleting after a question, and going back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FileTree.h"
#include "ReplayFixtures.h"
#include "ScreenFixtures.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"
#include "modes/ReplaysScreen.h"
#include "modes/ScreenLook.h"

namespace {

// Drives a ReplaysScreen without a window, against real files. A test fills its own temporary
// folder, builds a screen over it with screenOf(), passes one Devices to each step(), then reads
// back the heading, rows, messages and next(). The screen lists the folder when it is built, on
// resume() and once a delete is confirmed, so files must be in place before one of these. One
// match, recorded once for the whole suite, is saved under many names and scores. A stub factory
// takes the place of the real viewer and notes the paths it is asked for.
constexpr int kTwoHumans = 3;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// GoogleTest builds a new fixture object for each test, so `folder` and `opened` start afresh
// while the static recording is shared. Screens made by screenOf() keep a pointer to the fixture
// and must not outlive it; the tests hold them as locals.
class ReplaysScreenTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Tests must treat the recording as read-only,
    // or the outcome of one would depend on which ran before it.
    static void SetUpTestSuite() {
        Game game;
        recorded = new Replay(recordMatch(game, kTwoHumans, 1250, 3, false).replay);
    }
    static void TearDownTestSuite() { delete recorded; }

    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kickabout-replays-screen-XXXXXX";
        // A fatal failure here makes GoogleTest skip the test body, so no test writes files
        // without its folder.
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
    }
    // The quotes keep the path one word for the shell. Removing recursively also takes nested
    // folders and any clips a test has made.
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // The recorded match saved as `name` with this score, made by this build or another.
    std::string save(const std::string& name, int red, int blue, bool otherRules = false) const {
        // A copy, because the score, digest and version are changed below and the recording is
        // shared by the suite.
        Replay replay = *recorded;
        replay.redScore = red;
        replay.blueScore = blue;
        if (otherRules) {
            // Flipping one bit gives a digest that differs from this build's whatever its value,
            // so the list reports other rules. The version only supplies the text shown beside
            // that.
            replay.rulesDigest ^= 1;
            replay.gameVersion = "0.9";
        }
        std::string error;
        // EXPECT and not ASSERT: GoogleTest's fatal checks return without a value, which a
        // function returning a string cannot do.
        EXPECT_TRUE(writeReplayFile(folder + "/" + name, replay, &error)) << error;
        return folder + "/" + name;
    }
    // Puts bytes down with no replay format around them, which is how the tests make broken files,
    // clips and notes. The unnamed stream closes at the end of its statement, so the file is
    // complete before the path is returned.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
        return folder + "/" + name;
    }

    // A screen whose viewer factory notes each path and opens a still mode, or fails with `refusal`.
    std::unique_ptr<ReplaysScreen> screenOf(const std::string& listed, std::string refusal = std::string()) {
        // `refusal` is captured by copy because the factory is called long after this function has
        // returned; `this` is captured so that the factory can reach `opened`.
        return std::make_unique<ReplaysScreen>(
            listed, [this, refusal](const std::string& path, std::string* error) -> std::unique_ptr<Mode> {
                // Noted before the refusal is looked at, so `opened` counts failed tries as well
                // as successful ones.
                opened.push_back(path);
                if (!refusal.empty()) {
                    *error = refusal;
                    return nullptr;
                }
                return std::make_unique<NamedMode>("still");
            },
            "");
    }

    static Replay* recorded;
    std::string folder;
    // The paths the factory was asked for, in order. A test that expects nothing to be watched
    // checks that this stays empty.
    std::vector<std::string> opened;
};

Replay* ReplaysScreenTest::recorded = nullptr;

// The files are saved out of date order, so the order of the rows has to come from the screen. Two
// share the same second: the one with the suffix _2 is listed first.
TEST_F(ReplaysScreenTest, ListsNewestFirstWithDateScoreLengthAndWhetherThisBuildVerifies) {
    save("2026-12-14_10-00-00_red-1_blue-0.kickabout-replay", 1, 0);
    save("2026-12-16_08-22-19_red-2_blue-1.kickabout-replay", 2, 1, true);
    save("2026-12-16_08-22-19_red-2_blue-1_2.kickabout-replay", 2, 1);
    write("2026-12-15_09-00-00_red-0_blue-0.kickabout-replay", "hello");
    write("2026-12-15_09-30-00_red-0_blue-0.kickabout-replay", "");
    // A replay renamed by hand is dated by its last change.
    const std::string renamed = save("the-great-goal.kickabout-replay", 7, 6);
    std::tm noon{};
    // struct tm counts years from 1900 and months from 0, so 11 is December.
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 15;
    noon.tm_hour = 12;
    // A negative value lets mktime work out whether summer time applies. mktime reads the fields
    // as local time, and the row is expected to show 12:00:00, so the list must show local time
    // too.
    noon.tm_isdst = -1;
    const utimbuf times{std::mktime(&noon), std::mktime(&noon)};
    ASSERT_EQ(0, utime(renamed.c_str(), &times));
    // Clips and other files beside the replays are not listed.
    write("2026-12-17_10-00-00_clip-tick-300.mp4", "video");
    // Neither a replay nor a clip: it must count in neither the heading nor the clips line.
    write("notes.txt", "text");

    // The ending in capitals counts as a clip too, which makes two with the one above.
    write("2026-12-18_10-00-00_clip-at-13m40s.MP4", "video");
    const auto screen = screenOf(folder);
    EXPECT_EQ("6 replays", screen->heading());
    EXPECT_EQ("2 clips beside the replays, in " + folder, screen->clipsLine()) << "old names and new";
    const std::vector<std::string> rows = screen->rowsShown();
    // Fatal, because the loop below uses the row number as an index into the six expected entries.
    ASSERT_EQ(6u, rows.size());
    // The length 1:02 is the 1250 recorded ticks at twenty a second: 62.5 s, with the half second
    // dropped. Broken files keep their place by the date in their name and show a reason instead
    // of a score.
    const struct {
        const char* parts[4];
    } expected[] = {
        {{"2026-12-16 08:22:19", "Red 2 - 1 Blue", "1:02", "yes"}},
        {{"2026-12-16 08:22:19", "Red 2 - 1 Blue", "1:02", "no: other rules (version 0.9)"}},
        {{"2026-12-15 12:00:00", "Red 7 - 6 Blue", "1:02", "yes"}},
        {{"2026-12-15 09:30:00", "BROKEN: the file is empty", "", ""}},
        {{"2026-12-15 09:00:00", "BROKEN: not a replay file (no magic word)", "", ""}},
        {{"2026-12-14 10:00:00", "Red 1 - 0 Blue", "1:02", "yes"}},
    };
    for (size_t k = 0; k < rows.size(); ++k) {
        for (const char* part : expected[k].parts) {
            EXPECT_TRUE(has(rows[k], part)) << "row " << k << ": " << rows[k] << " has no " << part;
        }
    }
    EXPECT_EQ(0, screen->chosenRow());
    EXPECT_EQ("replays", screen->screen());
}

// A replay from version 1.0 is checked by its final score alone, and the list says so.
TEST_F(ReplaysScreenTest, AVersionOneReplayIsListedAsCheckedByItsScore) {
    // The path is relative, so the tests must be run from the directory that holds `tests`.
    std::ifstream fixture("tests/fixtures/both-humans-and-mouse-1.0.kickabout-replay", std::ios::binary);
    ASSERT_TRUE(fixture.good());
    // The bytes are copied as they are. Reading the replay and saving it again would go through
    // this build's writer, and the point is a file in the older form.
    write("2026-12-01_10-00-00_red-0_blue-0.kickabout-replay",
          std::string(std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()));
    const std::vector<std::string> rows = screenOf(folder)->rowsShown();
    ASSERT_EQ(1u, rows.size());
    EXPECT_TRUE(has(rows[0], "2026-12-01 10:00:00")) << rows[0];
    EXPECT_TRUE(has(rows[0], "by its score: version 1.0")) << rows[0];
}

TEST_F(ReplaysScreenTest, AFolderMissingEmptyOrNotAFolderSaysSoOnTheScreen) {
    const std::string file = write("plain-file", "x");
    // A missing folder and an empty one give the same heading, since neither is an error to the
    // player. A path that leads through a plain file fails in the system call, and the system's
    // reason is shown.
    const struct {
        std::string folder;
        std::string heading;
    } cases[] = {
        {folder + "/missing", "No replays saved yet"},
        {folder, "No replays saved yet"},
        {file, file + " is a file, not a folder"},
        {file + "/replays", "cannot read " + file + "/replays: Not a directory"},
        {"", kNoReplayFolder},
    };
    // A bitmap in memory with its own colour depth, so drawing needs no graphics mode.
    BITMAP* const frame = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto screen = screenOf(c.folder);
        EXPECT_EQ(c.heading, screen->heading());
        EXPECT_TRUE(screen->rowsShown().empty());
        // -1 stands for no chosen row; code that uses the row as an index has to check for it.
        EXPECT_EQ(-1, screen->chosenRow());
        // Nothing to choose: the keys do nothing but go back.
        for (const int key : {KEY_DOWN, KEY_ENTER, KEY_DEL}) {
            screen->step(pressing(key));
            EXPECT_EQ(Next::Kind::Stay, screen->next().kind);
        }
        // Nothing is compared here: drawing a list with no rows just has to come through without a
        // crash.
        screen->draw(frame);
        screen->step(pressing(KEY_ESC));
        EXPECT_EQ(Next::Kind::Back, screen->next().kind);
    }
    destroy_bitmap(frame);
    // Checked once after the loop, as `opened` gathers the paths from all the cases.
    EXPECT_TRUE(opened.empty());
}

TEST_F(ReplaysScreenTest, EnterOpensTheChosenReplayAndTheListIsReadAgainOnReturn) {
    save("2026-12-14_10-00-00_red-1_blue-0.kickabout-replay", 1, 0);
    const std::string second = save("2026-12-15_10-00-00_red-2_blue-0.kickabout-replay", 2, 0);
    save("2026-12-16_10-00-00_red-3_blue-0.kickabout-replay", 3, 0);
    const auto screen = screenOf(folder);
    screen->step(pressing(KEY_DOWN));
    EXPECT_EQ(Next::Kind::Stay, screen->next().kind);
    // The first button of the stick does the work of Enter, here on row 1, the middle of the three
    // files.
    Devices button;
    button.buttonPressed[0] = true;
    screen->step(button);
    ASSERT_EQ(std::vector<std::string>{second}, opened);
    // next() hands the opened mode over, so the result is kept in a local. The kind is checked
    // before `mode` is used, and a second call answers Stay.
    Next next = screen->next();
    ASSERT_EQ(Next::Kind::Open, next.kind);
    EXPECT_EQ("still", next.mode->screen());
    EXPECT_EQ(Next::Kind::Stay, screen->next().kind) << "the viewer is opened once";

    // Meanwhile a match was saved and the newest replay deleted.
    save("2026-12-17_10-00-00_red-4_blue-0.kickabout-replay", 4, 0);
    std::remove((folder + "/2026-12-16_10-00-00_red-3_blue-0.kickabout-replay").c_str());
    // Reads the folder again. One newer file has come and one has gone, so the replay just watched
    // is on row 1 as before.
    screen->resume();
    const std::vector<std::string> rows = screen->rowsShown();
    ASSERT_EQ(3u, rows.size());
    EXPECT_TRUE(has(rows[0], "Red 4 - 0 Blue"));
    EXPECT_EQ(1, screen->chosenRow()) << "the cursor stays on the replay watched";
    EXPECT_TRUE(has(rows[1], "Red 2 - 0 Blue"));
}

TEST_F(ReplaysScreenTest, AReplayThatCannotBeWatchedSaysWhyInOneLine) {
    save("2026-12-16_10-00-00_red-3_blue-0.kickabout-replay", 3, 0);
    // These eight bytes get past the check for the magic word and then end, so the reason is "cut
    // short" and not "no magic word".
    write("2026-12-15_10-00-00_red-0_blue-0.kickabout-replay", "KICKRPLY");
    const auto screen = screenOf(folder, "2026-12-16_10-00-00_red-3_blue-0.kickabout-replay: the file is cut short");
    screen->step(pressing(KEY_ENTER));
    // The factory was called and refused. Its text is shown unchanged, so a factory has to put the
    // file's name in it; for a file known to be broken the screen adds the name itself.
    EXPECT_EQ(1u, opened.size());
    EXPECT_EQ(Next::Kind::Stay, screen->next().kind);
    EXPECT_EQ("2026-12-16_10-00-00_red-3_blue-0.kickabout-replay: the file is cut short", screen->message());

    // A file already known to be broken is not opened: its reason is shown.
    screen->step(pressing(KEY_DOWN));
    EXPECT_EQ("", screen->message()) << "moving clears the line";
    screen->step(pressing(KEY_ENTER));
    EXPECT_EQ(1u, opened.size());
    EXPECT_EQ(Next::Kind::Stay, screen->next().kind);
    EXPECT_EQ("2026-12-15_10-00-00_red-0_blue-0.kickabout-replay: the file is cut short", screen->message());
}

// Walks through the three ends of the question: Escape keeps the file, Enter removes it, and Enter
// on a file that is already gone reports the system's reason. While the question is open, the
// other meanings of these keys are off.
TEST_F(ReplaysScreenTest, DeleteAsksOnceThenRemovesTheFileAndEscapeKeepsIt) {
    const std::string newest = save("2026-12-16_10-00-00_red-3_blue-0.kickabout-replay", 3, 0);
    const std::string older = save("2026-12-15_10-00-00_red-2_blue-0.kickabout-replay", 2, 0);
    const auto screen = screenOf(folder);
    screen->step(pressing(KEY_DEL));
    EXPECT_EQ("Delete 2026-12-16_10-00-00_red-3_blue-0.kickabout-replay? Enter: yes, Escape: no", screen->message());
    EXPECT_EQ("Enter: yes, delete it   Esc: no, keep it", screen->hints()) << "no key but the answers on offer";
    screen->step(pressing(KEY_DOWN));
    EXPECT_EQ(0, screen->chosenRow()) << "the question holds the cursor";
    screen->step(pressing(KEY_ESC));
    EXPECT_EQ(Next::Kind::Stay, screen->next().kind) << "Escape answers the question and stays";
    EXPECT_EQ("", screen->message());
    EXPECT_EQ("Up/Down: choose   Enter: watch   E: clip   Delete: delete   Esc: back", screen->hints());
    // access() with F_OK returns 0 when the file exists, so 0 here means kept and non-zero further
    // down means deleted.
    EXPECT_EQ(0, access(newest.c_str(), F_OK));
    EXPECT_EQ(2u, screen->rowsShown().size());

    screen->step(pressing(KEY_DEL));
    screen->step(pressing(KEY_ENTER));
    EXPECT_EQ(Next::Kind::Stay, screen->next().kind);
    EXPECT_TRUE(opened.empty()) << "Enter answers the question and watches nothing";
    EXPECT_NE(0, access(newest.c_str(), F_OK));
    EXPECT_EQ("Deleted 2026-12-16_10-00-00_red-3_blue-0.kickabout-replay", screen->message());
    ASSERT_EQ(1u, screen->rowsShown().size());
    EXPECT_TRUE(has(screen->rowsShown()[0], "Red 2 - 0 Blue"));

    // Removed by something else meanwhile: the screen says why it could not, and lists what is there.
    std::remove(older.c_str());
    // The screen still lists the file, as it has not read the folder since, so the question is
    // asked as usual and only the removal fails.
    screen->step(pressing(KEY_DEL));
    screen->step(pressing(KEY_ENTER));
    EXPECT_EQ("Cannot delete 2026-12-15_10-00-00_red-2_blue-0.kickabout-replay: No such file or directory",
              screen->message());
    // The failed delete also reads the folder again, and the last entry is gone.
    EXPECT_EQ("No replays saved yet", screen->heading());
}

// Delete removes the file on the chosen row, wherever the cursor is and however far the list has
// scrolled, and no other.
TEST_F(ReplaysScreenTest, DeleteRemovesTheChosenFileOnEveryRow) {
    // Four more files than rows, so the later cases cannot be reached without scrolling.
    const int count = kReplayRowsShown + 4;
    const auto nameOf = [](int k) {  // newest first: file 0 is listed first
        char name[64];
        // A higher k gives an earlier minute: file 0 is 10:59, file 1 is 10:58. The minute stays
        // valid for up to sixty files.
        std::snprintf(name, sizeof name, "2026-12-16_10-%02d-00_red-1_blue-0.kickabout-replay", 59 - k);
        return std::string(name);
    };
    // Rows near the top, the last one visible without scrolling, one reached by scrolling, and the
    // very last. Mixing up a row on the screen with a position in the list would delete the wrong
    // file in the scrolled cases.
    for (const int row : {1, 2, kReplayRowsShown - 1, kReplayRowsShown + 2, count - 1}) {
        SCOPED_TRACE(row);
        // Each round needs the full set again. The star stands outside the quotes so that the
        // shell expands it.
        std::system(("rm -f '" + folder + "'/*").c_str());
        for (int k = 0; k < count; ++k) {
            save(nameOf(k), 1, 0);
        }
        const auto screen = screenOf(folder);
        for (int k = 0; k < row; ++k) {
            screen->step(pressing(KEY_DOWN));
        }
        screen->step(pressing(KEY_DEL));
        EXPECT_EQ("Delete " + nameOf(row) + "? Enter: yes, Escape: no", screen->message());
        screen->step(pressing(KEY_ENTER));
        EXPECT_EQ("Deleted " + nameOf(row), screen->message());
        for (int k = 0; k < count; ++k) {
            // True for every file but the chosen one, so this catches a delete that missed as well
            // as one that took a neighbour.
            EXPECT_EQ(access((folder + "/" + nameOf(k)).c_str(), F_OK) == 0, k != row) << nameOf(k);
        }
        // Asks the folder itself and not the screen, so a stale list on the screen cannot hide a
        // wrong count.
        EXPECT_EQ(static_cast<size_t>(count - 1), listReplays(folder).replays.size());
    }
}

TEST_F(ReplaysScreenTest, TheNewestThousandAreListedAndScrollWithTheCursor) {
    constexpr int kFiles = 1003;
    for (int k = 0; k < kFiles; ++k) {
        char name[64];
        // One file a minute from midnight, newest last: k = 1002 is 16:42. A day has 1440 minutes,
        // so all 1003 files fall on the first.
        std::snprintf(name, sizeof name, "2026-12-%02d_%02d-%02d-00_red-0_blue-0.kickabout-replay", 1 + k / 1440,
                      k / 60 % 24, k % 60);
        write(name, "");
    }
    const auto screen = screenOf(folder);
    // The three left out are the oldest, k = 0 to 2, which makes 00:03 the last time listed.
    EXPECT_EQ("The 1000 newest of 1003 replays: 3 older ones not shown", screen->heading());
    std::vector<std::string> rows = screen->rowsShown();
    ASSERT_EQ(static_cast<size_t>(kReplayRowsShown), rows.size());
    EXPECT_TRUE(has(rows[0], "2026-12-01 16:42:00")) << rows[0];

    // The cursor goes to the bottom row and then pulls the list along. With kReplayRowsShown + 5
    // moves, six files leave at the top, so the first row shows k = 1002 - 6 = 996, or 16:36.
    for (int k = 0; k < kReplayRowsShown + 5; ++k) {
        Devices stick;
        stick.stickDownPressed = true;
        screen->step(stick);
    }
    rows = screen->rowsShown();
    EXPECT_EQ(kReplayRowsShown - 1, screen->chosenRow());
    EXPECT_TRUE(has(rows[0], "2026-12-01 16:36:00")) << "the sixth newest: " << rows[0];
    // Moving up inside the visible rows moves only the cursor; the list does not scroll.
    screen->step(pressing(KEY_UP));
    EXPECT_EQ(kReplayRowsShown - 2, screen->chosenRow());
    // The cursor must stop on the last listed file however many presses follow. Forty pages have
    // to cover the thousand entries, so a much smaller page would need more presses here.
    for (int k = 0; k < 40; ++k) {
        screen->step(pressing(KEY_PGDN));
    }
    rows = screen->rowsShown();
    EXPECT_EQ(kReplayRowsShown - 1, screen->chosenRow());
    EXPECT_TRUE(has(rows.back(), "2026-12-01 00:03:00")) << "the oldest listed: " << rows.back();
    screen->step(pressing(KEY_PGUP));
    EXPECT_EQ(0, screen->chosenRow());
}

TEST_F(ReplaysScreenTest, EscapeAndTheSecondButtonGoBack) {
    save("2026-12-16_10-00-00_red-3_blue-0.kickabout-replay", 3, 0);
    Devices button;
    button.buttonPressed[1] = true;
    for (const Devices& back : {pressing(KEY_ESC), button}) {
        const auto screen = screenOf(folder);
        // A step with nothing pressed comes first, to show that the screen goes back because of
        // the press and not by itself.
        screen->step(Devices());
        EXPECT_EQ(Next::Kind::Stay, screen->next().kind);
        screen->step(back);
        EXPECT_EQ(Next::Kind::Back, screen->next().kind);
    }
}

// E writes a clip beside the chosen replay a slice a tick; Escape finishes it before going back.
TEST_F(ReplaysScreenTest, ESavesAClipBesideTheReplayAndEscapeFinishesItFirst) {
    Game game;
    // Short on purpose: the whole match fits in the clip, and its 60 ticks come out as 61 frames.
    const Replay shortMatch = recordMatch(game, kTwoHumans, 60, 4, false).replay;
    // Replay and clip share this stem, and the clip adds _clip.mp4 to it.
    const std::string stem = folder + "/2026-12-16_10-00-00_red-0_blue-0";
    std::string error;
    ASSERT_TRUE(writeReplayFile(stem + ".kickabout-replay", shortMatch, &error)) << error;
    // Dated a day earlier, so it is on row 1, and one Down reaches it.
    write("2026-12-15_10-00-00_red-0_blue-0.kickabout-replay", "broken");
    const auto screen = screenOf(folder);
    screen->step(pressing(KEY_DOWN));
    screen->step(pressing(KEY_E));
    EXPECT_EQ("2026-12-15_10-00-00_red-0_blue-0.kickabout-replay: not a replay file (no magic word)",
              screen->message());
    // Refusals go to message() and the progress of a clip to clipMessage(). A file known to be
    // broken never starts a clip, so the second stays empty.
    EXPECT_EQ("", screen->clipMessage());

    screen->step(pressing(KEY_UP));
    screen->step(pressing(KEY_E));
    EXPECT_EQ("Saving a clip of 2026-12-16_10-00-00_red-0_blue-0.kickabout-replay", screen->clipMessage());
    // An idle step is enough to carry the clip on; the colon and what follows it appear once a
    // slice has been written.
    screen->step(Devices());
    EXPECT_TRUE(has(screen->clipMessage(), "Saving a clip of 2026-12-16_10-00-00_red-0_blue-0.kickabout-replay: "))
        << screen->clipMessage();
    EXPECT_EQ(Next::Kind::Stay, screen->next().kind);
    // The rest of the clip is written within this one step, so Back and the "saved" line are both
    // there right after it.
    screen->step(pressing(KEY_ESC));
    EXPECT_EQ(Next::Kind::Back, screen->next().kind);
    EXPECT_EQ("Clip saved to " + stem + "_clip.mp4", screen->clipMessage());
    // No goal in the match: its last 15 s, here all of its 61 frames.
    EXPECT_EQ("1600,1200,61\n", commandOutput("ffprobe -v error -count_frames -select_streams v -show_entries"
                                              " stream=width,height,nb_read_frames -of csv=p=0 '" +
                                              stem + "_clip.mp4'"));
    // Reads the folder again, now with the clip in it; the heading must still count only the two
    // replays.
    screen->resume();
    EXPECT_EQ("2 replays", screen->heading()) << "clips are not listed";
}

// Long paths, versions and reasons are shortened: nothing is drawn near the frame's right edge.
TEST_F(ReplaysScreenTest, EveryLineFitsTheFrame) {
    // Folder and file names are long but stay below the 255 bytes that common file systems allow
    // for one name.
    const std::string deep = folder + "/" + std::string(150, 'd');
    ASSERT_EQ(0, mkdir(deep.c_str(), 0700));
    const std::string name = "2026-12-16_10-00-00_red-3_blue-0_" + std::string(120, 'n') + ".kickabout-replay";
    Replay replay = *recorded;
    // Makes the row print the version, which is 32 characters long here, so that this column is
    // stretched too.
    replay.rulesDigest ^= 1;
    replay.gameVersion = std::string(32, 'v');
    std::string error;
    ASSERT_TRUE(writeReplayFile(deep + "/" + name, replay, &error)) << error;
    std::ofstream(deep + "/2026-12-15_10-00-00_" + std::string(120, 'b') + ".kickabout-replay") << "x";
    const auto screen = screenOf(deep, std::string(300, 'e'));
    // The factory refuses, which puts its 300 characters on the message line before the frame is
    // drawn.
    screen->step(pressing(KEY_ENTER));
    // message() keeps the full text; it is shortened only when drawn.
    ASSERT_EQ(std::string(300, 'e'), screen->message());

    BITMAP* const frame = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    screen->draw(frame);
    BITMAP* const backdrop = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    // The bare background to compare with: a pixel that differs from it was drawn by the screen on
    // top.
    drawBackdrop(backdrop);
    // The chosen row's bar ends short of the last 8 columns; only text could reach them.
    int inked = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = kFrameWidth - 8; x < kFrameWidth; ++x) {
            inked += getpixel(frame, x, y) != getpixel(backdrop, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(0, inked);
    destroy_bitmap(backdrop);
    destroy_bitmap(frame);
}

}  // namespace
