/*
 * Lets a label type its message in an otherwise empty scene and compares the text at chosen
 * moments. Each test spawns the label inactive and starts typing by activating it: the first
 * character shows at once and the rest follow one wait apart, 0.04 s unless typingSpeed is set.
 * Many checks sit 5 ms before or after a step, so a longer frame could move them across it.
 */
#include "frontend/TypeWriterEffect.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

using eng::E;

namespace {

class TypeWriterEffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::EngineConfig cfg;
        cfg.frameTicks = 5'000;  // 5 ms frames, to place each character in time
        eng::Engine::Boot(cfg);
        E().AddToBuild(0, "Menu", [](eng::Scene&) {});
        E().LoadSceneNow("Menu");
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    // Left inactive so that a test can still set typingSpeed before typing begins; the text "old"
    // is there to be replaced.
    TypeWriterEffect& Spawn(const std::string& message) {
        auto o = eng::MakeObject("Label");
        o->AddComponent<eng::Text>().text = "old";
        auto& t = o->AddComponent<TypeWriterEffect>();
        t.message = message;
        o->SetActive(false);
        E().Spawn(std::move(o));
        return t;
    }
    static std::string& Shown(TypeWriterEffect& t) { return t.uiText->text; }
};

// Ten characters need nine waits, 9 x 0.04 = 0.36 s. At 0.355 s only eight have passed, so nine
// characters show.
TEST_F(TypeWriterEffectTest, TenCharactersAreCompleteAfterThirtySixHundredths) {
    auto& t = Spawn("0123456789");
    t.gameObject().SetActive(true);
    EXPECT_EQ(Shown(t), "0");
    E().RunFor(0.355);
    EXPECT_EQ(Shown(t), "012345678");
    E().RunFor(0.01);
    EXPECT_EQ(Shown(t), "0123456789");
    E().RunFor(1);
    EXPECT_EQ(Shown(t), "0123456789");
    EXPECT_EQ(E().liveRoutines(), 0);
}

// A label with its own speed: one unit per typingSpeed, complete after 9 waits.
TEST_F(TypeWriterEffectTest, ConfiguredSpeedSetsThePace) {
    auto& t = Spawn("0123456789");
    t.typingSpeed = 0.1f;
    t.gameObject().SetActive(true);
    E().RunFor(0.095);
    EXPECT_EQ(Shown(t), "0");
    E().RunFor(0.01);
    EXPECT_EQ(Shown(t), "01");
    E().RunFor(0.8);
    EXPECT_EQ(Shown(t), "0123456789");
}

TEST_F(TypeWriterEffectTest, EmptyMessageAndAPausedGame) {
    auto& empty = Spawn("");
    empty.gameObject().SetActive(true);
    E().RunFor(0.2);
    EXPECT_EQ(Shown(empty), "");

    // The first character needs no wait and shows even at time scale 0; the waits count game time,
    // so the second comes 0.04 s after the scale returns to 1.
    auto& t = Spawn("Paused");
    E().time.SetTimeScale(0);
    t.gameObject().SetActive(true);
    E().RunFor(1);
    EXPECT_EQ(Shown(t), "P");
    E().time.SetTimeScale(1);
    E().RunFor(0.045);
    EXPECT_EQ(Shown(t), "Pa");
}

TEST_F(TypeWriterEffectTest, EnablingAgainRestartsAndDeactivationStops) {
    auto& t = Spawn("abcdefghij");
    t.gameObject().SetActive(true);
    E().RunFor(0.125);
    EXPECT_EQ(Shown(t), "abcd");
    t.SetEnabled(false);  // the component alone: typing goes on
    E().RunFor(0.04);
    EXPECT_EQ(Shown(t), "abcde");
    t.SetEnabled(true);
    EXPECT_EQ(Shown(t), "a");
    E().RunFor(0.5);
    EXPECT_EQ(Shown(t), "abcdefghij");  // the earlier sequence added nothing

    t.gameObject().SetActive(false);
    t.gameObject().SetActive(true);
    E().RunFor(0.045);
    t.gameObject().SetActive(false);
    E().RunFor(0.5);
    EXPECT_EQ(Shown(t), "ab");
}

// Each step appends to whatever the label holds, so the overwritten x does not come back: y
// arrives at 0.04 s and z at 0.08 s.
TEST_F(TypeWriterEffectTest, OtherTextStaysInFrontOfLaterCharacters) {
    auto& t = Spawn("xyz");
    t.gameObject().SetActive(true);
    Shown(t) = ">";
    E().RunFor(0.1);
    EXPECT_EQ(Shown(t), ">yz");
}

TEST_F(TypeWriterEffectTest, CharacterOfTwoUnitsTakesTwoSteps) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    auto& t = Spawn(
        "a\xF0\x9F\x98\x80"
        "b");  // a, U+1F600, b
    t.gameObject().SetActive(true);
    E().RunFor(0.045);
    // Half a surrogate pair takes three bytes when encoded alone, so 1 + 3 = 4.
    EXPECT_EQ(Shown(t).size(), 4u);  // "a" and the first half
    E().RunFor(0.04);
    EXPECT_EQ(Shown(t), "a\xF0\x9F\x98\x80");
    E().RunFor(0.04);
    EXPECT_EQ(Shown(t),
              "a\xF0\x9F\x98\x80"
              "b");
    EXPECT_EQ(TypeWriterEffect::Units("\xC3\xA9\xFF"), u"\u00E9\uFFFD");
}

}  // namespace
