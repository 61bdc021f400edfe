// Free roam with vehicles: noticing a parked vehicle, entering through a rewarded video,
// leaving it as a parked copy.
#include "OpenWorldFixture.h"
#include "core/PrefKeys.h"
#include "gameplay/DrivableCar.h"
#include "platform/Vehicle.h"

namespace {

using VehicleEnterExitTest = OpenWorldTest;

// Whether the vehicle is found through its own object or through a collider further down, Temp
// must be the parked vehicle itself, since the steps after it move and hide that object.
TEST_F(VehicleEnterExitTest, ParkedVehicleWithinReachIsNoticedByItsOwnObjectOrThirdAncestor) {
    struct Case {
        const char* parked;
        int index, colour;
    } cases[] = {{"ParkedVehicle0", 0, 1}, {"ParkedVehicle1", 1, 2}};  // 1: a "BodyCollider"
    for (auto& c : cases) {
        SetUp();
        StandBy(c.parked);
        EXPECT_EQ(interactor().Temp, Find(c.parked).ref()) << c.parked;
        EXPECT_EQ(interactor().Carindex, c.index);
        EXPECT_EQ(interactor().ColourIndex, c.colour);
        EXPECT_TRUE(interactor().InteractBtn->activeSelf());

        PlaceHuman({0, 0, -30});  // out of reach: the button goes, the vehicle is remembered
        EXPECT_FALSE(interactor().InteractBtn->activeSelf());
        EXPECT_EQ(interactor().Temp, Find(c.parked).ref());
    }
}

TEST_F(VehicleEnterExitTest, RewardCreatesTheVehicleHalfASecondLaterThreeUnitsAboveTheParkedOne) {
    StandBy("ParkedVehicle1");
    eng::Object& parked = Find("ParkedVehicle1");
    const eng::Vec3 parkedAt = parked.transform.position();
    PressInteract();
    EXPECT_TRUE(gm().FadeImg->activeSelf());
    // Pending: nothing changes until the reward arrives.
    EXPECT_FALSE(gm().Driving);
    EXPECT_TRUE(Shown(gm().TPSplayer));
    EXPECT_TRUE(Shown(gm().Dumy_Vehicle));
    // Pressing only queues one callback for the end of the video. Everything that follows hangs on
    // Reward(), which uses up the queue.
    EXPECT_EQ(MainAdsManagerController::videocomplete.size(), 1);

    Reward();
    EXPECT_TRUE(gm().Driving);
    EXPECT_FALSE(Shown(gm().Dumy_Vehicle));
    // The index is stored with the reward, before the vehicle exists. Leaving later reads it to
    // choose which parked copy to show.
    EXPECT_EQ(eng::E().prefs.GetInt(QZ::PrefKeys::PLAYERIndex), 1);
    EXPECT_TRUE(MainAdsManagerController::videocomplete.empty());
    // Checks at 0.45 s and 0.55 s enclose the half-second delay.
    eng::E().RunFor(0.45);
    EXPECT_FALSE(gm().Player_Car);
    eng::E().RunFor(0.1);

    ASSERT_TRUE(gm().Player_Car);
    eng::Object& car = *gm().Player_Car;
    EXPECT_EQ(car.name, "PlayerVehicle1");
    // The new vehicle may already have fallen for up to 0.05 s, about 0.012 units, which the
    // tolerance covers.
    EXPECT_NEAR(glm::distance(car.transform.position(), parkedAt + eng::Vec3(0, 3, 0)), 0, 0.05);
    EXPECT_NEAR(car.transform.eulerAngles().y, 90.0f, 1e-3);
    EXPECT_FALSE(parked.activeSelf());
    // The parked vehicle is raised by the same three units before it is hidden. Being inactive it
    // does not fall, so this position is exact.
    EXPECT_EQ(parked.transform.position(), parkedAt + eng::Vec3(0, 3, 0));
    EXPECT_FALSE(Shown(gm().TPSplayer));
    EXPECT_TRUE(Shown(gm().Rcc_cam));
    EXPECT_TRUE(Shown(gm().Rcc_Con));
    // Both markers now travel with the car. On leaving, Galy_pos has to go back to the human, or
    // it would be hidden along with the car.
    EXPECT_EQ(gm().Galy_pos->parent(), car.ref());
    EXPECT_EQ(gm().Dumy_pos->parent(), car.ref());
    EXPECT_EQ(interactor().InteractBtn->GetComponent<eng::Image>()->sprite, gm().CarOut);
    EXPECT_EQ(eng::E().prefs.GetInt(QZ::PrefKeys::COLOURIndex), 2);
    EXPECT_EQ(eng::CarController::Active()->gameObject().ref(), car.ref());

    // The queue is empty by now, so a second reward has nothing to call.
    Reward();  // one reward, one vehicle
    eng::E().RunFor(2);
    EXPECT_EQ(CountNamed("PlayerVehicle1"), 1);
    EXPECT_FALSE(gm().FadeImg->activeSelf());
    EXPECT_NEAR(car.transform.position().y, 0, 1e-4) << "the vehicle drops onto the ground";
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(VehicleEnterExitTest, WithoutARewardThePlayerStaysOnFootAndCanTryAgain) {
    StandBy("ParkedVehicle0");
    PressInteract();
    // The video never completes. The press may leave only the fade image behind, and that has to
    // vanish by itself.
    eng::E().RunFor(10);
    EXPECT_FALSE(gm().Driving);
    EXPECT_TRUE(Shown(gm().TPSplayer));
    EXPECT_TRUE(Shown(gm().Dumy_Vehicle));
    EXPECT_TRUE(Find("ParkedVehicle0").activeSelf());
    EXPECT_FALSE(gm().FadeImg->activeSelf());

    // The next press is an entry again, and a reward then drives.
    PressInteract();
    EXPECT_FALSE(gm().Driving);
    Reward();
    eng::E().RunFor(0.55);
    EXPECT_TRUE(gm().Player_Car);
    // Two presses but one reward: the unanswered first press must not add a second vehicle.
    EXPECT_EQ(CountNamed("PlayerVehicle0"), 1);
}

TEST_F(VehicleEnterExitTest, LeavingParksTheCopyBesideTheVehicleAndPutsThePlayerThere) {
    EnterWithReward("ParkedVehicle0");
    eng::Object& car = *gm().Player_Car;
    car.transform.SetPosition({30, 0, 40});
    car.transform.SetEulerAngles({0, 180, 0});
    eng::E().RunFor(3);

    PressInteract();
    EXPECT_FALSE(gm().Driving);
    eng::Object& copy = *gm().DummyCars[0];
    EXPECT_TRUE(copy.activeSelf());
    // The copy stands one unit along the world's x axis, not to the car's own right: turned by 180
    // degrees, that side would be at x = 29.
    EXPECT_NEAR(glm::distance(copy.transform.position(), eng::Vec3(31, 0, 40)), 0, 1e-3);
    EXPECT_NEAR(copy.transform.eulerAngles().y, 180.0f, 1e-3);
    // A parked copy keeps its controller switched off, so it is not driven while it stands there.
    EXPECT_FALSE(copy.GetComponent<eng::CarController>()->enabled());
    EXPECT_FALSE(gm().DummyCars[1]->activeSelf());
    EXPECT_NEAR(glm::distance(Human().transform.position(), eng::Vec3(30, 0, 40)), 0, 1e-3);
    EXPECT_FALSE(car.activeSelf());
    // The old car stays referenced while hidden; the next entry replaces it with a new one, as
    // checked at the end.
    EXPECT_EQ(gm().Player_Car, car.ref()) << "hidden, not destroyed";
    EXPECT_TRUE(Shown(gm().TPSplayer));
    EXPECT_TRUE(Shown(gm().Dumy_Vehicle));
    EXPECT_FALSE(Shown(gm().Rcc_cam));
    EXPECT_FALSE(Shown(gm().Rcc_Con));
    EXPECT_EQ(gm().Galy_pos->parent(), gm().Human);
    EXPECT_EQ(interactor().InteractBtn->GetComponent<eng::Image>()->sprite, gm().CarIn);

    // The copy is a vehicle like the others: walking to it and entering again drives from it.
    eng::E().RunFor(2);
    // The player was put one unit from the copy, which is within reach, so it is noticed without
    // any walking.
    EXPECT_EQ(interactor().Temp, copy.ref());
    PressInteract();
    Reward();
    eng::E().RunFor(0.55);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_NE(gm().Player_Car, car.ref());
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(VehicleEnterExitTest, MissingVehicleTemplateLeavesTheStepsBeforeItDoneAndLeavingRecovers) {
    // The index becomes part of the template's path, and no template exists for 9. The load fails
    // only after the reward has marked the player as driving, hidden the parked vehicle and the
    // player, and changed the button; the driving camera comes later and stays off.
    Find("ParkedVehicle0").GetComponent<DrivableCar>()->Index = 9;
    EnterWithReward("ParkedVehicle0");
    EXPECT_TRUE(ErrorLogged("\u274c Prefab NOT FOUND at: Zintor/Vehicle9"));
    EXPECT_FALSE(gm().Player_Car);
    EXPECT_TRUE(gm().Driving);
    EXPECT_FALSE(Find("ParkedVehicle0").activeSelf());
    EXPECT_FALSE(Shown(gm().TPSplayer));
    EXPECT_FALSE(Shown(gm().Rcc_cam));
    EXPECT_EQ(interactor().InteractBtn->GetComponent<eng::Image>()->sprite, gm().CarOut);

    // The button, still shown, takes the leaving path: the player is back on foot.
    PressInteract();
    EXPECT_FALSE(gm().Driving);
    EXPECT_TRUE(Shown(gm().TPSplayer));
    EXPECT_TRUE(Shown(gm().Dumy_Vehicle));
    // An index of 9 would pick copy 1, the nearest end, so this is the copy that would appear if
    // leaving did not first check for a car.
    EXPECT_FALSE(gm().DummyCars[1]->activeSelf()) << "no vehicle was left to park";
}

TEST_F(VehicleEnterExitTest, StoredVehicleIndexOutsideTheCopiesPicksTheNearestEnd) {
    struct Case {
        int stored, copy;
    } cases[] = {{7, 1}, {2, 1}, {-3, 0}, {0, 0}};
    for (auto& c : cases) {
        SetUp();
        EnterWithReward("ParkedVehicle0");
        // Overwritten after entering, because entering stores the vehicle's own index. With two
        // copies the valid range is 0 to 1, so 7 becomes 1 and -3 becomes 0.
        eng::E().prefs.SetInt(QZ::PrefKeys::PLAYERIndex, c.stored);
        PressInteract();
        EXPECT_TRUE(gm().DummyCars[c.copy]->activeSelf()) << c.stored;
        EXPECT_FALSE(gm().DummyCars[1 - c.copy]->activeSelf()) << c.stored;
    }
}

TEST_F(VehicleEnterExitTest, RewardAfterAReloadReachesNoControllerOfTheOldScene) {
    StandBy("ParkedVehicle0");
    PressInteract();
    ASSERT_EQ(MainAdsManagerController::videocomplete.size(), 1);
    // The reference reads as empty once the old scene's controller is gone, which is how the test
    // knows that the reload has happened.
    eng::Ref<QZ::GameManager> before = QZ::GameManager::instance;
    eng::Click("pasue");
    eng::E().RunFor(4.1);
    eng::Click("ReStart");
    eng::E().RunFor(4.2);  // the reload
    ASSERT_FALSE(before);
    ASSERT_TRUE(QZ::GameManager::instance);
    // The callback list is static and survives the reload. The old controller's entry has to be
    // taken out with it, or the late reward would reach an object that no longer exists.
    EXPECT_TRUE(MainAdsManagerController::videocomplete.empty());

    Reward();
    eng::E().RunFor(1);
    EXPECT_FALSE(gm().Driving);
    EXPECT_FALSE(gm().Player_Car);
    EXPECT_EQ(CountNamed("PlayerVehicle0"), 0);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

}  // namespace
