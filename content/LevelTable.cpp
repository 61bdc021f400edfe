// The level rows. Distances are world units; a vehicle starts at the start point facing along
// the start yaw (0: +z) and the level ends at its "Finish" trigger.
#include "content/Levels.h"

namespace qzcontent {

namespace {
TriggerRow Finish(eng::Vec3 at) {
    // Fields left out take their defaults from TriggerRow: a box of 6 x 3 x 2 and no children.
    // Designated initializers must follow the order in which the struct declares its fields, which
    // holds for the level rows below as well.
    return {.tag = "Finish", .position = at};
}

// A task trigger; its children 0..2 start as given ('1' on).
TriggerRow Task(const std::string& tag, eng::Vec3 at, const char* children = "000") {
    // The size is not a parameter, so a task has the same default box as a finish; a row that
    // needs another size has to set it on the returned value.
    TriggerRow t{.tag = tag, .position = at};
    // The length of the string sets the number of children, and a character other than '1' counts
    // as off. "010" gives three children with only child 1 on, and "" would give none. The loop
    // reads up to the terminator, so children must not be null.
    for (const char* c = children; *c; ++c)
        t.children.push_back(*c == '1');
    return t;
}

// Cones beside the road, off the straight way to the finish.
std::vector<ObstacleRow> Cones(float z0, float dz) {
    std::vector<ObstacleRow> cones;
    // The sides alternate, starting at +x. Cones(8, 6) puts Cone_0 at x 4, z 8, Cone_1 at x -4, z
    // 14 and Cone_2 at x 4, z 20, which leaves the line x = 0 free.
    for (int i = 0; i < 3; ++i)
        cones.push_back({.name = "Cone_" + std::to_string(i),
                         .position = {i % 2 ? -4.0f : 4.0f, 0, z0 + dz * i}});
    // Tag and size keep the ObstacleRow defaults, so a cone is a "Hardls" box of one unit. The
    // names restart at Cone_0 on each call, so two sets in one level would share names.
    return cones;
}
}  // namespace

// A row's position is its level number: LevelTemplates names the templates by index, so a row
// inserted in the middle renumbers those after it. The main menu makes its buttons from
// kConstructionLevelCount and not from the size of this table, so the two have to be kept in step.
const std::vector<LevelRow>& ConstructionLevels() {
    // Triggers are placed in level axes and do not turn with startYaw, so the yaw and the
    // positions must agree: 90 faces +x, with the finish at x 40, and 270 faces -x, with the
    // finish at x -40. A camera offset must be shorter than the height of its rig: {0, 1.5, -5} is
    // about 5.2 long, under the rig's height of 6.
    static const std::vector<LevelRow> levels = {
        {.title = "Clear the road",
         .slots = {{"Dozer"}},
         .triggers = {Task("Tractor", {0, 0, 12}, "100"), Finish({0, 0, 30})},
         .checkpoints = {{0, 0, 20}},
         .cameraRig = {10, 6, 15},
         .cameras = {{0, 0, 0}, {0, 1.5f, -5}}},
        {.title = "Dig the trench",
         .slots = {{"Excavator"}},
         .digger = true,
         .triggers = {Task("press", {0, 0, 15}), Finish({0, 0, 35})}},
        {.title = "Pour the slab",
         .slots = {{"Mixer"}},
         .truckDust = true,
         .triggers = {Task("DrumTruck", {0, 0, 15}, "100"), Finish({0, 0, 40})}},
        {.title = "Lift the beams",
         .slots = {{"Forklift"}},
         .cutscene = true,
         .cutsceneTime = 3,
         .lifter = true,
         .triggers = {Task("CAR", {0, 0, 10}), Task("Car_Stand", {0, 0, 20}, "010"),
                      Finish({0, 0, 30})}},
        {.title = "Level the ground",
         .slots = {{"Dozer"}},
         .startYaw = 90,
         .triggers = {Task("Dust_press", {15, 0, 0}, "100"), Task("final_road", {28, 0, 0}, "100"),
                      Finish({40, 0, 0})}},
        {.title = "Haul the rubble",
         .slots = {{.vehicle = "Loader", .prePlaced = true, .at = {0, 0, 5}}},
         .cutscene = true,
         .cutsceneTime = 4,
         .truckDust = true,
         .triggers = {Task("Bujri", {0, 0, 22}, "100"), Finish({0, 0, 45})}},
        {.title = "Clean up the site",
         .slots = {{"Mixer"}},
         .cutscene = true,
         .cutsceneTime = 3,
         .demagecar = true,
         .triggers = {Task("Coin", {0, 0, 12}), Task("before_finish", {0, 0, 25}),
                      Finish({0, 0, 35})}},
        {.title = "Stack the pallets",
         .slots = {{"Forklift"}},
         .start = {10, 0, 0},
         .triggers = {Task("CAR", {10, 0, 15}), Task("Car_Stand", {10, 0, 28}, "010"),
                      Finish({10, 0, 40})}},
        {.title = "Break the old road",
         .slots = {{"Dozer"}, {.vehicle = "Excavator", .active = false}},
         .digger = true,
         .triggers = {Task("Tractor", {0, 0, 20}, "100"), Task("Cam", {0, 0, 35}),
                      Finish({0, 0, 50})}},
        {.title = "Fill the tank",
         .slots = {{"Mixer"}},
         .triggers = {Task("DrumTruck", {0, 0, 12}, "100"), Task("Fill_Water", {0, 0, 28}),
                      Finish({0, 0, 45})}},
        {.title = "Dig the foundation",
         .slots = {{.vehicle = "Excavator", .prePlaced = true, .at = {0, 0, 8}}},
         .cutscene = true,
         .cutsceneTime = 3,
         .digger = true,
         // The pit beside the road ("fill") completes the level before the finish.
         .triggers = {Task("press", {0, 0, 20}), Task("fill", {5, 0, 38}), Finish({0, 0, 50})}},
        {.title = "Carry the pipes",
         .slots = {{"Forklift"}},
         .startYaw = 270,
         .cutscene = true,
         .cutsceneTime = 2,
         .lifter = true,
         .triggers = {Task("CAR", {-12, 0, 0}), Task("Car_Stand", {-28, 0, 0}, "010"),
                      Finish({-40, 0, 0})}},
        {.title = "Spread the gravel",
         .slots = {{"Loader"}},
         .truckDust = true,
         .triggers = {Task("Bujri", {0, 0, 15}, "100"), Task("Dust_press", {0, 0, 32}, "100"),
                      Finish({0, 0, 55})}},
        {.title = "Finish the bridge",
         .slots = {{"Dozer"}},
         .cutscene = true,
         .cutsceneTime = 5,
         .lifter = true,
         .demagecar = true,
         .triggers = {Task("Tractor", {0, 0, 15}, "100"), Task("before_finish", {0, 0, 45}),
                      Finish({0, 0, 60})}},
        {.title = "Open the highway",
         .slots = {{"Mixer"}},
         .truckDust = true,
         .digger = true,
         .triggers = {Task("DrumTruck", {0, 0, 15}, "100"), Task("Coin", {0, 0, 30}),
                      Task("water", {0, 0, 42}, "100"), Finish({0, 0, 60})}},
    };
    // The table is built on the first call and lives until the program ends, so callers may hold
    // on to the reference. It is const and shared by them all.
    return levels;
}

// Rows here follow the same numbering rule, with kParkingLevelCount as the menu's count. A vehicle
// slot and a finish are enough for a level, because the other fields have defaults: start at the
// origin, yaw 0, no cut-scene and no attachments.
const std::vector<LevelRow>& ParkingLevels() {
    // A pre-placed car stands at its slot's own position and not at the start point, so its finish
    // is set from there: the car at {-4, 0, 2} has its finish at {-4, 0, 30}, 28 units straight
    // ahead. With yaw 180 the car faces -z, hence the finish at z -25.
    static const std::vector<LevelRow> levels = {
        {.title = "Park by the gate",
         .slots = {{"Sedan"}},
         .triggers = {Finish({0, 0, 25})},
         .obstacles = Cones(8, 6),
         // Behind the start, away from the cones: the bay glides the car onto the finish.
         .parkingBay = ParkingBayRow{.trigger = {0, 0, -15}, .target = {0, 0, 25}}},
        {.title = "Park at the kerb",
         .slots = {{"Sedan"}},
         .triggers = {Finish({5, 0, 30})},
         .obstacles =
             {{.name = "Van", .tag = "Traffic", .position = {-4, 0, 12}, .size = {2, 2, 4}},
              {.name = "Barrier", .position = {-4, 0, 22}, .size = {3, 1, 1}}}},
        {.title = "Reverse into the bay",
         .slots = {{"Sedan"}},
         .startYaw = 180,
         .triggers = {Finish({0, 0, -25})}},
        {.title = "Park the forklift", .slots = {{"Forklift"}}, .triggers = {Finish({0, 0, 20})}},
        {.title = "Park beside the truck",
         .slots = {{.vehicle = "Sedan", .prePlaced = true, .at = {-4, 0, 2}}},
         .triggers = {Finish({-4, 0, 30})}},
        {.title = "Park in the garage",
         .slots = {{"Sedan"}},
         .cutscene = true,
         .cutsceneTime = 3,
         .triggers = {Finish({0, 0, 35})}},
        {.title = "Park on the ramp", .slots = {{"Sedan"}}, .triggers = {Finish({-8, 0, 35})}},
        {.title = "Park the mixer", .slots = {{"Mixer"}}, .triggers = {Finish({0, 0, 40})}},
        {.title = "Park between the cones",
         .slots = {{"Sedan"}},
         .startYaw = 90,
         .triggers = {Finish({30, 0, 0})}},
        {.title = "Park after the crash",
         .slots = {{"Sedan"}},
         .cutscene = true,
         .cutsceneTime = 4,
         .demagecar = true,
         .triggers = {Finish({0, 0, 40})}},
        {.title = "Park the loader", .slots = {{"Loader"}}, .triggers = {Finish({0, 0, 45})}},
        {.title = "Park at the far end", .slots = {{"Sedan"}}, .triggers = {Finish({0, 0, 70})}},
        {.title = "Park by the crane",
         .slots = {{.vehicle = "Sedan", .prePlaced = true, .at = {6, 0, 0}}},
         .triggers = {Finish({6, 0, 35})}},
        {.title = "Park the dozer", .slots = {{"Dozer"}}, .triggers = {Finish({0, 0, 50})}},
        {.title = "Park in the last bay",
         .slots = {{"Sedan"}},
         .startYaw = 270,
         .triggers = {Finish({-45, 0, 0})}},
    };
    return levels;
}

}  // namespace qzcontent
