#pragma once
// The alternative splash: three full-screen pictures in turn, the first faded in, each next one
// cross-faded in over FADE seconds, a 7 s progress bar, then build index 1 (about 9 s after the
// first frame). Game time throughout; it stops when its object is deactivated or destroyed.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

class SplashScreenController : public eng::Component {
  public:
    // Set on the scene object; the three pictures are required, the rest optional.
    eng::Ref<eng::CanvasGroup> render1, render2, render3;
    eng::Ref<eng::CanvasGroup> blackBackground;
    eng::Ref<eng::Image> progressBarFill;
    eng::Ref<eng::Object> nativebanner;  // hidden 2 s after the splash is enabled

    std::vector<eng::Ref<eng::CanvasGroup>> renders;  // built at the first frame

    static constexpr float TOTAL_TIME = 5.0f;  // seconds of plain showing, all pictures together
    static constexpr float FADE = 2.0f;        // seconds of each cross-fade

    void OnEnable() override;
    void Start() override;

  private:
    void Native();
    eng::Routine Sequence();
};
