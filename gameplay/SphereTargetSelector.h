#pragma once
// Markers for the nearest targets: every 0.3 s of game time the colliders on targetLayer within
// radius are scanned; markers of targets still in range keep their spawn point, the others are
// freed, and each free marker goes to the remaining target and free spawn point nearest to each
// other (greedy, slot by slot). A marker stands on its spawn point's x and z at its own height and
// is active exactly while it has a target. One marker per target object, however many of its
// colliders are hit.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Physics.h"

class SphereTargetSelector : public eng::Component {
  public:
    struct SlotData {
        eng::Ref<eng::Object> target;
        int spawnIndex = -1;  // -1: the slot is empty
    };
    static constexpr int kMaxHits = 50;
    static constexpr double kScanSeconds = 0.3;

    std::vector<eng::Ref<eng::Object>> spawnPoints;
    std::vector<eng::Ref<eng::Object>> activeObjects;  // the markers; slot i is marker i
    int targetLayer = 0;                               // layer mask
    float radius = 5;
    std::array<eng::Ref<eng::Collider>, kMaxHits> results;  // reused by every scan
    std::vector<SlotData> slots;

    void Start() override;
    void UpdateTargets();

  private:
    std::vector<eng::Ref<eng::Object>> Candidates();
    void PlaceMarker(int slot, int spawn);
};
