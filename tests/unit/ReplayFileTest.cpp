// Replay files: what is written reads back the same, atomically; bad files of every kind are refused in one line;
// and thousands of random mutations of a real file are refused or played, never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FileTree.h"
#include "ReplayFixtures.h"
#include "ScopedEnvironment.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"
#include "replay/ReplayPlayer.h"

namespace {

// Records short matches with recordMatch, encodes or saves them, damages some of them, and checks
// what the readers make of the result. Most tests go from a recorded Replay through bytesOf to a
// file in the fixture's own temporary folder, and back through readReplayFile or readReplayHeader.
// Layout gives the offsets at which damage is aimed, so it has to keep step with what encodeReplay
// writes. Matches come from fixed seeds and lengths, and several expected texts and byte sequences
// depend on those numbers. The mutation test skips the disk and feeds decodeReplay, then a
// ReplayPlayer, directly.
constexpr int kTwoHumans = 3;
// Both constants are menu items: recordMatch passes them to startMatch, and the recorded replay
// has to give the same number back.
constexpr int kComputers = 4;

std::vector<uint8_t> bytesOf(const Replay& replay) {
    std::vector<uint8_t> bytes;
    encodeReplay(replay, &bytes);
    return bytes;
}

std::vector<uint8_t> stateBytes(const MatchState& state) {
    std::vector<uint8_t> bytes;
    encodeState(state, &bytes);
    return bytes;
}

// Uses EXPECT throughout, so one run shows all the fields that differ. The start states are
// compared as encoded bytes, which covers just what encodeState writes.
void expectSameReplay(const Replay& expected, const Replay& actual) {
    EXPECT_EQ(expected.gameVersion, actual.gameVersion);
    EXPECT_EQ(expected.rulesDigest, actual.rulesDigest);
    EXPECT_EQ(expected.menuItem, actual.menuItem);
    EXPECT_EQ(stateBytes(expected.start), stateBytes(actual.start));
    EXPECT_TRUE(expected.inputs == actual.inputs);
    EXPECT_EQ(expected.redScore, actual.redScore);
    EXPECT_EQ(expected.blueScore, actual.blueScore);
    EXPECT_EQ(expected.checksums, actual.checksums);
}

// Where the fields of a file lie, from docs/replay-format.md.
struct Layout {
    // Offset of the tick count; the menu item is the single byte before it, and the two scores
    // follow at ticks + 4 and ticks + 8.
    size_t ticks;
    size_t stateSize;
    size_t checksumCount;
    // Offset of the four-byte length in front of the inputs, which are the last section of the
    // file.
    size_t inputSize;

    explicit Layout(const Replay& replay) {
        // The version text is the first part of variable length: 8 bytes of magic, 2 of format
        // version and 1 of text length come before it, and 8 of rules digest after it. With
        // version "1.0" the menu item lies at 8 + 2 + 1 + 3 + 8 = 22 and the tick count at 23.
        const size_t item = 8 + 2 + 1 + replay.gameVersion.size() + 8;
        ticks = item + 1;
        stateSize = ticks + 4 + 4 + 4;
        checksumCount = stateSize + 4 + encodedStateSize();
        // Each kept checksum takes 12 bytes, a four-byte tick and an eight-byte sum, so the offset
        // holds only for a file with as many checksums as the replay given here.
        inputSize = checksumCount + 4 + 12 * replay.checksums.size();
    }
};

// Overwrites four bytes, lowest byte first, without growing the vector, so at + 4 must not pass
// its end. 701 is 0x2BD and is stored as BD 02 00 00.
void putNumber(std::vector<uint8_t>* bytes, size_t at, uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        (*bytes)[at + k] = static_cast<uint8_t>(value >> (8 * k));
    }
}

class ReplayFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kickabout-replays-XXXXXX";
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an
        // empty folder name.
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
    }
    // Runs after a failed test too. The quotes keep the path one word for the shell, and -r takes
    // along the subfolders that tests make.
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        DIR* const dir = opendir(folder.c_str());
        while (const dirent* entry = readdir(dir)) {
            // Drops "." and ".." along with other names that start with a dot. The rest come in
            // readdir's order, unsorted, which is enough while a test expects a single file.
            if (entry->d_name[0] != '.') {
                names.push_back(entry->d_name);
            }
        }
        closedir(dir);
        return names;
    }

    std::string folder;
};

TEST_F(ReplayFileTest, WhatIsWrittenReadsBackTheSameAndReplacesTheOldFileWhole) {
    Game game;
    const Replay busy = recordMatch(game, kTwoHumans, 3000, 7, true).replay;
    Game other;
    const Replay quiet = recordMatch(other, kComputers, 500, 8, false).replay;
    const std::string path = folder + "/match.kickabout-replay";
    std::string error;
    // Both replays go to one path, the shorter match second: bytes left over from the longer one
    // would make the file end in the wrong place.
    for (const Replay* replay : {&busy, &quiet}) {
        ASSERT_TRUE(writeReplayFile(path, *replay, &error)) << error;
        Replay back;
        ASSERT_TRUE(readReplayFile(path, &back, &error)) << error;
        expectSameReplay(*replay, back);
        // Encoding what was read has to give the same bytes again, which also catches a field that
        // expectSameReplay does not compare.
        EXPECT_EQ(bytesOf(*replay), bytesOf(back));
    }
    EXPECT_EQ(std::vector<std::string>{"match.kickabout-replay"}, filesInFolder()) << "no temporary file is left";

    // writeReplayFile does not make missing folders; it fails, and the error names the path it was
    // given.
    EXPECT_FALSE(writeReplayFile(folder + "/no-such-folder/match", busy, &error));
    EXPECT_NE(std::string::npos, error.find(folder + "/no-such-folder/match: cannot write")) << error;
}

TEST_F(ReplayFileTest, AWholeTwoHumanMatchTakesUnderTwentyKilobytes) {
    Game game;
    const RecordedMatch match = recordMatch(game, kTwoHumans, kMatchTicks, 11, false);
    // Guards the size check below: recordMatch stops once the game leaves the Playing screen, and
    // a match cut off early would come in under the limit without proving anything.
    ASSERT_GE(match.replay.ticks(), kMatchTicks - kKickoffTicks);
    EXPECT_LT(bytesOf(match.replay).size(), 20u * 1024);
}

TEST_F(ReplayFileTest, RecorderKeepsChecksumsAtItsIntervalAndAtTheLastTick) {
    Game game;
    const RecordedMatch match = recordMatch(game, kTwoHumans, 1000, 3, true);
    // 1000 is no multiple of 300, so the last tick has to add an entry of its own after 300, 600
    // and 900. match.checksums is indexed by tick, with the start state at 0.
    const std::vector<std::pair<int, uint64_t>> expected = {
        {300, match.checksums[300]}, {600, match.checksums[600]}, {900, match.checksums[900]}, {1000, match.checksums[1000]}};
    EXPECT_EQ(expected, match.replay.checksums);
    // The start kept must be the state right after startMatch on a new Game, before any update, so
    // the game passed to recordMatch above must be new as well.
    EXPECT_EQ(stateBytes(match.replay.start), [&] {
        Game fresh;
        startMatch(fresh, kTwoHumans);
        MatchState state = fresh;
        return stateBytes(state);
    }());
}

// Where the first player's aiControlled lies in the encoded state: the one byte that changes with it.
size_t aiControlledByte(const MatchState& state) {
    MatchState other = state;
    other.players[0].aiControlled = !other.players[0].aiControlled;
    const std::vector<uint8_t> a = stateBytes(state);
    const std::vector<uint8_t> b = stateBytes(other);
    size_t at = 0;
    // Has no check for the end of the vectors: it relies on encodeState writing aiControlled, so
    // that the flipped copy differs somewhere.
    while (a[at] == b[at]) {
        ++at;
    }
    return at;
}

TEST_F(ReplayFileTest, SavedMatchesGoToTheDataFolderUnderNamesOfTheirOwn) {
    {
        // Each case sets its variables in a block of its own, so that these objects are gone
        // before the next case begins.
        ScopedEnvironment data("XDG_DATA_HOME", "/somewhere/data");
        EXPECT_EQ("/somewhere/data/kickabout/replays", replayFolder());
    }
    {
        ScopedEnvironment data("XDG_DATA_HOME", "relative/data");
        ScopedEnvironment home("HOME", "/home/player");
        EXPECT_EQ("/home/player/.local/share/kickabout/replays", replayFolder()) << "a relative folder is ignored";
    }
    {
        ScopedEnvironment data("XDG_DATA_HOME", nullptr);
        ScopedEnvironment home("HOME", nullptr);
        EXPECT_EQ("", replayFolder());
        Replay replay;
        std::string path;
        std::string error;
        // With no folder to use, the save has to fail with a reason and not fall back to a path
        // made from the empty string.
        EXPECT_FALSE(saveReplayInFolder(replay, std::tm{}, &path, &error));
        EXPECT_NE(std::string::npos, error.find("neither XDG_DATA_HOME nor HOME")) << error;
    }
    ScopedEnvironment data("XDG_DATA_HOME", (folder + "/share").c_str());
    Game game;
    const Replay replay = recordMatch(game, kTwoHumans, 100, 2, false).replay;
    std::tm when{};
    // tm counts years from 1900 and months from 0, so 126 and 11 give the 2026-12 in the expected
    // name.
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 16;
    when.tm_hour = 8;
    when.tm_min = 49;
    when.tm_sec = 5;
    // The scores are part of the name, so the 100 recorded ticks must stay without a goal; another
    // seed or length could change it.
    const std::string expected = folder + "/share/kickabout/replays/2026-12-16_08-49-05_red-0_blue-0";
    // Three saves with the same time: the first takes the plain name and the later ones count from
    // _2, there being no _1. Each relies on the file the one before it left, hence the ASSERT.
    for (const std::string suffix : {"", "_2", "_3"}) {
        std::string path;
        std::string error;
        ASSERT_TRUE(saveReplayInFolder(replay, when, &path, &error)) << error;
        EXPECT_EQ(expected + suffix + ".kickabout-replay", path);
        Replay back;
        EXPECT_TRUE(readReplayFile(path, &back, &error)) << error;
    }
}

// A save that cannot go where it should says why and leaves what was there as it was; the hundredth
// name of one second is the last one tried.
TEST_F(ReplayFileTest, ASaveThatCannotBeMadeSaysWhy) {
    Game game;
    const Replay replay = recordMatch(game, kTwoHumans, 50, 2, false).replay;
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 16;
    const std::string stem = "2026-12-16_00-00-00_red-0_blue-0";
    const std::string extension = ".kickabout-replay";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything looks at it.
    const auto touch = [](const std::string& path) { std::ofstream(path) << "kept"; };
    // Fills a replays folder under `data` with the plain name and "_2" up to "_<last>".
    const auto taken = [&](const std::string& data, int last) {
        const std::string replays = data + "/kickabout/replays/";
        std::system(("mkdir -p '" + replays + "'").c_str());
        touch(replays + stem + extension);
        // The plain name counts as the first, so last = 100 makes 1 + 99 = 100 files and leaves no
        // name free, while last = 99 leaves just _100.
        for (int k = 2; k <= last; ++k) {
            touch(replays + stem + "_" + std::to_string(k) + extension);
        }
        return data;
    };
    const struct {
        const char* what;
        // A function and not a ready path, so that a case's files are made only when its turn
        // comes in the loop.
        std::function<std::string()> dataFolder;  // made ready, for XDG_DATA_HOME
        const char* message;                      // nullptr: saved
        const char* savedAs;
    } cases[] = {
        {"a file where the data folder should be", [&] { touch(folder + "/file"); return folder + "/file"; },
         "/file/kickabout: cannot make the folder: Not a directory", nullptr},
        {"a file where the replays folder should be",
         [&] { std::system(("mkdir -p '" + folder + "/d/kickabout'").c_str()); touch(folder + "/d/kickabout/replays");
               return folder + "/d"; },
         "/d/kickabout/replays/2026-12-16_00-00-00_red-0_blue-0.kickabout-replay: cannot write: Not a directory",
         nullptr},
        {"every name of that second taken", [&] { return taken(folder + "/full", 100); },
         "_100.kickabout-replay: too many replays of this second", nullptr},
        {"all but the last name taken", [&] { return taken(folder + "/nearly", 99); }, nullptr, "_100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = c.dataFolder();
        ScopedEnvironment environment("XDG_DATA_HOME", data.c_str());
        // Taken after the case has made its own files and before the save, so that any difference
        // later is the save's doing.
        const std::string before = everyFile(folder);
        std::string path;
        std::string error;
        const bool saved = saveReplayInFolder(replay, when, &path, &error);
        if (c.message == nullptr) {
            ASSERT_TRUE(saved) << error;
            EXPECT_EQ(data + "/kickabout/replays/" + stem + c.savedAs + extension, path);
            // A save that succeeds adds a file, so the check for unchanged files is skipped.
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_NE(std::string::npos, error.find(c.message)) << error;
        EXPECT_EQ(std::string::npos, error.find('\n')) << error;
        EXPECT_EQ(before, everyFile(folder)) << "a failed save changed the files";
    }
}

// One way to spoil a good replay, in two stages. A wrong value that a Replay can hold is set
// before encoding; damage that no Replay can express, such as a yes-or-no byte of 2 or a cut file,
// is done on the bytes.
struct BadFile {
    const char* what;
    std::function<void(Replay*)> changeReplay;  // before encoding
    std::function<void(std::vector<uint8_t>*, const Layout&)> changeBytes;  // after
    // Part of the text the reader must give, searched for anywhere in the error.
    const char* message;
};

// The inputs section replaced by these bytes.
std::function<void(std::vector<uint8_t>*, const Layout&)> inputsOf(std::vector<uint8_t> section) {
    // The section is captured by value because the returned function outlives the parameter.
    return [section](std::vector<uint8_t>* bytes, const Layout& at) {
        // Cuts the file where the length of the inputs begins, then writes a new length and
        // section. The length always matches the bytes that follow, so only the content of the
        // section can be at fault.
        bytes->resize(at.inputSize);
        const size_t size = section.size();
        for (int k = 0; k < 4; ++k) {
            bytes->push_back(static_cast<uint8_t>(size >> (8 * k)));
        }
        bytes->insert(bytes->end(), section.begin(), section.end());
    };
}

TEST_F(ReplayFileTest, BadFilesAreRefusedInOneLineNamingTheFileAndTheFault) {
    Game game;
    // 700 ticks keep checksums at 300, 600 and 700, enough to swap the first two or to move the
    // last one. The table also spells 700 and its neighbours as bytes, so another length means
    // rewriting those cases.
    const Replay good = recordMatch(game, kTwoHumans, 700, 5, true).replay;
    const auto none = [](Replay*) {};
    const auto keep = [](std::vector<uint8_t>*, const Layout&) {};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A run in the inputs section ends with its length, seven bits a byte, lowest first: 0xBA,
    // 0x05 is 58 + 5 * 128 = 698, the count its message names, and 0xBC, 0x05 is 700. The damaged
    // runs are mostly followed by enough ticks to fill the match, so that the total is not what
    // gets them refused. The newer format case names version 5 in its text and has to change when
    // kReplayFormatVersion does.
    const BadFile cases[] = {
        {"empty", none, [](auto* b, auto&) { b->clear(); }, "the file is empty"},
        {"wrong magic", none, [](auto* b, auto&) { (*b)[0] = 'X'; }, "no magic word"},
        {"short of its magic", none, [](auto* b, auto&) { b->resize(5); }, "no magic word"},
        {"newer format", none, [](auto* b, auto&) { (*b)[8] = kReplayFormatVersion + 1; }, "format version 5 is newer"},
        {"cut in the header", none, [](auto* b, auto& at) { b->resize(at.ticks + 2); }, "cut short"},
        {"cut in the state", none, [](auto* b, auto& at) { b->resize(at.stateSize + 100); }, "cut short"},
        {"cut in the checksums", none, [](auto* b, auto& at) { b->resize(at.checksumCount + 9); }, "cut short"},
        {"cut in the inputs", none, [](auto* b, auto&) { b->pop_back(); }, "cut short"},
        {"trailing bytes", none, [](auto* b, auto&) { b->push_back(0); }, "1 bytes follow the end"},
        {"more ticks than a match can have", none,
         [](auto* b, auto& at) { putNumber(b, at.ticks, kMaxReplayTicks + 1); }, "more than a match can have"},
        {"no match on the menu item", [](Replay* r) { r->menuItem = kQuitMenuItem; }, keep, "does not start a match"},
        {"a state of another size", none,
         [](auto* b, auto& at) { putNumber(b, at.stateSize, static_cast<uint32_t>(encodedStateSize() - 4)); },
         "another build of the rules"},
        {"owner out of range", [](Replay* r) { r->start.world.ballOwner = kPlayerCount; }, keep, "the ball's owner"},
        {"a number not finite", [nan](Replay* r) { r->start.world.ballPos.x = nan; }, keep, "not finite"},
        {"a yes-or-no neither", none,
         [&good](auto* b, auto& at) { (*b)[at.stateSize + 4 + aiControlledByte(good.start)] = 2; },
         "neither 0 nor 1"},
        {"a start state not in play", [](Replay* r) { r->start.screen = Screen::Menu; }, keep, "not in play"},
        {"a timer no match reaches", [](Replay* r) { r->start.players[3].passTimer = std::numeric_limits<int>::min(); },
         keep, "timer is out of range"},
        {"a score no match reaches", [](Replay* r) { r->start.world.blueScore = std::numeric_limits<int>::max(); }, keep,
         "score is out of range"},
        {"more checksums than ticks", none, [](auto* b, auto& at) { putNumber(b, at.checksumCount, 701); },
         "do not fit"},
        {"checksums out of order", [](Replay* r) { std::swap(r->checksums[0], r->checksums[1]); }, keep,
         "out of order"},
        {"no checksum at the last tick", [](Replay* r) { r->checksums.back().first -= 1; }, keep, "outside the match"},
        {"a run longer than the match", none, inputsOf({0x00, 0xBD, 0x05}), "longer than the match"},
        {"inputs ending early", none, inputsOf({0x00, 0xBA, 0x05}), "cover 698 of the match's 700 ticks"},
        {"an input the game has not", none, inputsOf({0x80, 0x80, 0x40, 0xBC, 0x05}), "damaged"},
        {"a run of no ticks", none, inputsOf({0x01, 0x00, 0x00, 0xBC, 0x05}), "damaged"},
        {"a run like the one before", none, inputsOf({0x01, 0x05, 0x00, 0xB7, 0x05}), "damaged"},
        {"a number spelt long", none, inputsOf({0x81, 0x00, 0xBC, 0x05}), "damaged"},
        {"a number past 32 bits", none, inputsOf({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xBC, 0x05}), "damaged"},
        {"a pointer that did not move", none,
         inputsOf({0x80, 0x80, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBC, 0x05}), "damaged"},
        {"a pointer not a number", none,
         inputsOf({0x80, 0x80, 0x20, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0xBC, 0x05}), "damaged"},
        {"a pointer beyond any screen", none,
         inputsOf({0x80, 0x80, 0x20, 0, 0, 0, 0, 0, 0, 0x00, 0x42, 0, 0, 0, 0, 0, 0, 0, 0, 0xBC, 0x05}), "damaged"},
        {"a pointer cut short", none, inputsOf({0x80, 0x80, 0x20, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0}), "damaged"},
        {"inputs cut mid-number", none, inputsOf({0x81}), "damaged"},
    };
    // The layout of the sizes above is the one the file has: the good file's own section, spelt by hand.
    ASSERT_EQ(700, good.ticks());
    const std::string path = folder + "/bad.kickabout-replay";
    for (const BadFile& bad : cases) {
        Replay replay = good;
        bad.changeReplay(&replay);
        std::vector<uint8_t> bytes = bytesOf(replay);
        // The layout is taken from the changed replay, since that is the one the bytes were
        // encoded from.
        bad.changeBytes(&bytes, Layout(replay));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        Replay read;
        std::string error;
        EXPECT_FALSE(readReplayFile(path, &read, &error)) << bad.what;
        // Position 0 means the error starts with the path, not merely that it contains it.
        EXPECT_EQ(0u, error.find(path + ": ")) << bad.what << ": " << error;
        EXPECT_NE(std::string::npos, error.find(bad.message)) << bad.what << ": " << error;
        EXPECT_EQ(std::string::npos, error.find('\n')) << bad.what;
    }
}

TEST_F(ReplayFileTest, FilesThatCannotBeReadAreRefusedInOneLine) {
    const std::string huge = folder + "/huge";
    // 17 << 20 is 17 MiB, just over the 16 MB the reader allows.
    std::ofstream(huge, std::ios::binary).write(std::string(17 << 20, 'K').data(), 17 << 20);
    // Nothing writes into the pipe: opening it to read would wait for ever.
    const std::string pipe = folder + "/pipe";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    const struct {
        std::string path;
        const char* message;
    } cases[] = {{folder + "/missing", "cannot open: No such file or directory"},
                 {folder, "a folder, not a replay"},
                 {huge, "too large to be a replay"},
                 {pipe, "not a file but a pipe or a device"},
                 {"/dev/zero", "not a file but a pipe or a device"}};
    for (const auto& bad : cases) {
        Replay read;
        std::string error;
        EXPECT_FALSE(readReplayFile(bad.path, &read, &error));
        // Compares only the start of the error: the path, two characters for ": " and the message.
        // Text may follow, as "(over 16 MB)" does after the size refusal.
        EXPECT_EQ(bad.path + ": " + bad.message, error.substr(0, bad.path.size() + 2 + std::strlen(bad.message)));
    }
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A list of replays reads the header alone: the fields and the refusals of reading the whole file.
TEST_F(ReplayFileTest, TheHeaderAloneReadsAsTheWholeFileDoes) {
    Game game;
    Replay good = recordMatch(game, kTwoHumans, 700, 5, true).replay;
    // Values unlike those just recorded, so a reader that filled in the running game's version
    // would be caught, and two different scores, so that swapping them would show.
    good.gameVersion = "0.9-other";
    good.redScore = 3;
    good.blueScore = 12;
    const std::string path = folder + "/match.kickabout-replay";
    const std::vector<uint8_t> bytes = bytesOf(good);
    writeBytes(path, bytes);
    ReplayHeader header;
    std::string problem;
    ASSERT_TRUE(readReplayHeader(path, &header, &problem)) << problem;
    EXPECT_EQ(good.gameVersion, header.gameVersion);
    EXPECT_EQ(good.rulesDigest, header.rulesDigest);
    EXPECT_EQ(kTwoHumans, header.menuItem);
    EXPECT_EQ(700, header.ticks);
    EXPECT_EQ(3, header.redScore);
    EXPECT_EQ(12, header.blueScore);

    // A reader takes versions of up to 255 characters, though the game writes 32 at most.
    std::vector<uint8_t> longVersion = bytes;
    // Byte 10 is the length of the version text, after 8 bytes of magic and 2 of format version.
    // It has to change together with the text, or the fields behind it would be read from the
    // wrong place.
    longVersion[10] = 255;
    // "0.9-other" has 9 characters, so 255 - 9 = 246 letters go in at offset 11 + 9 = 20, right
    // behind it.
    longVersion.insert(longVersion.begin() + 11 + static_cast<long>(good.gameVersion.size()),
                       255 - good.gameVersion.size(), 'v');
    writeBytes(path, longVersion);
    ASSERT_TRUE(readReplayHeader(path, &header, &problem)) << problem;
    EXPECT_EQ(255u, header.gameVersion.size());
    // The tick count lies behind the longer text, so reading 700 shows that the later fields were
    // found at their shifted places.
    EXPECT_EQ(700, header.ticks);

    // Offsets for the original bytes, not for longVersion: the damaged cases below all start from
    // a copy of those.
    const Layout at(good);
    // Byte 12 is the second character of the version text, at.ticks - 1 the menu item and at.ticks
    // + 8 the second score.
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>*)> change;
    } damaged[] = {
        {"empty", [](auto* b) { b->clear(); }},
        {"wrong magic", [](auto* b) { (*b)[0] = 'X'; }},
        {"newer format", [](auto* b) { (*b)[8] = kReplayFormatVersion + 1; }},
        {"a version not text", [](auto* b) { (*b)[12] = 7; }},
        {"cut in the header", [&](auto* b) { b->resize(at.ticks + 2); }},
        {"more ticks than a match can have", [&](auto* b) { putNumber(b, at.ticks, kMaxReplayTicks + 1); }},
        {"no match on the menu item", [&](auto* b) { (*b)[at.ticks - 1] = kQuitMenuItem; }},
        {"a score no match reaches", [&](auto* b) { putNumber(b, at.ticks + 8, kMaxReplayTicks + 1); }},
        {"cut before the state's size", [&](auto* b) { b->resize(at.stateSize + 2); }},
        {"a state of another size", [&](auto* b) { putNumber(b, at.stateSize, 12); }},
    };
    for (const auto& bad : damaged) {
        SCOPED_TRACE(bad.what);
        std::vector<uint8_t> changed = bytes;
        bad.change(&changed);
        writeBytes(path, changed);
        Replay whole;
        std::string error;
        // An ASSERT, because the comparison below needs the error of a refusal to compare with.
        ASSERT_FALSE(readReplayFile(path, &whole, &error));
        EXPECT_FALSE(readReplayHeader(path, &header, &problem));
        // The two readers must agree word for word, except that readReplayHeader leaves the path
        // for its caller to add.
        EXPECT_EQ(error, path + ": " + problem);
    }
}

TEST_F(ReplayFileTest, TheHeaderOfWhatIsNoFileOrTooLargeIsRefusedWithoutWaiting) {
    const std::string huge = folder + "/huge.kickabout-replay";
    std::ofstream(huge).put('K');
    // Grows the one-byte file to 17 MiB without writing the rest. The header alone would need only
    // its first bytes, yet the size must still be refused.
    ASSERT_EQ(0, truncate(huge.c_str(), 17 << 20));
    const std::string pipe = folder + "/pipe.kickabout-replay";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    const std::string subfolder = folder + "/folder.kickabout-replay";
    ASSERT_EQ(0, mkdir(subfolder.c_str(), 0700));
    const struct {
        std::string path;
        const char* problem;
    } cases[] = {{huge, "too large to be a replay (over 16 MB)"},
                 {pipe, "not a file but a pipe or a device"},
                 {subfolder, "a folder, not a replay"},
                 {folder + "/missing", "cannot open: No such file or directory"}};
    for (const auto& bad : cases) {
        ReplayHeader header;
        std::string problem;
        EXPECT_FALSE(readReplayHeader(bad.path, &header, &problem));
        // The whole text has to match here, with no path in front, unlike the errors of
        // readReplayFile.
        EXPECT_EQ(bad.problem, problem);
    }
}

// Random damage of every kind: bits flipped, bytes set, cut, inserted and removed.
std::vector<uint8_t> mutated(const std::vector<uint8_t>& good, std::mt19937& random) {
    std::vector<uint8_t> bytes = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    // A cut at 0 empties the vector, and the next change would then take a remainder by zero; the
    // loop stops there instead.
    for (int k = 0; k < changes && !bytes.empty(); ++k) {
        // Always an existing byte, so an insertion lands in front of a byte and never at the very
        // end. A byte may also be set to the value it had, so the result can equal the original.
        const size_t at = random() % bytes.size();
        switch (random() % 6) {
            case 0: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
            case 1: bytes[at] = static_cast<uint8_t>(random()); break;
            case 2: bytes.resize(at); break;
            case 3: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(random())); break;
            case 4: bytes.erase(bytes.begin() + static_cast<long>(at)); break;
            default: bytes[at] = static_cast<uint8_t>(random() % 2 ? 0xFF : 0x00); break;
        }
    }
    return bytes;
}

TEST_F(ReplayFileTest, RandomMutationsOfARealFileAreRefusedOrPlayed) {
    Game game;
    const std::vector<uint8_t> good = bytesOf(recordMatch(game, kTwoHumans, 400, 9, true).replay);
    // A fixed seed makes mt19937 give the same sequence on each run, so the trial number in a
    // failure is enough to find it again. The seeks below draw from it too: an added or dropped
    // draw changes the trials after it.
    std::mt19937 random(2026);
    int refused = 0;
    int played = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const std::vector<uint8_t> bytes = mutated(good, random);
        Replay replay;
        std::string problem;
        if (!decodeReplay(bytes.data(), bytes.size(), &replay, &problem)) {
            ++refused;
            // A refusal has to give a reason, and on one line.
            ASSERT_FALSE(problem.empty()) << "trial " << trial;
            ASSERT_EQ(std::string::npos, problem.find('\n')) << "trial " << trial;
            continue;
        }
        ++played;
        ReplayPlayer player(game, replay);
        // The + 1 lets the seek land on the last tick as well and keeps the divisor above zero for
        // a replay without ticks.
        player.seek(static_cast<int>(random() % (replay.ticks() + 1)));
        // Three presses raise the speed from x1 through x2 and x4 to x8, which shortens the run to
        // the end.
        player.faster();
        player.faster();
        player.faster();
        // One frame more than there are ticks is enough even at one tick a frame. The bound turns
        // a player that never reaches its end into a failed ASSERT below instead of an endless
        // loop.
        for (int frame = 0; frame <= replay.ticks() && !player.atEnd(); ++frame) {
            player.frame();
        }
        ASSERT_TRUE(player.atEnd()) << "trial " << trial;
    }
    // Both outcomes must turn up often: if nearly all mutations were refused the player would
    // hardly be tried, and if nearly all were played the refusals would not be.
    EXPECT_GT(refused, 100);
    EXPECT_GT(played, 100);
}

}  // namespace
