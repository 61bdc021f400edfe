#pragma once
// Slides a UI object into its place each time it becomes enabled: it starts `startpos_anim` units
// off along one of its own axes and moves back on real time (also while the game is paused).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"

class tweensadss : public eng::Component {
  public:
    // Where the object comes from.
    enum class Tweenbuttons {
        inGameEndScroller = 0,  // no offset: it stays, and completes after the same time
        slideToLeftSide = 1,    // from its own negative x side
        slideToRightSide = 2,   // from its own positive x side
        bringToTop = 3,         // from its own positive y side
        bringToDown = 4,        // from its own negative y side
    };

    Tweenbuttons buttonTween = Tweenbuttons::inGameEndScroller;
    float startpos_anim = 1000;  // offset distance, in the object's local units
    eng::Ease easetype = eng::Ease::InOutBack;
    float delaytime = 0;          // real seconds before the movement
    float complete_animtime = 1;  // real seconds of the movement
    bool canDisableOnComplete = false;
    bool onchild_obj = false;  // ChildObjs on at the end of the movement, off on disable
    std::vector<eng::Ref<eng::Object>> ChildObjs;
    eng::Vec3 startPos{0, 0, 0};  // the local position at enable

    void OnEnable() override;
    void OnDisable() override;
    // Called by the tween when the movement ends.
    void tweenComplete();

  private:
    void SetChildren(bool active);
};
