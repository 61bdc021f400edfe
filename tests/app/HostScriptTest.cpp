// The host against a person's mistakes and odd data: what boot prints, what --fresh-data
// removes, scripts that go on after the app quit, time beyond the clocks, interactive input.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "HostFixture.h"
#include "app/Host.h"
#include "platform/Files.h"

namespace {

using hosttest::HostTest;
namespace fs = std::filesystem;

// Boot to the main menu, open the exit dialog and confirm it: the app quits.
const std::string kQuitRoad = "ads fill all\nrun 14.1\nclick Back\nad-close\nframes 2\nclick Yes\n";

// Drives whole hosts through boot, scripts, restarts and interactive input, and checks what a
// person would meet: exit status, error text, printed timeline and the files left in the data
// folder. Most tests run scripts on the fixture's quiet host. Those about boot or printed output
// replace it with a host of other options, and the old one is ended first because the engine
// behind eng::E() is shared.
TEST_F(HostTest, WhatTheBootLoggedIsPrintedBeforeTheRest) {
    // The damaged store is written with no host running, so that none can save over it before the
    // boot under test.
    host.reset();
    ASSERT_TRUE(eng::Files::WriteAll(dir + "/prefs.txt", "not a store"));
    qzhost::HostOptions opt;
    // The quiet option is left off, since the test reads what the boot prints.
    opt.dataDir = dir;
    host = std::make_unique<qzhost::Host>(opt);
    ::testing::internal::CaptureStdout();
    host->Boot();
    std::string out = ::testing::internal::GetCapturedStdout();
    size_t error = out.find("[t=0.000] error: Preference store is damaged");
    ASSERT_NE(error, std::string::npos) << out;
    EXPECT_LT(error, out.find("scene Startup")) << out;
}

// What the game and the host write, by the names they write; lookalikes and the user's files stay.
TEST_F(HostTest, FreshDataRemovesOnlyWhatTheGameAndTheHostWroteAndRefusesAFile) {
    eng::E().prefs.SetInt("Old", 1);
    eng::E().prefs.Save();
    ASSERT_TRUE(eng::Files::WriteAll(dir + "/doc.xml", "<ADDIDs />"));
    // The command makes the host write packaged/Data.xml from the given document. Fresh data must
    // remove that copy and leave the source.
    auto [rc, err] = Run("packaged-doc " + dir + "/doc.xml\n");
    ASSERT_EQ(rc, 0) << err;
    ASSERT_TRUE(fs::exists(dir + "/packaged/Data.xml"));
    const std::vector<std::string> written = {"prefs.txt.tmp",
                                              "prefs.txt.damaged",
                                              "prefs.txt.damaged.1",
                                              "prefs.txt.damaged.2",
                                              "com.maker.game#icon.png",
                                              "com.maker.game%fulladd.png",
                                              "com.maker.game#icon.png.tmp",
                                              "com.maker.game%fulladd.png.tmp",
                                              "packaged/Data.xml.tmp"};
    // Near misses of the names above. A numbered damaged copy counts up from 1 without leading
    // zeros, so 0 and 007 are not such names, and the long number does not fit in 64 bits.
    const std::vector<std::string> others = {"mine.txt",
                                             "holiday.png",
                                             "holiday.png.tmp",
                                             "prefs.txt.damaged.0",
                                             "prefs.txt.damaged.007",
                                             "prefs.txt.damaged.99999999999999999999",
                                             "packaged/notes.txt"};
    for (const auto& name : written)
        ASSERT_TRUE(eng::Files::WriteAll(dir + "/" + name, "x"));
    for (const auto& name : others)
        ASSERT_TRUE(eng::Files::WriteAll(dir + "/" + name, "the user's"));
    qzhost::HostOptions opt;
    opt.quiet = opt.freshData = true;
    Reboot(opt);
    EXPECT_FALSE(eng::E().prefs.HasKey("Old"));
    EXPECT_FALSE(fs::exists(dir + "/packaged/Data.xml"));
    for (const auto& name : written)
        EXPECT_FALSE(fs::exists(dir + "/" + name)) << name;
    for (const auto& name : others)
        EXPECT_EQ(eng::Files::ReadAll(dir + "/" + name), "the user's") << name;
    EXPECT_EQ(eng::Files::ReadAll(dir + "/doc.xml"), "<ADDIDs />");
    // With nothing of the user's in it, the host's folder goes too.
    fs::remove(dir + "/packaged/notes.txt");
    // Writes the host's copy again, so that the folder exists and holds nothing else when the
    // fresh boot clears it.
    ASSERT_EQ(Run("packaged-doc " + dir + "/doc.xml\n").first, 0);
    Reboot(opt);
    EXPECT_FALSE(fs::exists(dir + "/packaged"));

    // Leaves the fixture without a host; the reset in TearDown then does nothing.
    host.reset();
    std::string file = dir + "/mine.txt";
    // The file is refused with fresh data as well as without, and its text is compared at the end
    // to show that the refusal came before any removal.
    for (bool fresh : {true, false}) {
        opt.dataDir = file;
        opt.freshData = fresh;
        qzhost::Host onFile(opt);
        try {
            onFile.Boot();
            ADD_FAILURE() << "booted on a file, fresh " << fresh;
        } catch (const std::runtime_error& ex) {
            EXPECT_EQ(std::string(ex.what()), "the data folder " + file + " is not a folder");
        }
    }
    EXPECT_EQ(eng::Files::ReadAll(file), "the user's");
}

// A data folder named through a link is that folder, with --fresh-data or without; a link to a
// file or to nothing is no folder either way.
TEST_F(HostTest, ALinkedDataFolderIsTakenAlikeWithAndWithoutFreshData) {
    host.reset();
    const std::string link = dir + "-link";
    // A link left behind by a run that was cut short would make the creation below throw.
    fs::remove(link);
    fs::create_directory_symlink(dir, link);
    for (bool fresh : {false, true}) {
        SCOPED_TRACE(fresh);
        ASSERT_TRUE(eng::Files::WriteAll(dir + "/prefs.txt.damaged", "old damage"));
        qzhost::HostOptions opt;
        opt.dataDir = link;
        opt.quiet = true;
        opt.freshData = fresh;
        {
            // The host lives in a block of its own, so it has ended before the folder is examined.
            qzhost::Host onLink(opt);
            ASSERT_NO_THROW(onLink.Boot());
            eng::E().prefs.SetInt("Saved", 1);
            eng::E().prefs.Save();
        }
        EXPECT_TRUE(fs::exists(dir + "/prefs.txt")) << "saved into the linked folder";
        // The damaged copy is the marker that tells the two boots apart: fresh data removes it
        // through the link, and a plain boot keeps it.
        EXPECT_EQ(fs::exists(dir + "/prefs.txt.damaged"), !fresh);
        // Clearing the folder must not replace or remove the link that leads to it.
        EXPECT_TRUE(fs::is_symlink(link));
    }
    fs::remove(link);
    ASSERT_TRUE(eng::Files::WriteAll(dir + "/mine.txt", "the user's"));
    // create_symlink does not need its target to exist, so the second target gives a link that
    // leads nowhere.
    for (const std::string& target : {dir + "/mine.txt", dir + "/gone"}) {
        fs::create_symlink(target, link);
        for (bool fresh : {false, true}) {
            qzhost::HostOptions opt;
            opt.dataDir = link;
            opt.quiet = true;
            opt.freshData = fresh;
            qzhost::Host onLink(opt);
            try {
                onLink.Boot();
                ADD_FAILURE() << "booted on a link to " << target << ", fresh " << fresh;
            } catch (const std::runtime_error& ex) {
                // The message names the folder as it was given, the link and not its target.
                EXPECT_EQ(std::string(ex.what()), "the data folder " + link + " is not a folder");
            }
        }
        fs::remove(link);
    }
    EXPECT_EQ(eng::Files::ReadAll(dir + "/mine.txt"), "the user's");
}

TEST_F(HostTest, AScriptThatGoesOnAfterTheAppQuitFailsAtTheQuittingLine) {
    struct Case {
        const char* after;
        int rc;
    };
    // A command after the quit fails the script, comments and blank lines do not count as
    // commands, and a restart brings the app back so that later lines can run.
    for (Case c : {Case{"expect-scene MainMenu\n", 1}, Case{"# only a comment\n\n", 0},
                   Case{"restart\nexpect-scene Startup\n", 0}}) {
        SCOPED_TRACE(c.after);
        // An earlier case leaves an app that has quit, so each one begins with a restart.
        host->Restart();
        auto [rc, err] = Run(kQuitRoad + c.after);
        EXPECT_EQ(rc, c.rc) << err;
        if (c.rc) {
            EXPECT_NE(err.find("test.qzs:6: click Yes\n  failed: the app quit here; line 7 "
                               "(expect-scene MainMenu) and any after it were not run"),
                      std::string::npos)
                << err;
        }
    }
    // The app that quit was ended as the engine ends one: its store saved.
    auto [rc, err] = Run(kQuitRoad);
    ASSERT_EQ(rc, 0) << err;
    auto& entries = eng::E().trace.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().kind, eng::TraceKind::Save);
}

TEST_F(HostTest, TimeStaysWithinWhatTheClocksHoldOverManyCommands) {
    // The limit of 3153600000 s is 36500 days. The first 3000000000 s fit; the same again would
    // make 6000000000 s and is refused.
    EXPECT_EQ(Run("background 3000000000\n").first, 0);
    auto [rc, err] = Run("background 3000000000\n");
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("the run would pass 3153600000.000 s of real time"), std::string::npos)
        << err;
    // These moves come to 9000000000 s in size but only -3000000000 s in sum, so the limit is on
    // where the clock ends up, not on how much it was moved. One more move back would reach
    // -6000000000 s.
    EXPECT_EQ(
        Run("clock-shift -3000000000\nclock-shift 3000000000\nclock-shift -3000000000\n").first, 0);
    auto [rc2, err2] = Run("clock-shift -3000000000\n");
    EXPECT_EQ(rc2, 1);
    EXPECT_NE(err2.find("the local clock would move more than"), std::string::npos) << err2;
    // 1000 s short of the century: a limit of 3600 s of real time cannot be granted.
    ASSERT_EQ(Run("background 153599000\n").first, 0);
    // 3000000000 + 153599000 leaves 1000 s. Each command is refused for its full limit of 3600 s
    // before it starts, even if it could have finished sooner.
    for (const char* line : {"drive-to Finish 3600", "walk-to Finish 3600",
                             "drive-into-mover Bay 3600", "web-wait 3600"}) {
        auto [rc3, err3] = Run(std::string(line) + "\n");
        EXPECT_EQ(rc3, 1) << line;
        EXPECT_NE(err3.find("the run would pass 3153600000.000 s of real time"), std::string::npos)
            << err3;
    }
    // The clock was set back 3000000000 s and real time ran almost to its limit; a sum that
    // wrapped round could come out negative.
    EXPECT_GT(eng::E().time.localNowMicros(), 0);
}

TEST_F(HostTest, ALineWithANulByteIsRefusedWithTheWholeLineShown) {
    // The length is passed because a string built from the literal alone would end at the NUL
    // byte.
    auto [rc, err] = Run(std::string("frames 1\nclick Pl\0ay\nframes 1\n", 26));
    EXPECT_EQ(rc, 1);
    // "click Pl" is 8 bytes long, so the NUL is byte 9, counted from 1. It is shown as \0, and the
    // text behind it is kept.
    EXPECT_NE(
        err.find("test.qzs:2: click Pl\\0ay\n  failed: the line holds a NUL byte (at byte 9)"),
        std::string::npos)
        << err;
    EXPECT_EQ(eng::E().frame(), 1) << "nothing after the refused line runs";
    // In a comment too: the line is refused before anything reads it.
    EXPECT_THROW(host->RunLine(std::string("frames 1 # \0", 12)), qzhost::ScriptError);
}

TEST_F(HostTest, ASpanThatWouldPassTheFrameCapIsRefusedAtTheFrameLength) {
    struct Case {
        const char* script;
        // 0 marks a script that must succeed.
        int failingLine;
        const char* message;
    };
    // Frames are the span divided by the frame length: 0.216001 s at 0.001 ms is 216001, one over
    // the cap, and 0.216 s is exactly 216000. A command without a span is counted at its default:
    // 60 s for drive-to and drive-into-mover, 10 s for web-wait.
    for (Case c :
         {Case{"frame-ms 0.001\nrun 10\n", 2,
               "10 s at 0.001 ms frames is 10000000 frames, more than the 216000 of "
               "one command"},
          Case{"frame-ms 0.001\nrun 0.216001\n", 2, "is 216001 frames"},
          Case{"frame-ms 0.1\ndrive-to Finish\n", 2, "60 s at 0.1 ms frames is 600000 frames"},
          Case{"frame-ms 0.1\nwalk-to Finish 30\n", 2, "is 300000 frames"},
          Case{"frame-ms 0.1\ndrive-into-mover Bay\n", 2, "is 600000 frames"},
          Case{"frame-ms 0.01\nweb-wait\n", 2, "is 1000000 frames"},
          Case{"frame-ms 0.001\nrun 0.216\nframe-ms 1\nweb-wait 216\n", 0, ""}}) {
        SCOPED_TRACE(c.script);
        host->Restart();
        eng::Ticks before = eng::E().time.realTicks();
        auto [rc, err] = Run(c.script);
        if (c.failingLine == 0) {
            EXPECT_EQ(rc, 0) << err;
            // These ticks are the run of 0.216 s alone. The web-wait of 216 s at 1 ms is also
            // 216000 frames and so accepted, but it adds no time here.
            EXPECT_EQ(eng::E().time.realTicks() - before, 216'000) << "exactly the cap ran";
            continue;
        }
        EXPECT_EQ(rc, 1);
        EXPECT_NE(err.find("test.qzs:" + std::to_string(c.failingLine) + ":"), std::string::npos)
            << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(eng::E().time.realTicks(), before) << "a refused span runs no frame";
    }
}

// Takes what has been flushed to the standard output so far, while a script runs.
std::string g_flushedAtCommand;
// Holds everything written to it, but copies it to `flushed` only on a flush, so that field shows
// what a reader outside the process would have at that moment.
struct FlushedOnly : std::stringbuf {
    std::string flushed;
    // Called when the stream is flushed. str() is the whole output so far, so the copy replaces
    // the last one; 0 reports success.
    int sync() override {
        flushed = str();
        return 0;
    }
};
// Set only while the test below has redirected std::cout. The command reads it without a check, so
// it must not run at any other time.
FlushedOnly* g_out = nullptr;
QZ_HOST_COMMAND("test-flushed", "test-flushed", 0, 0,
                [](qzhost::CommandArgs&) { g_flushedAtCommand = g_out->flushed; });

TEST_F(HostTest, TheTimelineIsFlushedAtEachScriptCommand) {
    qzhost::HostOptions opt;
    Reboot(opt);
    FlushedOnly out;
    g_out = &out;
    std::streambuf* before = std::cout.rdbuf(&out);
    int rc = host->RunScript("frames 1\ntest-flushed\n", "test.qzs");
    // std::cout gets its own buffer back before `out` goes out of scope; otherwise later output
    // would go to a destroyed object.
    std::cout.rdbuf(before);
    g_out = nullptr;
    EXPECT_EQ(rc, 0);
    EXPECT_NE(g_flushedAtCommand.find("[t=0.000] > frames 1\n"), std::string::npos)
        << g_flushedAtCommand;
    // The command's own mark must be in the copy it takes, so the mark is flushed before the
    // command runs. One frame of 16667 ticks prints as 0.017.
    EXPECT_NE(g_flushedAtCommand.find("[t=0.017] > test-flushed\n"), std::string::npos)
        << g_flushedAtCommand;
}

TEST_F(HostTest, FrameMsSetsTheFrameLengthFromThatLineOnAlsoAfterARestart) {
    auto [rc, err] = Run("frames 1\nframe-ms 40\nframes 2\n");
    ASSERT_EQ(rc, 0) << err;
    // One frame at the default length and two of 40 ms: 16667 + 80000 = 96667 ticks.
    EXPECT_EQ(eng::E().time.realTicks(), 16'667 + 2 * 40'000);
    ASSERT_EQ(Run("restart\nframes 1\n").first, 0);
    // The restart sets real time back to 0 but keeps the frame length, although that was set by an
    // earlier script.
    EXPECT_EQ(eng::E().time.realTicks(), 40'000);
}

TEST_F(HostTest, EachCommandAndEachRestartIsMarkedOnThePrintedTimeline) {
    qzhost::HostOptions opt;
    Reboot(opt);
    std::string out = Printed("frames 3   # settle\nrestart\nexpect-scene Startup\n");
    // The trailing comment is not part of the printed mark.
    EXPECT_NE(out.find("[t=0.000] > frames 3\n"), std::string::npos) << out;
    // Three frames are 50001 ticks, printed as 0.050. Both restart marks carry the old run's time,
    // and the next command starts again at 0.000.
    EXPECT_NE(out.find("[t=0.050] > restart\n[t=0.050] --- restart ---\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("[t=0.000] > expect-scene Startup\n"), std::string::npos) << out;
    opt.quiet = true;
    Reboot(opt);
    EXPECT_EQ(Printed("frames 3\nrestart\n"), "");
}

TEST_F(HostTest, InteractiveInputToleratesBlanksAndEndsAtExitOrWhenTheAppQuits) {
    // Blanks, a tab, carriage returns and an empty line surround the two commands; none of them
    // may count as a failure.
    std::istringstream in("  frames 2 \r\n\r\n\texit\r\nframes 5\n");
    ::testing::internal::CaptureStdout();
    host->Interactive(in);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("failed"), std::string::npos) << out;
    // The first line runs two frames; the line after exit would have made it seven.
    EXPECT_EQ(eng::E().frame(), 2) << "nothing after exit runs";

    host->Restart();
    // A script with a command after the quit fails, whereas an interactive run ends with a notice
    // and leaves the rest unread.
    std::istringstream quits(kQuitRoad + "frames 5\n");
    ::testing::internal::CaptureStdout();
    host->Interactive(quits);
    out = ::testing::internal::GetCapturedStdout();
    // The notice is printed even though the fixture's host is quiet.
    EXPECT_NE(out.find("the app quit; the interactive run ends"), std::string::npos) << out;
    EXPECT_EQ(out.find("failed"), std::string::npos) << out;
    EXPECT_TRUE(eng::E().device.quitRequested());
}

}  // namespace
