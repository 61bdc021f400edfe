#pragma once
// The world's ground is the plane y = 0 and the physics has no gravity. An object placed above
// the ground with this component falls onto it (9.81 units/s², on physics steps) and stays there.
// While the object's own rigid body is kinematic it does not fall; the fall starts from rest
// once the body is released.
#include "platform/Component.h"

namespace eng {

class FallToGround : public Component {
  public:
    float gravity = 9.81f;  // world units per second squared

    void FixedUpdate() override;

  private:
    float fallSpeed_ = 0;  // world units per second, downwards
};

}  // namespace eng
