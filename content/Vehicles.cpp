/*
 * Holds the table of level vehicles and turns a row into a complete object. BuildVehicle finds the
 * row, adds the common components, then the fixed child layout, then the row's own parts, and
 * finally checks that the required child paths exist. VehicleTemplate wraps that build in a
 * callable, so a vehicle is made only when the template is run.
 */
#include "content/Vehicles.h"

#include "content/VehicleParts.h"

#include "gameplay/PlayerInfo.h"
#include "platform/Failure.h"
#include "platform/Media.h"
#include "platform/Physics.h"
#include "platform/Vehicle.h"

namespace qzcontent {

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Fields a row leaves out keep the defaults: the Dozer gets a 2 x 2 x 4 box and speed
// 8.
const std::vector<VehicleRow>& VehicleRows() {
    static const std::vector<VehicleRow> rows = {
        {.name = "Dozer", .addParts = AddBladeParts},
        {.name = "Excavator", .size = {2.5f, 2.5f, 5}, .addParts = AddArmParts},
        {.name = "Mixer", .size = {2.5f, 3, 6}, .addParts = AddDrumParts},
        {.name = "Forklift", .size = {1.5f, 2, 3}, .maxSpeed = 6, .addParts = AddForkParts},
        {.name = "Loader", .size = {2.5f, 2.5f, 5}, .addParts = AddBrushParts},
        {.name = "Sedan", .size = {1.8f, 1.5f, 4}, .maxSpeed = 10, .addParts = AddTrafficKit},
    };
    return rows;
}

// Each path lists child indices from the root down: {3, 1, 0} is Rig, then Damage, then Dust.
const std::vector<ChildPath>& VehicleChildPaths() {
    static const std::vector<ChildPath> paths = {
        {0}, {1}, {2}, {3}, {3, 0}, {3, 0, 0}, {3, 1}, {3, 1, 0}, {3, 2}, {kToolEffectChild}};
    return paths;
}

namespace {

eng::Object& Child(eng::Object& parent, const std::string& name, bool active) {
    eng::Object& c = parent.CreateChild(name);
    c.SetActive(active);
    return c;
}

// Creation order decides the index, so a new child may only go after ToolEffect, and reordering
// these lines changes what the level flags switch.
void AddLayout(eng::Object& root) {
    Child(root, "FinishBurst", false);
    Child(root, "DriveTrail", true);
    Child(root, "Celebrate", false);
    eng::Object& rig = Child(root, "Rig", false);
    Child(Child(rig, "Lifter", false), "Load", false);
    Child(Child(rig, "Damage", false), "Dust", false);
    Child(rig, "DiggerArm", false);
    Child(root, "ToolEffect", false);
}

// Names must match exactly, including case; an unknown one throws instead of returning an empty
// result.
const VehicleRow& FindRow(const std::string& name) {
    for (auto& s : VehicleRows())
        if (s.name == name) return s;
    throw eng::UsageError("no vehicle template named '" + name + "'");
}

}  // namespace

eng::ObjectPtr BuildVehicle(const std::string& name) {
    const VehicleRow& row = FindRow(name);
    auto root = eng::MakeObject(row.name);
    root->tag = "Player";
    root->AddComponent<PlayerInfo>();
    root->AddComponent<eng::Rigidbody>();
    root->AddComponent<eng::BoxCollider>().size = row.size;
    root->AddComponent<eng::CarController>().maxSpeed = row.maxSpeed;
    root->AddComponent<eng::AudioSource>().clip = {"engine"};
    // The layout must precede the parts, so that it takes indices 0 to 4 and the parts start at 5.
    AddLayout(*root);
    if (row.addParts) row.addParts(*root);
    // Checked last, on the finished object, so a layout that no longer fits the paths is caught at
    // build time.
    RequireChildPaths(*root, VehicleChildPaths(), "vehicle " + row.name);
    return root;
}

eng::Template VehicleTemplate(const std::string& name) {
    FindRow(name);  // an unknown name fails where the level table names it
    // The name is captured by value because the template can outlive the caller's string.
    return [name] { return BuildVehicle(name); };
}

}  // namespace qzcontent
