#pragma once
// The fork lift: a click on "Up1" or "Down1" slides the fork along its own up axis for 0.1 s of
// game time, between minHeight and maxHeight of its local height.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ui.h"

class ForkLiftController : public eng::Component {
  public:
    eng::Ref<eng::Object> fork;
    float speed = 2;  // units per second of game time
    float maxHeight = 5;
    float minHeight = 0;
    // Searched by name at the first frame only when the template leaves them unset.
    eng::Ref<eng::Button> upButton;
    eng::Ref<eng::Button> downButton;
    bool moveUp = false;
    bool moveDown = false;

    static constexpr double kMoveSeconds = 0.1;

    void Start() override;
    void Update() override;

  private:
    void StartMove(bool up);
    void StopMove();
};
