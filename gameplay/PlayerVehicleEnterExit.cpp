// Entering and leaving vehicles in free roam, on the gameplay controller. An entry plays a
// rewarded video and stays pending until its reward arrives: only then is the player driving
// and the vehicle created. Without a reward the player simply stays on foot.
#include <algorithm>

#include "ads/Adscaller.h"
#include "ads/MainAdsManagerController.h"
#include "core/PrefKeys.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerInteractor.h"
#include "platform/Engine.h"
#include "platform/Vehicle.h"

namespace QZ {
namespace {
constexpr double kFadeBeforeSwitch = 1.3;  // game seconds
constexpr double kFadeAfterSwitch = 1.7;   // game seconds
constexpr double kVehicleDelay = 0.5;      // game seconds from the reward to the vehicle
constexpr float kParkedLift = 3.0f;        // world units the left-behind parked vehicle rises
const char* const kVehiclePath = "Zintor/Vehicle";

void SetActive(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

void ShowSprite(const eng::Ref<eng::Object>& button, const std::string& sprite) {
    if (!button) return;
    if (auto image = button->GetComponent<eng::Image>()) image->sprite = sprite;
}
}  // namespace

void GameManager::PlayerVehicleEnterExit() {
    StartCoroutine(EnterExitSequence());
}

eng::Routine GameManager::EnterExitSequence() {
    FadeImg->SetActive(true);
    co_await eng::WaitForSeconds{kFadeBeforeSwitch};
    if (!Driving)
        EnterVehicle();
    else
        LeaveVehicle();
    co_await eng::WaitForSeconds{kFadeAfterSwitch};
    FadeImg->SetActive(false);
}

void GameManager::EnterVehicle() {
    MainAdsManagerController::removeall_rewardevent();
    MainAdsManagerController::subscribe(self<GameManager>(), &GameManager::increasetext);
    if (MainAdsManagerController::instance) MainAdsManagerController::instance->show_AD_Video();
}

void GameManager::increasetext() {
    MainAdsManagerController::removeall_rewardevent();
    // A reward that lands after a mission began belongs to no free-roam entry any more.
    if (MissionLevelRunning()) return;
    Driving = true;
    SetActive(Dumy_Vehicle, false);
    eng::E().prefs.SetInt(PrefKeys::PLAYERIndex, PlayerInteractor::instance->Carindex);
    StartCoroutine(Dlay());
}

eng::Routine GameManager::Dlay() {
    co_await eng::WaitForSeconds{kVehicleDelay};
    // A mission taken in the meantime, or the return to free roam that cleared Driving, has
    // dropped this entry: a vehicle now would take over the mission's camera and controls.
    if (MissionLevelRunning() || !Driving) co_return;
    CarEnterFunc();
}

void GameManager::CarEnterFunc() {
    auto& interactor = PlayerInteractor::instance.deref();
    eng::E().prefs.SetInt(PrefKeys::COLOURIndex, interactor.ColourIndex);
    SetActive(Dumy_Vehicle, false);
    eng::Object& parked = interactor.Temp.deref();
    parked.SetActive(false);
    parked.transform.Translate({0, kParkedLift, 0});
    SetActive(TPSplayer, false);
    ShowSprite(interactor.InteractBtn, CarOut);
    std::string path = kVehiclePath + std::to_string(interactor.Carindex);
    const eng::Template* t = eng::E().resources.Load(path);
    if (!t) {
        eng::LogError("\u274c Prefab NOT FOUND at: " + path);
        return;
    }
    SetActive(Rcc_cam, true);
    SetActive(Rcc_Con, true);
    Player_Car =
        eng::E().Instantiate(*t, parked.transform.position(), parked.transform.rotation()).ref();
    for (auto& p : {Galy_pos, Dumy_pos}) {
        if (!p) continue;
        p->SetParent(Player_Car, false);
        p->transform.localPosition = {0, 0, 0};
        p->transform.localRotation = eng::Identity();
    }
}

void GameManager::LeaveVehicle() {
    if (Adscaller::instance) Adscaller::instance->on_GP_AD();
    Driving = false;
    auto& interactor = PlayerInteractor::instance.deref();
    SetActive(interactor.InteractBtn, false);
    SetActive(Rcc_Con, false);
    SetActive(Rcc_cam, false);
    SetActive(Dumy_Vehicle, true);
    ShowSprite(interactor.InteractBtn, CarIn);
    if (Player_Car) {
        eng::Transform& car = Player_Car->transform;
        Human->transform.SetPosition(car.position());
        Human->transform.SetRotation(car.rotation());
        SpawnDummyCar(car.position(), car.rotation(), eng::E().prefs.GetInt(PrefKeys::PLAYERIndex));
        Player_Car->SetActive(false);
    }
    SetActive(TPSplayer, true);
    Player_Child();
}

void GameManager::SpawnDummyCar(eng::Vec3 position, eng::Quat rotation, int index) {
    if (DummyCars.empty()) return;
    int k = std::clamp(index, 0, static_cast<int>(DummyCars.size()) - 1);
    auto& c = DummyCars[k];
    if (!c) return;
    c->transform.SetPosition({position.x + dummyOffset, position.y, position.z});
    c->transform.SetRotation(rotation);
    c->SetActive(true);
    // The copy stands still.
    if (auto car = c->GetComponent<eng::CarController>()) car->SetEnabled(false);
}

}  // namespace QZ
