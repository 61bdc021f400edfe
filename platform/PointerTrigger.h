#pragma once
// Raises scene-bound handlers on the press and on the release of the pointer over its object,
// for controls that act while held (a button that works on press and release).
#include "platform/Component.h"
#include "platform/Ui.h"

namespace eng {

class PointerTrigger : public Component {
  public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
};

}  // namespace eng
