#pragma once
// A screen area that turns finger drags into the one look delta the on-foot camera reads.
#include "platform/Component.h"

class TouchCameraDrag : public eng::Component {
  public:
    // Screen pixels of drag published for this frame; shared by every drag area.
    static eng::Vec2 LookDelta;

    void OnBeginDrag(const eng::PointerEvent& e) override;
    void OnDrag(const eng::PointerEvent& e) override;
    void OnEndDrag(const eng::PointerEvent& e) override;
    // Publishes the last drag event's movement once, then nothing until the next event.
    void Update() override;
    // A drag area that goes away mid-drag stops the camera instead of leaving it spinning.
    void OnDisable() override;

    bool dragging() const { return _dragging; }

  private:
    eng::Vec2 _frameDelta{0, 0};
    bool _dragging = false;
};
