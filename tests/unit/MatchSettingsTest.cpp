// The match's settings: its length read by the rules and shown as fifteen minutes, the levels played only
// by sides no person steers, and the settings carried beside the state by replays and the welcome.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "match/MatchState.h"
#include "net/Protocol.h"
#include "render/ShownClock.h"
#include "replay/ReplayFile.h"

namespace {

constexpr int kRedHuman = 1;
constexpr int kComputers = 4;

MatchSettings settingsOf(int minutes, Level red, Level blue) {
    MatchSettings settings;
    EXPECT_TRUE(lengthOfMinutes(minutes, &settings.lengthTicks));
    settings.redLevel = red;
    settings.blueLevel = blue;
    return settings;
}

Game startedWith(const MatchSettings& settings, int item) {
    Game game;
    game.world.settings = settings;
    startMatch(game, item);
    return game;
}

std::vector<uint8_t> bytesOf(const MatchState& state) {
    std::vector<uint8_t> bytes;
    encodeState(state, &bytes);
    return bytes;
}

std::string shown(const World& world) {
    const ShownTime time = shownTime(shownClockTicks(world));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", time.minutes, time.seconds);
    return text;
}

TEST(MatchSettingsTest, NamesAndLengthsOutsideTheListAreRefused) {
    int ticks = 0;
    for (const char* good : {"3", "5", "9", "15"}) {
        EXPECT_TRUE(lengthOfText(good, &ticks)) << good;
    }
    EXPECT_EQ(ticks, 30000);
    for (const char* bad : {"", "4", "09", "9 ", "-3", "150", "nine"}) {
        EXPECT_FALSE(lengthOfText(bad, &ticks)) << bad;
    }
    Level level = Level::Normal;
    EXPECT_TRUE(levelOfName("hard", &level));
    EXPECT_EQ(level, Level::Hard);
    for (const char* bad : {"", "Hard", "medium", "easy "}) {
        EXPECT_FALSE(levelOfName(bad, &level)) << bad;
    }
    EXPECT_EQ(levelList(), "easy, normal, hard");
    EXPECT_EQ(minutesList(), "3, 5, 9, 15");
    for (const int team : {-1, kTeamCount}) {
        MatchSettings settings;
        settings.redTeam = team;
        EXPECT_FALSE(isPlausibleSettings(settings)) << "red team " << team;
        settings = MatchSettings();
        settings.blueTeam = team;
        EXPECT_FALSE(isPlausibleSettings(settings)) << "blue team " << team;
    }
}

// Every length starts its clock at its own ticks, shows fifteen minutes over it and ends at full time.
TEST(MatchSettingsTest, EachLengthRunsItsTicksAndShowsFifteenMinutes) {
    for (const int minutes : kMatchMinutes) {
        SCOPED_TRACE(minutes);
        Game game = startedWith(settingsOf(minutes, Level::Normal, Level::Normal), kComputers);
        const int length = game.world.settings.lengthTicks;
        EXPECT_EQ(game.world.matchClock, length);
        EXPECT_FALSE(game.world.playHasBegun());
        EXPECT_EQ(shown(game.world), "15:00");
        game.update(TickInput());
        EXPECT_TRUE(game.world.playHasBegun());
        EXPECT_EQ(game.world.matchClock, length - 1);
        EXPECT_EQ(shown(game.world), "14:59");
        int tick = 1;
        for (; tick < length / 2; ++tick) {
            game.update(TickInput());
        }
        EXPECT_EQ(shown(game.world), "7:30");
        for (; tick < length + 40000 && game.screen == Screen::Playing; ++tick) {
            game.update(TickInput());
        }
        EXPECT_NE(game.screen, Screen::Playing) << "no result by a golden goal";
        EXPECT_GT(tick, length) << "ended before full time";
        EXPECT_EQ(shownTicksOf(length + 60, length), kMatchTicks + 60 * kMatchTicks / length)
            << "a replay's length as its clock showed it";
    }
}

// The settings live beside the state's walk: its bytes and checksum are the designed ones whatever the
// settings, and a decoded state is checked under the settings it is read into.
TEST(MatchSettingsTest, StateBytesLeaveTheSettingsOutAndAreCheckedUnderThem) {
    const Game designed = startedWith(MatchSettings(), kComputers);
    Game shortHard = designed;
    shortHard.world.settings = settingsOf(3, Level::Hard, Level::Easy);
    EXPECT_EQ(bytesOf(designed), bytesOf(shortHard));
    EXPECT_EQ(stateChecksum(designed), stateChecksum(shortHard));

    Game late = designed;
    late.world.matchClock = ticksOfMinutes(15);
    const std::vector<uint8_t> bytes = bytesOf(late);
    std::string problem;
    MatchState read;
    read.world.settings = settingsOf(15, Level::Hard, Level::Normal);
    EXPECT_TRUE(decodeState(bytes.data(), bytes.size(), &read, &problem)) << problem;
    EXPECT_EQ(read.world.settings, settingsOf(15, Level::Hard, Level::Normal));
    read.world.settings = MatchSettings();
    EXPECT_FALSE(decodeState(bytes.data(), bytes.size(), &read, &problem));
    EXPECT_NE(problem.find("match clock"), std::string::npos) << problem;
}

std::vector<uint64_t> checksumsOf(const MatchSettings& settings, int item, int ticks) {
    Game game = startedWith(settings, item);
    std::vector<uint64_t> sums;
    for (int tick = 0; tick < ticks; ++tick) {
        game.update(TickInput());
        sums.push_back(stateChecksum(game));
    }
    return sums;
}

// A side that a person steers plays the designed way whatever its level; a computer side plays its own.
TEST(MatchSettingsTest, LevelsTurnOnlyTheSidesNoPersonSteers) {
    constexpr int kTicks = 1500;
    const std::vector<uint64_t> designed = checksumsOf(MatchSettings(), kRedHuman, kTicks);
    EXPECT_EQ(checksumsOf(settingsOf(9, Level::Hard, Level::Normal), kRedHuman, kTicks), designed);
    EXPECT_EQ(checksumsOf(settingsOf(9, Level::Easy, Level::Normal), kRedHuman, kTicks), designed);
    EXPECT_NE(checksumsOf(settingsOf(9, Level::Normal, Level::Hard), kRedHuman, kTicks), designed);
    const std::vector<uint64_t> computers = checksumsOf(MatchSettings(), kComputers, kTicks);
    for (const Level level : {Level::Easy, Level::Hard}) {
        EXPECT_NE(checksumsOf(settingsOf(9, level, Level::Normal), kComputers, kTicks), computers);
        EXPECT_NE(checksumsOf(settingsOf(9, Level::Normal, level), kComputers, kTicks), computers);
    }
}

Replay recorded(const MatchSettings& settings, int ticks) {
    Game game = startedWith(settings, kComputers);
    ReplayRecorder recorder;
    recorder.begin(game, kComputers);
    for (int tick = 0; tick < ticks; ++tick) {
        game.update(TickInput());
        recorder.add(TickInput(), game);
    }
    return recorder.finish();
}

bool decodes(const std::vector<uint8_t>& bytes, Replay* replay, std::string* problem) {
    return decodeReplay(bytes.data(), bytes.size(), replay, problem);
}

// The designed settings write format 2, byte for byte as before; others write format 3 with them, read back.
TEST(MatchSettingsTest, ReplaysRecordTheSettingsAndRefuseBadOnes) {
    std::vector<uint8_t> bytes;
    encodeReplay(recorded(MatchSettings(), 50), &bytes);
    EXPECT_EQ(bytes[8], 2);
    const MatchSettings chosen = settingsOf(15, Level::Easy, Level::Hard);
    const Replay replay = recorded(chosen, 50);
    bytes.clear();
    encodeReplay(replay, &bytes);
    EXPECT_EQ(bytes[8], 3);
    Replay read;
    std::string problem;
    ASSERT_TRUE(decodes(bytes, &read, &problem)) << problem;
    EXPECT_EQ(read.start.world.settings, chosen);
    EXPECT_EQ(stateChecksum(read.start), stateChecksum(replay.start));

    // The settings follow the scores: magic, format, version, digest, item, ticks, two scores.
    const size_t settingsAt = 8 + 2 + 1 + replay.gameVersion.size() + 8 + 1 + 4 + 4 + 4;
    const struct {
        const char* what;
        size_t at;
        uint8_t value;
    } damaged[] = {
        {"a length not in the list", settingsAt, 7},
        {"a level the game has not", settingsAt + 4, 3},
        {"a level far past the list", settingsAt + 5, 200},
    };
    for (const auto& bad : damaged) {
        std::vector<uint8_t> changed = bytes;
        changed[bad.at] = bad.value;
        EXPECT_FALSE(decodes(changed, &read, &problem)) << bad.what;
        EXPECT_NE(problem.find("settings"), std::string::npos) << bad.what << ": " << problem;
    }
    // A 15-minute match's start is refused when read as a 3-minute one: the state is checked under them.
    std::vector<uint8_t> shorter = bytes;
    const uint32_t threeMinutes = static_cast<uint32_t>(ticksOfMinutes(3));
    for (int k = 0; k < 4; ++k) {
        shorter[settingsAt + k] = static_cast<uint8_t>(threeMinutes >> (8 * k));
    }
    EXPECT_FALSE(decodes(shorter, &read, &problem));
    EXPECT_NE(problem.find("match clock"), std::string::npos) << problem;
}

// The teams follow the levels as format 4, also with the designed length and levels; the designed pair
// stays format 3, which the builds before the teams read, and reads back as that pair.
TEST(MatchSettingsTest, ReplaysRecordTheTeamsInTheOldestFormatThatHoldsThem) {
    MatchSettings bothTeams = settingsOf(3, Level::Hard, Level::Normal);
    bothTeams.redTeam = 7;
    bothTeams.blueTeam = 7;  // the same team on both sides: blue wears its second kit
    MatchSettings teamsOnly;
    teamsOnly.blueTeam = 4;
    const struct {
        const char* what;
        MatchSettings settings;
        uint8_t format;
    } cases[] = {
        {"length, levels and teams", bothTeams, 4},
        {"teams alone", teamsOnly, 4},
        {"the designed pair", settingsOf(5, Level::Easy, Level::Hard), 3},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        encodeReplay(recorded(c.settings, 20), &bytes);
        EXPECT_EQ(bytes[8], c.format) << c.what;
        Replay read;
        std::string problem;
        ASSERT_TRUE(decodes(bytes, &read, &problem)) << c.what << ": " << problem;
        EXPECT_EQ(read.start.world.settings, c.settings) << c.what;
    }

    // The teams follow the length and the levels; one not in the list is refused, as is a file cut in them.
    const Replay replay = recorded(bothTeams, 20);
    std::vector<uint8_t> bytes;
    encodeReplay(replay, &bytes);
    const size_t teamsAt = 8 + 2 + 1 + replay.gameVersion.size() + 8 + 1 + 4 + 4 + 4 + 4 + 1 + 1;
    Replay read;
    std::string problem;
    for (const size_t at : {teamsAt, teamsAt + 1}) {
        std::vector<uint8_t> changed = bytes;
        changed[at] = kTeamCount;
        EXPECT_FALSE(decodes(changed, &read, &problem)) << at;
        EXPECT_NE(problem.find("settings"), std::string::npos) << at << ": " << problem;
    }
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(teamsAt + 1));
    EXPECT_FALSE(decodes(cut, &read, &problem));
    EXPECT_NE(problem.find("cut short"), std::string::npos) << problem;
}

TEST(MatchSettingsTest, TheWelcomeCarriesTheHostsSettings) {
    MatchSettings chosen = settingsOf(5, Level::Hard, Level::Easy);
    chosen.redTeam = 9;
    chosen.blueTeam = 2;
    const Game start = startedWith(chosen, 3);
    const Bytes welcome = welcomeMessage(start, true);
    Message message;
    std::string problem;
    ASSERT_TRUE(decodeMessage(welcome.data(), welcome.size(), &message, &problem)) << problem;
    EXPECT_EQ(message.start.world.settings, chosen);
    EXPECT_EQ(message.start.world.matchClock, ticksOfMinutes(5));
    // The type, then the length, the two levels and the two teams: each out of its list is refused.
    const struct {
        size_t at;
        uint8_t value;
    } damaged[] = {{1, 9}, {5, 3}, {6, 9}, {7, kTeamCount}, {8, 255}};
    for (const auto& bad : damaged) {
        Bytes changed = welcome;
        changed[bad.at] = bad.value;
        Message refused;
        EXPECT_FALSE(decodeMessage(changed.data(), changed.size(), &refused, &problem)) << bad.at;
        EXPECT_NE(problem.find("settings"), std::string::npos) << bad.at << ": " << problem;
    }
}

}  // namespace
