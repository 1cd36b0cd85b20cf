// WholeFile: a file put in place whole or not at all, and on the disk before the call returns.
#ifndef KICKABOUT_FILES_WHOLEFILE_H
#define KICKABOUT_FILES_WHOLEFILE_H

#include <cstdint>
#include <string>
#include <vector>

// Puts the finished file `written` at `path`, in place of any file there: `written` flushed to the
// disk, renamed to `path`, and its folder flushed so that the rename is on the disk too. 0, or the
// errno of the step that failed, `written` then removed and `path` as it was.
int putWholeFile(const std::string& written, const std::string& path);

// Writes `bytes` into a new file beside `path`, readable by all, and puts it there; 0 or the errno.
int writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

#endif
