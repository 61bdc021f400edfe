#pragma once
// One level button of a grid: locked, playable or complete. Its click listener is set by code
// and goes to the grid that marked the button (the grid created last when none did).
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ui.h"

class LvlSlct;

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
    // The grid whose marking sets the listeners; its clicks go there from then on.
    void SetGrid(eng::Ref<LvlSlct> grid) { grid_ = std::move(grid); }

  private:
    // Where a click goes, looked up at click time. Another grid can be created later while
    // this one stays in its hidden panel: a click must still reach the grid that built it.
    eng::Ref<LvlSlct> Grid() const;
    // Replaces the listeners code added before; scene-bound handlers stay.
    void ListenToSelect(int index);
    void SetMarks(bool locked, bool playable, bool done);
    eng::Ref<LvlSlct> grid_;
};
