// The preference store: defaults, separate int and string keys, atomic saves, damaged files.
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "EngineFixture.h"
#include "TestFolder.h"
#include "platform/Files.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;

// Exercises the preference store against real files in a scratch folder. A restart is imitated by
// booting again on the same folder: the new engine knows only what reached the disk. Tests of bad
// stores plant a file or other entry at the store's path, boot, and then check the error line, the
// values read and the copy kept aside. Most go on to save and boot once more, to show whether the
// store still works.
class Prefs : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = TestFolder("qz-prefs");
        // Leftovers of an earlier run would be loaded as a saved store, so the folder is emptied
        // before booting.
        fs::remove_all(dir);
        Boot();
    }
    void TearDown() override {
        // The engine goes first, so it does not outlive its data folder.
        eng::Engine::Shutdown();
        fs::remove_all(dir);
    }
    // May be called while an engine is running: the new one takes its place, and unsaved values
    // are lost with the old one.
    void Boot() {
        eng::EngineConfig cfg;
        cfg.dataDir = dir;
        eng::Engine::Boot(cfg);
    }
    // Looked up on each call, because a reference kept across Boot would belong to the engine that
    // was replaced.
    eng::Prefs& p() { return eng::E().prefs; }
    std::string dir;
};

TEST_F(Prefs, MissingKeysReadTheDefaultAndIntAndStringKeysAreSeparate) {
    EXPECT_EQ(p().GetInt("Score"), 0);
    EXPECT_EQ(p().GetInt("Score", 7), 7);
    EXPECT_EQ(p().GetString("Score", "none"), "none");
    // Reading with a default does not create the key.
    EXPECT_FALSE(p().HasKey("Score"));
    p().SetInt("Score", 12);
    EXPECT_EQ(p().GetInt("Score"), 12) << "writes are visible at once";
    EXPECT_EQ(p().GetString("Score", "none"), "none");
    p().SetString("Rate", "0,25");
    // An int read of a string key gives the default; the text is not converted.
    EXPECT_EQ(p().GetInt("Rate", -1), -1);
    EXPECT_TRUE(p().HasKey("Rate"));
    EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Pref, "Score=12"));
}

TEST_F(Prefs, OnlySavedValuesSurviveARestart) {
    p().SetInt("Kept", 1);
    // Line breaks, colons and spaces also separate entries in the stored form, so this text shows
    // that they survive inside a value.
    p().SetString("Text", "line one\nline two with : and spaces");
    p().Save();
    // Set after the save, so it exists only in memory when the engine is replaced.
    p().SetInt("Lost", 2);
    Boot();
    EXPECT_EQ(p().GetInt("Kept"), 1);
    EXPECT_EQ(p().GetString("Text"), "line one\nline two with : and spaces");
    EXPECT_FALSE(p().HasKey("Lost"));
    EXPECT_FALSE(eng::Files::Exists(p().filePath() + ".tmp"));
}

TEST_F(Prefs, PauseAndQuitSave) {
    p().SetInt("OnPause", 1);
    eng::E().SendPause(true);
    p().SetInt("OnQuit", 1);
    eng::E().QuitApp();
    // Exactly one save for the pause and one for the quit; setting a value does not save by
    // itself.
    EXPECT_EQ(p().saves(), 2);
    Boot();
    EXPECT_EQ(p().GetInt("OnPause"), 1);
    EXPECT_EQ(p().GetInt("OnQuit"), 1);
}

TEST_F(Prefs, ALeftoverTemporaryFileFromACrashedSaveChangesNothing) {
    p().SetInt("Level", 3);
    p().Save();
    // The leftover holds a readable entry with Level 9, so a loader that looked at it would give 9
    // instead of 3.
    ASSERT_TRUE(eng::Files::WriteAll(p().filePath() + ".tmp", "qzprefs 1\ni 5:Level 9"));
    Boot();
    EXPECT_EQ(p().GetInt("Level"), 3);
}

TEST_F(Prefs, ADamagedStoreStartsFromDefaultsAndIsKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // An entry is a kind letter, the key's length, a colon, the key and the value. "5:Lev"
    // promises five characters and has three, 99999999999 does not fit an int, and "40:abc"
    // promises far more text than follows.
    std::vector<Case> cases = {
        {"garbage", "not a store at all"},
        {"truncated entry", "qzprefs 1\ni 5:Lev"},
        {"int out of range", "qzprefs 1\ni 5:Level 99999999999"},
        {"unknown kind", "qzprefs 1\nx 5:Level 1"},
        {"text length past the end", "qzprefs 1\ns 5:Level 40:abc"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The running engine is shut down before its folder is replaced. Clearing the folder also
        // removes the previous case's copy, so each case finds the plain ".damaged" name free.
        eng::Engine::Shutdown();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string file = dir + "/prefs.txt";
        ASSERT_TRUE(eng::Files::WriteAll(file, c.bytes));
        Boot();
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Preference store is damaged"), std::string::npos);
        EXPECT_EQ(p().GetInt("Level"), 0);
        EXPECT_EQ(eng::Files::ReadAll(file + ".damaged"), c.bytes);
        // A save writes a fresh store and leaves the damaged copy alone.
        p().SetInt("Level", 1);
        p().Save();
        EXPECT_EQ(eng::Files::ReadAll(file + ".damaged"), c.bytes);
        // Loading the fresh store shows that the save after the damage produced a readable one.
        Boot();
        EXPECT_EQ(p().GetInt("Level"), 1);
    }
}

// The store saves through the engine's file write: a link planted at its temporary path is
// replaced, not written through.
TEST_F(Prefs, ASaveNeverWritesThroughALinkAtItsTemporaryPath) {
    // Lies beside the test folder, not in it, so TearDown does not remove it and the test has to.
    const std::string outside = dir + "-outside";
    ASSERT_TRUE(eng::Files::WriteAll(outside, "someone else's"));
    ASSERT_EQ(::symlink(outside.c_str(), (p().filePath() + ".tmp").c_str()), 0);
    p().SetInt("Level", 4);
    p().Save();
    EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Save, "save"));
    EXPECT_EQ(eng::Files::ReadAll(outside), "someone else's");
    // symlink_status looks at the link itself instead of following it to its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(p().filePath() + ".tmp")));
    fs::remove(outside);
    Boot();
    EXPECT_EQ(p().GetInt("Level"), 4);
}

TEST_F(Prefs, ASaveThatCannotBeWrittenIsReportedAndKeepsTheValues) {
    eng::Engine::Shutdown();
    fs::create_directories(dir);
    ASSERT_TRUE(eng::Files::WriteAll(dir + "/file", "x"));
    eng::EngineConfig cfg;
    cfg.dataDir = dir + "/file/data";  // below a regular file: nothing can be written there
    eng::Engine::Boot(cfg);
    p().SetInt("Level", 2);
    p().Save();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Preference store could not be saved"), std::string::npos);
    EXPECT_FALSE(eng::E().trace.Contains(eng::TraceKind::Save, "save"))
        << "a failed save is not reported as a save";
    // The failed save costs nothing in memory; the value can still be read in this run.
    EXPECT_EQ(p().GetInt("Level"), 2);
}

TEST_F(Prefs, AnUnreadableStoreIsKeptAsideLikeADamagedOne) {
    struct Case {
        const char* what;
        // make plants something that is not a regular file at the store's path, and kept checks
        // that the same thing was moved aside, not replaced by a copy.
        std::function<void(const std::string&)> make;
        std::function<bool(const fs::path&)> kept;
    };
    std::vector<Case> cases = {
        {"a folder", [](const std::string& f) { fs::create_directories(f + "/inside"); },
         [](const fs::path& aside) { return fs::is_directory(aside / "inside"); }},
        // Opening a pipe for a blocking read would wait for a writer forever.
        {"a named pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         [](const fs::path& aside) { return fs::is_fifo(aside); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Engine::Shutdown();
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir + "/prefs.txt");
        Boot();
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("Preference store is damaged"), std::string::npos);
        EXPECT_TRUE(c.kept(dir + "/prefs.txt.damaged"));
        p().SetInt("Level", 1);
        p().Save();
        Boot();
        EXPECT_EQ(p().GetInt("Level"), 1);
    }
}

TEST_F(Prefs, ADamagedStoreThatCannotBeMovedAsideIsNeverOverwritten) {
    eng::Engine::Shutdown();
    // A folder path so long that the store and its temporary file fit the system's path limit
    // but the kept-aside name does not: moving the store aside fails, saving would not.
    std::string longDir = dir;
    // 4096 bytes is the Linux path limit, including the closing null. The 18 characters of the
    // kept-aside name bring the path to 4096 plus the null, one too many, while the 14 of
    // "/prefs.txt.tmp" end at 4092 and fit.
    const size_t want = 4096 - std::string("/prefs.txt.damaged").size();
    while (longDir.size() < want) {
        // Parts of at most 200 characters stay below the usual limit of 255 for one name; the 1
        // taken off is for the slash.
        size_t part = std::min<size_t>(200, want - longDir.size() - 1);
        // A single character left over has room for a slash but no name. The loop then stops
        // short, and the length assertion below ends the test.
        if (part == 0) break;
        longDir += "/" + std::string(part, 'd');
    }
    ASSERT_EQ(longDir.size(), want);
    fs::create_directories(longDir);
    std::string file = longDir + "/prefs.txt";
    ASSERT_TRUE(eng::Files::WriteAll(file, "damaged and stuck"));
    eng::EngineConfig cfg;
    cfg.dataDir = longDir;
    eng::Engine::Boot(cfg);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("could not be moved aside"), std::string::npos) << Errors()[0];
    EXPECT_EQ(p().GetInt("Level", -1), -1);
    p().SetInt("Level", 1);
    p().Save();
    // The first error came from loading, the second from the refused save.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[1].find("Preference store not saved"), std::string::npos);
    EXPECT_EQ(p().GetInt("Level"), 1) << "the values of the run stay readable";
    eng::E().QuitApp();  // the save on quit is refused as well
    EXPECT_EQ(eng::Files::ReadAll(file), "damaged and stuck");
}

TEST_F(Prefs, ASecondDamagedFileDoesNotOverwriteTheFirstCopy) {
    std::string file = dir + "/prefs.txt";
    ASSERT_TRUE(eng::Files::WriteAll(file, "first damage"));
    Boot();
    // Planted after the first store was moved aside, so the next boot finds new damage while
    // ".damaged" is already taken.
    ASSERT_TRUE(eng::Files::WriteAll(file, "second damage"));
    Boot();
    EXPECT_EQ(eng::Files::ReadAll(file + ".damaged"), "first damage");
    EXPECT_EQ(eng::Files::ReadAll(file + ".damaged.1"), "second damage");
}

TEST_F(Prefs, AFolderHoldingTheKeptAsideNameIsPassedOverAndSavingStaysOn) {
    eng::Engine::Shutdown();
    std::string file = dir + "/prefs.txt";
    // The name is taken by a folder this time, and the store must go to the next free number.
    fs::create_directories(file + ".damaged");
    ASSERT_TRUE(eng::Files::WriteAll(file, "damaged"));
    Boot();
    EXPECT_EQ(eng::Files::ReadAll(file + ".damaged.1"), "damaged");
    p().SetInt("Level", 3);
    p().Save();
    ASSERT_EQ(Errors().size(), 1u) << "only the damaged-store line";
    Boot();
    // Having found a place for the damaged store, the engine may write a new one at the old path.
    EXPECT_EQ(p().GetInt("Level"), 3);
}

}  // namespace
}  // namespace enginetest
