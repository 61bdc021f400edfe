#pragma once
// One level button of a grid: locked, playable or complete. Its click listener is set by code
// and goes to the grid created last.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ui.h"

class LvlObj : public eng::Component {
  public:
    eng::Ref<eng::Button> btnLevel;
    eng::Ref<eng::Object> play;  // the marks
    eng::Ref<eng::Object> lockobj;
    eng::Ref<eng::Object> complete;

    void Lock();
    void Complete(int index);
    void PlayAble(int index);
    void WatchVideoFun();

  private:
    // Replaces the listeners code added before; scene-bound handlers stay.
    void ListenToSelect(int index);
    void SetMarks(bool locked, bool playable, bool done);
};
