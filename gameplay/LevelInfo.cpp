/*
 * Spawns, presets and removes the vehicles of one level through its slots. The first start of a
 * slot creates its vehicle and keeps the reference in playerInstance; the drag, audio and destroy
 * operations work through that reference and leave vehicles alone where it is null.
 */
#include "gameplay/LevelInfo.h"

#include "platform/Engine.h"
#include "platform/Physics.h"

void LevelInfo::StartAllVehicles() {
    for (auto& slot : vehicles)
        if (slot.TakesPart()) StartVehicle(slot);
}

void LevelInfo::StartVehicle(VehicleData& slot) {
    // A slot that still has its vehicle reuses it where it stands: only activation, child index
    // and motion are set again.
    if (!slot.playerInstance) {
        eng::Vec3 position{0, 0, 0};
        eng::Quat rotation = eng::Identity();
        if (Start_point) {
            position = Start_point->transform.position();
            rotation = Start_point->transform.rotation();
        }
        eng::Object& copy =
            eng::E().Instantiate(slot.playerPrefab, position, rotation, &gameObject());
        slot.playerInstance = copy.GetComponent<PlayerInfo>();
        slot.hasSpawned = true;
    }
    PlayerInfo& vehicle = slot.playerInstance.deref();  // a vehicle template carries PlayerInfo
    auto body = vehicle.gameObject().GetComponent<eng::Rigidbody>();
    // Kinematic while the vehicle is activated, so physics forces do not move it before its old
    // velocities are cleared below.
    if (body) body->isKinematic = true;
    vehicle.SetActiveState(true);
    vehicle.childToEnable = slot.childIndex;
    if (body) {
        body->velocity = eng::Vec3(0);
        body->angularVelocity = eng::Vec3(0);
        body->isKinematic = false;
    }
}

void LevelInfo::SetDragAll(float value) {
    for (auto& slot : vehicles) {
        if (!slot.playerInstance) continue;
        if (auto body = slot.playerInstance->gameObject().GetComponent<eng::Rigidbody>()) {
            body->drag = value;
            body->angularDrag = value;
        }
    }
}

void LevelInfo::AudioOffAll() {
    for (auto& slot : vehicles) {
        if (!slot.playerInstance) continue;
        std::vector<eng::Ref<eng::AudioSource>> sources;
        slot.playerInstance->gameObject().GetComponentsInChildren(sources, false);
        for (auto& s : sources)
            s->mute = true;
    }
}

void LevelInfo::DestroyAllVehicles() {
    for (auto& slot : vehicles) {
        if (slot.playerInstance) eng::E().Destroy(slot.playerInstance->gameObject());
        // Cleared so that a later StartAllVehicles spawns a fresh vehicle instead of using the
        // destroyed one.
        slot.playerInstance = nullptr;
    }
}
