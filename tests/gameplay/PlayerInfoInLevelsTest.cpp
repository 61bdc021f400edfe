// The levels of the game played the way a player does: the vehicle is driven through the
// physics into the level's trigger volumes and the work tool is worked with its buttons.
#include <gtest/gtest.h>

#include "GameplaySceneFixture.h"
#include "app/DriveCommands.h"
#include "content/Levels.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/blade.h"

using eng::E;
using QZ::GameMode;

namespace {

// Levels are loaded through the base fixture, and the helpers here add the player's side: a finger
// tap, a drive to a named object, and the saved progress.
class PlayerInfoInLevelsTest : public GameplaySceneTest {
  protected:
    // Taps a screen button the way a finger does.
    static void Tap(const std::string& button) {
        eng::PointerDown(button);
        eng::PointerUp(button);
    }
    // An empty string from DriveTo means the target was reached. The ASSERT leaves only this
    // helper, so the calling test carries on after a failed drive.
    void Drive(const std::string& target) { ASSERT_EQ(qzhost::DriveTo(target, 60), "") << target; }
    int Progress() const { return E().prefs.GetInt("UnlockLevel_Construction", 0); }
};

struct Road {
    int level;
    std::vector<std::string> taps;  // tool buttons worked before driving off
    std::string goal;               // the trigger that completes the level
};

TEST_F(PlayerInfoInLevelsTest, EveryConstructionLevelIsCompletedByDrivingAndItsTool) {
    const std::vector<Road> roads = {
        {0, {"Up", "Down"}, "Finish"},
        {1, {"Up1", "Down1"}, "Finish"},
        {2, {"Up2", "Down2"}, "Finish"},
        {3, {"Up1", "Down1"}, "Finish"},
        {4, {"Up", "Up"}, "Finish"},
        {5, {}, "Finish"},
        {6, {"Down2"}, "Finish"},
        {7, {"Up1"}, "Finish"},
        {8, {"Up"}, "Finish"},
        {9, {"Up2", "Down2"}, "Finish"},
        {10, {"Up1", "Down1"}, "fill"},
        {11, {"Up1"}, "Finish"},
        {12, {}, "Finish"},
        {13, {"Up", "Down"}, "Finish"},
        {14, {"Up2"}, "Finish"},
    };
    // A level added to or removed from the content without its row here stops the test before the
    // first drive.
    ASSERT_EQ(roads.size(), qzcontent::ConstructionLevels().size());
    for (const Road& road : roads) {
        SCOPED_TRACE("construction level " + std::to_string(road.level));
        // SetUp and TearDown are called by hand so that the roads do not share a scene. The
        // framework makes its own calls around the test as well, so SetUp runs twice before the
        // first road and TearDown twice after the last.
        SetUp();
        Load(GameMode::Construction, road.level);
        E().RunFor(6);  // the longest cut-scene
        for (auto& b : road.taps) {
            Tap(b);
            E().RunFor(0.3);
        }
        Drive(road.goal);
        E().RunFor(5.5);
        EXPECT_TRUE(PanelShown(0));
        EXPECT_FALSE(PanelShown(1));
        // Progress counts completed levels while road.level counts from 0, so finishing level 0
        // saves 1 and finishing level 14 saves 15.
        EXPECT_EQ(Progress(), road.level + 1);
        EXPECT_EQ(E().errorsLogged(), 0);
        TearDown();
    }
}

TEST_F(PlayerInfoInLevelsTest, TheToolOfALevelVehicleMovesOnItsButtons) {
    Load(GameMode::Construction, 0);
    E().Frame();
    eng::Object& blade = *Vehicle().FindChild("Blade");
    eng::Object& workArea = level().gameObject().child(1);
    Tap("Up");
    EXPECT_TRUE(workArea.activeSelf());
    E().RunFor(0.3);
    EXPECT_NEAR(blade.transform.localEulerAngles().x, 10, 0.9);
    Tap("Down");
    EXPECT_FALSE(workArea.activeSelf());
}

// The old level's blade went with its level: its button no longer reaches anything, and the
// new level's arm answers its own buttons.
TEST_F(PlayerInfoInLevelsTest, ToolButtonsOfALevelThatIsGoneDoNothing) {
    Load(GameMode::Construction, 0);
    E().Frame();
    // Without this check the later EXPECT_FALSE could pass merely because no blade had ever
    // registered itself.
    ASSERT_TRUE(blade::instance);
    QZ::GlobalValues::Level = 1;
    levels().LevelStart();
    E().Frame();
    EXPECT_FALSE(blade::instance);
    // Fetched after LevelStart, so this is the work area of the new level and not of the one that
    // went.
    eng::Object& workArea = level().gameObject().child(1);
    workArea.SetActive(false);
    Tap("Up");
    Tap("Down");
    E().RunFor(0.3);
    EXPECT_FALSE(workArea.activeSelf());
    // Up1 switches this level's work area off, so it has to be on beforehand for the change to
    // show.
    workArea.SetActive(true);
    Tap("Up1");
    EXPECT_FALSE(workArea.activeSelf());
    E().RunFor(0.3);
    EXPECT_NEAR(Vehicle().FindChild("Arm")->transform.localEulerAngles().y, 10, 0.9);
    EXPECT_EQ(E().errorsLogged(), 0);
}

TEST_F(PlayerInfoInLevelsTest, ParkingLevelIsFailedOnObstaclesAndCannotBeFinishedAfter) {
    Load(GameMode::Parking, 0);
    E().Frame();
    EXPECT_EQ(gm().chanceText->text, "Chances: 3");
    // Three cones use up the three chances, one contact and one vibration apiece.
    for (const char* cone : {"Cone_0", "Cone_1", "Cone_2"})
        Drive(cone);
    EXPECT_EQ(gm().chances, 0);
    EXPECT_EQ(gm().chanceText->text, "Chances: 0");
    EXPECT_TRUE(PanelShown(1));
    EXPECT_EQ(E().device.vibrations(), 3);
    Drive("Finish");
    // Longer than the 5.5 s after which a won level shows its panel, so a completion that was
    // merely late would be caught.
    E().RunFor(6);
    EXPECT_FALSE(PanelShown(0));
    EXPECT_EQ(E().prefs.GetInt("UnlockLevel_Parking", 0), 0);
}

TEST_F(PlayerInfoInLevelsTest, ParkingLevelIsCompletedAroundItsObstacles) {
    Load(GameMode::Parking, 0);
    E().Frame();
    Drive("Finish");
    E().RunFor(5.5);
    EXPECT_EQ(gm().chances, 3);
    EXPECT_TRUE(PanelShown(0));
    EXPECT_EQ(E().prefs.GetInt("UnlockLevel_Parking", 0), 1);
}

TEST_F(PlayerInfoInLevelsTest, TrafficIsKnockedAsideWithABlastAndAThrownCone) {
    Load(GameMode::Parking, 1);
    E().Frame();
    Drive("Van");
    E().Frames(2);
    EXPECT_FALSE(E().Find("Van"));
    EXPECT_TRUE(Vehicle().FindChild("Blast")->activeSelf());
    auto cone = E().Find("ThrownCone");
    ASSERT_TRUE(cone);
    // With no parent the cone does not travel along with the vehicle that threw it.
    EXPECT_EQ(cone->parent(), nullptr);
    // Just past the ten seconds a thrown prop lives. The reference held in cone turns false once
    // its object is destroyed.
    E().RunFor(10.1);
    EXPECT_FALSE(cone);
    EXPECT_FALSE(Vehicle().FindChild("Blast")->activeSelf());
    EXPECT_EQ(gm().chances, 3);
}

TEST_F(PlayerInfoInLevelsTest, EveryTriggerTagIsUsedByALevel) {
    std::set<std::string> used;
    // Tags of both modes go into one set, so a tag passes if a single level of either mode uses
    // it. The check runs one way: a level tag unknown to PlayerInfo is not reported here.
    for (auto* levels : {&qzcontent::ConstructionLevels(), &qzcontent::ParkingLevels()})
        for (auto& l : *levels)
            for (auto& t : l.triggers)
                used.insert(t.tag);
    for (auto& tag : PlayerInfo::TriggerTags())
        EXPECT_TRUE(used.count(tag)) << tag;
}

}  // namespace
