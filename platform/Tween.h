#pragma once
// Tweens: a value driven from its value when the tween is made to a target over a duration. A
// tween is a component on the target's object: it steps at its Update from the frame after it is
// made, counting the time since it was made (game time, standing still at time scale 0, unless
// made on real time) less its delay, writes nothing during the delay, writes the exact end value
// on the step that reaches delay + duration, calls its completion call (if any) and then removes
// itself. It stops without a further write or completion call when its object is deactivated or
// destroyed, when the target component is destroyed, or on Kill; re-activation does not resume
// it. Two tweens on one value both write, the one made later last.
#include <functional>

#include "platform/Component.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace eng {

// Ease curves: progress in [0, 1] to eased progress, 0 to 0 and 1 to 1. InOutBack pulls back
// below the start and overshoots the end (by about 10 % of the distance) before settling.
enum class Ease { Linear, InOutBack };
float Eased(Ease ease, float progress);

// How long a tween waits and on which clock; the completion call runs once, after the end value
// is written, and never for a tween that was stopped.
struct TweenTiming {
    double delay = 0;  // seconds before the value starts to move
    bool realTime = false;
    std::function<void()> onComplete;
};

class Tween : public Component {
  public:
    // Writes the value for an eased progress in [0, 1]; called only while the target lives.
    using Apply = std::function<void(float progress)>;
    void Setup(Ref<Component> target, double seconds, Ease ease, Apply apply,
               TweenTiming timing = {});

    // Stops where it stands; no further write.
    void Kill();
    bool running() const { return !done_; }

    void Update() override;
    void OnDisable() override { Kill(); }

  private:
    Ref<Component> target_;
    Ticks now() const;
    Ticks start_ = 0;  // when the value starts to move: made + delay
    Ticks duration_ = 0;
    bool realTime_ = false;
    std::function<void()> onComplete_;
    Ease ease_ = Ease::Linear;
    Apply apply_;
    bool done_ = false;
};

// Fades a canvas group's alpha from its current alpha to `to` over `seconds`.
Ref<Tween> TweenAlpha(CanvasGroup& group, float to, double seconds, Ease ease = Ease::Linear);
// Fills an image from its current fill amount to `to` over `seconds`.
Ref<Tween> TweenFill(Image& image, float to, double seconds, Ease ease = Ease::Linear);
// Moves an object's local position from where it is to `to` over `seconds` after `delay`
// seconds, on real time (it moves while the game is paused), then calls onComplete.
Ref<Tween> TweenLocalMove(Object& o, Vec3 to, double seconds, double delay, Ease ease,
                          std::function<void()> onComplete = nullptr);
// Stops every running tween on an object.
void KillTweens(Object& o);

}  // namespace eng
