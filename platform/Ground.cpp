#include "platform/Ground.h"

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace eng {

void FallToGround::FixedUpdate() {
    Vec3 p = transform().position();
    // A kinematic body is held where code put it (a frozen vehicle stays put, then falls).
    auto body = gameObject().GetComponent<Rigidbody>();
    if (p.y <= 0 || (body && body->isKinematic)) {
        fallSpeed_ = 0;
        return;
    }
    float dt = E().time.fixedDeltaTime();
    fallSpeed_ += gravity * dt;
    p.y = p.y - fallSpeed_ * dt > 0 ? p.y - fallSpeed_ * dt : 0;
    transform().SetPosition(p);
}

}  // namespace eng
