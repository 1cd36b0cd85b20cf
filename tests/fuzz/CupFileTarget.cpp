// Fuzz target cup_file: any bytes as the cup's file: read back the same cup when resumed, kept aside in one line when damaged.
#include <sys/stat.h>

#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "cup/CupFile.h"

// A cup read is one the game could have written: its text reads back the same. A damaged file is named
// in one line and moved out of the way, so that the new cup can take its place.
KICKABOUT_FUZZ_TARGET(cup_file) {
    const std::string path = scratchFile("cup.cfg", data, size);
    ::remove((path + ".damaged").c_str());
    const CupRead read = readCupFile(path);
    struct stat info {};
    if (read.kind == CupRead::Kind::Resumed) {
        Cup back;
        std::string error;
        FUZZ_CHECK(cupOfText(cupText(read.cup), &back, &error));
        FUZZ_CHECK(back == read.cup);
        FUZZ_CHECK(stat(path.c_str(), &info) == 0);
    } else {
        FUZZ_CHECK(read.kind == CupRead::Kind::Damaged);
        FUZZ_CHECK(read.problem.find('\n') == std::string::npos);
        FUZZ_CHECK(stat(path.c_str(), &info) != 0);
        FUZZ_CHECK(stat((path + ".damaged").c_str(), &info) == 0);
    }
}
