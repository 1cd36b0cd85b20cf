// FileTree: what a folder holds, as text, to show that something left it as it was; what a command writes.
#ifndef KICKABOUT_TESTS_FILETREE_H
#define KICKABOUT_TESTS_FILETREE_H

#include <cstdio>
#include <string>

// What the shell command writes to its standard output.
inline std::string commandOutput(const std::string& command) {
    FILE* const pipe = popen(command.c_str(), "r");
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        text.append(chunk, got);
    }
    pclose(pipe);
    return text;
}

// The names of everything under `root`, then the contents of its files, in name order.
inline std::string everyFile(const std::string& root) {
    return commandOutput("cd '" + root + "' && find . | sort && find . -type f | sort | xargs -r cat");
}

#endif
