// ReplayFolder: where the game keeps the matches a player saves, and the names it gives them.
#ifndef KICKABOUT_REPLAY_REPLAYFOLDER_H
#define KICKABOUT_REPLAY_REPLAYFOLDER_H

#include <ctime>
#include <string>

#include "replay/Replay.h"

// The ending of the names the game gives replay files.
constexpr char kReplayExtension[] = ".kickabout-replay";
// Why there is no folder for replays when replayFolder() is empty.
constexpr char kNoReplayFolder[] = "no folder for replays: neither XDG_DATA_HOME nor HOME is set";

// $XDG_DATA_HOME/kickabout/replays, else ~/.local/share/kickabout/replays; empty when neither is known.
std::string replayFolder();
// The date, time and score: "2026-12-16_08-22-19_red-2_blue-1.kickabout-replay".
std::string replayFileName(const std::tm& when, int redScore, int blueScore);
// Makes the folder if need be; `folder` is where it is, `error` names the folder and the cause.
bool makeReplayFolder(std::string* folder, std::string* error);
// Makes the folder if need be and writes the replay there under a name no other file has.
// `path` is where it went; `error` names the file or folder and the cause.
bool saveReplayInFolder(const Replay& replay, const std::tm& when, std::string* path, std::string* error);

#endif
