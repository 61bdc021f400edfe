/*
 * Walks a character: ThirdPersonController reads the input, turns the object and asks
 * CharacterController for a step, and FollowCamera places itself afterwards in LateUpdate. The
 * controller adds steps to its own copy of the position and writes that copy to the transform.
 */
#include "platform/Character.h"

#include <cmath>
#include <cstdio>

#include "platform/Engine.h"

namespace eng {

void CharacterController::OnEnable() {
    position_ = transform().position();
    Record("on");
}

void CharacterController::OnDisable() {
    Record("off");
}

void CharacterController::Move(Vec3 motion) {
    if (!isActiveAndEnabled()) return;
    position_ += motion;
    transform().SetPosition(position_);
}

void CharacterController::Record(const char* what) const {
    Vec3 p = transform().position();
    char buf[128];
    std::snprintf(buf, sizeof buf, " (%.2f, %.2f, %.2f) yaw %.1f", p.x, p.y, p.z,
                  transform().eulerAngles().y);
    E().record.push_back("character " + objectName() + " " + what + buf);
}

void CharacterInput::ResetInput() {
    move = {0, 0};
    look = {0, 0};
    jump = false;
    sprint = false;
}

void ThirdPersonController::Update() {
    auto input = gameObject().GetComponent<CharacterInput>();
    auto body = gameObject().GetComponent<CharacterController>();
    if (!input || !body || !body->isActiveAndEnabled()) return;
    Vec2 m = input->move;
    float len = glm::length(m);
    // Returning before the rotation lets the character keep its last facing when the stick is
    // released.
    if (len < 1e-4f) return;
    float speed = input->sprint ? sprintSpeed : moveSpeed;
    // A stick length of 0.5 halves the speed; lengths above 1 count as 1.
    if (input->analogMovement) speed *= len < 1.0f ? len : 1.0f;
    float reference = mainCamera ? mainCamera->transform.eulerAngles().y : 0.0f;
    // With x as the first argument, stick up (0, 1) gives 0 degrees and stick right (1, 0) gives
    // 90.
    float yaw = glm::degrees(std::atan2(m.x, m.y)) + reference;
    transform().SetRotation(Euler(0, yaw, 0));
    body->Move(transform().forward() * speed * E().time.deltaTime());
}

void FollowCamera::LateUpdate() {
    if (!target) return;
    Transform& t = target->transform;
    transform().SetRotation(t.rotation());
    transform().SetPosition(t.position() - t.forward() * distance);
}

}  // namespace eng
