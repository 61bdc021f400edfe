// Script commands that read what the engine records (calls, log lines, objects, addresses) and
// set what a player or a stored file would (preferences, sliders).
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "app/Host.h"
#include "platform/Ui.h"

namespace {

using hosttest::HostTest;

// Acting commands for these tests: one log line or one recorded call, as game code would make.
QZ_HOST_COMMAND("test-log", "test-log TEXT", 1, -1,
                [](qzhost::CommandArgs& a) { eng::Log(a.rest); });
// The rest of the line is stored as one entry, so "test-record audio Horn play" adds the single
// call "audio Horn play".
QZ_HOST_COMMAND("test-record", "test-record TEXT", 1, -1,
                [](qzhost::CommandArgs& a) { eng::E().record.push_back(a.rest); });

// Keeps the values in the order they arrive, so a test can check how often the slider's event was
// raised as well as what it sent.
struct SliderProbe : eng::Component {
    std::vector<float> seen;
    void Changed(float v) { seen.push_back(v); }
};

// Builds a small scene that the tests read by name, so a change to an object here can alter the
// expected messages further down.
class ObserveTest : public HostTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the spawning below needs the engine it prepares.
        HostTest::SetUp();
        eng::Object& crate = eng::E().Spawn(eng::MakeObject("Crate"));
        crate.transform.SetPosition({1, 2, 3});
        crate.transform.SetEulerAngles({0, 90, 0});
        // With these two children there are three objects named Crate, one of them off, which is
        // why expect-count finds 2.
        crate.CreateChild("Crate");
        crate.CreateChild("Crate").SetActive(false);
        eng::Object& shelf = eng::E().Spawn(eng::MakeObject("Shelf"));
        shelf.CreateChild("Box");
        shelf.CreateChild("Lid").SetActive(false);
        // Switching the parent off leaves Box with its own flag on though it is not active in the
        // hierarchy. The own-flag commands must tell those two apart.
        shelf.SetActive(false);
        eng::Object& label = eng::E().Spawn(eng::MakeObject("Label"));
        label.AddComponent<eng::Text>().text = "";
        eng::Object& volume = eng::E().Spawn(eng::MakeObject("Volume"));
        auto& slider = volume.AddComponent<eng::Slider>();
        slider.minValue = 0;
        slider.maxValue = 2;
        probe = volume.AddComponent<SliderProbe>().self<SliderProbe>();
        // The probe sits on the slider's own object and is bound before any script runs, so no
        // change made by a script is missed.
        slider.onValueChanged.Bind(probe, &SliderProbe::Changed);
        eng::E().device.OpenURL("https://example.org/page?id=7");
    }
    eng::Ref<SliderProbe> probe;
};

// Script lines are numbered from 1, which leaves 0 free to mean success. The message is not read
// in that case.
struct Case {
    const char* script;
    int failingLine;  // 0: the script passes
    const char* message;
};

// The scripts run in turn on one fixture, so preferences, log lines and the place reached in the
// record carry over. The order of the cases therefore matters.
void RunCases(ObserveTest& t, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto [rc, err] = t.Run(c.script);
        if (c.failingLine == 0) {
            EXPECT_EQ(rc, 0) << err;
            continue;
        }
        EXPECT_EQ(rc, 1);
        EXPECT_NE(err.find("test.qzs:" + std::to_string(c.failingLine) + ":"), std::string::npos)
            << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(ObserveTest, ExpectRecordConsumesCallsInOrder) {
    RunCases(*this, {{"test-record audio Music play theme\ntest-record animator Dozer trigger Dig\n"
                      "expect-record trigger Dig\nexpect-record Music play\n",
                      4,
                      "no recorded call containing 'Music play' since the previous expect-record; "
                      "found nothing"},
                     {"test-record audio Horn play\nexpect-record Horn stop\n", 2,
                      "no recorded call containing 'Horn stop' since the previous expect-record; "
                      "found 'audio Horn play'"},
                     {"test-record quality level 2\nexpect-record quality level 2\n", 0, ""}});
}

TEST_F(ObserveTest, ExpectNoLogAndNoRecordLookAtTheLatestActingCommand) {
    eng::Log("before the script");
    eng::E().record.push_back("audio Old play");
    RunCases(*this, {{"frames 1\nexpect-no-log before\nexpect-no-record audio Old\n", 0, ""},
                     {"test-log hello there\nexpect-no-log bye\nexpect-no-log hello\n", 3,
                      "expected no log line containing 'hello', found 'hello there'"},
                     {"test-log hello\nframes 1\nexpect-no-log hello\n", 0, ""},
                     {"test-record audio Music mute\nexpect-no-record audio Music mute\n", 2,
                      "expected no recorded call containing 'audio Music mute', found 'audio "
                      "Music mute'"}});
}

// Counting takes active objects only and accepts 0 for a name that does not exist. The own-flag
// commands also find objects that are off, but fail on an unknown name.
TEST_F(ObserveTest, ObjectsAreCountedAndTheirOwnFlagsRead) {
    RunCases(*this,
             {{"expect-count Crate 2\nexpect-count Nothing 0\n", 0, ""},
              {"expect-count Crate 3\n", 1, "expected 3 active objects named Crate, found 2"},
              {"expect-self-active Box\nexpect-self-inactive Lid\n", 0, ""},
              {"expect-self-active Lid\n", 1, "Lid's own flag is off"},
              {"expect-self-inactive Box\n", 1, "Box's own flag is on"},
              {"expect-self-active Ghost\n", 1, "no object named Ghost"}});
}

// The position tolerance applies to each axis: 1.04 and 2.96 are both 0.04 off and pass at 0.05,
// though the straight distance is about 0.057. Yaw is compared around the circle, so -270 equals
// 90, and 92 passes with a tolerance of 3.
TEST_F(ObserveTest, PositionAndYawAreReadInWorldSpaceWithinATolerance) {
    RunCases(*this,
             {{"expect-position Crate 1 2 3\nexpect-position Crate 1.04 2 2.96\n", 0, ""},
              {"expect-position Crate 1 2 3.2\n", 1,
               "expected Crate at (1, 2, 3.2) within 0.05, it is at (1, 2, 3)"},
              {"expect-position Crate 1 2 3.2 0.25\n", 0, ""},
              {"expect-position Crate 1 2.1 3 -1\n", 1, "a tolerance cannot be negative ('-1')"},
              {"expect-yaw Crate 90\nexpect-yaw Crate -270\nexpect-yaw Crate 92 3\n", 0, ""},
              {"expect-yaw Crate 91\n", 1, "expected Crate to face yaw 91 within 0.5, it faces 90"},
              {"expect-yaw Ghost 0\n", 1, "no object named Ghost"}});
}

// The address without its query is refused although the opened one begins with it. A pair of
// quotes stands for empty text, and quotes around a word are not part of the comparison.
TEST_F(ObserveTest, UrlsAndTextsAreComparedExactly) {
    RunCases(*this,
             {{"expect-url-exact https://example.org/page?id=7\nexpect-text Label \"\"\n", 0, ""},
              {"expect-url-exact https://example.org/page\n", 1,
               "no URL is exactly 'https://example.org/page'; opened "
               "'https://example.org/page?id=7'"},
              {"expect-text Label \"x\"\n", 1, "expected Label to show 'x', it shows ''"}});
}

// A key that holds text takes the rest of the line, spaces included. Level has no value at first
// and is written as a whole number, after which both words and two numbers are refused.
TEST_F(ObserveTest, PrefSetWritesAsTheKeysType) {
    eng::E().prefs.SetString("Name", "old");
    eng::E().prefs.SetString("Title", "old");
    RunCases(*this, {{"pref-set Level 4\npref-set Name new text\npref-set tROASINTER 0,5\n"
                      "pref-set Title \"\"\n",
                      0, ""},
                     {"pref-set Level four\n", 1, "'four' is not a number"},
                     {"pref-set Level 4 5\n", 1, "Level holds a whole number, not '4 5'"}});
    auto& p = eng::E().prefs;
    // Still 4 after the two failing scripts, so a refused value leaves the stored one alone.
    EXPECT_EQ(p.GetInt("Level"), 4);
    EXPECT_EQ(p.GetString("Name"), "new text");
    EXPECT_EQ(p.GetString("tROASINTER"), "0,5") << "the game's string keys take text unset";
    // The fallback "unset" tells a stored empty text from a key that is missing.
    EXPECT_EQ(p.GetString("Title", "unset"), "");
    EXPECT_EQ(Run("expect-pref Level 4\nexpect-pref Name new\n").first, 1)
        << "expect-pref reads one word";
}

TEST_F(ObserveTest, SliderMovesAsAPlayerWouldAndRaisesItsChangeEvent) {
    RunCases(*this, {{"slider Volume 1.5\n", 0, ""},
                     {"slider Volume 2.5\n", 1, "slider Volume goes from 0 to 2, not 2.5"},
                     {"slider Nothing 1\n", 1, "no slider named Nothing"}});
    // A single value shows that 2.5 was refused outright; had it been clamped to 2, the event
    // would have added a second entry.
    EXPECT_EQ(probe->seen, std::vector<float>{1.5f});
    // The value 1 is within range, so the next failure can only come from the object being off.
    eng::E().FindIncludingInactive("Volume")->SetActive(false);
    RunCases(*this, {{"slider Volume 1\n", 1, "slider Volume is hidden or disabled"}});
    EXPECT_EQ(probe->seen.size(), 1u);
}

}  // namespace
