#pragma once
// Multicast events for the game's static events. A handler is identified by its owner and its
// method, so it can be removed again. Raise walks a snapshot: a handler may add, remove or clear
// while the event is raised. A handler whose owner has been destroyed is skipped (and dropped).
// Each handler runs as its own call: a failure in one is logged and the others still run.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Handle.h"

namespace eng {

void GuardedCall(const std::function<void()>& fn);
// Runs fn as one outermost engine operation: objects destroyed inside go at its end.
void AsOneCall(const std::function<void()>& fn);

template <class... A>
class Event {
  public:
    template <class T>
    void Add(const Ref<T>& owner, void (T::*method)(A...)) {
        handlers_.push_back({owner.anchor(), Key(method),
                             [owner, method](A... a) { (owner.deref().*method)(a...); }});
    }
    template <class T>
    void Remove(const Ref<T>& owner, void (T::*method)(A...)) {
        std::string k = Key(method);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->owner == owner.anchor() && it->key == k) {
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
        AsOneCall([&] {
            for (auto& h : snapshot) {
                if (!h.owner->alive()) continue;
                GuardedCall([&] { h.fn(args...); });
            }
        });
    }

  private:
    struct H {
        std::shared_ptr<Anchor> owner;
        std::string key;
        std::function<void(A...)> fn;
    };
    template <class M>
    static std::string Key(M m) {
        std::string k(typeid(M).name());
        k.append(reinterpret_cast<const char*>(&m), sizeof(m));
        return k;
    }
    std::vector<H> handlers_;
};

}  // namespace eng
