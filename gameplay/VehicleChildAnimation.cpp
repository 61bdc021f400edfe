/*
 * Enables a child's animator on request and keeps a static handle to the component, which a new
 * run empties.
 */
#include "gameplay/VehicleChildAnimation.h"

#include "platform/NewRun.h"

eng::Ref<VehicleChildAnimation> VehicleChildAnimation::instance;
static eng::NewRunHook resetChildAnimation([] { VehicleChildAnimation::instance = nullptr; });

void VehicleChildAnimation::Start() {
    instance = self<VehicleChildAnimation>();
}

void VehicleChildAnimation::Animation_now() {
    child->SetEnabled(true);
}
