#pragma once
// A pop-up that hides itself 2 s of game time after each showing.
#include "platform/Component.h"

class emojidestruction : public eng::Component {
  public:
    static constexpr double kShowSeconds = 2;

    void OnEnable() override;
    void destruction();
};
