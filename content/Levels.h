#pragma once
// The construction and parking levels as a table a level designer extends: one row per level,
// turned into level templates. A level template's root carries LevelInfo; its children are
//   0 CutScene (off)  1 WorkArea (off)  2 WaterTank (on)  3 Filled (off)  4 Start_point,
// then the trigger volumes in table order, then the vehicles the template places itself, then
// the obstacles and traffic.
// Vehicles a slot spawns are added after those when the level starts.
#include <optional>
#include <string>
#include <vector>

#include "content/Vehicles.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace qzcontent {

// A trigger volume the player's vehicle drives into; its tag decides what happens.
struct TriggerRow {
    std::string tag{};
    eng::Vec3 position{0, 0, 0};
    eng::Vec3 size{6, 3, 2};  // box, world units
    // Child objects of the trigger, by index: active at start. Each carries an animator, left
    // disabled until a contact starts it; the trigger itself carries a mesh renderer.
    std::vector<bool> children{};
};

// Something in the vehicle's way: an obstacle ("Hardls") costs a chance, traffic ("Traffic")
// is knocked aside. A solid box, told apart by its tag.
struct ObstacleRow {
    std::string name{};
    std::string tag{"Hardls"};
    eng::Vec3 position{0, 0, 0};
    eng::Vec3 size{1, 1, 1};
};

// A vehicle slot: a vehicle spawned at the start point, or one the template places itself.
struct SlotRow {
    std::string vehicle{};              // a name of VehicleRows()
    bool prePlaced = false;             // placed in the template at `at` (inactive until started)
    eng::Vec3 at{0, 0, 0};              // where a pre-placed vehicle stands
    int childIndex = kToolEffectChild;  // vehicle child of the tool effect
    bool active = true;
};

// The auto-mover of a parking level: a trigger volume that takes the vehicle out of the
// player's hands and glides it onto the bay's pose.
struct ParkingBayRow {
    eng::Vec3 trigger{0, 0, 0};
    eng::Vec3 target{0, 0, 0};
    float targetYaw = 0;  // degrees about the vertical axis
};

struct LevelRow {
    std::string title{};  // the level designer's label
    std::vector<SlotRow> slots{};
    eng::Vec3 start{0, 0, 0};
    float startYaw = 0;  // degrees about the vertical axis; 0 faces +z
    bool cutscene = false;
    int cutsceneTime = 0;  // seconds
    // Attachment flags. Lifter and Demagecar act after a cut-scene; Truck_Dust and Digger act
    // at level start, so in a cut-scene level only on vehicles the template places itself.
    bool lifter = false, demagecar = false, truckDust = false, digger = false;
    std::vector<TriggerRow> triggers{};
    std::vector<ObstacleRow> obstacles{};
    // Scene extras, added after the obstacles: one-shot checkpoints, extra cameras the
    // "NextCamera" button cycles after the vehicle's own view, and a parking auto-mover.
    std::vector<eng::Vec3> checkpoints{};
    // The extra cameras ride on a rig that turns to face the vehicle, so each is given in the
    // rig's own frame: an offset shorter than the rig's height keeps the camera above the
    // ground however the rig turns, and a camera near the rig's axis faces the vehicle.
    eng::Vec3 cameraRig{0, 4, 0};
    std::vector<eng::Vec3> cameras{};
    std::optional<ParkingBayRow> parkingBay{};
};

// Level child paths the game switches.
const std::vector<ChildPath>& LevelChildPaths();

const std::vector<LevelRow>& ConstructionLevels();
const std::vector<LevelRow>& ParkingLevels();

// Checks the row (vehicle names, slot child indices, flags where they take effect) and returns
// its template; every copy is checked for the level child paths. Throws eng::UsageError naming
// the level on an authoring slip.
eng::Template LevelTemplate(const LevelRow& row, const std::string& name);
// Templates named prefix + index ("Construction_0", ...).
std::vector<eng::Template> LevelTemplates(const std::vector<LevelRow>& rows,
                                          const std::string& prefix);

}  // namespace qzcontent
