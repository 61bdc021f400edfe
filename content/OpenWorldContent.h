#pragma once
// Free roam in the gameplay scene: the on-foot player and its camera, parked vehicles and their
// parked copies, the mission zones, the phone with its destinations, the break and fade panels,
// the interact button and the camera drag area.
#include "platform/Engine.h"

namespace QZ {
class GameManager;
}

namespace qzcontent {

// Adds the free-roam objects to the scene and under the canvas, and fills the controller's
// free-roam fields that the scene has not set yet (panels 4 and 5 among them).
void BuildOpenWorld(eng::Scene& s, QZ::GameManager& gm, eng::Object& canvas);
// The drivable vehicles "Zintor/Vehicle0" and on, one per parked copy of the free roam.
void RegisterOpenWorldResources(eng::Resources& r);

// Vehicle indices of free roam: templates, parked vehicles and parked copies.
inline constexpr int kOpenWorldVehicleCount = 2;

}  // namespace qzcontent
