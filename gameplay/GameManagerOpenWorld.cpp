// Free roam on the gameplay controller: the break timer and its panel, missions offered by the
// zones, and putting the on-foot player back. Entering and leaving vehicles are in
// PlayerVehicleEnterExit.cpp.
#include "ads/Adscaller.h"
#include "core/AudioManager.h"
#include "core/GlobalValues.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayerInteractor.h"
#include "platform/Character.h"
#include "platform/Engine.h"

namespace QZ {
namespace {
constexpr int kBreakPanel = 4;
constexpr int kSecondBreakPanel = 5;
constexpr float kWarningLead = 5.0f;       // game seconds before a break
constexpr double kCloseButtonDelay = 6.0;  // game seconds the break panel runs before pausing
constexpr double kSecondBreakDelay = 4.0;  // game seconds

// Skips an unset reference, unlike SetShown in GameManager.cpp, so a scene may leave these objects
// out.
void SetActive(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

void AdPointGameplay() {
    if (Adscaller::instance) Adscaller::instance->on_GP_AD();
}
}  // namespace

bool GameManager::MissionLevelRunning() const {
    return IsMissionActive && levelManager && levelManager->currentLevel;
}

void GameManager::Update() {
    BreakTimerStep();
}

void GameManager::BreakTimerStep() {
    if (GlobalValues::SelectedMode != GameMode::OpenWorld) return;
    // deltaTime follows the time scale, so the count stands still while the game is paused. With
    // adTime 45 the warning comes at 40 and the break at 45, then counting restarts from 0.
    timer += eng::E().time.deltaTime();
    if (timer >= adTime - kWarningLead && !isWarningShown) {
        warningImage->SetActive(true);
        isWarningShown = true;
    }
    if (timer >= adTime) {
        OpenBreak();
        timer = 0;
        warningImage->SetActive(false);
        isWarningShown = false;
    }
}

void GameManager::OpenBreak() {
    Panel(kBreakPanel).SetActive(true);
    StartCoroutine(BreakCloseSequence());
}

eng::Routine GameManager::BreakCloseSequence() {
    co_await eng::WaitForSeconds{kCloseButtonDelay};
    Close_Btn->SetActive(true);
    // Stopped after the wait, which counts game time; CloseBreakPanel starts the clock again.
    eng::E().time.SetTimeScale(0);
}

void GameManager::CloseBreakPanel() {
    eng::E().time.SetTimeScale(1);
    Close_Btn->SetActive(false);
    Panel(kBreakPanel).SetActive(false);
    if (Adscaller::instance) Adscaller::instance->on_exit_AD();
    PlayClick();
}

eng::Routine GameManager::dlaypasue() {
    co_await eng::WaitForSeconds{kSecondBreakDelay};
    Panel(kBreakPanel).SetActive(false);
    Panel(kSecondBreakPanel).SetActive(true);
    eng::E().time.SetTimeScale(0);
}

void GameManager::AcceptMission() {
    AdPointGameplay();
    LevelPanel->SetActive(false);
    eng::E().time.SetTimeScale(1);
    Moile_Btn->SetActive(false);
    // The selected mode says what is being accepted: one of the two mission kinds, or in OpenWorld
    // the return to free roam. Mission_abbord shows Moile_Btn again, so hiding it must come before
    // the switch.
    switch (GlobalValues::SelectedMode) {
        case GameMode::Construction:
            StartConstructionLevel();
            break;
        case GameMode::OpenWorld:
            Mission_abbord();
            break;
        case GameMode::Parking:
            StartParkingLevel();
            break;
    }
}

void GameManager::DenyMission() {
    LevelPanel->SetActive(false);
    eng::E().time.SetTimeScale(1);
    eng::Log("Mission Denied");
    // Back to plain free roam: the break timer and a restart go by the selected mode.
    if (!MissionLevelRunning()) GlobalValues::SelectedMode = GameMode::OpenWorld;
}

void GameManager::StartConstructionLevel() {
    // Checked before any change made here, so a scene without levels keeps its free-roam objects
    // and the mission flag as they are.
    if (!levelManager || levelManager->Relway.empty()) {
        eng::LogError("No Construction levels found!");
        return;
    }
    SetActive(warningImage, false);
    SetActive(Glay, false);
    SetActive(Level_Point, false);
    SetActive(Mission_ExitBtn, true);
    IsMissionActive = true;
    // LevelStart reads both Level and SelectedMode. Only Level is set here, so the mode must be
    // Construction already, as it is when AcceptMission calls.
    GlobalValues::Level = 0;
    SetActive(PlayerInteractor::instance->InteractBtn, false);
    SetActive(Player_Car, false);
    SetActive(Dumy_Vehicle, false);
    SetActive(Rcc_Con, false);
    SetActive(Rcc_cam, false);
    // Hidden before LevelStart, which turns it on again through SpawnEnvironment; the other order
    // would leave the level without it.
    SetActive(Eniverment, false);
    levelManager->LevelStart();
}

void GameManager::StartParkingLevel() {
    if (!levelManager || levelManager->Parking.empty()) {
        eng::LogError("No Parking levels found!");
        return;
    }
    SetActive(warningImage, false);
    SetActive(Moile_Btn, false);
    IsMissionActive = true;
    SetActive(Glay, false);
    SetActive(Level_Point, false);
    SetActive(Mission_ExitBtn, true);
    GlobalValues::SelectedMode = GameMode::Parking;
    GlobalValues::Level = 0;
    SetActive(PlayerInteractor::instance->InteractBtn, false);
    SetActive(Player_Car, false);
    SetActive(Dumy_Vehicle, false);
    SetActive(Parking_Eniverment, true);
    // Stays hidden during the level, since SpawnEnvironment shows only Parking_Eniverment in this
    // mode.
    SetActive(Eniverment, false);
    levelManager->LevelStart();
}

// Leaves a mission for free roam: the level and the driven car are destroyed, the on-foot player
// goes back to the spawn point, and then the free-roam objects are shown again. Without
// construction levels it stops after clearing Driving.
void GameManager::Mission_abbord() {
    Driving = false;
    if (!levelManager || levelManager->Relway.empty()) {
        eng::LogError("No Road levels found!");
        return;
    }
    SetActive(Moile_Btn, true);
    IsMissionActive = false;
    // Free roam again: the break timer and a restart go by the selected mode.
    GlobalValues::SelectedMode = GameMode::OpenWorld;
    if (levelManager->currentLevel) {
        eng::E().Destroy(levelManager->currentLevel->gameObject());
        // Null makes MissionLevelRunning false and lets a cut-scene coroutine still waiting in
        // LevelManager end without touching the destroyed level.
        levelManager->currentLevel = nullptr;
    }
    AdPointGameplay();
    if (Player_Car) {
        eng::E().Destroy(*Player_Car);
        Player_Car = nullptr;
    }
    // The search takes inactive objects too, because TPSplayer may still be switched off; it is
    // shown only further down.
    if (TPSplayer)
        if (auto input = TPSplayer->GetComponentInChildren<eng::CharacterInput>(true))
            input->ResetInput();
    ResetTPSPlayer();
    for (auto& o : {Level_Point, Dumy_Vehicle, Glay})
        SetActive(o, true);
    // Puts the follow points back under Human before the on-foot player is shown.
    Player_Child();
    SetActive(TPSplayer, true);
    SetActive(Rcc_Con, false);
    SetActive(Rcc_cam, false);
    SetActive(Eniverment, true);
    for (auto& o : {Parking_Eniverment, parking_Image, Mission_ExitBtn})
        SetActive(o, false);
    for (auto& c : DummyCars)
        SetActive(c, true);
}

void GameManager::ResetTPSPlayer() {
    if (!TPSplayer || !PlayerSpawnPoint || !Human) return;
    // The package's components sit on the player object or on its body below it.
    auto walker = TPSplayer->GetComponentInChildren<eng::ThirdPersonController>(true);
    // Both components stay off while position, facing and input are written, and come on once the
    // body has its final place.
    if (characterController) characterController->SetEnabled(false);
    if (walker) walker->SetEnabled(false);
    Human->transform.SetPosition(PlayerSpawnPoint->transform.position());
    // Only the heading is taken, which keeps the body upright: a spawn point at (10, 90, 5) gives
    // (0, 90, 0).
    float y = PlayerSpawnPoint->transform.eulerAngles().y;
    Human->transform.SetEulerAngles({0, y, 0});
    if (HumanCam) HumanCam->transform.SetEulerAngles({0, y, 0});
    if (auto input = TPSplayer->GetComponentInChildren<eng::CharacterInput>(true)) {
        // Zeroed so that movement held when the mission ended does not carry on at the spawn
        // point.
        input->MoveInput({0, 0});
        input->LookInput({0, 0});
    }
    if (characterController) characterController->SetEnabled(true);
    if (walker) walker->SetEnabled(true);
}

}  // namespace QZ
