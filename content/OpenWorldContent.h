#pragma once
// Free roam in the gameplay scene: the on-foot player's package pieces and interaction trigger,
// the drag area, parked vehicles and their parked copies, the mission zones, the phone with its
// destinations, and the bindings of the free-roam buttons the scene places.
#include "platform/Engine.h"

namespace QZ {
class GameManager;
}

namespace qzcontent {

// Vehicle indices of free roam: templates, parked vehicles and parked copies.
inline constexpr int kOpenWorldVehicleCount = 2;

// Completes free roam in a scene whose controller already holds the on-foot player (TPSplayer
// with its body Human and camera HumanCam), Level_Point, the panels and the free-roam buttons
// under the canvas (PlayerVehicleEnterExit, Moile_Btn, Mission_abbord, CloseBreakPanel, the
// mission offer's AcceptMission and DenyMission).
void BuildOpenWorld(eng::Scene& s, QZ::GameManager& gm, eng::Object& canvas);
// The drivable vehicles "Zintor/Vehicle0" and on.
void RegisterOpenWorldResources(eng::Resources& r);

}  // namespace qzcontent
