#pragma once
// A panel slot for a medium rectangle: while enabled it shows the second network's medium
// rectangle, else the mediation one, and clears the banner at the top of the screen for it;
// with neither loaded (or no facade) it shows its fallback icon instead. Closing hides both
// rectangles and brings the banner back; destruction only hides the rectangles.
#include "platform/Component.h"
#include "platform/Object.h"

class AdsFBNativeADs : public eng::Component {
  public:
    eng::Ref<eng::Object> Adicon;  // optional

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowRectangle();
    void ShowIcon(bool on);
};
