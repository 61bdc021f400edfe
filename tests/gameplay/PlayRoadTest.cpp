// A construction level played as a player would: drive to the finish, complete, next level,
// pause, then back to the menu.
#include "GameplaySceneFixture.h"
#include "app/DriveCommands.h"
#include "platform/Ui.h"

using QZ::GameMode;

TEST_F(GameplaySceneTest, PlayerDrivesToTheFinishCompletesAndGoesOnToTheMenu) {
    Load(GameMode::Construction, 0);
    ASSERT_EQ(qzhost::DriveTo("Finish"), "");
    EXPECT_FALSE(Shown(gm().Rcc_Con)) << "the finish contact took the controls";
    EXPECT_EQ(eng::E().prefs.GetInt("LevelScore"), 500);
    eng::E().RunFor(5.1);
    ASSERT_TRUE(PanelShown(0));
    EXPECT_EQ(eng::E().prefs.GetInt("UnlockLevel_Construction"), 1);
    EXPECT_EQ(gm().Next_Text->text, "2");

    eng::Click("Next_Level");
    eng::E().Frames(2);
    EXPECT_EQ(QZ::GlobalValues::Level, 1);
    EXPECT_EQ(level().gameObject().name, "Construction_1");
    EXPECT_FALSE(PanelShown(0));

    eng::Click("pasue");
    eng::E().RunFor(4.1);
    eng::Click("Home");
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);
    eng::E().RunFor(4.1);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}
