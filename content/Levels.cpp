/*
 * Turns table rows into level templates. A row is checked once, when its template is made, and the
 * template then builds a fresh object tree from its own copy of the row on each call. The tree is
 * put together in a fixed order, because other code reaches some children by index; that layout is
 * checked again on each copy. A bad row ends in a UsageError that names the level.
 */
#include "content/Levels.h"

#include "content/SceneExtras.h"
#include "gameplay/LevelInfo.h"
#include "platform/Failure.h"
#include "platform/Media.h"
#include "platform/Physics.h"

namespace qzcontent {

// Each path is a single index below the level root, so {2} means the third child, WaterTank. The
// list must match the order of creation in BuildLevel.
const std::vector<ChildPath>& LevelChildPaths() {
    static const std::vector<ChildPath> paths = {{0}, {1}, {2}, {3}};
    return paths;
}

namespace {

void Fault(const std::string& level, const std::string& what) {
    throw eng::UsageError("level " + level + ": " + what);
}

// The flags are applied at one moment each; a flag set where that moment reaches no vehicle
// would silently do nothing, so it is refused.
void CheckFlags(const LevelRow& row, const std::string& name) {
    if ((row.lifter || row.demagecar) && !row.cutscene)
        Fault(name, "Lifter and Demagecar act only after a cut-scene");
    // A slot counts only when it is both pre-placed and active. "Haul the rubble" sets truckDust
    // with a cut-scene and passes because its Loader is both.
    bool placed = false;
    for (auto& s : row.slots)
        placed = placed || (s.prePlaced && s.active);
    if ((row.truckDust || row.digger) && row.cutscene && !placed)
        Fault(name, "Truck_Dust and Digger in a cut-scene level reach only pre-placed vehicles");
}

void CheckSlots(const LevelRow& row, const std::string& name) {
    for (auto& s : row.slots) {
        // Built only to count its children and released at the end of the pass. With 4 children,
        // indices 0 to 3 are accepted.
        eng::ObjectPtr v = BuildVehicle(s.vehicle);  // throws for an unknown vehicle
        if (s.childIndex < 0 || s.childIndex >= v->childCount())
            Fault(name, "vehicle " + s.vehicle + " has no child " + std::to_string(s.childIndex));
    }
}

void AddTrigger(eng::Object& level, const TriggerRow& t) {
    eng::Object& o = level.CreateChild(t.tag);
    o.tag = t.tag;
    o.transform.localPosition = t.position;
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = t.size;
    o.AddComponent<eng::Renderer>();
    for (size_t i = 0; i < t.children.size(); ++i) {
        eng::Object& c = o.CreateChild(t.tag + "_" + std::to_string(i));
        c.AddComponent<eng::Animator>().SetEnabled(false);
        // "010" leaves only child 1 active.
        c.SetActive(t.children[i]);
    }
}

void AddObstacle(eng::Object& level, const ObstacleRow& row) {
    eng::Object& o = level.CreateChild(row.name);
    o.tag = row.tag;
    o.transform.localPosition = row.position;
    o.AddComponent<eng::BoxCollider>().size = row.size;
}

VehicleData MakeSlot(const SlotRow& s, eng::Object& level) {
    VehicleData slot;
    slot.vehicleName = s.vehicle;
    slot.isActive = s.active;
    slot.playerPrefab = VehicleTemplate(s.vehicle);
    slot.childIndex = s.childIndex;
    if (s.prePlaced) {
        // The vehicle becomes a child of this level copy, so copies do not share one. Slots that
        // are not pre-placed leave playerInstance unset.
        eng::Object& v = level.AddChild(BuildVehicle(s.vehicle));
        v.transform.localPosition = s.at;
        v.SetActive(false);
        slot.playerInstance = v.GetComponent<PlayerInfo>();
    }
    return slot;
}

eng::ObjectPtr BuildLevel(const LevelRow& row, const std::string& name) {
    auto root = eng::MakeObject(name);
    auto& info = root->AddComponent<LevelInfo>();
    // The first four children must be created before the others, in this order, to keep indices 0
    // to 3 valid.
    root->CreateChild("CutScene").SetActive(false);
    root->CreateChild("WorkArea").SetActive(false);
    root->CreateChild("WaterTank");
    root->CreateChild("Filled").SetActive(false);
    eng::Object& start = root->CreateChild("Start_point");
    start.transform.localPosition = row.start;
    start.transform.localRotation = eng::Euler(0, row.startYaw, 0);
    for (auto& t : row.triggers)
        AddTrigger(*root, t);
    info.Start_point = start.ref();
    info.IsCutscne = row.cutscene;
    info.Cutscne_Time = row.cutsceneTime;
    info.Lifter = row.lifter;
    info.Demagecar = row.demagecar;
    info.Truck_Dust = row.truckDust;
    info.Digger = row.digger;
    for (auto& s : row.slots)
        info.vehicles.push_back(MakeSlot(s, *root));
    for (auto& o : row.obstacles)
        AddObstacle(*root, o);
    AddLevelExtras(*root, row);
    RequireChildPaths(*root, LevelChildPaths(), "level " + name);
    return root;
}

}  // namespace

eng::Template LevelTemplate(const LevelRow& row, const std::string& name) {
    CheckFlags(row, name);
    CheckSlots(row, name);
    // Row and name are captured by value, so the template stays valid after the caller's row is
    // gone.
    return [row, name] { return BuildLevel(row, name); };
}

std::vector<eng::Template> LevelTemplates(const std::vector<LevelRow>& rows,
                                          const std::string& prefix) {
    std::vector<eng::Template> out;
    // With prefix "Construction_", row 2 becomes "Construction_2". One bad row throws and no list
    // is returned.
    for (size_t i = 0; i < rows.size(); ++i)
        out.push_back(LevelTemplate(rows[i], prefix + std::to_string(i)));
    return out;
}

}  // namespace qzcontent
