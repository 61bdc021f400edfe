// Invocations by name and resumable routines. Timed entries sit in min-heaps keyed by
// (due tick, scheduling order), so each due entry costs O(log n) and nothing scans per frame.
#include <algorithm>

#include "platform/Engine.h"

namespace eng {

void detail::ArmWait(WaitState& w, WaitState::Kind kind, double seconds, AsyncOp op) {
    Engine& e = E();
    w.kind = kind;
    w.frame = e.time.frameCount();
    w.op = std::move(op);
    Ticks d = seconds > 0 ? SecondsToTicks(seconds) : 0;
    w.due = (kind == WaitState::Kind::RealTime ? e.time.realTicks() : e.time.gameTicks()) + d;
}

// --- invocations ---

void Engine::ScheduleInvoke(Component& c, const std::string& name, double delay, double rate,
                            std::function<void()> fn) {
    if (rate >= 0 && rate < 1e-5)
        throw UsageError("InvokeRepeating rate must be larger than 0.00001");
    uint64_t id = NextId();
    Ticks due = time.game_ + (delay > 0 ? SecondsToTicks(delay) : 0);
    invokes_[id] = {c.anchor_, name, due, rate < 0 ? -1 : SecondsToTicks(rate), std::move(fn)};
    c.invokes_.push_back(id);
    invokeHeap_.push({due, NextSeq(), id});
}

// Cancelled entries stay in the heap and are skipped when they come due.
void Engine::CancelInvoke(Component& c, const std::string* name) {
    std::erase_if(c.invokes_, [&](uint64_t id) {
        auto it = invokes_.find(id);
        if (it == invokes_.end()) return true;
        if (name && it->second.name != *name) return false;
        invokes_.erase(it);
        return true;
    });
}

bool Engine::IsInvoking(const Component& c, const std::string* name) const {
    return std::any_of(c.invokes_.begin(), c.invokes_.end(), [&](uint64_t id) {
        auto it = invokes_.find(id);
        return it != invokes_.end() && (!name || it->second.name == *name);
    });
}

void Engine::ForgetInvoke(uint64_t id) {
    auto it = invokes_.find(id);
    if (it == invokes_.end()) return;
    if (Component* owner = it->second.owner->component) std::erase(owner->invokes_, id);
    invokes_.erase(it);
}

void Engine::RunInvokes() {
    while (!delayedHeap_.empty() && delayedHeap_.top().due <= time.game_) {
        auto key = delayedHeap_.top();
        delayedHeap_.pop();
        auto it = delayedDestroys_.find(key.id);
        if (it == delayedDestroys_.end()) continue;
        Ref<Object> target = it->second.target;
        delayedDestroys_.erase(it);
        if (target) Destroy(*target);
    }
    while (!invokeHeap_.empty() && invokeHeap_.top().due <= time.game_) {
        auto key = invokeHeap_.top();
        invokeHeap_.pop();
        auto it = invokes_.find(key.id);
        if (it == invokes_.end()) continue;  // cancelled
        if (!it->second.owner->alive()) {
            invokes_.erase(it);
            continue;
        }
        std::function<void()> fn = it->second.fn;
        if (it->second.rate < 0) ForgetInvoke(key.id);
        Guard(fn);
        // A repeating entry cancelled from inside its own call is gone now and is not re-armed.
        auto again = invokes_.find(key.id);
        if (again != invokes_.end() && again->second.rate >= 0) {
            again->second.due = key.due + again->second.rate;
            invokeHeap_.push({again->second.due, NextSeq(), key.id});
        }
    }
}

// --- routines ---

RoutineHandle Engine::StartRoutine(Component& c, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return {};
    if (!c.gameObject().activeInHierarchy() || !c.anchor_->component) {
        h.destroy();
        LogError("Routine could not be started because the object '" + c.objectName() +
                 "' is inactive");
        return {};
    }
    uint64_t id = NextId();
    routines_[id] = RoutineRec{h, c.anchor_};
    c.routines_.push_back(id);
    // The first step is a call into game code: what it destroys goes after it suspends.
    Op([&] { Resume(id); });
    return {id};
}

void Engine::Resume(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineRec& rec = it->second;  // unordered_map keeps element addresses stable
    auto finish = [&] {
        if (Component* owner = rec.owner->component) std::erase(owner->routines_, id);
        rec.h.destroy();
        routines_.erase(id);
    };
    if (rec.stopped || !rec.owner->alive()) return finish();
    rec.running = true;
    rec.h.promise().wait = {};
    rec.h.resume();
    rec.running = false;
    if (auto err = rec.h.promise().error) {
        rec.h.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            LogError(FullText(ex));
        } catch (...) {
            LogError("UnknownFailure: a failure that is not an exception");
        }
        return finish();
    }
    if (rec.h.done() || rec.stopped) return finish();
    Park(id);
}

void Engine::Park(uint64_t id) {
    RoutineRec& rec = routines_.at(id);
    WaitState& w = rec.h.promise().wait;
    switch (w.kind) {
        case WaitState::Kind::GameTime:
            gameWaits_.push({w.due, NextSeq(), id});
            break;
        case WaitState::Kind::RealTime:
            realWaits_.push({w.due, NextSeq(), id});
            break;
        case WaitState::Kind::Async:
            asyncWaits_.push_back(id);
            break;
        default:
            w.kind = WaitState::Kind::NextFrame;
            w.frame = time.frame_;
            frameWaits_.push_back(id);
            break;
    }
}

void Engine::StopRoutine(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    if (it->second.running) {
        it->second.stopped =
            true;  // the running step finishes; the frame is freed when it suspends
        return;
    }
    if (Component* owner = it->second.owner->component) std::erase(owner->routines_, id);
    it->second.h.destroy();
    routines_.erase(it);
}

void Engine::StopRoutinesOf(Component& c) {
    auto ids = c.routines_;
    for (uint64_t id : ids)
        StopRoutine(id);
}

void Engine::RunRoutines() {
    // Collect every routine whose wait has ended, then resume them in the order they parked.
    std::vector<std::pair<uint64_t, uint64_t>> ready;  // (order, id)
    auto live = [&](uint64_t id) -> RoutineRec* {
        auto it = routines_.find(id);
        return it == routines_.end() ? nullptr : &it->second;
    };
    auto drain = [&](MinHeap& heap, Ticks now) {
        std::vector<TimedKey> later;
        while (!heap.empty() && heap.top().due <= now) {
            TimedKey k = heap.top();
            heap.pop();
            RoutineRec* r = live(k.id);
            if (!r) continue;
            if (r->h.promise().wait.frame >= time.frame_)
                later.push_back(k);  // armed this frame: ends next frame at the earliest
            else
                ready.push_back({k.seq, k.id});
        }
        for (auto& k : later)
            heap.push(k);
    };
    drain(gameWaits_, time.game_);
    drain(realWaits_, time.real_);
    std::vector<uint64_t> keepFrame;
    for (uint64_t id : frameWaits_) {
        RoutineRec* r = live(id);
        if (!r) continue;
        if (r->h.promise().wait.frame < time.frame_)
            ready.push_back({0, id});
        else
            keepFrame.push_back(id);
    }
    frameWaits_ = std::move(keepFrame);
    std::vector<uint64_t> keepAsync;
    for (uint64_t id : asyncWaits_) {
        RoutineRec* r = live(id);
        if (!r) continue;
        auto& w = r->h.promise().wait;
        if (w.frame < time.frame_ && (!w.op || w.op->isDone))
            ready.push_back({0, id});
        else
            keepAsync.push_back(id);
    }
    asyncWaits_ = std::move(keepAsync);
    std::stable_sort(ready.begin(), ready.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, id] : ready)
        Resume(id);
}

}  // namespace eng
