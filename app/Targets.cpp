/*
 * Picks the object a scripted move heads for and decides when the mover has reached it. The search
 * walks the engine's objects and skips the mover's own hierarchy, so a mover cannot choose one of
 * its own parts. Arrival is then judged by collider overlap, or by flat distance when the target
 * has no colliders.
 */
#include "app/Targets.h"

#include <limits>
#include <vector>

namespace qzhost {

bool Within(const eng::Object& o, const eng::Object& ancestor) {
    for (const eng::Object* p = &o; p; p = p->parentPtr())
        if (p == &ancestor) return true;
    return false;
}

eng::Ref<eng::Object> NearestTarget(const std::string& name, const eng::Object& mover) {
    eng::Ref<eng::Object> best;
    float bestDistance = std::numeric_limits<float>::max();
    eng::Vec3 from = mover.transform.position();
    eng::E().ForEachObject([&](eng::Object& o) {
        if (!o.activeInHierarchy() || (o.name != name && o.tag != name)) return;
        if (Within(o, mover)) return;
        float d = eng::Distance(from, o.transform.position());
        // Strictly less, so of two equally distant objects the one visited first is kept.
        if (d < bestDistance) {
            bestDistance = d;
            best = o.ref();
        }
    });
    return best;
}

bool Touching(const eng::Object& mover, const eng::Object& target) {
    std::vector<eng::Ref<eng::Collider>> mine, theirs;
    mover.GetComponentsInChildren(mine);
    target.GetComponentsInChildren(theirs);
    if (theirs.empty()) {
        eng::Vec3 d = target.transform.position() - mover.transform.position();
        // Height is ignored, so a target whose origin sits well above or below the mover can still
        // be reached.
        d.y = 0;
        return glm::length(d) < kArrivalDistance;
    }
    // A disabled collider among those collected cannot touch, yet it still rules out the distance
    // test above.
    for (auto& a : mine)
        for (auto& b : theirs)
            if (a->enabled() && b->enabled() && a->Overlaps(*b)) return true;
    return false;
}

}  // namespace qzhost
