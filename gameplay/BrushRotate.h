#pragma once
// Spins its object about its own axes from its first frame on. The spin belongs to the object:
// once the object has been switched off it stays still.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

class BrushRotate : public eng::Component {
  public:
    eng::Vec3 rotationSpeed{0, 100, 0};  // degrees per second of game time about x, y, z

    void Start() override;

  private:
    eng::Routine Spin();
};
