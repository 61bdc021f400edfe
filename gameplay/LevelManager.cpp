/*
 * Picks a level template by the selected mode and level index, replaces the current level with a
 * copy and sets its vehicles going. With a cut-scene, the mode's scene objects and the vehicles
 * wait in a coroutine until it ends. GameManager's instance must be set before LevelStart, because
 * the scene objects are reached through it.
 */
#include "gameplay/LevelManager.h"

#include "core/AudioManager.h"
#include "core/GlobalValues.h"
#include "gameplay/GameManager.h"
#include "platform/Engine.h"

namespace {

QZ::GameManager& Controller() {
    return QZ::GameManager::instance.deref();
}

void MusicOff() {
    if (QZ::AudioManager::Instance) QZ::AudioManager::Instance->MusicOff();
}

}  // namespace

const std::vector<eng::Template>* LevelManager::SelectedTemplates() const {
    switch (QZ::GlobalValues::SelectedMode) {
        case QZ::GameMode::Construction:
            return &Relway;
        case QZ::GameMode::OpenWorld:
            return &OpenWorld;
        case QZ::GameMode::Parking:
            return &Parking;
    }
    // Reached only for a value outside the three modes; callers then see no templates and a count
    // of 0.
    return nullptr;
}

int LevelManager::GetSelectedLevelCount() const {
    auto* templates = SelectedTemplates();
    return templates ? static_cast<int>(templates->size()) : 0;
}

void LevelManager::LevelStart() {
    auto* templates = SelectedTemplates();
    const int level = QZ::GlobalValues::Level;
    // Everything is checked before the old level goes, so a bad index or an unset template leaves
    // the running level in place. With 15 templates the indexes 0 to 14 pass and 15 is refused.
    if (!templates || level < 0 || level >= static_cast<int>(templates->size()) ||
        !(*templates)[level]) {
        eng::LogError("Level not found!");
        return;
    }
    if (currentLevel) eng::E().Destroy(currentLevel->gameObject());
    eng::Object& copy = eng::E().Instantiate((*templates)[level]);
    currentLevel = copy.GetComponent<LevelInfo>();
    // A new number lets GameManager::LvlCom complete this load; it ignores repeated calls under
    // the same number.
    ++levelLoads_;
    LevelInfo& info = currentLevel.deref();  // a template without LevelInfo is an authoring fault
    // Runs before a cut-scene too, so the surroundings are already visible, while
    // HandleEnvironment waits until it ends.
    SpawnEnvironment();
    if (info.IsCutscne) {
        Controller().Glay->SetActive(false);
        copy.child(0).SetActive(true);
        StartCoroutine(Dlay_CutScne(info.Cutscne_Time));
    } else {
        HandleEnvironment();
        info.StartAllVehicles();
        MusicOff();
    }
    if (info.Truck_Dust) SwitchOnVehicles({3, 1, 0});
    if (info.Digger) SwitchOnVehicles({3, 2});
}

eng::Routine LevelManager::Dlay_CutScne(int seconds) {
    co_await eng::WaitForSeconds{static_cast<double>(seconds)};
    // The level the sequence was started for may have been replaced or cleared meanwhile.
    if (!currentLevel) co_return;
    LevelInfo& info = *currentLevel;
    info.gameObject().child(0).SetActive(false);
    Controller().Glay->SetActive(true);
    MusicOff();
    HandleEnvironment();
    info.StartAllVehicles();
    // Comes after StartAllVehicles because SwitchOnVehicles skips slots without a vehicle.
    if (info.Lifter) SwitchOnVehicles({3, 0});
    if (info.Demagecar) {
        for (auto& slot : info.vehicles) {
            if (!slot.playerInstance) continue;
            eng::Object& v = slot.playerInstance->gameObject();
            if (v.childCount() >= 2 && v.child(3).childCount() >= 2)
                v.childAt({3, 1}).SetActive(true);
        }
    }
}

// The path holds child indexes from the vehicle down: {3, 1, 0} is child 0 of child 1 of the
// vehicle's child 3.
void LevelManager::SwitchOnVehicles(std::initializer_list<int> path) {
    for (auto& slot : currentLevel->vehicles) {
        if (!slot.playerInstance) continue;
        eng::Object& v = slot.playerInstance->gameObject();
        if (v.childCount() >= 1) v.childAt(path).SetActive(true);
    }
}

void LevelManager::SpawnEnvironment() {
    auto& gm = Controller();
    switch (QZ::GlobalValues::SelectedMode) {
        case QZ::GameMode::Parking:
            gm.Parking_Eniverment->SetActive(true);
            break;
        case QZ::GameMode::Construction:
        case QZ::GameMode::OpenWorld:
            gm.Eniverment->SetActive(true);
            break;
    }
}

// Shows the camera and controls for driving a level; in OpenWorld the scene objects stay as they
// are.
void LevelManager::HandleEnvironment() {
    auto& gm = Controller();
    switch (QZ::GlobalValues::SelectedMode) {
        case QZ::GameMode::Parking:
            gm.UpdateChanceUI();
            gm.Glay->SetActive(false);
            gm.parking_Image->SetActive(true);
            gm.Rcc_Con->SetActive(true);
            gm.Rcc_cam->SetActive(true);
            break;
        case QZ::GameMode::Construction:
            gm.Glay->SetActive(true);
            gm.Rcc_cam->SetActive(true);
            gm.Rcc_Con->SetActive(true);
            break;
        case QZ::GameMode::OpenWorld:
            break;
    }
}
