/*
 * Holds the slider and button behaviour and the calls that drive the interface by object name. A
 * driver call looks up its target, throws UiDriverError when it cannot be used, and then runs the
 * handlers inside the engine's Op. Click invokes onClick directly, while pointer and drag calls go
 * through Send to the object's enabled components.
 */
#include "platform/Ui.h"

#include "platform/Engine.h"

namespace eng {

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing past an end raises nothing: at value 1 with maxValue 1,
    // SetValue(5) stays silent.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = v < minValue ? minValue : (v > maxValue ? maxValue : v);
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = interactable;
}

void Button::OnPointerUp(const PointerEvent&) {
    // interactable is read again at release, so a button switched off while held does not click.
    bool click = pressed_ && interactable;
    pressed_ = false;
    if (click) onClick.Invoke();
}

std::vector<Ref<Button>> AllButtons() {
    return E().FindObjectsOfType<Button>(true);
}

Ref<Button> FindButtonByName(const std::string& name) {
    for (auto& b : AllButtons())
        if (b->objectName() == name) return b;
    return Ref<Button>();
}

Ref<Button> ClickTarget(const std::string& name) {
    // Hidden namesakes are passed over, so an active button is found even when an inactive one of
    // the same name comes first.
    for (auto& b : AllButtons())
        if (b->objectName() == name && b->gameObject().activeInHierarchy()) return b;
    return {};
}

void Click(const std::string& name) {
    Ref<Button> b = ClickTarget(name);
    if (!b) {
        for (auto& other : AllButtons())
            if (other->objectName() == name) throw UiDriverError("button '" + name + "' is hidden");
        throw UiDriverError("no button named '" + name + "'");
    }
    if (!b->interactable || !b->enabled())
        throw UiDriverError("button '" + name + "' is not interactable");
    E().Op([&] { b->onClick.Invoke(); });
}

std::vector<std::string> VisibleButtons() {
    std::vector<std::string> out;
    for (auto& b : AllButtons())
        if (b->gameObject().activeInHierarchy() && b->interactable && b->enabled())
            out.push_back(b->objectName());
    return out;
}

namespace {
Object& ActiveObject(const std::string& name) {
    Ref<Object> o = E().Find(name);
    if (!o) {
        if (E().FindIncludingInactive(name)) throw UiDriverError("object '" + name + "' is hidden");
        throw UiDriverError("no object named '" + name + "'");
    }
    return *o;
}

void Send(Object& o, const std::function<void(Component&)>& fn) {
    E().Op([&] {
        // The list is taken before any handler runs, and each reference is tested again because an
        // earlier handler may have destroyed that component.
        auto comps = o.ComponentRefs();
        for (auto& c : comps)
            if (c && c->enabled()) E().Guard([&] { fn(*c); });
    });
}
}  // namespace

void PointerDown(const std::string& name) {
    Send(ActiveObject(name), [](Component& c) { c.OnPointerDown({}); });
}

void PointerUp(const std::string& name) {
    Send(ActiveObject(name), [](Component& c) { c.OnPointerUp({}); });
}

void BeginDrag(const std::string& name) {
    Send(ActiveObject(name), [](Component& c) { c.OnBeginDrag({}); });
}

void DragBy(const std::string& name, Vec2 delta) {
    PointerEvent ev;
    ev.delta = delta;
    Send(ActiveObject(name), [&](Component& c) { c.OnDrag(ev); });
}

void EndDrag(const std::string& name) {
    Send(ActiveObject(name), [](Component& c) { c.OnEndDrag({}); });
}

void Drag(const std::string& name, Vec2 delta) {
    Object& o = ActiveObject(name);
    // A begin or move handler may destroy the object, so the later steps go through this reference
    // and are dropped once it is empty. The name is not looked up again, so hiding the object
    // midway does not throw.
    Ref<Object> keep = o.ref();
    PointerEvent ev;
    ev.delta = delta;
    Send(o, [&](Component& c) { c.OnBeginDrag(ev); });
    if (keep) Send(*keep, [&](Component& c) { c.OnDrag(ev); });
    if (keep) Send(*keep, [&](Component& c) { c.OnEndDrag(ev); });
}

}  // namespace eng
