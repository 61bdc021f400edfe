/*
 * Builds small object trees with their components under a level, a world object or a canvas, and
 * connects them by storing references in the component that uses them. Level extras are driven by
 * the data of a level row, while the target markers use fixed tables and the rating prompt a fixed
 * count of stars. The helpers Child and TriggerBox do the repeated work. Objects meant to appear
 * later are created inactive and handed to the component that refers to them.
 */
#include "content/SceneExtras.h"

#include "ads/MobileQualityManager.h"
#include "frontend/RateUs.h"
#include "gameplay/CameraLookAtTrain.h"
#include "gameplay/CameraSetting.h"
#include "gameplay/CheckPoint.h"
#include "gameplay/MovePlayerToGreen.h"
#include "gameplay/SphereTargetSelector.h"
#include "platform/Media.h"
#include "platform/Physics.h"
#include "platform/Ui.h"

namespace qzcontent {

namespace {

// The position is local to the parent. The active state is set before the caller adds components,
// so those of an inactive child are added while it is off.
eng::Object& Child(eng::Object& parent, const std::string& name, eng::Vec3 at = {0, 0, 0},
                   bool active = true) {
    eng::Object& o = parent.CreateChild(name);
    o.transform.localPosition = at;
    o.SetActive(active);
    return o;
}

eng::BoxCollider& TriggerBox(eng::Object& o, eng::Vec3 size) {
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return box;
}

void AddCheckpoint(eng::Object& level, int i, eng::Vec3 at) {
    std::string n = std::to_string(i);
    eng::Object& o = Child(level, "CheckPoint_" + n, at);
    TriggerBox(o, {6, 3, 1});
    auto& cp = o.AddComponent<CheckPoint>();
    auto& sound = o.AddComponent<eng::AudioSource>();
    sound.clip = {"checkpoint"};
    cp.audioSource = sound.self<eng::AudioSource>();
    cp.Checkpint = Child(o, "CheckpointMarker_" + n).ref();
    // The effect starts inactive, one unit above the checkpoint; the marker beside it starts
    // active.
    eng::Object& fx = Child(o, "CheckpointEffect_" + n, {0, 1, 0}, false);
    fx.AddComponent<eng::ParticleSystem>();
    cp.particleEffect = fx.ref();
}

// The rig turns towards the vehicle; its cameras ride on it.
void AddCameraRig(eng::Object& level, eng::Vec3 at, const std::vector<eng::Vec3>& cameras) {
    eng::Object& rig = Child(level, "LevelCameras", at);
    auto& look = rig.AddComponent<CameraLookAtTrain>();
    for (size_t i = 0; i < cameras.size(); ++i) {
        // Camera positions are relative to the rig, so they move and turn with it. The order in
        // the row is the order in extraCameras.
        eng::Object& cam = Child(rig, "LevelCam_" + std::to_string(i), cameras[i]);
        cam.AddComponent<eng::Camera>();
        look.extraCameras.push_back(cam.ref());
    }
    rig.AddComponent<CameraSetting>();
}

void AddParkingBay(eng::Object& level, const ParkingBayRow& bay) {
    eng::Object& o = Child(level, "ParkingBay", bay.trigger);
    TriggerBox(o, {4, 3, 4});
    // The target is a sibling of the trigger, not its child, so both positions of the row are read
    // in the level's own space.
    eng::Object& target = Child(level, "ParkingTarget", bay.target);
    target.transform.localRotation = eng::Euler(0, bay.targetYaw, 0);
    o.AddComponent<MovePlayerToGreen>().targetPoint = target.ref();
}

}  // namespace

// Each extra is optional: an empty checkpoint or camera list, or an absent parking bay, adds no
// objects.
void AddLevelExtras(eng::Object& level, const LevelRow& row) {
    for (size_t i = 0; i < row.checkpoints.size(); ++i)
        AddCheckpoint(level, static_cast<int>(i), row.checkpoints[i]);
    if (!row.cameras.empty()) AddCameraRig(level, row.cameraRig, row.cameras);
    if (row.parkingBay) AddParkingBay(level, *row.parkingBay);
}

void AddTargetMarkers(eng::Object& world) {
    // Around the open world's spawn point (0, 0, -10).
    const eng::Vec3 crates[] = {{6, 0, -4}, {-7, 0, -12}, {3, 0, -22}, {40, 0, 40}};
    const eng::Vec3 spots[] = {{4, 0, -6}, {-4, 0, -10}, {2, 0, -18}, {8, 0, -14}};
    eng::Object& crateRoot = Child(world, "DeliveryCrates");
    for (size_t i = 0; i < std::size(crates); ++i) {
        eng::Object& c = Child(crateRoot, "DeliveryCrate_" + std::to_string(i), crates[i]);
        c.layer = kMarkedTargetLayer;
        TriggerBox(c, {1, 1, 1});
    }
    const eng::Vec3 centre{0, 0, -10};
    eng::Object& radar = Child(world, "CrateRadar", centre);
    auto& sel = radar.AddComponent<SphereTargetSelector>();
    // The selector takes a bit mask, not a layer number: layer 8 becomes 1 << 8 = 256. The crates
    // must carry the same layer to match it.
    sel.targetLayer = 1 << kMarkedTargetLayer;
    // Crates 0 to 2 stand about 8.5, 7.3 and 12.4 units from the centre, inside this radius. Crate
    // 3 is about 64 units away, outside it.
    sel.radius = 20;
    // The table shares the crates' space, but the spots become children of the radar, so its
    // centre is subtracted: (4, 0, -6) becomes (4, 0, 4).
    for (size_t i = 0; i < std::size(spots); ++i)
        sel.spawnPoints.push_back(
            Child(radar, "MarkerSpot_" + std::to_string(i), spots[i] - centre).ref());
    // Three markers share four spots, so not every spot can hold one at the same time.
    for (int i = 0; i < 3; ++i)
        sel.activeObjects.push_back(
            Child(radar, "CrateMarker_" + std::to_string(i), {0, 3, 0}, false).ref());
}

void AddRatingPrompt(eng::Scene& s, eng::Object& canvas, eng::Object& mainPanel) {
    // Off the panel: the prompt's close and review sequences must outlive the hidden panel.
    auto& rate = s.Root("RateUs").AddComponent<RateUs>();
    auto r = rate.self<RateUs>();
    eng::Object& panel = Child(canvas, "RateUs_Panel", {0, 0, 0}, false);
    rate.RateUs_Panel = panel.ref();
    for (int i = 0; i < 5; ++i) {
        std::string n = std::to_string(i);
        eng::Object& button = Child(panel, "RateStar_" + n);
        // The bound argument is the star's index, 0 to 4, which is also the position of its lit
        // image in stars. Both must keep the same order.
        button.AddComponent<eng::Button>().onClick.BindArg(r, &RateUs::RateUsStart, i);
        rate.stars.push_back(Child(button, "StarLit_" + n, {0, 0, 0}, false).ref());
    }
    mainPanel.CreateChild("RateStars")
        .AddComponent<eng::Button>()
        .onClick.Bind(r, &RateUs::ShowRateUsPanel);
}

void AddDeviceProfile(eng::Scene& s) {
    s.Root("MobileQualityManager").AddComponent<MobileQualityManager>();
}

}  // namespace qzcontent
