// ReplayFile: a replay as the bytes of a replay file (docs/replay-format.md), written atomically and read with checks.
#ifndef KICKABOUT_REPLAY_REPLAYFILE_H
#define KICKABOUT_REPLAY_REPLAYFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/Replay.h"

// The newest layout this build writes and reads. It reads formats 1 (version 1.0's), 2 and 3 too, and
// writes each match in the oldest format that holds its settings: the designed ones as format 2, the
// designed pair of teams as format 3, so that the builds before each newer format read it.
constexpr int kReplayFormatVersion = 4;

// What a list of replays shows of a file: the fields ahead of its start state.
struct ReplayHeader {
    std::string gameVersion;
    uint32_t format = 0;     // the file's format version
    bool version10 = false;  // written by version 1.0, in its own layout
    uint64_t rulesDigest = 0;
    int menuItem = kFirstMenuItem;
    int ticks = 0;
    int redScore = 0;  // after the last tick
    int blueScore = 0;
    MatchSettings settings;  // the length and levels from format 3 on, the teams from 4; else the designed ones
};

void encodeReplay(const Replay& replay, std::vector<uint8_t>* out);
// Reads the bytes of a whole file; on failure says what is wrong with them in a few words.
bool decodeReplay(const uint8_t* bytes, size_t size, Replay* replay, std::string* problem);

// Writes a temporary file in the same folder, flushes it to the disk and renames it over `path`:
// the file is either the old one or the whole new one. `error` names the file and the cause.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error);
// `error` is one line: the file's name and what is wrong with it.
bool readReplayFile(const std::string& path, Replay* replay, std::string* error);
// Reads the header alone, a few hundred bytes however large the file, with the checks reading the
// whole file makes of them, of the file's size and of the size of its start state. `problem` is a few
// words on what is wrong or why the file cannot be read, without the file's name.
bool readReplayHeader(const std::string& path, ReplayHeader* header, std::string* problem);

#endif
