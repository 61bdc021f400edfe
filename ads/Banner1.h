#pragma once
// Keeps the second network's banner 1 up while its object is enabled: shows it when the object
// becomes enabled (or requests it when it is not loaded; a banner requested this way shows only
// if it is still wanted when it loads) and hides it when the object is disabled or destroyed.
// Does nothing while the ad facade does not exist.
#include "platform/Component.h"

class Banner1 : public eng::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
