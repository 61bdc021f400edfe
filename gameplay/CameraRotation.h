#pragma once
// The on-foot camera's rotation: turns the camera target by the touch look delta, keeps the
// pitch within limits and, while a direction axis is held, pulls the yaw towards where the
// character faces. Runs late in the frame, after the drag areas and the character have moved.
#include "platform/Component.h"
#include "platform/Object.h"

class CameraRotation : public eng::Component {
  public:
    float newRotationSpeed = 0.08f;  // degrees per pixel of look delta; also scales the threshold
    float topClamp = 70.0f;          // degrees
    float bottomClamp = -30.0f;      // degrees
    float cameraAngleOverride = 0.0f;
    bool lockCameraPosition = false;
    eng::Ref<eng::Object> cameraTarget;

    // Accumulated angles in degrees; yaw starts at the camera target's yaw, pitch at 0.
    float yaw = 0.0f;
    float pitch = 0.0f;

    void Start() override;
    void LateUpdate() override;

  private:
    void ApplyLook();
    void PullTowardsHeading();
};
