/*
 * Runs one load of the gameplay scene. Start publishes the controller, then shows free roam or has
 * the level manager build the selected level, and lights the scene by the stored mode. The buttons
 * act through panels, the time scale and scene reloads: the selected mode and level live outside
 * the scene, so a reload comes back with whatever was written there before. Waits count game time,
 * so code that stops the clock does so after its wait, and code that leaves a pause restarts the
 * clock first.
 */
#include "gameplay/GameManager.h"

#include "ads/Adscaller.h"
#include "ads/GameEvents.h"
#include "core/AudioManager.h"
#include "core/GlobalValues.h"
#include "core/PrefKeys.h"
#include "gameplay/LevelManager.h"
#include "gameplay/VehicleChildAnimation.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"
#include "platform/Physics.h"
#include "platform/Vehicle.h"

namespace QZ {

eng::Ref<GameManager> GameManager::instance;
bool GameManager::IsMissionActive = false;
// Statics outlast a scene reload, so a new run has to reset them explicitly.
static eng::NewRunHook resetGameManager([] {
    GameManager::instance = nullptr;
    GameManager::IsMissionActive = false;
});

namespace {

// For references the scene must set; unlike SetDrag there is no null check.
void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
    o->SetActive(shown);
}

void SetDrag(const eng::Ref<eng::Object>& car, float drag) {
    if (!car) return;
    if (auto body = car->GetComponent<eng::Rigidbody>()) body->drag = drag;
}

bool InLevelMode() {
    return GlobalValues::SelectedMode == GameMode::Construction ||
           GlobalValues::SelectedMode == GameMode::Parking;
}

GameMode NextMode(GameMode m) {
    switch (m) {
        case GameMode::Construction:
            return GameMode::Parking;
        case GameMode::Parking:
            return GameMode::OpenWorld;
        case GameMode::OpenWorld:
            return GameMode::Construction;
    }
    return m;
}

}  // namespace

// --- scene start ---

void GameManager::Start() {
    mode = eng::E().prefs.GetInt(PrefKeys::TimeMode, 0);
    if (AudioManager::Instance) AudioManager::Instance->SwitchMusic();
    // Set before StartSelected, since LevelManager::LevelStart reaches this controller through
    // instance.
    instance = self<GameManager>();
    if (AudioManager::Instance) AudioManager::Instance->MusicOn();
    // The flag survives reloads, so a mission level that restarts gets its exit button back.
    SetShown(Mission_ExitBtn, IsMissionActive);
    StartSelected();
    SetLighting();
    SendGameEvent("VRD8_GP");
}

void GameManager::StartSelected() {
    if (GlobalValues::SelectedMode == GameMode::OpenWorld) {
        for (auto* o : {&Moile_Btn, &Eniverment, &TPSplayer, &Dumy_Vehicle, &Level_Point, &Glay})
            SetShown(*o, true);
        Player_Child();
    } else if (InLevelMode()) {
        SetShown(TPSplayer, false);
        levelManager->LevelStart();
    }
}

void GameManager::SetLighting() {
    bool day = mode == 0;
    SetShown(D_l, day);
    eng::E().render.SetSkybox(day ? RoadSkybox : NightSkybox);
    eng::E().render.SetAmbientIntensity(day ? 1.2f : 0.3f);
}

void GameManager::Player_Child() {
    for (auto* point : {&Galy_pos, &Dumy_pos}) {
        eng::Object& p = point->deref();
        p.SetParent(Human, false);
        p.transform.localPosition = {0, 0, 0};
        p.transform.localRotation = eng::Identity();
    }
}

// --- level complete ---

void GameManager::LvlCom() {
    // Each level built raises the load number, while completedLoad_ starts at -1. Once load 1 has
    // completed, a second call finds 1 == 1 and returns; after the next build the number is 2 and
    // completion can run again.
    int load = levelManager ? levelManager->levelLoads() : 0;
    if (completedLoad_ == load) return;  // this level load has completed already
    completedLoad_ = load;
    StartCoroutine(Dly_com());
}

eng::Routine GameManager::Dly_com() {
    auto& prefs = eng::E().prefs;
    const int level = GlobalValues::Level;
    const std::string key = ProgressKey();
    // Progress only grows: finishing index 3 stores 4, but a stored 7 stays when an old level is
    // replayed.
    if (prefs.GetInt(key, 0) < level + 1) {
        prefs.SetInt(key, level + 1);
        prefs.Save();
    }
    prefs.SetInt(PrefKeys::LevelScore, prefs.GetInt(PrefKeys::LevelScore, 0) + 500);
    // With 15 texts, index 3 shows "5", the one-based number of the next level; index 14 gives 15
    // < 15, which is false, and shows "Complete!".
    const bool hasNext = level + 1 < static_cast<int>(missionTexts.size());
    Next_Text->text = hasNext ? std::to_string(level + 2) : "Complete!";
    if (GlobalValues::SelectedMode == GameMode::Construction && level == 14) {
        SetShown(Next_btn, false);
        SetShown(Openworld_Btn, true);
    }
    if (level >= 0 && level < static_cast<int>(missionSprites.size()))
        nextLevelImage->sprite = missionSprites[level];
    if (level >= 0 && level < static_cast<int>(missionTexts.size()))
        nextLevelText->text = missionTexts[level];
    SendGameEvent("VRD8_LC");
    co_await eng::WaitForSeconds{5};
    if (Adscaller::instance) Adscaller::instance->on_GP_AD();
    Panel(0).SetActive(true);
}

eng::Object& GameManager::Panel(int index) const {
    if (index < 0 || index >= static_cast<int>(Panals.size()))
        throw eng::IndexError("Panals has no entry " + std::to_string(index));
    return Panals[static_cast<size_t>(index)].deref();
}

void GameManager::UpdateChanceUI() {
    if (chanceText) chanceText->text = "Chances: " + std::to_string(chances);
}

void GameManager::Fail() {
    SetShown(Rcc_cam, false);
    SetShown(Rcc_Con, false);
    Panel(1).SetActive(true);
    SendGameEvent("VRD8_LF");
}

// --- next level and skip ---

void GameManager::Next_Level() {
    NextOrSkip(false);
}

void GameManager::skip() {
    NextOrSkip(true);
}

void GameManager::NextOrSkip(bool alwaysMoveMode) {
    // With 15 levels, index 14 becomes 15 and wraps to 0. Next_Level then moves to the next mode
    // only when no mission is active, so a mission starts its list again; skip moves on
    // regardless.
    GlobalValues::Level += 1;
    const int count = levelManager->GetSelectedLevelCount();
    if (GlobalValues::Level >= count) {
        if (alwaysMoveMode || !IsMissionActive)
            GlobalValues::SelectedMode = NextMode(GlobalValues::SelectedMode);
        GlobalValues::Level = 0;
    }
    eng::E().LoadScene(eng::E().activeSceneIndex());
    PlayClick();
}

// --- restart, pause, resume, home ---

void GameManager::ReStart() {
    // A restart may come while time stands still in the pause; without this the wait in
    // Dly_ReStart would never end.
    eng::E().time.SetTimeScale(1);
    Panel(3).SetActive(true);
    PlayClick();
    StartCoroutine(Dly_ReStart());
    if (Adscaller::instance) Adscaller::instance->on_pause_AD();
}

eng::Routine GameManager::Dly_ReStart() {
    eng::Log("11");
    co_await eng::WaitForSeconds{4};
    eng::E().LoadScene(eng::E().activeSceneIndex());
    eng::Log("22");
}

void GameManager::pasue() {
    if (Adscaller::instance) Adscaller::instance->on_pause_AD();
    Panel(3).SetActive(true);
    StartCoroutine(dlay_pasue());
    PlayClick();
}

eng::Routine GameManager::dlay_pasue() {
    co_await eng::WaitForSeconds{4};
    Panel(3).SetActive(false);
    Panel(2).SetActive(true);
    // Time stops only after the wait, which counts game time and could not finish at scale 0.
    eng::E().time.SetTimeScale(0);
}

void GameManager::Resume() {
    eng::E().time.SetTimeScale(1);
    Panel(2).SetActive(false);
    PlayClick();
}

void GameManager::Home() {
    eng::E().time.SetTimeScale(1);
    Panel(3).SetActive(true);
    // Cleared here because the static would otherwise carry the mission into the next gameplay
    // scene.
    IsMissionActive = false;
    PlayClick();
    StartCoroutine(LoadDlyhome());
}

eng::Routine GameManager::LoadDlyhome() {
    co_await eng::WaitForSeconds{4};
    eng::E().LoadScene("MainMenu");
}

// --- controls, drag, digger ---

void GameManager::CntrlChnge() {
    auto& prefs = eng::E().prefs;
    // 0 becomes 1 with the touch screen; any other stored value becomes 0 with the steering wheel.
    const int previous = prefs.GetInt(PrefKeys::Controller, 0);
    prefs.SetInt(PrefKeys::Controller, previous == 0 ? 1 : 0);
    eng::VehicleSettings::SetMobileController(previous == 0
                                                  ? eng::MobileControllerType::TouchScreen
                                                  : eng::MobileControllerType::SteeringWheel);
}

void GameManager::Btn_Down() {
    if (InLevelMode()) {
        // Levels set drag and angular drag on all their vehicles; free roam changes only the drag
        // of Player_Car. Btn_up sets 3 in both cases.
        if (levelManager && levelManager->currentLevel) levelManager->currentLevel->DragZero();
    } else if (GlobalValues::SelectedMode == GameMode::OpenWorld) {
        SetDrag(Player_Car, 0.0f);
    }
    PlayClick();
}

void GameManager::Btn_up() {
    if (InLevelMode()) {
        if (levelManager && levelManager->currentLevel) levelManager->currentLevel->three();
    } else if (GlobalValues::SelectedMode == GameMode::OpenWorld) {
        SetDrag(Player_Car, 3.0f);
    }
    PlayClick();
}

void GameManager::Digger_Down() {
    SetShown(Digger_Btn, false);
    if (VehicleChildAnimation::instance) VehicleChildAnimation::instance->Animation_now();
}

}  // namespace QZ
