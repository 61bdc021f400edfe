#pragma once
// Components: the game's behaviour attached to objects. The engine calls the lifecycle hooks:
//  Awake     once, when the object is first active in the hierarchy, inside the call that created
//            or activated it (scene build, instantiate, SetActive).
//  OnEnable  after Awake and at every re-enable.
//  Start     once, at the next start pass (beginning of a frame), in creation order, before the
//            first Update; only while enabled and active.
//  Update, LateUpdate each frame; FixedUpdate each physics step.
//  OnDisable on deactivation, disabling and destruction; OnDestroy only for components that awoke.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace eng {

class Object;
class Transform;
class Collider;
class Engine;

struct Collision {
    Ref<Collider> collider;  // the other collider
    Ref<Object> gameObject;  // the other body's object (the collider's object without a body)
    Vec3 relativeVelocity{0, 0, 0};
};

struct PointerEvent {
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    int pointerId = 0;
};

namespace detail {
// True when the class that declares the hook is not Component itself.
template <class C>
constexpr bool Overrides(void (C::*)()) {
    return !std::is_same_v<C, Component>;
}
}  // namespace detail

class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& objectName() const;

    bool enabled() const { return enabled_; }
    // Takes effect at once: OnEnable/OnDisable run inside this call when the object is active.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    uint64_t creationOrder() const { return seq_; }

    template <class T = Component>
    Ref<T> self() const {
        return Ref<T>(anchor_);
    }
    uint64_t id() const { return anchor_->id; }

    // --- lifecycle hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts reach the collider's object and its body's object, disabled components included.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Pointer and drag events sent to the object under the pointer.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    // --- invocations by name, on game time ---
    // They keep running while the object is inactive or the component disabled, and are dropped
    // when the component is destroyed. The name is the key for CancelInvoke and IsInvoking.
    template <class T>
    void Invoke(const std::string& name, double delay, void (T::*method)()) {
        Ref<T> me = self<T>();
        ScheduleInvoke(name, delay, -1, [me, method] { (me.deref().*method)(); });
    }
    template <class T>
    void InvokeRepeating(const std::string& name, double delay, double rate, void (T::*method)()) {
        Ref<T> me = self<T>();
        ScheduleInvoke(name, delay, rate, [me, method] { (me.deref().*method)(); });
    }
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // --- routines ---
    // The first step runs inside this call, before it returns.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    int runningRoutines() const;

    // The per-frame passes a component takes part in; each holds only components whose class
    // overrides that hook.
    enum Pass : unsigned { kUpdatePass, kLateUpdatePass, kFixedUpdatePass, kPassCount };

  private:
    friend class Object;
    friend class Engine;
    // Bit per Pass: set unless the hook is Component's own empty one. A hook the check cannot see
    // (not public, or overloaded) counts as overridden.
    template <class T>
    static constexpr unsigned HooksOf() {
#define QZ_HOOK_BIT(hook, pass)                              \
    if constexpr (requires { detail::Overrides(&T::hook); }) \
        m |= detail::Overrides(&T::hook) ? 1u << pass : 0u;  \
    else                                                     \
        m |= 1u << pass;
        unsigned m = 0;
        QZ_HOOK_BIT(Update, kUpdatePass)
        QZ_HOOK_BIT(LateUpdate, kLateUpdatePass)
        QZ_HOOK_BIT(FixedUpdate, kFixedUpdatePass)
#undef QZ_HOOK_BIT
        return m;
    }
    void ScheduleInvoke(const std::string& name, double delay, double rate,
                        std::function<void()> fn);

    // The flags a pass reads come first, next to the virtual table pointer, so a pass touches
    // one cache line per component it skips.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyPending_ = false;
    // The owner's activeInHierarchy, mirrored here so a pass reads one object, not two.
    bool ownerActive_ = true;
    // What a pass checks: started, enabled, active and not being destroyed. Recomputed by Sync
    // wherever one of those four changes.
    bool runnable_ = false;
    void Sync() {
        runnable_ = started_ && enabled_ && ownerActive_ && !destroyPending_;
    }
    std::shared_ptr<Anchor> anchor_;
    Object* owner_ = nullptr;
    uint64_t seq_ = 0;
    unsigned hooks_ = ~0u;  // HooksOf the concrete class
    // Slots in the engine's dispatch lists (index kPassCount: the list of every component), -1
    // when not listed; valid for the engine run listedRun_.
    int32_t slots_[kPassCount + 1] = {-1, -1, -1, -1};
    uint64_t listedRun_ = 0;
    std::vector<uint64_t> routines_;
    std::vector<uint64_t> invokes_;  // pending invocations, so cancel and queries stay local
};

}  // namespace eng
