#include "gameplay/CameraRotation.h"

#include <cfloat>
#include <cmath>

#include "gameplay/TouchCameraDrag.h"
#include "platform/Engine.h"
#include "platform/InputAxes.h"

namespace {
// Below this (speed x squared look delta) a look delta does not turn the camera.
constexpr float kLookThreshold = 0.01f;
// Fraction of the gap to the heading closed per second of game time.
constexpr float kPullRate = 5.0f;

// One step of 360 each way, then the limits.
float ClampAngle(float angle, float lo, float hi) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return eng::Clamp(angle, lo, hi);
}
}  // namespace

void CameraRotation::Start() {
    yaw = cameraTarget ? cameraTarget->transform.eulerAngles().y : 0.0f;
    pitch = 0.0f;
}

void CameraRotation::LateUpdate() {
    ApplyLook();
    yaw = ClampAngle(yaw, -FLT_MAX, FLT_MAX);
    pitch = ClampAngle(pitch, bottomClamp, topClamp);
    PullTowardsHeading();
    if (cameraTarget)
        cameraTarget->transform.SetRotation(eng::Euler(pitch + cameraAngleOverride, yaw, 0));
}

void CameraRotation::ApplyLook() {
    eng::Vec2 d = TouchCameraDrag::LookDelta;
    if (lockCameraPosition || newRotationSpeed * glm::dot(d, d) < kLookThreshold) return;
    yaw += d.x * newRotationSpeed;
    pitch -= d.y * newRotationSpeed;
}

void CameraRotation::PullTowardsHeading() {
    if (eng::Input::GetAxis("Horizontal") == 0.0f && eng::Input::GetAxis("Vertical") == 0.0f)
        return;
    eng::Vec3 f = transform().forward();
    float heading = eng::Repeat360(glm::degrees(std::atan2(f.x, f.z)));
    // Along the shorter arc: a yaw of -10 and a heading of 350 already agree.
    yaw = eng::LerpAngle(yaw, heading, kPullRate * eng::E().time.deltaTime());
}
