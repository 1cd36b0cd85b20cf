// Fuzz corpus: every fuzz target replays its committed seeds, among them each input that once broke
// something, in the ordinary build and under the sanitizers.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

const std::string kCorpus = "tests/fuzz/corpus";

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* const dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    for (dirent* entry; (entry = readdir(dir)) != nullptr;) {
        if (entry->d_name[0] != '.') {
            names.push_back(entry->d_name);
        }
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Each target has a seed folder and each seed folder a target: a renamed target keeps its seeds.
TEST(FuzzCorpusTest, EveryTargetHasItsSeedsAndEverySeedFolderATarget) {
    std::set<std::string> targets;
    for (const FuzzTarget& target : fuzzTargets()) {
        targets.insert(target.name);
        EXPECT_FALSE(namesIn(kCorpus + "/" + target.name).empty()) << target.name;
    }
    EXPECT_EQ(targets.size(), 12u);
    for (const std::string& folder : namesIn(kCorpus)) {
        EXPECT_EQ(targets.count(folder), 1u) << "a seed folder without a target: " << folder;
    }
}

// A seed that breaks a target's checks fails here; one that the sanitizers would stop stops the sanitized build.
TEST(FuzzCorpusTest, EverySeedPassesItsTarget) {
    for (const FuzzTarget& target : fuzzTargets()) {
        for (const std::string& name : namesIn(kCorpus + "/" + target.name)) {
            SCOPED_TRACE(std::string(target.name) + "/" + name);
            const std::vector<uint8_t> bytes = bytesOf(kCorpus + "/" + target.name + "/" + name);
            EXPECT_NO_THROW(target.input(bytes.data(), bytes.size()));
        }
    }
}
