// FileTree: what a folder holds, as text, to show that something left it as it was.
#ifndef KICKABOUT_TESTS_FILETREE_H
#define KICKABOUT_TESTS_FILETREE_H

#include <cstdio>
#include <string>

// The names of everything under `root`, then the contents of its files, in name order.
inline std::string everyFile(const std::string& root) {
    const std::string command = "cd '" + root + "' && find . | sort && find . -type f | sort | xargs -r cat";
    FILE* const pipe = popen(command.c_str(), "r");
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        text.append(chunk, got);
    }
    pclose(pipe);
    return text;
}

#endif
