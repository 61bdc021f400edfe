// The host's script runner: parsing, argument checks, failing expectations, restarts.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "HostFixture.h"
#include "app/Host.h"
#include "frontend/LvlObj.h"
#include "gameplay/MovePlayerToGreen.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/Ui.h"

namespace {

using hosttest::HostTest;
namespace fs = std::filesystem;

// The '#' opens a comment only at the start of a line or after white space, so "frames 1   # ..."
// loses its tail while "Startup#not" stays one word. Run hands back the exit code and the error
// text of the script.
TEST_F(HostTest, CommentsBlankLinesAndTrailingCommentsAreIgnored) {
    auto [rc, err] =
        Run("# a whole-line comment\n"
            "\n"
            "   \t\n"
            "frames 1   # a trailing comment\n"
            "expect-scene Startup#not a comment without a space before it\n");
    // The last line keeps its '#': the scene name it asks for does not exist.
    EXPECT_EQ(rc, 1);
    // Skipped lines still count towards the line number: 1 is the comment, 2 is empty, 3 holds
    // only spaces and a tab, 4 is the frames command, so the failing line is reported as 5.
    EXPECT_NE(err.find("test.qzs:5: expect-scene Startup#not"), std::string::npos) << err;
    // A script that passes must leave the error text empty as well as return 0.
    auto [rc2, err2] = Run("# only comments\nframes 1 # fine\n");
    EXPECT_EQ(rc2, 0) << err2;
    EXPECT_EQ(err2, "");
}

TEST_F(HostTest, BadLinesFailWithTheLineAndAClearMessage) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Several cases sit on either side of a limit. For second-ad-paid, 9223372036854775807 is read
    // as an amount and fails only because no ad is on screen, while 9223372036854775808 is refused
    // as an amount. The banner case with 2147483648 likewise gets as far as looking for a view, so
    // amounts are not held to 32 bits. Cases such as "walk-to Anything 1e9" must complain about
    // the number, not about the object's name.
    for (Case c :
         {Case{"jump 3", "unknown command 'jump'"},
          Case{"frames", "usage: frames N"},
          Case{"frames 1 2", "usage: frames N"},
          Case{"frames two", "'two' is not a number"},
          Case{"frames 1.5", "'1.5' is not a whole number"},
          Case{"frames 1e20", "'1e20' is not a whole number"},
          Case{"frames nan", "'nan' is not a number"},
          Case{"run inf", "'inf' is not a number"},
          Case{"expect-pref OnlyKey", "usage: expect-pref KEY VALUE"},
          Case{"net wifi", "net takes none, carrier or lan, not 'wifi'"},
          Case{"background -60", "'-60' seconds is out of range (0 to"},
          Case{"background 1e300", "'1e300' seconds is out of range"},
          Case{"clock-shift -1e12", "the local clock would move more than 3153600000.000 s"},
          Case{"run -1", "'-1' seconds is out of range (0 to 3600)"},
          Case{"run 3600.5", "'3600.5' seconds is out of range (0 to 3600)"},
          Case{"frames -1", "'-1' frames is out of range (0 to 216000)"},
          Case{"frames 216001", "'216001' frames is out of range (0 to 216000)"},
          Case{"drag-hold 1 1 0", "a drag lasts 1 to 216000 frames"},
          Case{"walk-to Anything 1e9", "'1e9' seconds is out of range (0 to 3600)"},
          Case{"drive-to Anything -2", "'-2' seconds is out of range (0 to 3600)"},
          Case{"frame-ms 0", "frame-ms takes milliseconds above 0 and up to 60000, not '0'"},
          Case{"click Nowhere", "no button named 'Nowhere'"},
          Case{"expect-scene Nowhere", "expected scene Nowhere, active scene is"},
          Case{"expect-timescale 0.5", "expected time scale 0.5"},
          Case{"expect-pref Missing 3", "expected Missing=3, found (unset, reads 0)"},
          Case{"expect-log never written", "no log line containing 'never written'"},
          Case{"expect-active Nothing", "no object named Nothing"},
          Case{"expect-inactive Nothing", "no object named Nothing"},
          Case{"drive-into-mover Rcc_cam 1e300", "'1e300' seconds is out of range (0 to 3600)"},
          Case{"drive-into-mover Rcc_cam -1", "'-1' seconds is out of range (0 to 3600)"},
          Case{"web-wait 1e308", "'1e308' seconds is out of range (0 to 3600)"},
          Case{"web-wait -1", "'-1' seconds is out of range (0 to 3600)"},
          Case{"remote-fetch throttled 1e308", "'1e308' seconds is out of range (0 to 3.1536e+09)"},
          Case{"remote-fetch success 60", "remote-fetch takes SECONDS only with throttled"},
          Case{"second-ad-paid 1e30",
               "'1e30' is not an amount of micros (a whole number from 0 "
               "to 9223372036854775807)"},
          Case{"second-ad-paid 0.5", "'0.5' is not an amount of micros"},
          Case{"second-ad-paid -1", "'-1' is not an amount of micros"},
          Case{"second-ad-paid +1", "'+1' is not an amount of micros"},
          Case{"second-ad-paid 9223372036854775808", "is not an amount of micros"},
          Case{"second-ad-paid 9223372036854775807",
               "no second-network full-screen ad is on screen"},
          Case{"second-view-revenue banner 1.5", "'1.5' is not an amount of micros"},
          Case{"second-view-revenue banner -3", "'-3' is not an amount of micros"},
          Case{"second-view-revenue banner 2147483648", "no loaded second-network banner view"},
          Case{"packaged-doc tests/scenarios/documents/packaged.xml",
               "packaged-doc works only before the first frame of a run (this run is at frame"},
          Case{"device memory 2048 extra", "device memory takes one value, not '2048 extra'"},
          Case{"device memory-query ok extra", "device memory-query takes one value"},
          Case{"ads fill all 204", "ads takes a CODE only with nofill"},
          Case{"second-views manual banner 3", "second-views takes a CODE only with nofill"},
          Case{"show buttons", "show takes nothing or objects [TEXT], not 'buttons'"}}) {
        SCOPED_TRACE(c.line);
        auto [rc, err] = Run(std::string("frames 1\n") + c.line + "\nframes 1\n");
        EXPECT_EQ(rc, 1);
        // The error must repeat the command in full after the file name and line number, so a
        // reader can find it without opening the script.
        EXPECT_NE(err.find(std::string("test.qzs:2: ") + c.line), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// These values sit on the accepted side of the checks: an unset preference reads as 0, the clock
// may be shifted backwards, and 0 seconds in the background is allowed.
TEST_F(HostTest, PassingExpectationsRunToTheEnd) {
    auto [rc, err] =
        Run("expect-scene Startup\n"
            "expect-timescale 1\n"
            "expect-pref NeverWritten 0\n"
            "frames 3\n"
            "clock-shift -60\n"
            "background 0\n"
            "run 0.5\n");
    EXPECT_EQ(rc, 0) << err;
    // Real time must not follow the local clock, which was moved back 60 s. The check is a lower
    // bound because the three frames before "run 0.5" add time of their own.
    EXPECT_GE(eng::E().time.realtimeSinceStartup(), 0.5);
}

// The two scripts run on the same host, and the place reached in the log carries over from one Run
// to the next. Matching "second line" moves past "first line", so the second script no longer
// finds it.
TEST_F(HostTest, ExpectLogConsumesLinesInOrder) {
    eng::Log("first line");
    eng::Log("second line");
    EXPECT_EQ(Run("expect-log second\n").first, 0);
    auto [rc, err] = Run("expect-log first\n");
    EXPECT_EQ(rc, 1) << "a line before the previous match no longer counts";
    EXPECT_NE(err.find("no log line containing 'first'"), std::string::npos);
}

// Saved preferences are checked over two kinds of reboot: Restart on the same Host, then a new
// Host built on the same folder.
TEST_F(HostTest, ASecondBootOnTheSameDataFolderSeesWhatWasSaved) {
    eng::E().prefs.SetInt("Saved", 4);
    eng::E().prefs.Save();
    host->Restart();
    EXPECT_EQ(Run("expect-pref Saved 4\nexpect-scene Startup\n").first, 0);

    // The old host has to go before the new one is built. Assigning a new make_unique result alone
    // would construct the second Host while the first still existed, and destroy the first only
    // afterwards.
    host.reset();  // the app ends; a new process boots on the same folder
    qzhost::HostOptions opt;
    opt.dataDir = dir;
    opt.quiet = true;
    host = std::make_unique<qzhost::Host>(opt);
    host->Boot();
    EXPECT_EQ(eng::E().prefs.GetInt("Saved"), 4);
}

// The folder already holds a saved "Old" key when a host with freshData boots on it. That key must
// be gone, while a key saved after the boot must outlive a restart of the same host.
TEST_F(HostTest, FreshDataWipesTheFolderOnlyAtTheFirstBoot) {
    eng::E().prefs.SetInt("Old", 1);
    eng::E().prefs.Save();
    host.reset();
    qzhost::HostOptions opt;
    opt.dataDir = dir;
    opt.quiet = true;
    opt.freshData = true;
    host = std::make_unique<qzhost::Host>(opt);
    host->Boot();
    EXPECT_FALSE(eng::E().prefs.HasKey("Old"));
    eng::E().prefs.SetInt("New", 1);
    eng::E().prefs.Save();
    // freshData is still set in the options this host was built with, so a wipe on every boot
    // would remove "New" here and the read below would not give 1.
    host->Restart();
    EXPECT_EQ(eng::E().prefs.GetInt("New"), 1);
}

// Registered at namespace scope rather than in a test body. The show test below looks for this
// line to prove that registered sections reach the output.
QZ_HOST_SHOW_SECTION("zz-test", [](std::ostream& os) { os << "  test section: here\n"; });

// One panel is open and one is shut. Buttons in the open panel are listed even when a tap would
// not work, each with the reason in brackets; buttons inside the shut panel are left out
// altogether.
TEST_F(HostTest, ShowListsPanelsAndMarksTheButtonsATapWouldNotReach) {
    eng::Object& ui = eng::E().Spawn(eng::MakeObject("Ui"));
    ui.AddComponent<eng::Canvas>();
    eng::Object& open = ui.CreateChild("OpenPanel");
    open.CreateChild("Go").AddComponent<eng::Button>();
    open.CreateChild("Faded").AddComponent<eng::Button>().interactable = false;
    eng::Object& gone = open.CreateChild("Gone");
    gone.AddComponent<eng::Button>();
    gone.SetActive(false);
    eng::Object& levelButton = open.CreateChild("SelectLevel_1");
    auto& level = levelButton.AddComponent<LvlObj>();
    level.btnLevel = levelButton.AddComponent<eng::Button>().self<eng::Button>();
    // The lock object starts active, which is what makes show print "(locked)" after the level
    // button.
    level.lockobj = levelButton.CreateChild("lockobj_1").ref();
    eng::Object& shut = ui.CreateChild("ShutPanel");
    shut.CreateChild("Behind").AddComponent<eng::Button>();
    shut.SetActive(false);
    eng::E().time.SetTimeScale(0.5f);
    ::testing::internal::CaptureStdout();
    // The script goes straight to the host because show writes to standard output, which is
    // captured around the call.
    int rc = host->RunScript("show\n", "test.qzs");
    std::string out = ::testing::internal::GetCapturedStdout();
    // An ASSERT, so that a failed script ends the test here instead of having its output cut apart
    // below.
    ASSERT_EQ(rc, 0);
    EXPECT_NE(out.find("scene Startup | timescale 0.5\n"), std::string::npos) << out;
    // The panels and buttons lines are cut out so that a name printed elsewhere in the output
    // cannot affect the checks, above all those for names that must be absent. Were the label
    // missing, find would give npos and substr would throw, which also fails the test.
    std::string panels = out.substr(out.find("panels: "));
    panels = panels.substr(0, panels.find('\n'));
    std::string buttons = out.substr(out.find("buttons: "));
    buttons = buttons.substr(0, buttons.find('\n'));
    EXPECT_NE(panels.find("OpenPanel"), std::string::npos) << out;
    EXPECT_EQ(panels.find("ShutPanel"), std::string::npos) << out;
    // The whole run of names is compared at once, which fixes the order of creation as well as the
    // mark after each button. "Go" has no mark because a tap would reach it.
    EXPECT_NE(buttons.find("Go, Faded (not interactable), Gone (hidden), SelectLevel_1 (locked)"),
              std::string::npos)
        << out;
    EXPECT_EQ(buttons.find("Behind"), std::string::npos) << out;
    // Switching the lock object off is enough to unlock the level for show; the button itself is
    // not touched.
    level.lockobj->SetActive(false);
    ::testing::internal::CaptureStdout();
    host->RunScript("show\n", "test.qzs");
    out = ::testing::internal::GetCapturedStdout();
    // The level button is last in the list, so a line break straight after its name proves that no
    // mark follows it.
    EXPECT_NE(out.find("SelectLevel_1\n"), std::string::npos) << "unlocked: " << out;
    EXPECT_NE(out.find("  test section: here\n"), std::string::npos) << "a registered section";
}

// The scene mixes objects that are off themselves with objects that are off only through a parent,
// so that the two flags in each printed line can differ.
TEST_F(HostTest, ShowObjectsListsNamedObjectsWithTheirFlagsSlidersAndMovers) {
    eng::Object& ui = eng::E().Spawn(eng::MakeObject("Ui"));
    ui.AddComponent<eng::Canvas>();
    eng::Object& settings = ui.CreateChild("Settings");
    auto& volume = settings.CreateChild("Volume").AddComponent<eng::Slider>();
    // The maximum is raised to 2 for this slider only. "Hidden" keeps its defaults and so prints
    // as 0 (0 to 1).
    volume.maxValue = 2;
    volume.SetValueWithoutNotify(0.5f);
    settings.CreateChild("Hidden").AddComponent<eng::Slider>();
    // Children are indexed from 0 in order of creation, so child(1) is "Hidden", made after
    // "Volume".
    settings.child(1).SetActive(false);
    eng::Object& rig = eng::E().Spawn(eng::MakeObject("Rig"));
    rig.CreateChild("LevelCam_1");
    // Only the parent is switched off. LevelCam_1 keeps its own flag and must print "own on,
    // hierarchy off".
    rig.SetActive(false);
    eng::Object& bay = eng::E().Spawn(eng::MakeObject("ParkingBay"));
    bay.tag = "Finish";
    bay.AddComponent<MovePlayerToGreen>();
    eng::E().Spawn(eng::MakeObject(""));

    std::string out = Printed("show objects\n");
    for (const char* line :
         {"objects (own flag, in hierarchy):\n",
          "  Ui/Settings/Volume  own on, hierarchy on, slider 0.5 (0 to 2)\n",
          "  Ui/Settings/Hidden  own off, hierarchy off, slider 0 (0 to 1)\n",
          "  Rig  own off, hierarchy off\n", "  Rig/LevelCam_1  own on, hierarchy off\n",
          "  ParkingBay  own on, hierarchy on, tag Finish, auto-mover\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    // A line is two spaces, the path, two spaces and then "own". An empty path would bring the
    // spaces together into four before "own", which is the text searched for.
    EXPECT_EQ(out.find("    own"), std::string::npos) << "an unnamed object is left out:\n" << out;

    out = Printed("show objects Cam\n");
    // The two literals join into one search text, so the camera must come directly after the
    // heading. Its parent Rig is not listed first, because the filter looks at an object's own
    // name.
    EXPECT_NE(out.find("objects named *Cam* (own flag, in hierarchy):\n"
                       "  Rig/LevelCam_1  own on, hierarchy off\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Volume"), std::string::npos) << out;
    EXPECT_NE(Printed("show objects Nothing\n").find("  (none)\n"), std::string::npos);

    out = Printed("show\n");
    // Plain show gives sliders by bare name on a single line and marks the one that is off, where
    // "show objects" gives paths and flags.
    EXPECT_NE(out.find("  sliders: Volume 0.5 (0 to 2), Hidden 0 (0 to 1) (hidden)\n"),
              std::string::npos)
        << out;
}

// Three buttons cover the outcomes: one with no handler and a locked level, one with no handler
// only, and one with a listener. The warning has to name each reason that applies.
TEST_F(HostTest, ATapThatCallsNothingLeavesAWarningOnTheTimeline) {
    eng::Object& ui = eng::E().Spawn(eng::MakeObject("Ui"));
    ui.AddComponent<eng::Canvas>();
    eng::Object& panel = ui.CreateChild("Panel");
    eng::Object& levelButton = panel.CreateChild("SelectLevel_1");
    auto& level = levelButton.AddComponent<LvlObj>();
    level.btnLevel = levelButton.AddComponent<eng::Button>().self<eng::Button>();
    level.lockobj = levelButton.CreateChild("lockobj_1").ref();
    auto& idle = panel.CreateChild("Idle").AddComponent<eng::Button>();
    auto& busy = panel.CreateChild("Busy").AddComponent<eng::Button>();
    // Both listeners add to this counter by reference, so clicks on these buttons must not outlast
    // the test body.
    int taps = 0;
    busy.onClick.AddListener(busy.self<eng::Button>(), std::function<void()>([&] { ++taps; }));
    // A hidden namesake is not the button the tap reaches.
    eng::Object& hidden = panel.CreateChild("Busy");
    // This second "Busy" has no listener. If the tap picked it, the count would stay at 0 and a
    // warning would appear.
    hidden.AddComponent<eng::Button>();
    hidden.SetActive(false);
    // The first two clicks each leave a warning that expect-log then finds. The closing
    // expect-no-log looks only at what came after the latest acting command, here "click Busy", so
    // those earlier warnings do not make it fail.
    auto [rc, err] =
        Run("click SelectLevel_1\n"
            "expect-log click SelectLevel_1: the tap did nothing (the button has no click handler; "
            "its level is locked)\n"
            "click Idle\n"
            "expect-log click Idle: the tap did nothing (the button has no click handler)\n"
            "click Busy\n"
            "expect-no-log the tap did nothing\n");
    EXPECT_EQ(rc, 0) << err;
    EXPECT_EQ(taps, 1);
    auto warnings = eng::E().trace.Texts(eng::TraceKind::Warning);
    // One warning for SelectLevel_1 and one for Idle; Busy adds none.
    EXPECT_EQ(warnings.size(), 2u);
    // Once a listener is added, the tap reaches it and no warning follows.
    idle.onClick.AddListener(idle.self<eng::Button>(), std::function<void()>([&] { ++taps; }));
    EXPECT_EQ(Run("click Idle\nexpect-no-log the tap did nothing\n").first, 0);
    EXPECT_EQ(taps, 2);
}

// Each case builds and boots its own Host inside the loop, so one is destroyed before the next is
// made. Different values in each case show that they come from the options and not from defaults.
TEST(HostOptionsTest, PlatformSeedAndFrameLengthReachTheEngine) {
    struct Case {
        eng::RuntimePlatform platform;
        uint64_t seed;
        // A tick is a microsecond: 16'667 is the frame length that ParseFrameMs returns for
        // "16.667" milliseconds.
        eng::Ticks frameTicks;
    };
    for (Case c : {Case{eng::RuntimePlatform::Android, 1, 16'667},
                   Case{eng::RuntimePlatform::Desktop, 42, 20'000}}) {
        SCOPED_TRACE(c.seed);
        qzhost::HostOptions opt;
        opt.quiet = true;
        opt.platform = c.platform;
        opt.seed = c.seed;
        opt.frameTicks = c.frameTicks;
        qzhost::Host host(opt);
        host.Boot();
        EXPECT_EQ(eng::E().device.platform, c.platform);
        // A separate generator with the same seed gives the expected numbers. The two sequences
        // agree only if booting draws nothing from the engine's generator after seeding it; a
        // single draw would shift all that follow.
        eng::Random same;
        same.Seed(c.seed);
        std::vector<int> want, got;
        for (int i = 0; i < 8; ++i) {
            want.push_back(same.Range(0, 1000));
            got.push_back(eng::E().random.Range(0, 1000));
        }
        EXPECT_EQ(got, want);
        // The difference is taken around a single frame, so time that passed during boot does not
        // matter.
        eng::Ticks before = eng::E().time.realTicks();
        eng::E().Frame();
        EXPECT_EQ(eng::E().time.realTicks() - before, c.frameTicks);
    }
}

// The quiet option is left unset because the printed timeline is what is being tested.
TEST(HostTimeline, EveryKindOfEntryIsPrintedWithRealTime) {
    qzhost::HostOptions opt;  // in-memory store
    // Capture starts after construction but before Boot, since the line for the first scene is
    // printed while booting, at time 0.000.
    qzhost::Host host(opt);
    ::testing::internal::CaptureStdout();
    host.Boot();
    // Moves real time to about half a second before the other entries are made, so that the last
    // check can tell their times from the 0.000 of the scene line.
    eng::E().RunFor(0.5);
    eng::Log("hello");
    eng::LogError("broken");
    eng::E().prefs.SetInt("Score", 3);
    eng::E().prefs.Save();
    eng::E().device.OpenURL("https://example.org/x");
    eng::E().trace.Add(eng::TraceKind::Event, "LevelComplete");
    eng::E().device.Quit();
    std::string out = ::testing::internal::GetCapturedStdout();
    // Most of the texts begin at the closing bracket, which leaves the time out of the comparison.
    // Only the scene line has its time compared in full.
    for (const char* line :
         {"[t=0.000] scene Startup\n", "] log: hello\n", "] error: broken\n", "] pref: Score=3\n",
          "] save\n", "] url: https://example.org/x\n", "] event: LevelComplete\n", "] quit\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    // Only the start of the time is matched, because whole frames need not end exactly on 0.500.
    EXPECT_NE(out.find("[t=0.5"), std::string::npos) << out;
}

// The parsers take the full text of a value or throw std::invalid_argument.
TEST(HostCommandLine, OptionValuesAreReadStrictly) {
    // Milliseconds become ticks by a factor of 1000, so 16.667 gives 16,667 and 20 gives 20,000.
    EXPECT_EQ(qzhost::ParseFrameMs("16.667"), 16'667);
    EXPECT_EQ(qzhost::ParseFrameMs("20"), 20'000);
    EXPECT_EQ(qzhost::ParseSeed("0"), 0u);
    // The largest 64-bit value is accepted, and the value one higher is among the rejected cases
    // below.
    EXPECT_EQ(qzhost::ParseSeed("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(qzhost::ParsePlatform("desktop"), eng::RuntimePlatform::Desktop);
    EXPECT_EQ(qzhost::ParsePlatform("android"), eng::RuntimePlatform::Android);
    struct Case {
        const char* option;
        std::string value;
    };
    // The rejected values cover zero and negative numbers, trailing letters, a leading space,
    // empty text, numbers too large and a platform name in the wrong case.
    for (const Case& c :
         {Case{"frame-ms", "0"}, Case{"frame-ms", "-5"}, Case{"frame-ms", "16ms"},
          Case{"frame-ms", ""}, Case{"frame-ms", "nan"}, Case{"frame-ms", "1e300"},
          Case{"seed", "-1"}, Case{"seed", "12abc"}, Case{"seed", " 3"},
          Case{"seed", "18446744073709551616"}, Case{"seed", ""}, Case{"platform", "ios"},
          Case{"platform", "Android"}, Case{"data-dir", ""}}) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
        std::string option = c.option;
        try {
            if (option == "frame-ms") qzhost::ParseFrameMs(c.value);
            if (option == "seed") qzhost::ParseSeed(c.value);
            if (option == "platform") qzhost::ParsePlatform(c.value);
            if (option == "data-dir") qzhost::ParseDataDir(c.value);
            // Reached only when the chosen parser returned without throwing. An exception of
            // another type is not caught here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& ex) {
            std::string msg = ex.what();
            // The message has to name the option with its dashes and quote the value as given, so
            // an empty value shows as ''.
            EXPECT_NE(msg.find("--" + option), std::string::npos) << msg;
            EXPECT_NE(msg.find("'" + c.value + "'"), std::string::npos) << msg;
        }
    }
}

// Zeros are kept to fill three places: 12.35 becomes 12.350, the form used in timeline stamps such
// as [t=0.000].
TEST(HostFormat, TimesHaveThreeDecimals) {
    EXPECT_EQ(qzhost::FormatTime(12.35), "12.350");
    EXPECT_EQ(qzhost::FormatTime(0), "0.000");
}

}  // namespace
