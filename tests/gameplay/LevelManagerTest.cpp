// Level start: choosing the template, environments, cut-scenes, vehicle slots and flags.
#include "GameplaySceneFixture.h"
#include "content/Levels.h"
#include "content/Vehicles.h"
#include "core/AudioManager.h"
#include "platform/Physics.h"

using QZ::GameMode;
using QZ::GlobalValues;
using qzcontent::LevelRow;

namespace {
// Construction levels of the table used below.
constexpr int kPlain = 0;            // one spawned dozer, no flags
constexpr int kDigger = 1;           // Digger at level start
constexpr int kTruckDust = 2;        // Truck_Dust at level start
constexpr int kLifterCutScene = 3;   // 3 s cut-scene, Lifter
constexpr int kPlacedCutScene = 5;   // pre-placed loader, 4 s cut-scene, Truck_Dust
constexpr int kDamageCutScene = 6;   // 3 s cut-scene, Demagecar
constexpr int kInactiveSlot = 8;     // second slot inactive
constexpr int kParkingPlaced = 4;    // parking: pre-placed sedan at (-4, 0, 2)
constexpr int kParkingCutScene = 5;  // parking: 3 s cut-scene

// Follows child indices down from the vehicle: {3, 1, 0} is the first child of the second child of
// the fourth. It reads that child's own switch, whatever its parents are set to.
bool On(eng::Object& vehicle, std::initializer_list<int> path) {
    return vehicle.childAt(path).activeSelf();
}
}  // namespace

// Without a cut-scene everything happens in the level start itself, so one frame after the load
// the vehicle, camera, controls and muted music can all be checked.
TEST_F(GameplaySceneTest, ConstructionLevelSpawnsAtTheStartPointAndSwitchesCameraAndControls) {
    Load(GameMode::Construction, kPlain);
    ASSERT_TRUE(levels().currentLevel);
    EXPECT_EQ(level().gameObject().name, "Construction_0");
    EXPECT_EQ(levels().levelLoads(), 1);
    VehicleData& slot = level().vehicles.at(0);
    EXPECT_TRUE(slot.hasSpawned);
    eng::Object& v = Vehicle();
    EXPECT_EQ(v.parent(), level().gameObject().ref()) << "spawned under the level";
    EXPECT_EQ(v.transform.position(), level().Start_point->transform.position());
    EXPECT_TRUE(v.activeInHierarchy());
    EXPECT_EQ(slot.playerInstance->childToEnable, slot.childIndex);
    // The body has to be left to the physics, or the vehicle could not be driven.
    EXPECT_FALSE(v.GetComponent<eng::Rigidbody>()->isKinematic);
    for (auto* o : {&gm().Eniverment, &gm().Glay, &gm().Rcc_cam, &gm().Rcc_Con})
        EXPECT_TRUE(Shown(*o)) << (*o)->name;
    EXPECT_FALSE(Shown(gm().Parking_Eniverment));
    EXPECT_TRUE(gm().chanceText->text.empty()) << "construction levels leave the chances alone";
    EXPECT_TRUE(QZ::AudioManager::Instance->musicSource->mute);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

// Parking swaps the construction environment for its own and writes the chances, but shares the
// camera and vehicle controls with construction.
TEST_F(GameplaySceneTest, ParkingLevelShowsChancesAndTheParkingEnvironment) {
    Load(GameMode::Parking, 0);
    EXPECT_EQ(gm().chanceText->text, "Chances: 3");
    EXPECT_TRUE(Shown(gm().Parking_Eniverment));
    EXPECT_TRUE(Shown(gm().parking_Image));
    EXPECT_FALSE(Shown(gm().Glay));
    EXPECT_FALSE(Shown(gm().Eniverment));
    EXPECT_TRUE(Shown(gm().Rcc_cam));
    EXPECT_TRUE(Shown(gm().Rcc_Con));
}

// A failed lookup must change nothing: the old level stays current, no object is added to the
// scene and the load counter stays at 1.
TEST_F(GameplaySceneTest, LevelOutOfRangeIsReportedAndThePreviousLevelStays) {
    Load(GameMode::Construction, kPlain);
    eng::Ref<LevelInfo> before = levels().currentLevel;
    const int children = eng::E().activeScene()->roots().size();
    struct Case {
        GameMode mode;
        int level;
    };
    // The construction table ends at index 14, so 15 is the first one past it, and -1 is just
    // below the range. Free roam has an empty list here, and 7 is cast to a mode that has no list
    // at all.
    const Case cases[] = {{GameMode::Construction, 15},
                          {GameMode::Parking, -1},
                          {GameMode::OpenWorld, 0},  // no free-roam templates in this scene
                          {static_cast<GameMode>(7), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + std::to_string(c.level));
        // Cleared for each case, so the error has to be logged again and cannot be left over from
        // the one before.
        eng::E().trace.Clear();
        GlobalValues::SelectedMode = c.mode;
        GlobalValues::Level = c.level;
        eng::E().Op([&] { levels().LevelStart(); });
        EXPECT_TRUE(ErrorLogged("Level not found!"));
        EXPECT_EQ(levels().currentLevel, before);
        EXPECT_TRUE(before);
        EXPECT_EQ(static_cast<int>(eng::E().activeScene()->roots().size()), children);
        EXPECT_EQ(levels().levelLoads(), 1);
    }
}

TEST_F(GameplaySceneTest, OpenWorldTemplateStartsButSwitchesNoEnvironment) {
    Load(GameMode::Construction, kPlain);
    // The first parking row serves as the only free-roam template. The prefix and the index make
    // its name "Free_0".
    levels().OpenWorld = qzcontent::LevelTemplates({qzcontent::ParkingLevels()[0]}, "Free_");
    // Both were switched on by the construction level, so they are turned off here to reveal
    // whether the free-roam start touches them.
    gm().Rcc_cam->SetActive(false);
    gm().Glay->SetActive(false);
    GlobalValues::SelectedMode = GameMode::OpenWorld;
    GlobalValues::Level = 0;
    eng::E().Op([&] { levels().LevelStart(); });
    EXPECT_EQ(level().gameObject().name, "Free_0");
    EXPECT_TRUE(Vehicle().activeInHierarchy());
    EXPECT_FALSE(Shown(gm().Rcc_cam));
    EXPECT_FALSE(Shown(gm().Glay));
    // The count follows the selected mode, so it sees the single template added above and not the
    // construction list.
    EXPECT_EQ(levels().GetSelectedLevelCount(), 1);
}

// A pre-placed vehicle is used as it is, so hasSpawned stays false and it keeps its own position
// instead of going to the start point.
TEST_F(GameplaySceneTest, PrePlacedVehicleIsResetAndActivatedButNotMovedOrCopied) {
    Load(GameMode::Parking, kParkingPlaced);
    VehicleData& slot = level().vehicles.at(0);
    EXPECT_FALSE(slot.hasSpawned);
    eng::Object& v = Vehicle();
    EXPECT_EQ(v.transform.position(), eng::Vec3(-4, 0, 2));
    EXPECT_TRUE(v.activeInHierarchy());
    EXPECT_EQ(slot.playerInstance->childToEnable, qzcontent::kToolEffectChild);

    auto body = v.GetComponent<eng::Rigidbody>();
    // Moved and set in motion by hand, so that starting again shows what is reset: both velocities
    // return to zero while the position (3, 0, 9) stays.
    v.transform.SetPosition({3, 0, 9});
    body->velocity = {1, 0, 5};
    body->angularVelocity = {0, 2, 0};
    // An unchanged child count shows that the second start made no copy.
    const int children = level().gameObject().childCount();
    eng::E().Op([&] { level().StartAllVehicles(); });
    EXPECT_EQ(v.transform.position(), eng::Vec3(3, 0, 9));
    EXPECT_EQ(body->velocity, eng::Vec3(0));
    EXPECT_EQ(body->angularVelocity, eng::Vec3(0));
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(level().gameObject().childCount(), children);
}

// An inactive slot keeps its place in the list but gets no vehicle, so code that walks the slots
// has to expect an empty playerInstance.
TEST_F(GameplaySceneTest, InactiveSlotsAreSkipped) {
    Load(GameMode::Construction, kInactiveSlot);
    EXPECT_TRUE(level().vehicles.at(0).playerInstance);
    EXPECT_FALSE(level().vehicles.at(1).playerInstance);
    EXPECT_FALSE(level().vehicles.at(1).hasSpawned);
}

TEST_F(GameplaySceneTest, CutSceneHoldsTheVehiclesBackAndStandsStillWhilePaused) {
    Load(GameMode::Construction, kLifterCutScene);
    eng::Object& lvl = level().gameObject();
    const auto& music = QZ::AudioManager::Instance->musicSource;
    // Child 0 of the level holds the cut-scene, and its switch tells whether the scene is still
    // running.
    EXPECT_TRUE(lvl.child(0).activeSelf());
    EXPECT_FALSE(music->mute) << "the music plays during the cut-scene";
    EXPECT_FALSE(Shown(gm().Glay));
    EXPECT_FALSE(level().vehicles.at(0).playerInstance);
    EXPECT_FALSE(Shown(gm().Rcc_cam));

    // The 30 s at time scale 0 do not count. The cut-scene ends between 2.9 s and 3.1 s of game
    // time.
    eng::E().time.SetTimeScale(0);
    eng::E().RunFor(30);
    EXPECT_TRUE(lvl.child(0).activeSelf()) << "the cut-scene does not end while paused";
    eng::E().time.SetTimeScale(1);
    eng::E().RunFor(2.9);
    EXPECT_TRUE(lvl.child(0).activeSelf());
    EXPECT_FALSE(music->mute);
    eng::E().RunFor(0.2);
    EXPECT_FALSE(lvl.child(0).activeSelf());
    EXPECT_TRUE(music->mute) << "muted once the vehicles start";
    EXPECT_TRUE(Shown(gm().Glay));
    EXPECT_TRUE(Shown(gm().Rcc_cam));
    EXPECT_TRUE(Shown(gm().Rcc_Con));
    // Required before the next check, because Vehicle() follows the slot's instance, which was
    // empty until the cut-scene ended.
    ASSERT_TRUE(level().vehicles.at(0).playerInstance);
    EXPECT_TRUE(On(Vehicle(), {3, 0})) << "Lifter after the cut-scene";
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

// Some flags act at level start and others at the end of the cut-scene, so each row carries its
// own wait.
TEST_F(GameplaySceneTest, FlagsSwitchVehicleChildrenWhereTheyTakeEffect) {
    struct Case {
        int level;
        // The lists stay valid because aggregate initialization keeps their arrays alive as long
        // as the table. A constructor taking the list would not do that.
        std::initializer_list<int> path;
        double wait;  // game seconds until the flag has acted
    };
    // The third row needs no wait although its cut-scene lasts 4 s, because the vehicle is already
    // in the level. The last needs 3.1 s, since both the vehicle and the flag come after 3 s.
    const Case cases[] = {
        {kDigger, {3, 2}, 0},
        {kTruckDust, {3, 1, 0}, 0},
        {kPlacedCutScene, {3, 1, 0}, 0},  // at level start, on the pre-placed vehicle
        {kDamageCutScene, {3, 1}, 3.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetUp();
        Load(GameMode::Construction, c.level);
        eng::E().RunFor(c.wait);
        ASSERT_TRUE(level().vehicles.at(0).playerInstance);
        EXPECT_TRUE(On(Vehicle(), c.path));
    }
    // Lifter and Demagecar are not applied without a cut-scene, the others only at level start.
    SetUp();
    Load(GameMode::Construction, kPlain);
    for (auto path : {std::initializer_list<int>{3, 0}, {3, 1}, {3, 1, 0}, {3, 2}})
        EXPECT_FALSE(On(Vehicle(), path));
}

// The end of a cut-scene is not tied to the level that began it. It looks up the current level
// when it fires, so a level started meanwhile receives it.
TEST_F(GameplaySceneTest, LevelStartDuringACutSceneReplacesTheLevelAndThePendingEndActsOnTheNew) {
    Load(GameMode::Construction, kLifterCutScene);
    eng::Ref<LevelInfo> old = levels().currentLevel;
    eng::E().RunFor(1);
    GlobalValues::Level = kPlain;
    eng::E().Op([&] { levels().LevelStart(); });
    EXPECT_FALSE(old) << "the old level is destroyed at once";
    eng::Object& now = level().gameObject();
    EXPECT_EQ(now.name, "Construction_0");
    const int children = now.childCount();
    // The new level has no cut-scene running, so its child 0 is switched on and Glay off by hand
    // to make the late end visible.
    now.child(0).SetActive(true);
    gm().Glay->SetActive(false);

    // Together with the first second this makes 3.2 s, past the 3 s of the first level's
    // cut-scene.
    eng::E().RunFor(2.2);
    EXPECT_FALSE(now.child(0).activeSelf()) << "the pending end reaches the current level";
    EXPECT_TRUE(Shown(gm().Glay));
    EXPECT_EQ(now.childCount(), children) << "its vehicles are reset, not spawned again";
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

// The wait outlives the level. When it fires after 3 s and finds no current level, it must leave
// the camera and Glay off and log no error.
TEST_F(GameplaySceneTest, PendingCutSceneEndDoesNothingWithoutACurrentLevel) {
    Load(GameMode::Construction, kLifterCutScene);
    eng::E().Op([&] {
        eng::E().Destroy(level().gameObject());
        levels().currentLevel = nullptr;
    });
    eng::E().RunFor(4);
    EXPECT_FALSE(Shown(gm().Glay));
    EXPECT_FALSE(Shown(gm().Rcc_cam));
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(GameplaySceneTest, AVehicleLackingAFlagsChildPathRaisesTheEnginesFailure) {
    Load(GameMode::Construction, kPlain);
    // Replaces the construction list with one template whose flag needs the child path {3, 1, 0},
    // while its vehicle has a single child.
    levels().Relway = {[] {
        auto root = eng::MakeObject("Broken");
        auto& info = root->AddComponent<LevelInfo>();
        info.Truck_Dust = true;
        VehicleData slot;
        slot.isActive = true;
        slot.playerPrefab = [] {
            auto v = eng::MakeObject("Bare");
            v->AddComponent<PlayerInfo>();
            v->CreateChild("only");
            return v;
        };
        info.vehicles.push_back(slot);
        return root;
    }};
    GlobalValues::Level = 0;
    // The guard takes the failure raised by the missing child, so the test can go on and read the
    // logged error.
    eng::E().Guard([&] { eng::E().Op([&] { levels().LevelStart(); }); });
    EXPECT_TRUE(ErrorLogged("IndexError"));
    // The new level became current before the flag was applied, so a failure at that point does
    // not bring back the old one.
    EXPECT_EQ(level().gameObject().name, "Broken");
}

TEST_F(GameplaySceneTest, DragPresetsAndAudioOffReachEveryVehicleOfTheLevel) {
    Load(GameMode::Construction, kPlain);
    // Three slots, so that a preset reaching only the first vehicle would be caught.
    LevelRow row{.slots = {{"Dozer"}, {"Sedan"}, {"Dozer"}}, .start = {3, 0, 7}};
    levels().Relway = {qzcontent::LevelTemplate(row, "Three")};
    GlobalValues::Level = 0;
    eng::E().Op([&] { levels().LevelStart(); });
    ASSERT_EQ(level().vehicles.size(), 3u);
    // DragZero comes last and every value differs from the one before, so each preset has to write
    // both drags itself.
    const std::pair<void (LevelInfo::*)(), float> presets[] = {{&LevelInfo::DragTen, 10.0f},
                                                               {&LevelInfo::TriggerDrag, 0.5f},
                                                               {&LevelInfo::three, 3.0f},
                                                               {&LevelInfo::DragZero, 0.0f}};
    for (auto [preset, value] : presets) {
        (level().*preset)();
        for (int slot = 0; slot < 3; ++slot) {
            auto body = Vehicle(slot).GetComponent<eng::Rigidbody>();
            EXPECT_FLOAT_EQ(body->drag, value) << "slot " << slot;
            EXPECT_FLOAT_EQ(body->angularDrag, value) << "slot " << slot;
        }
    }
    // Placed under a child that is switched off, to show where the search for audio sources stops.
    auto& hidden = Vehicle().child(3).AddComponent<eng::AudioSource>();  // child 3 is off
    level().AudioOffAll();
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(Vehicle(slot).GetComponent<eng::AudioSource>()->mute) << "slot " << slot;
    EXPECT_FALSE(hidden.mute) << "inactive children are not searched";

    // The reference turns empty when the object is destroyed. The slot loses its instance but
    // keeps hasSpawned, so that flag does not tell whether a vehicle exists now.
    eng::Ref<eng::Object> v = Vehicle().ref();
    eng::E().Op([&] { level().DestroyAllVehicles(); });
    EXPECT_FALSE(v);
    EXPECT_FALSE(level().vehicles[0].playerInstance);
    EXPECT_TRUE(level().vehicles[0].hasSpawned);
}

// A length of 0 still goes through the cut-scene path: the level start returns with it running and
// no vehicles, and the next frame ends it.
TEST_F(GameplaySceneTest, ZeroSecondCutSceneEndsOnTheNextFrameWithEverySlotAtTheStartPoint) {
    Load(GameMode::Construction, kPlain);
    LevelRow row{
        .slots = {{"Dozer"}, {"Sedan"}}, .start = {3, 0, 7}, .cutscene = true, .cutsceneTime = 0};
    levels().Relway = {qzcontent::LevelTemplate(row, "Quick")};
    GlobalValues::Level = 0;
    eng::E().Op([&] { levels().LevelStart(); });
    EXPECT_TRUE(level().gameObject().child(0).activeSelf());
    EXPECT_FALSE(level().vehicles.at(0).playerInstance);

    eng::E().Frame();
    EXPECT_FALSE(level().gameObject().child(0).activeSelf());
    ASSERT_TRUE(level().vehicles.at(1).playerInstance);
    // The slots share the level's one start point without any offset, so (3, 0, 7) holds for both.
    EXPECT_EQ(Vehicle(0).transform.position(), eng::Vec3(3, 0, 7));
    EXPECT_EQ(Vehicle(1).transform.position(), eng::Vec3(3, 0, 7)) << "both on the one point";
}

TEST_F(GameplaySceneTest, ParkingCutSceneRefreshesTheChancesWhenTheVehiclesAppear) {
    Load(GameMode::Parking, kParkingCutScene);
    EXPECT_TRUE(gm().chanceText->text.empty());
    // Changed during the cut-scene, so the text shows whether the value is read at the start or
    // when the vehicles appear. "Chances: 2" means the latter.
    gm().chances = 2;
    eng::E().RunFor(2.9);
    EXPECT_TRUE(gm().chanceText->text.empty()) << "not during the cut-scene";
    eng::E().RunFor(0.2);
    ASSERT_TRUE(level().vehicles.at(0).playerInstance);
    EXPECT_EQ(gm().chanceText->text, "Chances: 2");
    EXPECT_FALSE(Shown(gm().Glay)) << "parking hides it again after the cut-scene";
    EXPECT_TRUE(Shown(gm().parking_Image));
}
