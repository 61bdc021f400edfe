#pragma once
// Multicast events for the game's static events. A handler is identified by its owner and its
// method, so it can be removed again. Raise walks a snapshot: a handler may add, remove or clear
// while the event is raised. A handler whose owner has been destroyed is skipped (and dropped).
// Each handler runs as its own call: a failure in one is logged and the others still run.
// Raising allocates nothing per handler: a handler is its owner, its method and a plain
// function that calls one through the other.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Handle.h"

namespace eng {

void GuardedCall(const std::function<void()>& fn);
// Runs fn as one outermost engine operation: objects destroyed inside go at its end.
void AsOneCall(const std::function<void()>& fn);

namespace detail {
// GuardedCall for a plain function and its context, so a call builds no std::function.
void GuardedCall(void (*fn)(void*), void* context);
// Scope of AsOneCall; does nothing without a running engine.
class OneCall {
  public:
    OneCall();
    ~OneCall();
    OneCall(const OneCall&) = delete;
    OneCall& operator=(const OneCall&) = delete;

  private:
    bool open_;
};
}  // namespace detail

template <class... A>
class Event {
  public:
    template <class T>
    void Add(const Ref<T>& owner, void (T::*method)(A...)) {
        using M = decltype(method);
        static_assert(sizeof(M) <= sizeof(H::method), "member function pointer too large");
        H h{owner.anchor(), &typeid(M), {}, &Call<T>};
        std::memcpy(h.method, &method, sizeof(M));
        handlers_.push_back(h);
    }
    template <class T>
    void Remove(const Ref<T>& owner, void (T::*method)(A...)) {
        using M = decltype(method);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->owner == owner.anchor() && *it->type == typeid(M) &&
                std::memcmp(it->method, &method, sizeof(M)) == 0) {
                handlers_.erase(it);  // one registration per remove, like a delegate
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    // Live handlers.
    int size() const {
        return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(), [](const H& h) {
            return h.owner && h.owner->alive();
        }));
    }
    bool empty() const { return size() == 0; }
    void Raise(A... args) {
        std::erase_if(handlers_, [](const H& h) { return !h.owner || !h.owner->alive(); });
        auto snapshot = handlers_;
        detail::OneCall scope;
        for (const H& h : snapshot) {
            if (!h.owner->alive()) continue;
            auto call = [&] { h.call(h, args...); };
            detail::GuardedCall([](void* c) { (*static_cast<decltype(call)*>(c))(); }, &call);
        }
    }

  private:
    struct H {
        std::shared_ptr<Anchor> owner;
        const std::type_info* type;  // of the member function pointer
        alignas(void*) unsigned char method[2 * sizeof(void*)];
        void (*call)(const H&, A...);
    };
    template <class T>
    static void Call(const H& h, A... args) {
        void (T::*method)(A...);
        std::memcpy(&method, h.method, sizeof(method));
        T* target;
        if constexpr (std::is_base_of_v<Component, T>)
            target = static_cast<T*>(h.owner->component);
        else
            target = static_cast<T*>(h.owner->object);
        if (!target) ThrowMissing("the referenced object has been destroyed");
        (target->*method)(args...);
    }
    std::vector<H> handlers_;
};

}  // namespace eng
