// The gameplay controller: completion, next and skip, pause, restart, home, controls, drag,
// lighting and the analytics gate.
#include <functional>

#include "GameplaySceneFixture.h"
#include "ads/AdIDs.h"
#include "ads/Adscaller.h"
#include "core/AudioManager.h"
#include "core/PrefKeys.h"
#include "gameplay/VehicleChildAnimation.h"
#include "platform/Physics.h"
#include "platform/Ui.h"
#include "platform/Vehicle.h"
#include "platform/sdk/Analytics.h"

using QZ::GameManager;
using QZ::GameMode;
using QZ::GlobalValues;

namespace {
// A key that was never stored reads as 0, so a check for 0 cannot tell a missing value from a
// stored one.
int Pref(const std::string& key) {
    return eng::E().prefs.GetInt(key, 0);
}
}  // namespace

// Progress is written inside the completion call itself, while the panel waits for game time. The
// test therefore checks the store straight after the call and moves the clock only afterwards.
TEST_F(GameplaySceneTest, CompletionSavesProgressAtOnceAndOpensPanelAfterFiveGameSeconds) {
    Load(GameMode::Construction, 4);
    // The gameplay scene is loaded directly here, so the test spawns the ad facade itself and
    // publishes it through the static instance before completion runs.
    auto& ads = eng::E().Spawn(eng::MakeObject("Ads")).AddComponent<Adscaller>();
    Adscaller::instance = ads.self<Adscaller>();
    // Read after the load, so that saves made while the scene starts do not count.
    const int savesBefore = eng::E().prefs.saves();

    eng::E().Op([&] { gm().LvlCom(); });

    // The stored value is the finished level's index plus one, so level 4 gives 5. The score was
    // unset, reads as 0 and gains 500.
    EXPECT_EQ(Pref("UnlockLevel_Construction"), 5);
    EXPECT_EQ(Pref("LevelScore"), 500);
    EXPECT_EQ(eng::E().prefs.saves(), savesBefore + 1) << "only the progress is saved";
    // The shown number counts from one: index 4 is the fifth level, so the next is "6". The
    // preview arrays are read at the current index, 4, and not at 5.
    EXPECT_EQ(gm().Next_Text->text, "6");
    EXPECT_EQ(gm().nextLevelText->text, gm().missionTexts[4]);
    EXPECT_EQ(gm().nextLevelImage->sprite, gm().missionSprites[4]);

    // The wait gets 4.9 s here, nothing from the 20 s at time scale 0, and 0.2 s at the end. That
    // makes 5.1 s of game time, just past the 5 s limit.
    eng::E().RunFor(4.9);
    EXPECT_FALSE(PanelShown(0)) << "nothing before 5 s of game time";
    eng::E().time.SetTimeScale(0);
    eng::E().RunFor(20);
    EXPECT_FALSE(PanelShown(0)) << "the wait stands still while paused";
    eng::E().time.SetTimeScale(1);
    eng::E().RunFor(0.2);
    EXPECT_TRUE(PanelShown(0));
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

// The second call comes while the first one's wait is still running. If it were not ignored, the
// score would read 1000 instead of 500.
TEST_F(GameplaySceneTest, CompletionRunsOncePerLevelLoad) {
    Load(GameMode::Parking, 2);
    eng::E().Op([&] { gm().LvlCom(); });
    eng::E().RunFor(1);
    eng::E().Op([&] { gm().LvlCom(); });
    eng::E().RunFor(6);
    EXPECT_EQ(Pref("LevelScore"), 500);
    EXPECT_EQ(Pref("UnlockLevel_Parking"), 3);

    // A new level load completes again.
    eng::Click("Next_Level");
    // The frames let the requested load happen and the new controller start. The level is now
    // index 3, so completing it stores 4 and brings the score to 1000.
    eng::E().Frames(2);
    eng::E().Op([&] { gm().LvlCom(); });
    EXPECT_EQ(Pref("LevelScore"), 1000);
    EXPECT_EQ(Pref("UnlockLevel_Parking"), 4);
}

// Finishing level 2 would store 3, which is below the stored 9, so the progress stays and no save
// follows. The score still rises from 1200 to 1700, but only in the unsaved store.
TEST_F(GameplaySceneTest, ReplayingAnEarlierLevelKeepsProgressAndAddsScoreUnsaved) {
    eng::E().prefs.SetInt("UnlockLevel_Construction", 9);
    eng::E().prefs.SetInt("LevelScore", 1200);
    Load(GameMode::Construction, 2);
    const int savesBefore = eng::E().prefs.saves();
    eng::E().Op([&] { gm().LvlCom(); });
    EXPECT_EQ(Pref("UnlockLevel_Construction"), 9);
    EXPECT_EQ(Pref("LevelScore"), 1700);
    EXPECT_EQ(eng::E().prefs.saves(), savesBefore);
}

TEST_F(GameplaySceneTest, NextLevelTextAndPreviewFollowTheMissionArrays) {
    // One row per boundary of the two rules: the next number depends on level + 1 being inside the
    // text array, the preview on the level itself being inside it.
    struct Case {
        int level;
        size_t texts;  // length the preview text array is cut to
        const char* nextText;
        bool previewChanges;
    };
    // With 3 texts, level 1 gives "3" because index 2 exists. Level 2 gives "Complete!" but still
    // has a preview at index 2, and level 5 is outside the array, so the preview stays as it was.
    const Case cases[] = {
        {0, 15, "2", true},        {13, 15, "15", true}, {14, 15, "Complete!", true},
        {2, 3, "Complete!", true}, {1, 3, "3", true},    {5, 3, "Complete!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.texts) +
                     " texts");
        // Booting again gives each case a fresh store and scene; otherwise progress and score
        // would carry over from the case before.
        SetUp();
        Load(GameMode::Construction, c.level);
        // The arrays are cut after the scene start and before completion, which reads their length
        // at that moment.
        gm().missionTexts.resize(c.texts);
        gm().missionSprites.resize(c.texts);
        // A marker text that completion does not produce, so an untouched preview can be told from
        // a rewritten one.
        gm().nextLevelText->text = "before";
        gm().nextLevelImage->sprite = "before";
        eng::E().Op([&] { gm().LvlCom(); });
        EXPECT_EQ(gm().Next_Text->text, c.nextText);
        EXPECT_EQ(gm().nextLevelText->text != "before", c.previewChanges);
        EXPECT_EQ(gm().nextLevelImage->sprite != "before", c.previewChanges);
    }
}

// Both the mode and the level decide. Index 14 is the last construction level, 13 is one short of
// it, and the last parking level keeps the ordinary next button.
TEST_F(GameplaySceneTest, OnlyTheLastConstructionLevelSwapsInTheOpenWorldButton) {
    struct Case {
        GameMode mode;
        int level;
        bool swapped;
    };
    const Case cases[] = {
        {GameMode::Construction, 14, true},
        {GameMode::Construction, 13, false},
        {GameMode::Parking, 14, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(QZ::GameModeName(c.mode)) + " " + std::to_string(c.level));
        SetUp();
        Load(c.mode, c.level);
        eng::E().Op([&] { gm().LvlCom(); });
        // Just past the 5 s wait, since the buttons are judged with the completion panel open.
        eng::E().RunFor(5.1);
        ASSERT_TRUE(PanelShown(0));
        // The two buttons exclude each other: one is shown exactly when the other is hidden.
        EXPECT_EQ(Shown(gm().Openworld_Btn), c.swapped);
        EXPECT_EQ(Shown(gm().Next_btn), !c.swapped);
    }
}

// The button can be pressed only after the last construction level has opened its panel. The
// checks after the press go through gm() again, which by then is the controller of the reloaded
// scene.
TEST_F(GameplaySceneTest, OpenWorldButtonStartsFreeRoam) {
    Load(GameMode::Construction, 14);
    eng::E().Op([&] { gm().LvlCom(); });
    eng::E().RunFor(5.1);
    eng::Click("GoToOpenWorld");
    eng::E().Frames(2);
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    EXPECT_TRUE(Shown(gm().TPSplayer));
    EXPECT_FALSE(levels().currentLevel);
}

TEST_F(GameplaySceneTest, NextAndSkipMoveOnByModeAndMission) {
    // The handler, the starting state and the expected result. The mission flag is both an input
    // and something that must come out unchanged.
    struct Case {
        bool skip;
        GameMode mode;
        int level;
        bool mission;
        GameMode wantMode;
        int wantLevel;
    };
    // Next on the last parking level leads to free roam, but in a mission it stays in parking at
    // level 0. Skip does not look at the mission there and goes to free roam. In free roam without
    // a mission both lead to construction level 0.
    const Case cases[] = {
        {false, GameMode::Construction, 3, false, GameMode::Construction, 4},
        {false, GameMode::Construction, 14, false, GameMode::Parking, 0},
        {false, GameMode::Parking, 14, false, GameMode::OpenWorld, 0},
        {false, GameMode::Parking, 14, true, GameMode::Parking, 0},
        {false, GameMode::OpenWorld, 0, false, GameMode::Construction, 0},
        {false, GameMode::OpenWorld, 0, true, GameMode::OpenWorld, 0},
        {true, GameMode::Construction, 14, true, GameMode::Parking, 0},
        {true, GameMode::Parking, 14, true, GameMode::OpenWorld, 0},
        {true, GameMode::Parking, 5, true, GameMode::Parking, 6},
        {true, GameMode::OpenWorld, 0, false, GameMode::Construction, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.skip ? "skip " : "next ") + QZ::GameModeName(c.mode) + " " +
                     std::to_string(c.level) + (c.mission ? " in a mission" : ""));
        SetUp();
        // Set after the boot and before the load, so the controller already starts with the
        // mission state of the case.
        GameManager::IsMissionActive = c.mission;
        Load(c.mode, c.level);
        // A value other than the usual 1, so that a handler or load that reset the time scale
        // would be noticed.
        eng::E().time.SetTimeScale(0.3f);
        const int loads = eng::E().sceneLoads();
        eng::E().Op([&] { c.skip ? gm().skip() : gm().Next_Level(); });
        EXPECT_EQ(GlobalValues::SelectedMode, c.wantMode);
        EXPECT_EQ(GlobalValues::Level, c.wantLevel);
        // A single frame must be enough for the load. Any delay, like the one restart has, would
        // leave the count unchanged here.
        eng::E().Frame();
        EXPECT_EQ(eng::E().sceneLoads(), loads + 1) << "reloaded at once";
        EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
        EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 0.3f) << "time scale kept";
        EXPECT_EQ(GameManager::IsMissionActive, c.mission);
    }
}

// Panel 3 covers the wait, then panel 2 replaces it and time stops in the same step. The two
// checks at 3.9 s and 4.1 s enclose the switch.
TEST_F(GameplaySceneTest, PauseShowsItsPanelOnlyAfterFourGameSeconds) {
    Load(GameMode::Construction, 0);
    eng::Click("pasue");
    EXPECT_TRUE(PanelShown(3));
    EXPECT_FALSE(PanelShown(2));
    eng::E().RunFor(3.9);
    EXPECT_FALSE(PanelShown(2));
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f) << "the game runs during the wait";
    eng::E().RunFor(0.2);
    EXPECT_TRUE(PanelShown(2));
    EXPECT_FALSE(PanelShown(3));
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 0.0f);

    eng::Click("Resume");
    EXPECT_FALSE(PanelShown(2));
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);
}

// Resume sets the time scale to 1 but does not cancel the running wait. After 1 s + 3.2 s = 4.2 s
// the pause panel opens anyway and stops time again.
TEST_F(GameplaySceneTest, ResumeDuringThePauseWaitDoesNotStopTheSequence) {
    Load(GameMode::Construction, 0);
    eng::Click("pasue");
    eng::E().RunFor(1);
    eng::E().Op([&] { gm().Resume(); });
    eng::E().RunFor(3.2);
    EXPECT_TRUE(PanelShown(2));
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 0.0f);
}

// The log text "11" marks the start of the sequence and "22" its end, so together they show that
// the reload came from the restart and not from elsewhere.
TEST_F(GameplaySceneTest, RestartReloadsTheSceneAfterFourSeconds) {
    Load(GameMode::Construction, 0);
    eng::E().Op([&] { gm().Fail(); });
    // Restart is pressed from a stopped game, so the handler has to bring the time scale back to 1
    // itself.
    eng::E().time.SetTimeScale(0);
    eng::Click("ReStart");
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);
    EXPECT_TRUE(PanelShown(3));
    EXPECT_TRUE(Logged("11"));
    const int loads = eng::E().sceneLoads();
    eng::E().RunFor(3.9);
    EXPECT_EQ(eng::E().sceneLoads(), loads);
    eng::E().RunFor(0.2);
    EXPECT_EQ(eng::E().sceneLoads(), loads + 1);
    EXPECT_TRUE(Logged("22"));
    eng::E().Frame();
    // The failure panel was open in the old scene, so finding it closed shows that the panels were
    // built anew.
    EXPECT_FALSE(PanelShown(1)) << "a fresh scene";
    EXPECT_EQ(GlobalValues::Level, 0);
}

TEST_F(GameplaySceneTest, HomeEndsTheMissionAtOnceAndLoadsTheMenuLater) {
    // The flag has to be set before the load, because the scene start decides from it whether the
    // mission exit button is shown.
    GameManager::IsMissionActive = true;
    Load(GameMode::Parking, 3);
    EXPECT_TRUE(Shown(gm().Mission_ExitBtn));
    // The flag falls inside the call, while the menu follows after 4 s. Mode and level are left
    // alone, so the menu still finds parking level 3.
    eng::E().Op([&] { gm().Home(); });
    EXPECT_FALSE(GameManager::IsMissionActive);
    EXPECT_TRUE(PanelShown(3));
    eng::E().RunFor(3.9);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    eng::E().RunFor(0.2);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::Parking);
    EXPECT_EQ(GlobalValues::Level, 3);
}

// An unset key counts as 0, so the first press stores 1 and selects the touch screen. Each press
// writes the store and applies the setting together, but does not save.
TEST_F(GameplaySceneTest, ControlSwitchAlternatesFromAFreshStore) {
    Load(GameMode::Construction, 0);
    const int savesBefore = eng::E().prefs.saves();
    EXPECT_EQ(eng::VehicleSettings::controllerChanges, 0) << "not applied at scene start";
    const std::pair<int, eng::MobileControllerType> presses[] = {
        {1, eng::MobileControllerType::TouchScreen},
        {0, eng::MobileControllerType::SteeringWheel},
        {1, eng::MobileControllerType::TouchScreen},
    };
    for (auto [stored, type] : presses) {
        eng::Click("CntrlChnge");
        EXPECT_EQ(Pref("Controller"), stored);
        EXPECT_EQ(eng::VehicleSettings::mobileController, type);
    }
    EXPECT_EQ(eng::E().prefs.saves(), savesBefore);

    // Only a stored 0 turns into 1. A value outside the pair, such as 7, falls back to 0 and the
    // steering wheel.
    eng::E().prefs.SetInt("Controller", 7);
    eng::Click("CntrlChnge");
    EXPECT_EQ(Pref("Controller"), 0);
    EXPECT_EQ(eng::VehicleSettings::mobileController, eng::MobileControllerType::SteeringWheel);
}

// For level vehicles both drag values change together: 0 while the button is held, 3 once it is
// released.
TEST_F(GameplaySceneTest, DragControlSetsLevelVehiclesOnPressAndRelease) {
    Load(GameMode::Construction, 0);
    auto body = Vehicle().GetComponent<eng::Rigidbody>();
    eng::PointerDown("Btn_Down");
    EXPECT_FLOAT_EQ(body->drag, 0);
    EXPECT_FLOAT_EQ(body->angularDrag, 0);
    eng::PointerUp("Btn_Down");
    EXPECT_FLOAT_EQ(body->drag, 3);
    EXPECT_FLOAT_EQ(body->angularDrag, 3);
}

TEST_F(GameplaySceneTest, DragControlInFreeRoamActsOnTheDrivenVehicleOnly) {
    Load(GameMode::OpenWorld, 0);
    eng::PointerDown("Btn_Down");  // no vehicle yet: nothing to change, no failure
    // A bare object with a body stands for the driven vehicle, and assigning Player_Car replaces
    // the whole enter sequence. The starting values 1 and 0.5 differ from what the handlers write.
    auto& car = eng::E().Spawn(eng::MakeObject("Car"));
    auto& body = car.AddComponent<eng::Rigidbody>();
    body.drag = 1;
    body.angularDrag = 0.5f;
    gm().Player_Car = car.ref();
    eng::PointerDown("Btn_Down");
    EXPECT_FLOAT_EQ(body.drag, 0);
    eng::PointerUp("Btn_Down");
    EXPECT_FLOAT_EQ(body.drag, 3);
    // Free roam changes the linear drag only. The angular drag keeps its 0.5, where a level
    // vehicle would have 3.
    EXPECT_FLOAT_EQ(body.angularDrag, 0.5f);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

// The handler must work both without and with a registered part, so the button is pressed once
// before the part exists and once after.
TEST_F(GameplaySceneTest, DiggerButtonHidesItselfAndStartsTheRegisteredPartAnimation) {
    Load(GameMode::Construction, 1);
    eng::Click("Digger_Down");  // no registered part yet: only hides the button
    EXPECT_FALSE(Shown(gm().Digger_Btn));

    eng::Object& arm = Vehicle().CreateChild("Arm");
    auto& animator = arm.AddComponent<eng::Animator>();
    // Switched off first, so that finding it enabled later can only come from the button.
    animator.SetEnabled(false);
    arm.AddComponent<VehicleChildAnimation>().child = animator.self<eng::Animator>();
    // The new component gets a frame to register its animator before the next press.
    eng::E().Frame();
    // The first press hid the button, so it has to be shown again for the second.
    gm().Digger_Btn->SetActive(true);
    eng::Click("Digger_Down");
    EXPECT_TRUE(animator.enabled());
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(GameplaySceneTest, FailHidesCameraAndControlsAndOpensTheFailPanel) {
    Load(GameMode::Construction, 0);
    // The camera must be on before the failure, or the check that it is hidden would prove
    // nothing.
    ASSERT_TRUE(Shown(gm().Rcc_cam));
    eng::E().Op([&] { gm().Fail(); });
    EXPECT_FALSE(Shown(gm().Rcc_cam));
    EXPECT_FALSE(Shown(gm().Rcc_Con));
    EXPECT_TRUE(PanelShown(1));
}

// Only a stored 0 means day. Every other value in the table gives night, including 5, which is
// neither of the two regular modes.
TEST_F(GameplaySceneTest, LightingFollowsTheStoredTimeMode) {
    struct Case {
        int timeMode;
        bool dayLight;
        const char* skybox;
        float ambient;
    };
    const Case cases[] = {{0, true, "RoadSkybox", 1.2f},
                          {1, false, "NightSkybox", 0.3f},
                          {5, false, "NightSkybox", 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("TimeMode " + std::to_string(c.timeMode));
        SetUp();
        // Stored before the load, since the lighting is chosen while the scene starts.
        eng::E().prefs.SetInt("TimeMode", c.timeMode);
        Load(GameMode::Construction, 0);
        EXPECT_EQ(gm().mode, c.timeMode);
        EXPECT_EQ(Shown(gm().D_l), c.dayLight);
        EXPECT_EQ(eng::E().render.skybox, c.skybox);
        EXPECT_FLOAT_EQ(eng::E().render.ambientIntensity, c.ambient);
    }
}

TEST_F(GameplaySceneTest, AnalyticsOnlyWhenTheServiceIsReady) {
    // The same steps run with the gate closed and open, so an empty list in the first round is due
    // to the gate and not to missing calls.
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        SetUp();
        // The flag must be set before the load because the first event is sent by the scene start.
        AdIDs::Check_Firebase = ready;
        Load(GameMode::Construction, 0);
        eng::E().Op([&] { gm().LvlCom(); });
        eng::E().Op([&] { gm().Fail(); });
        std::vector<std::string> sent;
        for (auto& e : sdk::Analytics().events())
            sent.push_back(e.name);
        if (ready) {
            // The order follows the steps: scene start, completion, failure. Failing after a
            // completion in the same load still sends its own event.
            EXPECT_EQ(sent, (std::vector<std::string>{"VRD8_GP", "VRD8_LC", "VRD8_LF"}));
            EXPECT_TRUE(Logged("VRD8_LC"));
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_FALSE(Logged("VRD8_"));
        }
    }
}

// Free roam shows the player and starts no level, while a construction load does the opposite.
// Each half uses its own boot, so nothing switched on by the first can satisfy the second.
TEST_F(GameplaySceneTest, SceneStartSetsInstanceAndPlacesThePlayerByMode) {
    Load(GameMode::OpenWorld, 0);
    EXPECT_EQ(GameManager::instance.get(), &gm());
    EXPECT_FALSE(Shown(gm().Mission_ExitBtn));
    for (auto* o : {&gm().Moile_Btn, &gm().Eniverment, &gm().TPSplayer, &gm().Dumy_Vehicle,
                    &gm().Level_Point, &gm().Glay})
        EXPECT_TRUE(Shown(*o)) << (*o)->name;
    EXPECT_EQ(gm().Galy_pos->parent(), gm().Human);
    EXPECT_EQ(gm().Dumy_pos->parent(), gm().Human);
    EXPECT_FALSE(levels().currentLevel) << "free roam starts no level";

    SetUp();
    Load(GameMode::Construction, 0);
    EXPECT_FALSE(Shown(gm().TPSplayer));
    EXPECT_TRUE(levels().currentLevel);
}

// The click sound belongs to the buttons whose steps include it; the failure, control-switch
// and digger buttons and the completion run silently. Without an audio manager every handler
// still does its work.
TEST_F(GameplaySceneTest, HandlersPlayTheClickOnceWhereTheirStepsHaveIt) {
    // The handler is a member pointer rather than a bound call, so each round applies it to the
    // controller of its own newly loaded scene.
    struct Case {
        const char* name;
        void (GameManager::*handler)();
        int clicks;
        std::function<bool()> done;  // read once the timed sequences have run
    };
    // Looks up the vehicle on every call, because each round loads a new scene and an object kept
    // from an earlier one would be gone.
    auto drag = [this] { return Vehicle().GetComponent<eng::Rigidbody>()->drag; };
    const Case cases[] = {
        {"Next_Level", &GameManager::Next_Level, 1, [] { return GlobalValues::Level == 1; }},
        {"skip", &GameManager::skip, 1, [] { return GlobalValues::Level == 1; }},
        {"ReStart", &GameManager::ReStart, 1, [this] { return Logged("22") && !PanelShown(3); }},
        {"pasue", &GameManager::pasue, 1, [this] { return PanelShown(2); }},
        {"Resume", &GameManager::Resume, 1, [] { return eng::E().time.timeScale() == 1.0f; }},
        {"Home", &GameManager::Home, 1, [] { return eng::E().activeSceneName() == "MainMenu"; }},
        {"Btn_Down", &GameManager::Btn_Down, 1, [&] { return drag() == 0; }},
        {"Btn_up", &GameManager::Btn_up, 1, [&] { return drag() == 3; }},
        {"Fail", &GameManager::Fail, 0, [this] { return PanelShown(1); }},
        {"CntrlChnge", &GameManager::CntrlChnge, 0, [] { return Pref("Controller") == 1; }},
        {"Digger_Down", &GameManager::Digger_Down, 0, [this] { return !Shown(gm().Digger_Btn); }},
        {"LvlCom", &GameManager::LvlCom, 0, [this] { return PanelShown(0); }},
    };
    // Counts exact matches in the engine's record, so other sounds do not add to the number.
    auto clicks = [] {
        int n = 0;
        for (auto& r : eng::E().record)
            n += r == "audio soundSource oneshot buttonClick";
        return n;
    };
    for (const auto& c : cases) {
        for (bool audio : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (audio ? "" : " without audio manager"));
            SetUp();
            Load(GameMode::Construction, 0);
            if (!audio)
                eng::E().Op([] { eng::E().Destroy(QZ::AudioManager::Instance->gameObject()); });
            // Neither 0 nor 3, so both the press and the release have a visible effect on the
            // drag.
            Vehicle().GetComponent<eng::Rigidbody>()->drag = 1;
            eng::E().time.SetTimeScale(0.5f);  // Resume must be seen to restore 1
            // Drops what the boot and scene start recorded, leaving only the handler's own sounds.
            eng::E().record.clear();
            eng::E().Op([&] { (gm().*c.handler)(); });
            EXPECT_EQ(clicks(), audio ? c.clicks : 0);
            // At half speed 10.2 s give 5.1 s of game time, enough for the longest wait, the 5 s
            // of completion. Handlers that restore the scale to 1 simply run longer.
            eng::E().RunFor(10.2);  // 5.1 s of game time
            // Counted again after the waits, so a delayed step that clicked a second time would
            // fail here.
            EXPECT_EQ(clicks(), audio ? c.clicks : 0);
            EXPECT_TRUE(c.done());
            EXPECT_EQ(eng::E().errorsLogged(), 0);
        }
    }
}
