// The engine's file helpers: bounded reads, atomic writes whatever sits at the temporary path,
// what a reset of the game's data removes, and private temporary folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "platform/Files.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestFolder("qz-files");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(FilesTest, ReadAllTakesOnlyARegularFileWithinItsCap) {
    ASSERT_TRUE(eng::Files::WriteAll(dir + "/five", "12345"));
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    EXPECT_EQ(eng::Files::ReadAll(dir + "/five", 5), "12345") << "the cap itself is allowed";
    struct Case {
        std::string path;
        size_t cap;
        const char* reason;
    };
    for (const Case& c : {Case{dir + "/five", 4, "is larger than 4 bytes"},
                          Case{dir, eng::Files::kMaxReadBytes, "is not a regular file"},
                          Case{dir + "/pipe", eng::Files::kMaxReadBytes, "is not a regular file"},
                          Case{"/dev/zero", eng::Files::kMaxReadBytes, "is not a regular file"},
                          Case{dir + "/missing", eng::Files::kMaxReadBytes, "cannot be opened"}}) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(eng::Files::ReadAll(c.path, c.cap, &why), std::nullopt);
        EXPECT_EQ(why, c.reason);
    }
}

// A crashed write's leftover, a link to a file elsewhere or to nothing, a named pipe: the write
// replaces it and touches nothing outside. The pipe has a reader, so a blocking open of it would
// not hang the test but write into the pipe.
TEST_F(FilesTest, WriteAllReplacesWhateverSitsAtItsTemporaryPath) {
    const std::string target = dir + "/file", tmp = eng::Files::TempPath(target);
    const std::string outside = dir + "-outside";
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    int reader = -1;
    const Case cases[] = {
        {"nothing", [] {}},
        {"a stale file", [&] { std::ofstream(tmp) << "stale leftover"; }},
        {"a link to a file",
         [&] {
             ASSERT_TRUE(eng::Files::WriteAll(outside, "someone else's"));
             fs::create_symlink(outside, tmp);
         }},
        {"a link to nothing", [&] { fs::create_symlink(outside, tmp); }},
        {"a named pipe",
         [&] {
             ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0);
             reader = ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(outside);
        c.plant();
        bool hadOutside = fs::exists(outside);
        EXPECT_TRUE(eng::Files::WriteAll(target, "new bytes"));
        EXPECT_EQ(eng::Files::ReadAll(target), "new bytes");
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
        if (hadOutside) {
            EXPECT_EQ(eng::Files::ReadAll(outside), "someone else's");
        } else {
            EXPECT_FALSE(fs::exists(outside));
        }
        if (reader >= 0) ::close(reader), reader = -1;
    }
    fs::remove(outside);
}

TEST_F(FilesTest, AFailedWriteLeavesNoTemporaryFileOfItsOwn) {
    const std::string target = dir + "/file", tmp = eng::Files::TempPath(target);
    fs::create_directories(target + "/inside");  // a folder where the file should go
    EXPECT_FALSE(eng::Files::WriteAll(target, "bytes"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    EXPECT_TRUE(fs::is_directory(target + "/inside"));

    fs::remove_all(target);
    ASSERT_TRUE(eng::Files::WriteAll(target, "old"));
    fs::create_directories(tmp + "/inside");  // not a leftover of a write: left alone
    EXPECT_FALSE(eng::Files::WriteAll(target, "new"));
    EXPECT_TRUE(fs::is_directory(tmp + "/inside"));
    EXPECT_EQ(eng::Files::ReadAll(target), "old");
}

// Damaged copies are named as the store names them: ".damaged", then ".1", ".2", ... up to the
// largest number it can count to; other numbers are no copy of the store.
TEST_F(FilesTest, RemovingGameDataLeavesEverythingTheGameDidNotWrite) {
    const std::string top = eng::Files::AsidePath("prefs.txt", INT_MAX);
    for (const std::string& name : std::vector<std::string>{
             "prefs.txt", "prefs.txt.tmp", "prefs.txt.damaged", "prefs.txt.damaged.1",
             "prefs.txt.damaged.12", top, "prefs.txt.damaged.x", "prefs.txt.damaged.0",
             "prefs.txt.damaged.007", "prefs.txt.damaged.2147483648", "prefs.txt.damaged.+1",
             "prefs.txt.damaged.99999999999999999999", "prefs.txt.damaged.", "prefs.txt.bak",
             "notes.txt", "sub/prefs.txt"})
        ASSERT_TRUE(eng::Files::WriteAll(dir + "/" + name, "x"));
    fs::create_directories(dir + "/prefs.txt.damaged.3");  // a folder only looks like a copy
    std::string error;
    ASSERT_TRUE(eng::Files::RemoveGameData(dir, &error)) << error;
    std::set<std::string> left;
    for (auto& e : fs::recursive_directory_iterator(dir))
        left.insert(fs::relative(e.path(), dir).string());
    EXPECT_EQ(left,
              (std::set<std::string>{
                  "prefs.txt.damaged.x", "prefs.txt.damaged.0", "prefs.txt.damaged.007",
                  "prefs.txt.damaged.2147483648", "prefs.txt.damaged.+1",
                  "prefs.txt.damaged.99999999999999999999", "prefs.txt.damaged.", "prefs.txt.bak",
                  "notes.txt", "sub", "sub/prefs.txt", "prefs.txt.damaged.3"}));

    EXPECT_TRUE(eng::Files::RemoveGameData(dir + "/missing", &error)) << "nothing to remove";
    EXPECT_FALSE(eng::Files::RemoveGameData(dir + "/notes.txt", &error));
    EXPECT_EQ(error, dir + "/notes.txt is not a folder");
    EXPECT_EQ(eng::Files::ReadAll(dir + "/notes.txt"), "x");
}

// A link to a folder is that folder; a link to a file or to nothing is refused as no folder.
TEST_F(FilesTest, RemovingGameDataThroughALinkWorksOnTheFolderItNames) {
    fs::create_directories(dir + "/real");
    ASSERT_TRUE(eng::Files::WriteAll(dir + "/real/prefs.txt", "x"));
    ASSERT_TRUE(eng::Files::WriteAll(dir + "/real/notes.txt", "x"));
    fs::create_directory_symlink(dir + "/real", dir + "/link");
    std::string error;
    ASSERT_TRUE(eng::Files::RemoveGameData(dir + "/link", &error)) << error;
    EXPECT_FALSE(fs::exists(dir + "/real/prefs.txt"));
    EXPECT_TRUE(fs::exists(dir + "/real/notes.txt"));
    EXPECT_TRUE(fs::is_symlink(dir + "/link"));

    fs::create_symlink(dir + "/real/notes.txt", dir + "/to-file");
    fs::create_symlink(dir + "/gone", dir + "/to-nothing");
    for (const char* name : {"/to-file", "/to-nothing"}) {
        EXPECT_FALSE(eng::Files::RemoveGameData(dir + name, &error)) << name;
        EXPECT_EQ(error, dir + name + " is not a folder");
    }
    EXPECT_TRUE(fs::exists(dir + "/real/notes.txt"));
}

TEST_F(FilesTest, TemporaryFoldersGoUnderTmpdirAndABadTmpdirIsReported) {
    const char* saved = std::getenv("TMPDIR");
    std::string before = saved ? saved : "";
    std::string error;
    ::setenv("TMPDIR", dir.c_str(), 1);
    auto made = eng::Files::MakeTempDir("qz-", &error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(fs::path(*made).parent_path(), fs::path(dir));
    EXPECT_TRUE(fs::is_directory(*made));
    ::setenv("TMPDIR", (dir + "/nowhere").c_str(), 1);
    EXPECT_EQ(eng::Files::MakeTempDir("qz-", &error), std::nullopt);
    EXPECT_EQ(error, "TMPDIR (" + dir + "/nowhere) is not a folder");
    if (saved)
        ::setenv("TMPDIR", before.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace enginetest
