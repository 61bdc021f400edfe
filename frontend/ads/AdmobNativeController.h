#pragma once
// On a panel that carries the mediation medium rectangle: shows it while the panel is enabled
// (unless all ads are off) and hides it when the panel is disabled or destroyed, each only when
// the rectangle is loaded.
#include "platform/Component.h"

class AdmobNativeController : public eng::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void HideLoaded();
};
