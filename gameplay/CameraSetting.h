#pragma once
// Gives the vehicle package's camera its third-person distance and height once, at the first
// frame of the scene.
#include "platform/Component.h"
#include "platform/Vehicle.h"

class CameraSetting : public eng::Component {
  public:
    float TPSDistance = 8;
    float TPSHeight = 2;
    eng::Ref<eng::VehicleCamera> rccCam;  // the camera adjusted; null when none was active

    void Start() override;
};
