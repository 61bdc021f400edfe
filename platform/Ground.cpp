#include "platform/Ground.h"

#include "platform/Engine.h"

namespace eng {

void FallToGround::FixedUpdate() {
    Vec3 p = transform().position();
    if (p.y <= 0) {
        fallSpeed_ = 0;
        return;
    }
    float dt = E().time.fixedDeltaTime();
    fallSpeed_ += gravity * dt;
    p.y = p.y - fallSpeed_ * dt > 0 ? p.y - fallSpeed_ * dt : 0;
    transform().SetPosition(p);
}

}  // namespace eng
