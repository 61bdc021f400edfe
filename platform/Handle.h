#pragma once
// Checked handles. Every reference the game holds to an object or component is a Ref: it reads
// as null once its target is destroyed, and using a null or dead Ref throws MissingObjectError.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Failure.h"

namespace eng {

class Object;
class Component;

// Shared liveness cell of one object or component; cleared when the target is destroyed.
struct Anchor {
    Object* object = nullptr;
    Component* component = nullptr;
    uint64_t id = 0;  // unique for the whole process, never reused
    bool alive() const { return object != nullptr || component != nullptr; }
};

[[noreturn]] void ThrowMissing(const char* what);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<Anchor> a) : a_(std::move(a)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : a_(other.anchor()) {}

    // The target, or nullptr when the handle is null or its target is gone.
    T* get() const noexcept {
        if (!a_) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(a_->component);
        } else {
            return static_cast<T*>(a_->object);
        }
    }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    T& deref() const {
        T* p = get();
        if (!p)
            ThrowMissing(a_ ? "the referenced object has been destroyed"
                            : "the reference is not set");
        return *p;
    }
    explicit operator bool() const noexcept { return get() != nullptr; }
    bool alive() const noexcept { return get() != nullptr; }
    // True when this handle was set at some time (alive or destroyed since).
    bool assigned() const noexcept { return a_ != nullptr; }
    void reset() { a_.reset(); }
    uint64_t id() const noexcept { return a_ ? a_->id : 0; }
    const std::shared_ptr<Anchor>& anchor() const noexcept { return a_; }

    // Same target (or both unset). A dead handle still equals another handle to the same target.
    template <class U>
    bool operator==(const Ref<U>& o) const noexcept {
        return a_ == o.anchor();
    }
    bool operator==(std::nullptr_t) const noexcept { return get() == nullptr; }

  private:
    std::shared_ptr<Anchor> a_;
};

// Ref<Derived> from a Ref of a base type: null when the target is not a Derived.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    if (!r || !dynamic_cast<T*>(r.get())) return Ref<T>();
    return Ref<T>(r.anchor());
}

}  // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
    size_t operator()(const eng::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.id()); }
};
