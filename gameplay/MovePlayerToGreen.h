#pragma once
// The parking auto-mover: a collider tagged playerTag that enters the trigger has its object
// glided onto targetPoint's pose, taken out of the player's hands for good.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Physics.h"

class MovePlayerToGreen : public eng::Component {
  public:
    std::string playerTag = "Player";
    eng::Ref<eng::Object> targetPoint;
    float moveSpeed = 5;    // largest distance moved per second of game time
    float rotateSpeed = 5;  // rotation interpolation rate, per second

    void OnTriggerEnter(eng::Collider& other) override;

  private:
    // One glide per entry; several may move one object side by side.
    eng::Routine MovePlayer(eng::Ref<eng::Object> mover);
};
