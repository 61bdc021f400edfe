#pragma once
// On the gameplay scene: when its object is created, returns the menus' memory before the level
// loads (unused assets unloaded, a full collection) and shows the mediation banner.
#include "platform/Component.h"

class Gameplayprefab : public eng::Component {
  public:
    void Awake() override;
};
