#pragma once
// Finding where a scripted drive or walk goes, and when it has got there: shared by drive-to and
// walk-to so both pick and reach targets the same way.
#include <string>

#include "platform/Engine.h"

namespace qzhost {

// Within this flat distance of a target without colliders, the mover has arrived.
inline constexpr float kArrivalDistance = 1.5f;

// True when o is ancestor or below it.
bool Within(const eng::Object& o, const eng::Object& ancestor);
// The nearest active object outside the mover whose name or tag is `name`, or null.
eng::Ref<eng::Object> NearestTarget(const std::string& name, const eng::Object& mover);
// The mover's colliders overlap the target's, or (a target without colliders) the mover stands
// within kArrivalDistance of it on the ground plane.
bool Touching(const eng::Object& mover, const eng::Object& target);

}  // namespace qzhost
