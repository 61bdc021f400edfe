/*
 * Scans for targets and works in two passes over the slots: the first keeps or frees each slot
 * against the fresh candidate list and marks the spawn points still in use, the second hands
 * leftover candidates to empty slots. Both passes erase a candidate once it has a slot, so the
 * list holds just the unserved ones. The slots run parallel to activeObjects by index.
 */
#include "gameplay/SphereTargetSelector.h"

#include <algorithm>
#include <limits>

#include "platform/Engine.h"

void SphereTargetSelector::Start() {
    // Sized once: a marker added to activeObjects later gets no slot.
    slots.assign(activeObjects.size(), SlotData{});
    InvokeRepeating("UpdateTargets", 0, kScanSeconds, &SphereTargetSelector::UpdateTargets);
}

std::vector<eng::Ref<eng::Object>> SphereTargetSelector::Candidates() {
    int hits = eng::E().physics.OverlapSphereNonAlloc(transform().position(), radius, results,
                                                      targetLayer);
    std::vector<eng::Ref<eng::Object>> out;
    // Entries of results from hits onward are not part of this scan, since the array is reused.
    for (int i = 0; i < hits; ++i) {
        eng::Ref<eng::Object> o = results[i]->gameObject().ref();
        if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

void SphereTargetSelector::PlaceMarker(int slot, int spawn) {
    eng::Object& marker = *activeObjects[slot];
    eng::Vec3 at = spawnPoints[spawn]->transform.position();
    marker.transform.SetPosition({at.x, marker.transform.position().y, at.z});
}

void SphereTargetSelector::UpdateTargets() {
    std::vector<eng::Ref<eng::Object>> candidates = Candidates();
    std::vector<bool> taken(spawnPoints.size(), false);
    for (size_t i = 0; i < slots.size(); ++i) {
        SlotData& s = slots[i];
        auto kept = std::find(candidates.begin(), candidates.end(), s.target);
        if (s.target && kept != candidates.end()) {
            // Marked before the second pass starts, so a new target cannot be given a kept
            // target's spawn point.
            taken[s.spawnIndex] = true;
            PlaceMarker(static_cast<int>(i), s.spawnIndex);
            candidates.erase(kept);
        } else {
            s = SlotData{};
            activeObjects[i]->SetActive(false);
        }
    }
    for (size_t i = 0; i < slots.size() && !candidates.empty(); ++i) {
        if (slots[i].target) continue;
        float best = std::numeric_limits<float>::max();
        int bestCandidate = -1, bestSpawn = -1;
        for (size_t c = 0; c < candidates.size(); ++c)
            for (size_t j = 0; j < spawnPoints.size(); ++j) {
                if (taken[j]) continue;
                eng::Vec3 d =
                    candidates[c]->transform.position() - spawnPoints[j]->transform.position();
                // Squared distance gives the same order without a root: an offset of (3, 0, 4)
                // scores 25 and beats (6, 0, 0) with 36.
                float dsq = glm::dot(d, d);
                if (dsq < best) {
                    best = dsq;
                    bestCandidate = static_cast<int>(c);
                    bestSpawn = static_cast<int>(j);
                }
            }
        if (bestCandidate < 0) continue;  // every spawn point is taken
        slots[i] = {candidates[bestCandidate], bestSpawn};
        taken[bestSpawn] = true;
        candidates.erase(candidates.begin() + bestCandidate);
        activeObjects[i]->SetActive(true);
        PlaceMarker(static_cast<int>(i), bestSpawn);
    }
}
