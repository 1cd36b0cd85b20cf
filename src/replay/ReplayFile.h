// ReplayFile: a replay as the bytes of a replay file (docs/replay-format.md), written atomically and read with checks.
#ifndef KICKABOUT_REPLAY_REPLAYFILE_H
#define KICKABOUT_REPLAY_REPLAYFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/Replay.h"

// The newest layout this build writes and reads. It reads format 1 too, version 1.0's.
constexpr int kReplayFormatVersion = 2;

void encodeReplay(const Replay& replay, std::vector<uint8_t>* out);
// Reads the bytes of a whole file; on failure says what is wrong with them in a few words.
bool decodeReplay(const uint8_t* bytes, size_t size, Replay* replay, std::string* problem);

// Writes a temporary file in the same folder, flushes it to the disk and renames it over `path`:
// the file is either the old one or the whole new one. `error` names the file and the cause.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error);
// `error` is one line: the file's name and what is wrong with it.
bool readReplayFile(const std::string& path, Replay* replay, std::string* error);

#endif
