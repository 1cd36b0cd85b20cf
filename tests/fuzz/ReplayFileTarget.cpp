// Fuzz target replay_file: any bytes as a replay file, read whole and by its header alone.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "replay/ReplayFile.h"

// What is read is written back in this build's layout (a version 1.0 replay is only read), and reads back
// to the same bytes; the header alone reads as the whole file does.
KICKABOUT_FUZZ_TARGET(replay_file) {
    Replay replay;
    std::string problem;
    const bool read = decodeReplay(data, size, &replay, &problem);
    ReplayHeader header;
    std::string headerProblem;
    const bool headerRead = readReplayHeader(scratchFile("replay_file.kickabout-replay", data, size), &header,
                                             &headerProblem);
    if (!read) {
        FUZZ_CHECK(!problem.empty());
        return;
    }
    FUZZ_CHECK(headerRead);
    FUZZ_CHECK(header.ticks == replay.ticks() && header.redScore == replay.redScore &&
               header.blueScore == replay.blueScore && header.menuItem == replay.menuItem);
    if (replay.version10) {
        return;  // read only: its checksums were of what this build no longer keeps
    }
    std::vector<uint8_t> once;
    encodeReplay(replay, &once);
    Replay again;
    FUZZ_CHECK(decodeReplay(once.data(), once.size(), &again, &problem));
    std::vector<uint8_t> twice;
    encodeReplay(again, &twice);
    FUZZ_CHECK(once == twice);
}
