// Folders: the folder of a path, and mkdir -p with the folder that could not be made named.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/Folders.h"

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
