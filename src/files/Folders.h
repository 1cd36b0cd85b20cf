// Folders: the folder a path is in, and making a folder with every folder on the way to it.
#ifndef KICKABOUT_FILES_FOLDERS_H
#define KICKABOUT_FILES_FOLDERS_H

#include <string>

// The folder that holds `path`: "." when the path names no folder, "/" for a file at the root.
std::string folderOf(const std::string& path);

// The running program's path, read from the system; empty when it cannot be read.
std::string runningProgramPath();

// mkdir -p: makes the folder and every folder on the way, leaving those already there as they are.
// Returns 0, or the errno of the first folder that could not be made, which `failed` then names.
int makeFolders(const std::string& folder, std::string* failed);

#endif
