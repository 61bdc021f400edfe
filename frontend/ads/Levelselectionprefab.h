#pragma once
// On a level grid panel: brings the game back to running and the ad layer up when it opens.
#include "platform/Component.h"

class Levelselectionprefab : public eng::Component {
  public:
    void OnEnable() override;
};
