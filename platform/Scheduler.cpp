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
    h.promise().id = id;
    c.routines_.push_back(id);
    // The first step is a call into game code: what it destroys goes after it suspends.
    OpScope op(*this);
    Step(h);
    return {id};
}

void Engine::FinishRoutine(uint64_t id) {
    RoutineRec* rec = routines_.Find(id);
    if (!rec) return;
    if (Component* owner = rec->owner->component) std::erase(owner->routines_, id);
    if (FrameWait* fw = ParkedEntry(rec->h)) fw->h = nullptr;
    rec->h.destroy();
    routines_.Remove(id);
}

// A routine that a step stopped after parking it on the next frame keeps a stale number, so
// the entry must also hold its coroutine.
Engine::FrameWait* Engine::ParkedEntry(Routine::Handle h) {
    const Routine::promise_type& p = h.promise();
    if (p.wait.kind != WaitState::Kind::NextFrame) return nullptr;
    for (FrameWaits* list : {&frameWaits_, &resuming_})
        if (FrameWait* fw = list->Find(p.waitSlot); fw && fw->h == h) return fw;
    return nullptr;
}

// Resumes a routine whose wait on an operation or on time has ended.
void Engine::Resume(uint64_t id) {
    RoutineRec* rec = routines_.Find(id);
    if (!rec) return;
    rec->h.promise().wait.op.reset();
    Step(rec->h);
}

// Inlined into the routine pass: a next-frame step is the hot case. The coroutine frame never
// moves, so the promise stays valid across a step that starts or stops routines.
[[gnu::always_inline]] inline void Engine::Step(Routine::Handle h) {
    Routine::promise_type& p = h.promise();
    p.running = true;
    p.wait.kind = WaitState::Kind::None;
    h.resume();
    p.running = false;
    if (p.over) [[unlikely]]
        return EndStep(h);
    if (p.wait.kind == WaitState::Kind::None || p.wait.kind == WaitState::Kind::NextFrame)
        [[likely]] {
        int64_t now = time.frame_;
        p.wait.kind = WaitState::Kind::NextFrame;
        p.waitSlot = frameWaits_.base + frameWaits_.items.size();
        frameWaits_.items.push_back({h, now});
        return;
    }
    Park(p);
}

void Engine::EndStep(Routine::Handle h) {
    Routine::promise_type& p = h.promise();
    if (p.error) {
        std::exception_ptr err = std::move(p.error);
        p.error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (...) {
            LogCurrentFailure();
        }
    }
    FinishRoutine(p.id);
}

void Engine::Park(Routine::promise_type& p) {
    switch (p.wait.kind) {
        case WaitState::Kind::GameTime:
            gameWaits_.push({p.wait.due, NextSeq(), p.id});
            break;
        case WaitState::Kind::RealTime:
            realWaits_.push({p.wait.due, NextSeq(), p.id});
            break;
        case WaitState::Kind::Async:
            asyncWaits_.push_back(p.id);
            break;
        default:  // next-frame waits (and steps that awaited nothing) are parked by Step
            break;
    }
}

void Engine::StopRoutine(uint64_t id) {
    RoutineRec* rec = routines_.Find(id);
    if (!rec) return;
    Routine::promise_type& p = rec->h.promise();
    if (p.running) {
        p.over = true;  // the running step finishes; the frame is freed when it suspends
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
    // Which waits on operations and timed waits have ended is settled before any step runs;
    // they resume after the next-frame waits, each list in the order its routines began.
    ready_.clear();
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

    // Next-frame waits that began in this frame form the tail of the list and stay; a step
    // parks again behind them.
    std::vector<FrameWait>& waits = frameWaits_.items;
    size_t ended = waits.size();
    while (ended > 0 && waits[ended - 1].frame >= time.frame_)
        --ended;
    std::swap(frameWaits_, resuming_);
    std::vector<FrameWait>& taken = resuming_.items;
    frameWaits_.items.assign(taken.begin() + static_cast<ptrdiff_t>(ended), taken.end());
    frameWaits_.base = resuming_.base + ended;
    taken.resize(ended);
    for (size_t i = 0; i < ended; ++i)
        if (Routine::Handle h = taken[i].h) Step(h);
    taken.clear();

    for (uint64_t id : ready_)
        Resume(id);
}

}  // namespace eng
