#pragma once
// The player vehicle's component. (So far: what the level start uses.)
#include "platform/Component.h"

class PlayerInfo : public eng::Component {
  public:
    // Index of the vehicle child switched on by "water" and after "Bujri", off by "Finish".
    int childToEnable = 0;
    // Activates or deactivates the vehicle's object.
    void SetActiveState(bool state);
};
