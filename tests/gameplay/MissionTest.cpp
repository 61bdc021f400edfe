// Mission zones of free roam: the offer, accepting each kind, turning it down and the return
// to free roam.
#include "OpenWorldFixture.h"
#include "gameplay/OpenWorldManager.h"

namespace {

using QZ::GameMode;
using QZ::GlobalValues;

// Both helpers read the two signs of an open offer. The panel and the time scale change together,
// so most tests here check them as a pair. `OfferShown` looks only at the panel's own flag, not at
// its parents.
class MissionTest : public OpenWorldTest {
  protected:
    bool OfferShown() const { return gm().LevelPanel->activeSelf(); }
    float Scale() const { return eng::E().time.timeScale(); }
};

TEST_F(MissionTest, ZoneOffersTheFirstSetFlagAndSlowsTheGameUntilThePlayerWalksOut) {
    struct Case {
        bool construction, openWorld, parking;
        GameMode offered;
    } cases[] = {
        {true, false, false, GameMode::Construction}, {false, true, false, GameMode::OpenWorld},
        {false, false, true, GameMode::Parking},      {true, false, true, GameMode::Construction},
        {false, true, true, GameMode::OpenWorld},     {true, true, true, GameMode::Construction},
    };
    // Every row needs a fresh scene, hence the `SetUp` call inside the loop. Without it the flags
    // and the selected mode left by one row would carry into the next.
    for (auto& c : cases) {
        SetUp();
        auto& zone = *Find("RoadZone").GetComponent<OpenWorldManager>();
        // All three flags are written, also the false ones, so that whatever the scene set on this
        // zone cannot decide the outcome. The order of precedence is construction, then open
        // world, then parking: a zone with construction and parking offers Construction, one with
        // open world and parking offers OpenWorld.
        zone.Construction = c.construction;
        zone.OpenWorld = c.openWorld;
        zone.Parking = c.parking;
        OfferAt("RoadZone");
        EXPECT_EQ(GlobalValues::SelectedMode, c.offered);
        EXPECT_TRUE(OfferShown());
        EXPECT_FLOAT_EQ(Scale(), 0.3f);

        // The exit is noticed by physics, and `PlaceHuman` waits for a step. This point has to
        // stay outside the zones, or the offer would remain open.
        PlaceHuman({0, 0, -30});
        EXPECT_FALSE(OfferShown());
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        EXPECT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld) << "still free roam";
    }
}

TEST_F(MissionTest, ZoneWithoutAFlagOffersNothing) {
    auto& zone = *Find("ParkingZone").GetComponent<OpenWorldManager>();
    // Parking is the one flag this zone carries, so clearing it leaves the zone with no mode to
    // offer. The selected mode must then stay at free roam and the game must not slow down.
    zone.Parking = false;
    OfferAt("ParkingZone");
    EXPECT_TRUE(ErrorLogged("No mode is true!"));
    EXPECT_FALSE(OfferShown());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld);
}

TEST_F(MissionTest, AcceptingAConstructionMissionStartsItsFirstLevelInPlace) {
    // A level left over from earlier play; starting at 0 here would not show that accepting resets
    // it.
    GlobalValues::Level = 6;
    TakeMission("ConstructionZone");
    EXPECT_TRUE(QZ::GameManager::IsMissionActive);
    EXPECT_EQ(GlobalValues::Level, 0);
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::Construction);
    ASSERT_TRUE(levels().currentLevel);
    EXPECT_FALSE(OfferShown());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Shown(gm().Mission_ExitBtn));
    for (auto* o : {&gm().Level_Point, &gm().Moile_Btn, &gm().Dumy_Vehicle})
        EXPECT_FALSE(Shown(*o)) << (*o)->name;
    EXPECT_FALSE(interactor().InteractBtn->activeSelf());
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_") << "no scene load";
}

TEST_F(MissionTest, AcceptingAParkingMissionSwitchesToTheParkingWorld) {
    TakeMission("ParkingZone");
    EXPECT_TRUE(QZ::GameManager::IsMissionActive);
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::Parking);
    EXPECT_EQ(GlobalValues::Level, 0);
    ASSERT_TRUE(levels().currentLevel);
    EXPECT_TRUE(Shown(gm().Parking_Eniverment));
    EXPECT_FALSE(Shown(gm().Eniverment));
    EXPECT_FALSE(Shown(gm().Moile_Btn));
    EXPECT_TRUE(Shown(gm().Mission_ExitBtn));
}

TEST_F(MissionTest, AcceptingARoadMissionPutsThePlayerBackAtTheSpawnPoint) {
    // A heading of 135 degrees cannot be mistaken for an untouched rotation, so the checks below
    // show that both the character and its camera take over the spawn point's heading.
    gm().PlayerSpawnPoint->transform.SetEulerAngles({0, 135, 0});
    OfferAt("RoadZone");
    // Clicked directly instead of through `TakeMission`, which would run one more frame. The
    // position is compared exactly, before anything can move the character.
    eng::Click("AcceptMission");
    // Unlike the other two kinds, a road mission sets no mission flag: accepting it amounts to a
    // return to free roam at the spawn point.
    EXPECT_FALSE(QZ::GameManager::IsMissionActive);
    EXPECT_EQ(Human().transform.position(), gm().PlayerSpawnPoint->transform.position());
    EXPECT_NEAR(Human().transform.eulerAngles().y, 135.0f, 1e-3);
    EXPECT_NEAR(gm().HumanCam->transform.eulerAngles().y, 135.0f, 1e-3);
    for (auto& copy : gm().DummyCars)
        EXPECT_TRUE(copy->activeSelf()) << "every parked copy is shown, placed or not";
    EXPECT_TRUE(Shown(gm().Moile_Btn));
}

TEST_F(MissionTest, ZoneAcceptSetsTheFirstLevelWithoutTheControllersSteps) {
    OfferAt("ConstructionZone");
    // Set after the offer has opened, so the 0 expected below can only come from the zone's own
    // `AcceptMission`, not from walking in.
    GlobalValues::Level = 4;
    eng::E().Op(
        [&] { Find("ConstructionZone").GetComponent<OpenWorldManager>()->AcceptMission(); });
    EXPECT_EQ(GlobalValues::Level, 0);
    EXPECT_TRUE(QZ::GameManager::IsMissionActive);
    EXPECT_TRUE(Shown(gm().Moile_Btn)) << "only the controller's accept hides the phone button";
}

TEST_F(MissionTest, DenyingClosesTheOfferAndStaysInFreeRoam) {
    OfferAt("ParkingZone");
    eng::Click("DenyMission");
    EXPECT_TRUE(Logged("Mission Denied"));
    EXPECT_FALSE(OfferShown());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Entering the parking zone had selected Parking. Denying puts the mode back although the
    // player still stands inside the zone.
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld);
    EXPECT_FALSE(QZ::GameManager::IsMissionActive);
}

TEST_F(MissionTest, MissionWithoutLevelsLogsAndLeavesFreeRoamAsItWas) {
    struct Case {
        const char* zone;
        bool emptyConstruction, emptyParking;
        const char* error;
    } cases[] = {
        {"ConstructionZone", true, false, "No Construction levels found!"},
        {"ParkingZone", false, true, "No Parking levels found!"},
        // The road mission goes by the construction list too.
        {"RoadZone", true, false, "No Road levels found!"},
    };
    for (auto& c : cases) {
        SetUp();
        // The player is already driving, so an accept that failed halfway would have something to
        // lose: the vehicle, the level markers or the driving state.
        EnterWithReward("ParkedVehicle0");
        eng::Ref<eng::Object> car = gm().Player_Car;
        // The lists are emptied only now, after the scene has loaded with its levels; the next
        // row's `SetUp` loads them again.
        if (c.emptyConstruction) levels().Relway.clear();
        if (c.emptyParking) levels().Parking.clear();
        // The vehicle is moved instead of the character, as it stands for the player while
        // driving.
        car->transform.SetPosition(Find(c.zone).transform.position());
        AfterPhysicsStep();
        eng::Click("AcceptMission");
        EXPECT_TRUE(ErrorLogged(c.error)) << c.zone;
        EXPECT_FALSE(QZ::GameManager::IsMissionActive) << c.zone;
        EXPECT_FALSE(levels().currentLevel) << c.zone;
        // A reference turns false once its object is destroyed, so `car` is tested before `Shown`
        // looks at it.
        EXPECT_TRUE(car && Shown(car)) << c.zone << ": the vehicle is kept";
        EXPECT_TRUE(Shown(gm().Level_Point)) << c.zone;
        EXPECT_FALSE(Shown(gm().Mission_ExitBtn)) << c.zone;
        // Only the return to free roam gets as far as clearing Driving.
        EXPECT_EQ(gm().Driving, std::string(c.zone) != "RoadZone") << c.zone;
    }
}

TEST_F(MissionTest, EndingAMissionRestoresFreeRoam) {
    EnterWithReward("ParkedVehicle0");
    // This reference and `level` below are kept from before the end of the mission. The
    // controller's own fields are cleared by then and could not show whether the objects
    // themselves are gone.
    eng::Ref<eng::Object> car = gm().Player_Car;
    auto input = Human().GetComponent<eng::CharacterInput>();
    // Movement and sprint are left held down, as if the keys were pressed when the character was
    // put away. The return must clear them, or the character would run off from the spawn point.
    input->MoveInput({0, 1});
    input->SprintInput(true);
    // Driven into the zone: the vehicle is the player too.
    car->transform.SetPosition(Find("ConstructionZone").transform.position());
    AfterPhysicsStep();
    eng::Click("AcceptMission");
    ASSERT_TRUE(QZ::GameManager::IsMissionActive);
    eng::Ref<LevelInfo> level = levels().currentLevel;
    eng::E().RunFor(3);

    eng::Click("Mission_abbord");
    eng::E().Frame();
    EXPECT_FALSE(QZ::GameManager::IsMissionActive);
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld);
    EXPECT_FALSE(gm().Driving);
    EXPECT_FALSE(level) << "the mission's level is destroyed";
    EXPECT_FALSE(levels().currentLevel);
    EXPECT_FALSE(car) << "the driven vehicle is destroyed";
    EXPECT_FALSE(gm().Player_Car);
    EXPECT_EQ(input->move, eng::Vec2(0, 0));
    EXPECT_FALSE(input->sprint);
    EXPECT_EQ(Human().transform.position(), gm().PlayerSpawnPoint->transform.position());
    for (auto* o : {&gm().TPSplayer, &gm().Eniverment, &gm().Level_Point, &gm().Glay,
                    &gm().Dumy_Vehicle, &gm().Moile_Btn})
        EXPECT_TRUE(Shown(*o)) << (*o)->name;
    for (auto* o : {&gm().Mission_ExitBtn, &gm().Rcc_cam, &gm().Rcc_Con, &gm().Parking_Eniverment,
                    &gm().parking_Image})
        EXPECT_FALSE(Shown(*o)) << (*o)->name;
    EXPECT_EQ(gm().Galy_pos->parent(), gm().Human);
    for (auto& copy : gm().DummyCars)
        EXPECT_TRUE(copy->activeSelf());

    // The break timer runs again.
    eng::E().RunFor(50);
    EXPECT_TRUE(PanelShown(4));
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(MissionTest, RewardArrivingDuringAMissionCreatesNoVehicle) {
    StandBy("ParkedVehicle0");
    PressInteract();
    // The interact press has left an entry waiting for its reward. The mission comes first and the
    // reward second, so the reward must find the entry no longer wanted.
    TakeMission("ConstructionZone");
    Reward();
    // Twice the half second after which a rewarded vehicle would appear, so a late creation would
    // be caught as well.
    eng::E().RunFor(1);
    EXPECT_FALSE(gm().Player_Car);
    EXPECT_FALSE(gm().Driving);
    EXPECT_EQ(CountNamed("PlayerVehicle0"), 0);
}

TEST_F(MissionTest, VehicleStillDueWhenAMissionIsTakenIsNotCreated) {
    for (const char* zone : {"ConstructionZone", "ParkingZone", "RoadZone"}) {
        SetUp();
        StandBy("ParkedVehicle0");
        PressInteract();
        // The reverse order of the test above: the reward is granted while the offer is open. At
        // time scale 0.3 the half second of game time lasts about 1.7 real seconds, so the click
        // still comes before the vehicle is due.
        OfferAt(zone);
        Reward();  // the vehicle is due half a second of game time from now
        eng::Click("AcceptMission");
        eng::E().RunFor(2);
        EXPECT_FALSE(gm().Player_Car) << zone;
        EXPECT_EQ(CountNamed("PlayerVehicle0"), 0) << zone;
        if (std::string(zone) == "RoadZone") {  // back on foot, not in a vehicle
            EXPECT_TRUE(Shown(gm().TPSplayer));
            EXPECT_FALSE(Shown(gm().Rcc_cam));
        }
        EXPECT_TRUE(Find("ParkedVehicle0").activeInHierarchy()) << zone;
    }
}

// Free roam entered from a mission by a way other than `Mission_abbord` or `Home`: the mission
// flag is still set, yet nothing of a mission runs, so free roam must work in full.
class LeftMissionTest : public MissionTest {
  protected:
    // Takes a mission and plays it to its last level.
    void OnLastLevelOf(const std::string& zone) {
        TakeMission(zone);
        ASSERT_TRUE(QZ::GameManager::IsMissionActive);
        // Only the level index moves; the levels between are not played. Indices start at 0, so
        // with 5 levels this gives 4, and the next advance runs past the end.
        GlobalValues::Level = levels().GetSelectedLevelCount() - 1;
    }
    // The reload into free roam has run its first frame.
    void InFreeRoamAgain() {
        eng::E().Frames(2);
        ASSERT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld);
        ASSERT_FALSE(levels().currentLevel);
    }
    void ExpectFreeRoamWorks() {
        // The first thing a stale mission flag would break: during a real mission a reward creates
        // no vehicle, as `RewardArrivingDuringAMissionCreatesNoVehicle` shows.
        EnterWithReward("ParkedVehicle0");
        EXPECT_TRUE(gm().Player_Car) << "the reward creates the vehicle";
        EXPECT_TRUE(gm().Driving);
        EXPECT_EQ(CountNamed("PlayerVehicle0"), 1);
        // On foot again, into a zone and out of it.
        PressInteract();
        // The zone has to be entered on foot, so the exit must be complete before the character is
        // placed there.
        eng::E().RunFor(2);
        ASSERT_FALSE(gm().Driving);
        OfferAt("ConstructionZone");
        ASSERT_EQ(GlobalValues::SelectedMode, GameMode::Construction);
        PlaceHuman({0, 0, -30});
        EXPECT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld);
        // Cleared so that the time spent on the steps above does not count, and the 46 seconds
        // below cover the whole wait.
        gm().timer = 0;
        eng::E().RunFor(46);
        EXPECT_TRUE(PanelShown(4)) << "the break timer runs";
        EXPECT_EQ(eng::E().errorsLogged(), 0);
    }
};

TEST_F(LeftMissionTest, SkipPastTheLastParkingLevelLeavesAWorkingFreeRoam) {
    OnLastLevelOf("ParkingZone");
    eng::E().Op([&] { gm().Fail(); });
    eng::Click("skip");
    InFreeRoamAgain();
    ExpectFreeRoamWorks();
}

TEST_F(LeftMissionTest, OpenWorldButtonAfterTheLastConstructionLevelLeavesAWorkingFreeRoam) {
    OnLastLevelOf("ConstructionZone");
    eng::E().Op([&] { gm().LvlCom(); });
    eng::E().RunFor(5.1);
    eng::Click("GoToOpenWorld");
    InFreeRoamAgain();
    ExpectFreeRoamWorks();
}

}  // namespace
