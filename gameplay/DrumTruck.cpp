/*
 * Ties the drum's water and level child 1 to the turn hooks of StepRotator; without a running
 * level only the water switches.
 */
#include "gameplay/DrumTruck.h"

#include "gameplay/CurrentLevel.h"
#include "platform/NewRun.h"

eng::Ref<DrumTruck> DrumTruck::instance;
// A static outlives the scene, so a new run has to clear it.
static eng::NewRunHook resetDrumTruck([] { DrumTruck::instance = nullptr; });

void DrumTruck::Start() {
    instance = self<DrumTruck>();
    StepRotator::Start();
}

void DrumTruck::OnUpTurn() {
    water->SetActive(false);
    SetLevelChild(1, false);
}

void DrumTruck::OnDownTurn() {
    water->SetActive(true);
    SetLevelChild(1, true);
}
