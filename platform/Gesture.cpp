/*
 * Sends one step of a drag per call: the object is looked up by name again each time, then its
 * enabled components get the event one after another. No drag state is kept here, so the order of
 * begin, moves and end is up to the caller.
 */
#include "platform/Gesture.h"

#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ui.h"

namespace eng {
namespace {
Object& Visible(const std::string& name) {
    Ref<Object> o = E().Find(name);
    if (o) return *o;
    if (E().FindIncludingInactive(name)) throw UiDriverError("object '" + name + "' is hidden");
    throw UiDriverError("no object named '" + name + "'");
}

void SendTo(const std::string& name, const std::function<void(Component&)>& fn) {
    Object& o = Visible(name);
    E().Op([&] {
        // Handles are collected before any handler runs, since a handler may destroy components; a
        // destroyed one then reads as null and is skipped.
        std::vector<Ref<Component>> comps;
        for (auto& c : o.components())
            comps.push_back(c->self());
        for (auto& c : comps)
            if (c && c->enabled()) E().Guard([&] { fn(*c); });
    });
}
}  // namespace

void BeginDrag(const std::string& name) {
    SendTo(name, [](Component& c) { c.OnBeginDrag({}); });
}

void DragBy(const std::string& name, Vec2 delta) {
    PointerEvent ev;
    ev.delta = delta;
    SendTo(name, [&](Component& c) { c.OnDrag(ev); });
}

void EndDrag(const std::string& name) {
    SendTo(name, [](Component& c) { c.OnEndDrag({}); });
}

}  // namespace eng
