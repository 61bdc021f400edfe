#pragma once
// Tweens: a value of a component driven from its value when the tween is made to a target over
// a duration of game time (it stands still at time scale 0). A tween is a component on the
// target's object: it steps at its Update from the frame after it is made, counting the game
// time since it was made, writes the exact end value on the step that reaches the duration, and
// then removes itself. It stops without a further write when its object is deactivated or
// destroyed, when the target component is destroyed, or on Kill; re-activation does not resume
// it. Two tweens on one value both write, the one made later last.
#include <functional>

#include "platform/Component.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace eng {

enum class Ease { Linear };

class Tween : public Component {
  public:
    // Writes the value for an eased progress in [0, 1]; called only while the target lives.
    using Apply = std::function<void(float progress)>;
    void Setup(Ref<Component> target, double seconds, Ease ease, Apply apply);

    // Stops where it stands; no further write.
    void Kill();
    bool running() const { return !done_; }

    void Update() override;
    void OnDisable() override { Kill(); }

  private:
    Ref<Component> target_;
    Ticks start_ = 0;
    Ticks duration_ = 0;
    Ease ease_ = Ease::Linear;
    Apply apply_;
    bool done_ = false;
};

// Fades a canvas group's alpha from its current alpha to `to` over `seconds`.
Ref<Tween> TweenAlpha(CanvasGroup& group, float to, double seconds, Ease ease = Ease::Linear);
// Fills an image from its current fill amount to `to` over `seconds`.
Ref<Tween> TweenFill(Image& image, float to, double seconds, Ease ease = Ease::Linear);
// Stops every running tween on an object.
void KillTweens(Object& o);

}  // namespace eng
