#pragma once
// Starts the animation of one part of a vehicle on request (the digger button).
#include "platform/Component.h"
#include "platform/Media.h"

class VehicleChildAnimation : public eng::Component {
  public:
    static eng::Ref<VehicleChildAnimation> instance;  // the one that started last

    eng::Ref<eng::Animator> child;  // left disabled on the template until its animation is due

    void Start() override;
    // Enables the animator of `child`, which starts its animation.
    void Animation_now();
};
