#include "platform/Tween.h"

#include <algorithm>

#include "platform/Engine.h"

namespace eng {

namespace {

float Eased(Ease ease, float p) {
    switch (ease) {
        case Ease::Linear:
            return p;
    }
    return p;
}

// A 32-bit lerp as the values themselves are 32-bit; the end value is written exactly.
float Lerp(float from, float to, float p) {
    return p >= 1.0f ? to : from + (to - from) * p;
}

template <class T>
Ref<Tween> Make(T& target, double seconds, Ease ease, Tween::Apply apply) {
    auto& t = target.gameObject().template AddComponent<Tween>();
    t.Setup(target.template self<Component>(), seconds, ease, std::move(apply));
    return t.template self<Tween>();
}

}  // namespace

void Tween::Setup(Ref<Component> target, double seconds, Ease ease, Apply apply) {
    target_ = std::move(target);
    start_ = E().time.gameTicks();
    duration_ = std::max<Ticks>(0, SecondsToTicks(seconds));
    ease_ = ease;
    apply_ = std::move(apply);
}

void Tween::Kill() {
    if (done_) return;
    done_ = true;
    apply_ = nullptr;
    E().Destroy(*this);
}

void Tween::Update() {
    if (done_) return;
    if (!target_) {
        Kill();
        return;
    }
    Ticks ran = E().time.gameTicks() - start_;
    float p = ran >= duration_
                  ? 1.0f
                  : static_cast<float>(static_cast<double>(ran) / static_cast<double>(duration_));
    apply_(Eased(ease_, p));
    if (p >= 1.0f) Kill();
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

void KillTweens(Object& o) {
    for (auto& t : o.GetComponents<Tween>())
        t->Kill();
}

}  // namespace eng
