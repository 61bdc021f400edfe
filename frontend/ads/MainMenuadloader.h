#pragma once
// On the main menu: brings the game back to running and the ad layer up when the menu opens.
#include "platform/Component.h"

class MainMenuadloader : public eng::Component {
  public:
    void OnEnable() override;
};
