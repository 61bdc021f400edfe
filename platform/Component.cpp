/*
 * Implements the component's side of the engine: invocations and routines are forwarded to the
 * running Engine, while the enabled flag, the order number and the anchor shared with handles live
 * here.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace eng {

Component::Component() : anchor_(std::make_shared<Anchor>()) {
    anchor_->component = this;
    // Without a running engine these stay unset; OnComponentAdded fills them in for a component
    // whose id is still 0.
    if (Engine::Running()) {
        anchor_->id = E().NextId();
        seq_ = E().NextSeq();
    }
}

Component::~Component() {
    // A component freed without the engine's destruction (a detached hierarchy dropped) still
    // leaves the dispatch lists.
    if (listedRun_ && Engine::Running()) E().Unlist(*this);
    anchor_->component = nullptr;
}

Transform& Component::transform() const {
    return owner_->transform;
}
const std::string& Component::objectName() const {
    return owner_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    // Setting the current value again runs no hook.
    if (value == enabled_) return;
    enabled_ = value;
    // Recomputed before the hooks run, so a pass already under way skips a component that is
    // disabled here.
    Sync();
    // Outside the world only the flag changes; AwakeTree reads it once the hierarchy is attached.
    if (owner_ && owner_->inWorld() && Engine::Running())
        E().Op([&] { E().OnComponentEnabled(*this, value); });
}

void Component::ScheduleInvoke(const std::string& name, double delay, double rate,
                               std::function<void()> fn) {
    E().ScheduleInvoke(*this, name, delay, rate, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) {
    E().CancelInvoke(*this, &name);
}
void Component::CancelInvoke() {
    E().CancelInvoke(*this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return E().IsInvoking(*this, &name);
}
bool Component::IsInvoking() const {
    return E().IsInvoking(*this, nullptr);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return E().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    if (handle) E().StopRoutine(handle.id);
}
void Component::StopAllCoroutines() {
    E().StopRoutinesOf(*this);
}
int Component::runningRoutines() const {
    return static_cast<int>(routines_.size());
}

}  // namespace eng
