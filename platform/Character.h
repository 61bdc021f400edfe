#pragma once
// Stand-in for the third-person character package: a character controller that owns the
// character's position, the input component the on-screen controls write, the third-person
// controller that walks the character, and the follow camera. The camera's rotation is not
// here: the game turns the camera target itself.
#include <string>

#include "platform/Component.h"

namespace eng {

// Owns the character's position while enabled: a position written to the transform behind its
// back is overwritten by its next Move (as a real character controller does), so code that
// places a character disables the controller around the write. Enabling takes the transform's
// position. Each enable and disable is recorded with the position and yaw at that moment
// ("character NAME on (x, y, z) yaw Y").
class CharacterController : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    // Moves by a world offset; does nothing while disabled or inactive.
    void Move(Vec3 motion);
    // The world is a flat plane: a character always stands on it.
    bool isGrounded() const { return true; }

  private:
    void Record(const char* what) const;
    Vec3 position_{0, 0, 0};
};

// What the on-screen controls ask of the character.
class CharacterInput : public Component {
  public:
    Vec2 move{0, 0};
    Vec2 look{0, 0};
    bool jump = false;
    bool sprint = false;
    bool analogMovement = false;  // the move vector's length scales the speed
    bool cursorLocked = true;
    bool cursorInputForLook = true;

    void MoveInput(Vec2 v) { move = v; }
    void LookInput(Vec2 v) { look = v; }
    void JumpInput(bool v) { jump = v; }
    void SprintInput(bool v) { sprint = v; }
    // Added for the return to free roam: no move, look, jump or sprint carries over. The analog
    // and cursor settings are left as they are.
    void ResetInput();
};

// Walks the character by its input's move vector, taken relative to the camera's yaw (up on the
// stick walks where the camera looks), and faces it the way it walks.
class ThirdPersonController : public Component {
  public:
    float moveSpeed = 2.0f;    // world units per second
    float sprintSpeed = 5.3f;  // world units per second
    Ref<Object> mainCamera;    // unset: the stick is taken relative to the world

    void Update() override;
};

// Keeps a camera behind its target: the target's rotation, `distance` units back along the
// target's forward direction. Runs late, after the target has been turned.
class FollowCamera : public Component {
  public:
    Ref<Object> target;
    float distance = 4.0f;

    void LateUpdate() override;
};

}  // namespace eng
