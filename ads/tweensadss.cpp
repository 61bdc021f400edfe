/*
 * Shifts a UI object away from its resting place on enable and tweens it back. The movement's end
 * may switch child objects on or the object itself off.
 */
#include "ads/tweensadss.h"

#include "platform/Object.h"

void tweensadss::OnEnable() {
    eng::Transform& t = transform();
    startPos = t.localPosition;
    eng::Vec3 axis;
    switch (buttonTween) {
        case Tweenbuttons::inGameEndScroller:
            axis = {0, 0, 0};
            break;
        case Tweenbuttons::slideToLeftSide:
            axis = {-1, 0, 0};
            break;
        case Tweenbuttons::slideToRightSide:
            axis = {1, 0, 0};
            break;
        case Tweenbuttons::bringToTop:
            axis = {0, 1, 0};
            break;
        case Tweenbuttons::bringToDown:
            axis = {0, -1, 0};
            break;
        default:
            return;  // a value outside the list starts no movement
    }
    // The offset is the unit axis times the distance, turned by the object's rotation:
    // slideToLeftSide with 1000 gives (-1000, 0, 0) before the turn.
    t.Translate(t.rotation() * (axis * startpos_anim));
    eng::Ref<tweensadss> me = self<tweensadss>();
    eng::TweenLocalMove(gameObject(), startPos, complete_animtime, delaytime, easetype,
                        [me] { me->tweenComplete(); });
}

void tweensadss::tweenComplete() {
    if (onchild_obj) SetChildren(true);
    if (canDisableOnComplete) {
        transform().localPosition = startPos;
        gameObject().SetActive(false);
    }
}

// A disable in mid-slide would otherwise leave the object displaced, and the next OnEnable would
// record that spot as startPos.
void tweensadss::OnDisable() {
    transform().localPosition = startPos;
    if (onchild_obj) SetChildren(false);
}

void tweensadss::SetChildren(bool active) {
    for (auto& child : ChildObjs)
        if (child) child->SetActive(active);
}
