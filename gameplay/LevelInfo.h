#pragma once
// The component at the root of a level template: its vehicle slots, the spawn point, the
// optional cut-scene and the four attachment flags, plus the operations the contacts and the
// controller run on the level's vehicles.
#include <vector>

#include "gameplay/VehicleData.h"
#include "platform/Component.h"
#include "platform/Object.h"

class LevelInfo : public eng::Component {
  public:
    std::vector<VehicleData> vehicles;
    eng::Ref<eng::Object> Start_point;  // unset: the world origin, no rotation
    bool IsCutscne = false;
    bool Lifter = false;      // after the cut-scene: vehicle child 3/0 on
    bool Demagecar = false;   // after the cut-scene: vehicle child 3/1 on
    bool Truck_Dust = false;  // at level start: vehicle child 3/1/0 on
    bool Digger = false;      // at level start: vehicle child 3/2 on
    int Cutscne_Time = 0;     // seconds of game time

    // Spawns (or resets) the vehicle of every active slot and sets it going.
    void StartAllVehicles();

    // Drag presets: drag and angular drag of every slot's vehicle body.
    void DragZero() { SetDragAll(0.0f); }
    void DragTen() { SetDragAll(10.0f); }
    void three() { SetDragAll(3.0f); }
    void TriggerDrag() { SetDragAll(0.5f); }

    // Mutes every audio source on the vehicles and their active descendants.
    void AudioOffAll();
    // Destroys every slot's vehicle and clears its instance (hasSpawned stays).
    void DestroyAllVehicles();

  private:
    void SetDragAll(float value);
    void StartVehicle(VehicleData& slot);
};
