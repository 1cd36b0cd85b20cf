// CupFile: where the cup in progress is kept, reading it back (a damaged file kept beside), and writing it whole.
#ifndef KICKABOUT_CUP_CUPFILE_H
#define KICKABOUT_CUP_CUPFILE_H

#include <string>

#include "cup/Cup.h"

// $XDG_DATA_HOME/kickabout/cup.cfg, else ~/.local/share/kickabout/cup.cfg; empty when neither is known.
std::string cupFilePath();

// What reading the cup's file found.
struct CupRead {
    enum class Kind { None, Resumed, Damaged };
    Kind kind = Kind::None;
    Cup cup;             // for Resumed
    std::string problem; // for Damaged: the file, what is wrong with it, and where it was kept
};

// The cup in the file; none when there is no file. A file that is not a cup is moved aside to
// FILE.damaged (FILE.damaged-2 and on when that is taken), so that a new cup can be written in its place.
CupRead readCupFile(const std::string& path);

// Writes the cup whole in place of the file, making its folders; false with the reason in `error`.
bool writeCupFile(const std::string& path, const Cup& cup, std::string* error);

#endif
