/*
 * Publishes the blade in a static handle and switches a level child with the turning direction.
 */
#include "gameplay/blade.h"

#include "gameplay/CurrentLevel.h"
#include "platform/NewRun.h"

eng::Ref<blade> blade::instance;
static eng::NewRunHook resetBlade([] { blade::instance = nullptr; });

void blade::Start() {
    instance = self<blade>();
    // The base Start connects the buttons; without this call no click would begin a step.
    StepRotator::Start();
}

void blade::OnUpTurn() {
    SetLevelChild(1, true);
}

void blade::OnDownTurn() {
    SetLevelChild(1, false);
}
