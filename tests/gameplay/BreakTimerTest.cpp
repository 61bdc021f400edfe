// The break panel of free roam: warning, panel, close button and pause, on game time.
#include "OpenWorldFixture.h"

namespace {

class BreakTimerTest : public OpenWorldTest {
  protected:
    bool WarningShown() const { return gm().warningImage->activeSelf(); }
    bool CloseShown() const { return gm().Close_Btn->activeSelf(); }
    float Scale() const { return eng::E().time.timeScale(); }
    // Runs until `seconds` of game time have passed since the break timer began counting.
    void At(double seconds) { eng::E().RunFor(seconds - (eng::E().time.time() - start_)); }
    void SetUp() override {
        OpenWorldTest::SetUp();
        start_ = eng::E().time.time() - gm().timer;
    }
    double start_ = 0;
};

TEST_F(BreakTimerTest, WarningAtFortyPanelAtFortyFiveCloseButtonAndPauseSixSecondsLater) {
    At(39.95);
    EXPECT_FALSE(WarningShown());
    At(40.05);
    EXPECT_TRUE(WarningShown());
    At(44.95);
    EXPECT_FALSE(PanelShown(4));
    At(45.05);
    EXPECT_TRUE(PanelShown(4));
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(CloseShown());

    At(50.95);
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(Scale(), 1.0f);
    At(51.05);
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(Scale(), 0.0f);

    // Paused time does not count; the timer restarted when the panel opened.
    eng::E().RunFor(120);
    EXPECT_FALSE(WarningShown());
    eng::Click("CloseBreakPanel");
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(PanelShown(4));
    EXPECT_FALSE(CloseShown());
    // 40 s of game time after the panel opened at 45, 6 of them before the pause.
    At(84.95);
    EXPECT_FALSE(WarningShown());
    At(85.05);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

// A scene with its own break interval: the warning 5 s before it, the panel at it.
TEST_F(BreakTimerTest, ConfiguredIntervalPlacesTheWarningAndThePanel) {
    gm().adTime = 20;
    At(14.95);
    EXPECT_FALSE(WarningShown());
    At(15.05);
    EXPECT_TRUE(WarningShown());
    At(19.95);
    EXPECT_FALSE(PanelShown(4));
    At(20.05);
    EXPECT_TRUE(PanelShown(4));
}

TEST_F(BreakTimerTest, OneFrameCarryingTheTimerPastTheBreakShowsAndHidesTheWarning) {
    eng::E().Frame(eng::SecondsToTicks(50));
    EXPECT_TRUE(PanelShown(4));
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(gm().isWarningShown);
    EXPECT_EQ(gm().timer, 0.0f);
}

TEST_F(BreakTimerTest, NoBreakDuringAMission) {
    eng::E().RunFor(20);
    TakeMission("ConstructionZone");
    ASSERT_TRUE(QZ::GameManager::IsMissionActive);
    eng::E().RunFor(120);
    EXPECT_FALSE(PanelShown(4));
    EXPECT_FALSE(WarningShown());
    EXPECT_NEAR(gm().timer, 20.0f, 0.1f);
}

TEST_F(BreakTimerTest, SecondBreakPanelReplacesTheFirstAndPausesFourSecondsOn) {
    eng::E().RunFor(45.1);
    gm().StartCoroutine(gm().dlaypasue());
    eng::E().RunFor(3.9);
    EXPECT_TRUE(PanelShown(4));
    eng::E().RunFor(0.2);
    EXPECT_FALSE(PanelShown(4));
    EXPECT_TRUE(PanelShown(5));
    EXPECT_EQ(Scale(), 0.0f);
}

}  // namespace

namespace {

// The shown panel drawn last under the gameplay canvas: the one whose buttons a player reaches.
std::string TopPanel() {
    eng::Object& canvas = eng::E().FindIncludingInactive("Canvas").deref();
    std::string top;
    for (int i = 0; i < canvas.childCount(); ++i) {
        eng::Object& c = canvas.child(i);
        if (c.activeSelf() && c.name.rfind("Panals_", 0) == 0) top = c.name;
    }
    return top;
}

// Pause pressed up to 4 s before the break: the break panel opens during the pause's wait, then
// the game stops with the break's close button still waiting on game time. The pause panel
// must lie above the break panel so the player can resume, sit out the break and leave.
TEST_F(BreakTimerTest, PauseJustBeforeTheBreakKeepsAWayOut) {
    for (double pressedAt : {41.05, 43.0, 44.95}) {
        SCOPED_TRACE(pressedAt);
        SetUp();
        At(pressedAt);
        eng::Click("pasue");
        eng::E().RunFor(4.05);
        ASSERT_TRUE(PanelShown(4));
        ASSERT_TRUE(PanelShown(2));
        EXPECT_EQ(Scale(), 0.0f);
        EXPECT_FALSE(CloseShown());
        EXPECT_EQ(TopPanel(), "Panals_2");
        eng::Click("Resume");
        EXPECT_EQ(TopPanel(), "Panals_4");
        eng::E().RunFor(6.05);
        EXPECT_TRUE(CloseShown());
        eng::Click("CloseBreakPanel");
        EXPECT_EQ(TopPanel(), "");
        EXPECT_EQ(Scale(), 1.0f);
    }
}

// The transition overlay of pause, restart and home covers every other panel.
TEST_F(OpenWorldTest, TheTransitionOverlayIsDrawnOverEveryPanel) {
    for (int i = 0; i < 6; ++i)
        gm().Panals[i]->SetActive(true);
    EXPECT_EQ(TopPanel(), "Panals_3");
}

}  // namespace
