// Folders and whole files: the folder of a path, mkdir -p with the folder that could not be made named, and
// a file replaced whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FileTree.h"
#include "files/Folders.h"
#include "files/WholeFile.h"

// Checks folderOf on a table of paths, then runs makeFolders on real folders under a fresh
// temporary root, which the last step removes.
TEST(FoldersTest, FolderOfAPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"replay.kickabout-replay", "."}, {"/settings.ini", "/"}, {"a/b", "a"},
        {"/home/x/.config/kickabout/settings.ini", "/home/x/.config/kickabout"}, {"a/b/", "a/b"}};
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(folder, folderOf(path)) << path;
    }
}

TEST(FoldersTest, MakesEveryFolderOnTheWayAndNamesTheOneItCannot) {
    char pattern[] = "/tmp/kickabout-folders-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so pattern must be a writable array and root
    // is copied from it only afterwards.
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string root = pattern;
    std::string failed;
    EXPECT_EQ(0, makeFolders(root + "/a/b/c", &failed));
    struct stat info {};
    EXPECT_EQ(0, stat((root + "/a/b/c").c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(0, makeFolders(root + "/a/b", &failed)) << "folders already there are left as they are";

    FILE* const file = std::fopen((root + "/a/file").c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fclose(file);
    // A plain file stands where a folder is needed, so d is the first that cannot be made; failed
    // names d, not the e asked for.
    EXPECT_EQ(ENOTDIR, makeFolders(root + "/a/file/d/e", &failed));
    EXPECT_EQ(root + "/a/file/d", failed);
    ASSERT_EQ(0, std::system(("rm -rf " + root).c_str()));
}

// A whole file replaces the old one, or fails leaving the folder as it was: no new file, no leftover beside it.
TEST(WholeFileTest, AFileIsReplacedWholeOrTheFolderLeftAsItWas) {
    char pattern[] = "/tmp/kickabout-wholefile-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string root = pattern;
    const std::vector<uint8_t> bytes = {'n', 'e', 'w'};
    ASSERT_EQ(0, std::system(("printf old > " + root + "/kept && mkdir -p " + root + "/folder/in-it").c_str()));

    EXPECT_EQ(0, writeWholeFile(root + "/kept", bytes));
    EXPECT_EQ("new", commandOutput("cat " + root + "/kept"));
    EXPECT_EQ("-rw-r--r--", commandOutput("stat -c %A " + root + "/kept").substr(0, 10));
    const std::string before = everyFile(root);
    const struct {
        const char* what;
        std::string path;
        int cause;
    } failures[] = {
        {"a missing folder", root + "/missing/file", ENOENT},
        {"a folder that holds a file in the way", root + "/folder", EISDIR},
    };
    for (const auto& f : failures) {
        EXPECT_EQ(f.cause, writeWholeFile(f.path, bytes)) << f.what;
        EXPECT_EQ(before, everyFile(root)) << f.what;
    }
    EXPECT_EQ(ENOENT, putWholeFile(root + "/never-written", root + "/kept"));
    EXPECT_EQ(before, everyFile(root));
    ASSERT_EQ(0, std::system(("rm -rf " + root).c_str()));
}
