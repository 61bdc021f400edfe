#pragma once
// A loading bar that fills by a fixed step every `delay` seconds of game time, with a
// percentage label and five stage pictures; it measures no real loading. It runs once, from its
// first frame until 100 %, and stops when its object is deactivated or destroyed.
#include <array>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Ui.h"

class LoadingFill : public eng::Component {
  public:
    // Set on the scene object; all required.
    eng::Ref<eng::Image> fillimg;
    float delay = 0;  // seconds between two steps
    eng::Ref<eng::Text> loading_text;
    std::array<eng::Ref<eng::Object>, 5> Loading_T;  // 0-20 %, 20-40 %, ... 80-100 %

    bool is_loading = true;

    void Start() override;

  private:
    eng::Routine Fill();
    void ShowStage(float f);
};
