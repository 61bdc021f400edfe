/*
 * Walking into the zone stores its mission mode in the shared SelectedMode, opens the offer panel
 * and slows the game; leaving undoes this. AcceptMission reads the mode back from SelectedMode,
 * not from the zone's flags, so the selection must still stand when the button is pressed.
 */
#include "gameplay/OpenWorldManager.h"

#include "core/GlobalValues.h"
#include "gameplay/GameManager.h"
#include "platform/Engine.h"

namespace {
// Game speed while a mission is on offer.
constexpr float kOfferTimeScale = 0.3f;

bool IsPlayer(const eng::Collider& c) {
    return c.gameObject().tag == "Player";
}
}  // namespace

bool OpenWorldManager::MissionType(QZ::GameMode& mode) const {
    if (Construction)
        mode = QZ::GameMode::Construction;
    else if (OpenWorld)
        mode = QZ::GameMode::OpenWorld;
    else if (Parking)
        mode = QZ::GameMode::Parking;
    else
        return false;
    return true;
}

void OpenWorldManager::OnTriggerEnter(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    QZ::GameMode mode;
    // Leaves before the panel opens or time slows, so a zone with no flag set changes nothing on
    // entry.
    if (!MissionType(mode)) {
        eng::LogError("No mode is true!");
        return;
    }
    QZ::GlobalValues::SelectedMode = mode;
    QZ::GameManager::instance->LevelPanel->SetActive(true);
    eng::E().time.SetTimeScale(kOfferTimeScale);
}

void OpenWorldManager::OnTriggerExit(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    QZ::GameManager::instance->LevelPanel->SetActive(false);
    eng::E().time.SetTimeScale(1);
    // Still free roam: the break timer and a restart go by the selected mode.
    if (!QZ::GameManager::instance->MissionLevelRunning())
        QZ::GlobalValues::SelectedMode = QZ::GameMode::OpenWorld;
}

void OpenWorldManager::AcceptMission() {
    auto& gm = QZ::GameManager::instance.deref();
    gm.LevelPanel->SetActive(false);
    // Normal speed returns before the mission starts; otherwise it would begin at 0.3.
    eng::E().time.SetTimeScale(1);
    // Set ahead of the switch, so whichever start call runs finds Level at 0.
    QZ::GlobalValues::Level = 0;
    switch (QZ::GlobalValues::SelectedMode) {
        case QZ::GameMode::Construction:
            gm.StartConstructionLevel();
            break;
        case QZ::GameMode::OpenWorld:
            gm.Mission_abbord();
            break;
        case QZ::GameMode::Parking:
            gm.StartParkingLevel();
            break;
    }
}

void OpenWorldManager::DenyMission() {
    QZ::GameManager::instance->DenyMission();
}
