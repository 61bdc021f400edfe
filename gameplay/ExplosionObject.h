#pragma once
// Spawns Prefab at a point, pushes it once with Force and removes it 2 s of game time later.
// Bound in the scene (a UI or animation event passes the spawn point).
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Resources.h"

class ExplosionObject : public eng::Component {
  public:
    eng::Template Prefab;  // must carry a rigid body
    eng::Vec3 Force{0, 0, 0};
    static constexpr double kLifeSeconds = 2;

    // pos gives the spawn position and rotation.
    void ExplodeObjectFun(eng::Ref<eng::Object> pos);
};
