#pragma once
// The level vehicles. Every vehicle template has the same child layout, because the level flags
// and the contacts switch its children by index:
//   0 FinishBurst (off)   on at the finish
//   1 DriveTrail  (on)    off at the finish
//   2 Celebrate   (off)   on at the finish
//   3 Rig         (off)   on for a while at a camera trigger
//     3/0 Lifter (off) with 3/0/0 Load (off)
//     3/1 Damage (off) with 3/1/0 Dust (off)
//     3/2 DiggerArm (off)
//   4 ToolEffect  (off)   the child a level slot names for its tool effect (childToEnable)
// The root carries PlayerInfo, a rigid body, a box collider, the car controller and an engine
// sound, and is tagged "Player".
#include <functional>
#include <string>
#include <vector>

#include "content/ChildPaths.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace qzcontent {

inline constexpr int kToolEffectChild = 4;

struct VehicleRow {
    std::string name{};
    eng::Vec3 size{2, 2, 4};  // collider box, world units
    float maxSpeed = 8.0f;    // world units per second
    // Work parts of this vehicle (a blade, an arm, a drum) added after the common layout.
    std::function<void(eng::Object& root)> addParts{};
};

const std::vector<VehicleRow>& VehicleRows();
// The child paths every level vehicle must have.
const std::vector<ChildPath>& VehicleChildPaths();
// Builds a vehicle by name; throws eng::UsageError for a name not in VehicleRows.
eng::ObjectPtr BuildVehicle(const std::string& name);
eng::Template VehicleTemplate(const std::string& name);

}  // namespace qzcontent
