#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace eng {

float Eased(Ease ease, float p) {
    if (p <= 0.0f) return 0.0f;
    if (p >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return p;
        case Ease::InOutBack: {
            // The usual back curve with its standard overshoot constant, mirrored at the middle.
            constexpr float c2 = 1.70158f * 1.525f;
            float t = 2 * p;
            if (t < 1) return t * t * ((c2 + 1) * t - c2) / 2;
            t -= 2;
            return (t * t * ((c2 + 1) * t + c2) + 2) / 2;
        }
    }
    return p;
}

namespace {

// A 32-bit lerp as the values themselves are 32-bit. The end value is written exactly: an eased
// progress of exactly 1 comes only from the step that reaches the end (an overshoot is not it).
template <class V>
V Lerp(V from, V to, float p) {
    return p == 1.0f ? to : from + (to - from) * p;
}

template <class T>
Ref<Tween> Make(T& target, double seconds, Ease ease, Tween::Apply apply) {
    auto& t = target.gameObject().template AddComponent<Tween>();
    t.Setup(target.template self<Component>(), seconds, ease, std::move(apply));
    return t.template self<Tween>();
}

}  // namespace

void Tween::Setup(Ref<Component> target, double seconds, Ease ease, Apply apply,
                  TweenTiming timing) {
    target_ = std::move(target);
    realTime_ = timing.realTime;
    start_ = now() + std::max<Ticks>(0, SecondsToTicks(timing.delay));
    duration_ = std::max<Ticks>(0, SecondsToTicks(seconds));
    ease_ = ease;
    apply_ = std::move(apply);
    onComplete_ = std::move(timing.onComplete);
}

Ticks Tween::now() const {
    return realTime_ ? E().time.realTicks() : E().time.gameTicks();
}

void Tween::Kill() {
    if (done_) return;
    done_ = true;
    apply_ = nullptr;
    onComplete_ = nullptr;
    E().Destroy(*this);
}

void Tween::Update() {
    if (done_) return;
    if (!target_) {
        Kill();
        return;
    }
    Ticks ran = now() - start_;
    if (ran < 0) return;  // still in its delay
    float p = ran >= duration_
                  ? 1.0f
                  : static_cast<float>(static_cast<double>(ran) / static_cast<double>(duration_));
    apply_(Eased(ease_, p));
    if (p < 1.0f) return;
    // Stopped before the call, so a completion call that hides the object finds it finished.
    auto complete = std::move(onComplete_);
    Kill();
    if (complete) complete();
}

Ref<Tween> TweenAlpha(CanvasGroup& group, float to, double seconds, Ease ease) {
    Ref<CanvasGroup> g = group.self<CanvasGroup>();
    float from = group.alpha();
    return Make(group, seconds, ease, [g, from, to](float p) { g->SetAlpha(Lerp(from, to, p)); });
}

Ref<Tween> TweenFill(Image& image, float to, double seconds, Ease ease) {
    Ref<Image> img = image.self<Image>();
    float from = image.fillAmount();
    return Make(image, seconds, ease,
                [img, from, to](float p) { img->SetFillAmount(Lerp(from, to, p)); });
}

Ref<Tween> TweenLocalMove(Object& o, Vec3 to, double seconds, double delay, Ease ease,
                          std::function<void()> onComplete) {
    auto& t = o.AddComponent<Tween>();
    Ref<Object> target = o.ref();
    Vec3 from = o.transform.localPosition;
    // The tween is its own target: it lives exactly as long as the object it moves.
    t.Setup(
        t.self<Component>(), seconds, ease,
        [target, from, to](float p) { target->transform.localPosition = Lerp(from, to, p); },
        TweenTiming{delay, true, std::move(onComplete)});
    return t.self<Tween>();
}

void KillTweens(Object& o) {
    for (auto& t : o.GetComponents<Tween>())
        t->Kill();
}

}  // namespace eng
