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
    Ticks due = time.game_ + (delay > 0 ? SecondsToTicks(delay) : 0);
    uint64_t id =
        invokes_.Add({c.anchor_, name, due, rate < 0 ? -1 : SecondsToTicks(rate), std::move(fn)});
    c.invokes_.push_back(id);
    invokeHeap_.push({due, NextSeq(), id});
}

// Cancelled entries stay in the heap and are skipped when they come due.
void Engine::CancelInvoke(Component& c, const std::string* name) {
    std::erase_if(c.invokes_, [&](uint64_t id) {
        InvokeEntry* e = invokes_.Find(id);
        if (!e) return true;
        if (name && e->name != *name) return false;
        invokes_.Remove(id);
        return true;
    });
}

bool Engine::IsInvoking(const Component& c, const std::string* name) const {
    return std::any_of(c.invokes_.begin(), c.invokes_.end(), [&](uint64_t id) {
        const InvokeEntry* e = invokes_.Find(id);
        return e && (!name || e->name == *name);
    });
}

void Engine::ForgetInvoke(uint64_t id) {
    InvokeEntry* e = invokes_.Find(id);
    if (!e) return;
    if (Component* owner = e->owner->component) std::erase(owner->invokes_, id);
    invokes_.Remove(id);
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
        InvokeEntry* e = invokes_.Find(key.id);
        if (!e) continue;  // cancelled
        if (!e->owner->alive()) {
            invokes_.Remove(key.id);
            continue;
        }
        // The call runs from a local: moving a std::function allocates nothing, and the call may
        // schedule (moving the table) or cancel its own entry.
        std::function<void()> fn = std::move(e->fn);
        bool once = e->rate < 0;
        if (once) ForgetInvoke(key.id);
        Guarded(fn);
        if (once) continue;
        // A repeating entry cancelled from inside its own call is gone now and is not re-armed.
        if (InvokeEntry* again = invokes_.Find(key.id)) {
            again->fn = std::move(fn);
            again->due = key.due + again->rate;
            invokeHeap_.push({again->due, NextSeq(), key.id});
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
    uint64_t id = routines_.Add(RoutineRec{h, c.anchor_});
    c.routines_.push_back(id);
    // The first step is a call into game code: what it destroys goes after it suspends.
    OpScope op(*this);
    Resume(id);
    return {id};
}

void Engine::FinishRoutine(uint64_t id) {
    RoutineRec* rec = routines_.Find(id);
    if (!rec) return;
    if (Component* owner = rec->owner->component) std::erase(owner->routines_, id);
    rec->h.destroy();
    routines_.Remove(id);
}

// Inlined into the routine pass: a next-frame step is the hot case.
[[gnu::always_inline]] inline void Engine::Resume(uint64_t id) {
    RoutineRec* rec = routines_.Find(id);
    if (!rec) return;
    if (rec->stopped || !rec->owner->component) [[unlikely]]
        return FinishRoutine(id);
    Routine::Handle h = rec->h;
    Routine::promise_type& promise = h.promise();
    rec->running = true;
    promise.wait.kind = WaitState::Kind::None;
    if (promise.wait.op) promise.wait.op.reset();
    uint64_t moves = routines_.moves();
    h.resume();
    if (routines_.moves() != moves) rec = routines_.Find(id);  // the step started routines
    rec->running = false;
    if (promise.error) [[unlikely]] {
        std::exception_ptr err = std::move(promise.error);
        promise.error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (...) {
            LogCurrentFailure();
        }
        return FinishRoutine(id);
    }
    if (h.done() || rec->stopped) [[unlikely]]
        return FinishRoutine(id);
    WaitState& w = promise.wait;
    if (w.kind == WaitState::Kind::NextFrame || w.kind == WaitState::Kind::None) [[likely]] {
        w.kind = WaitState::Kind::NextFrame;
        w.frame = time.frame_;
        frameWaits_.push_back({id, time.frame_});
        return;
    }
    Park(id, w);
}

void Engine::Park(uint64_t id, WaitState& w) {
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
        default:  // next-frame waits (and steps that awaited nothing) are parked by Resume
            break;
    }
}

void Engine::StopRoutine(uint64_t id) {
    RoutineRec* rec = routines_.Find(id);
    if (!rec) return;
    if (rec->running) {
        rec->stopped = true;  // the running step finishes; the frame is freed when it suspends
        return;
    }
    FinishRoutine(id);
}

void Engine::StopRoutinesOf(Component& c) {
    auto ids = c.routines_;
    for (uint64_t id : ids)
        StopRoutine(id);
}

void Engine::RunRoutines() {
    // Next-frame waits resume first, then waits on operations, each list already in the order
    // its routines began waiting; then timed waits in the order they began.
    ready_.clear();
    // Waits that began in this frame form the tail of the list.
    size_t ended = 0;
    while (ended < frameWaits_.size() && frameWaits_[ended].frame < time.frame_)
        ready_.push_back(frameWaits_[ended++].id);
    frameWaits_.erase(frameWaits_.begin(), frameWaits_.begin() + static_cast<ptrdiff_t>(ended));
    spareWaits_.clear();
    for (uint64_t id : asyncWaits_) {
        RoutineRec* r = routines_.Find(id);
        if (!r) continue;
        const WaitState& w = r->h.promise().wait;
        if (w.frame < time.frame_ && (!w.op || w.op->isDone))
            ready_.push_back(id);
        else
            spareWaits_.push_back(id);
    }
    asyncWaits_.swap(spareWaits_);
    timedSeq_.clear();
    auto drain = [&](MinHeap& heap, Ticks now) {
        later_.clear();
        while (!heap.empty() && heap.top().due <= now) {
            TimedKey k = heap.top();
            heap.pop();
            RoutineRec* r = routines_.Find(k.id);
            if (!r) continue;
            if (r->h.promise().wait.frame >= time.frame_)
                later_.push_back(k);  // armed this frame: ends next frame at the earliest
            else
                timedSeq_.push_back({k.seq, k.id});
        }
        for (auto& k : later_)
            heap.push(k);
    };
    drain(gameWaits_, time.game_);
    drain(realWaits_, time.real_);
    // The heaps hand out due order; only several timed waits ending in one frame need putting
    // back into the order they began waiting.
    if (!std::is_sorted(timedSeq_.begin(), timedSeq_.end()))
        std::sort(timedSeq_.begin(), timedSeq_.end());
    for (auto& [seq, id] : timedSeq_)
        ready_.push_back(id);
    // A step may start routines that park here; they wait for the next frame.
    size_t n = ready_.size();
    for (size_t i = 0; i < n; ++i)
        Resume(ready_[i]);
}

}  // namespace eng
