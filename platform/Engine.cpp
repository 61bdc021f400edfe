/*
 * Runs the simulation: it boots one global engine at a time, steps frames, delivers lifecycle
 * hooks and tears down objects and components. Frame fixes the order of the passes and flushes
 * destruction between them. A destroy request only queues; the flush runs the hooks, empties the
 * handles and then frees the memory. Hooks may disable or destroy what is being walked, so the
 * tree walks hold handles and check them again after a call. The passes use dispatch lists whose
 * entries are emptied at once but compacted later, when no pass is walking them.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <filesystem>

#include "platform/Event.h"
#include "platform/NewRun.h"

namespace eng {

namespace {
std::unique_ptr<Engine> g_engine;
uint64_t g_runs = 0;  // process-wide, never reset: each run's number is new
}  // namespace

// With no engine running there is no guard, and a failure passes on to the caller.
void GuardedCall(const std::function<void()>& fn) {
    if (Engine::Running())
        E().Guard(fn);
    else
        fn();
}

void AsOneCall(const std::function<void()>& fn) {
    if (Engine::Running())
        E().Op(fn);
    else
        fn();
}

void detail::GuardedCall(void (*fn)(void*), void* context) {
    if (Engine::Running())
        E().Guarded([&] { fn(context); });
    else
        fn(context);
}

detail::OneCall::OneCall() : open_(Engine::Running()) {
    if (open_) E().BeginOp();
}

// Ends only an operation that the constructor began, and none once the engine is gone.
detail::OneCall::~OneCall() {
    if (open_ && Engine::Running()) E().EndOp();
}

[[noreturn]] void ThrowMissing(const char* what) {
    throw MissingObjectError(what);
}

Engine& Engine::Boot(const EngineConfig& cfg) {
    // The old engine is torn down before the new one exists, so its destructors cannot reach into
    // the new run.
    Shutdown();
    g_engine.reset(new Engine());
    Engine& e = *g_engine;
    e.runId_ = ++g_runs;
    e.config = cfg;
    e.time.utcStart_ = cfg.utcStartMicros;
    e.trace.clock_ = [&e] { return e.time.realtimeSinceStartup(); };
    e.device.platform = cfg.platform;
    e.random.Seed(cfg.seed);
    e.files.persistentDataPath = cfg.dataDir;
    e.files.streamingAssetsPath = cfg.streamingDir;
    if (!cfg.dataDir.empty()) {
        // With an error code the call reports failure without throwing, so Boot carries on.
        std::error_code ec;
        std::filesystem::create_directories(cfg.dataDir, ec);
    }
    // The kept scene must be the first one: DontDestroyOnLoad and IsKept address it as scenes_[0].
    auto kept = std::make_unique<Scene>();
    kept->name = "DontDestroyOnLoad";
    kept->id = e.nextSceneId_++;
    kept->live_ = true;
    e.scenes_.push_back(std::move(kept));
    // Clears statics such as blade::instance that would otherwise outlive their run; g_engine is
    // already set, so a hook can reach the engine.
    RunNewRunHooks();
    e.prefs.Open(cfg.dataDir);
    return e;
}

Engine& Engine::Get() {
    if (!g_engine) throw UsageError("the engine is not running");
    return *g_engine;
}

bool Engine::Running() {
    return g_engine != nullptr;
}

void Engine::Shutdown() {
    if (!g_engine) return;
    // reset() clears the global before deleting, so nothing reaches a half-destroyed engine.
    g_engine.reset();
}

Engine::~Engine() {
    // A coroutine handle does not own its frame, so suspended frames are destroyed by hand, and
    // before the scenes because their locals may refer to objects there.
    routines_.ForEach([](RoutineRec& r) {
        if (r.h) r.h.destroy();
    });
    scenes_.clear();
}

void Engine::Op(const std::function<void()>& fn) {
    OpScope op(*this);
    fn();
}

// A call into game code is an operation of its own: what it destroys goes after it returns.
void Engine::Guard(const std::function<void()>& fn) {
    Guarded(fn);
}

void Engine::LogCurrentFailure() {
    try {
        // Rethrows the failure in flight to sort it by type, so this must be called from within a
        // catch block; with no exception being handled, the program would terminate.
        throw;
    } catch (const std::exception& ex) {
        LogError(FullText(ex));
    } catch (...) {
        LogError("UnknownFailure: a failure that is not an exception");
    }
}

int Engine::errorsLogged() const {
    return static_cast<int>(
        std::count_if(trace.entries().begin(), trace.entries().end(),
                      [](const TraceEntry& t) { return t.kind == TraceKind::Error; }));
}

// --- frames ---

void Engine::Frame() {
    Frame(config.frameTicks);
}

void Engine::Frame(Ticks realDelta) {
    OpScope op(*this);
    inFrame_ = true;
    // Rounded to whole ticks: at time scale 0.5 a real step of 101 ticks gives 51. At scale 0 game
    // time stands still while real time goes on.
    Ticks gameDelta =
        static_cast<Ticks>(std::llround(static_cast<double>(realDelta) * time.timeScale_));
    time.realDelta_ = realDelta;
    time.gameDelta_ = gameDelta;
    time.real_ += realDelta;
    time.game_ += gameDelta;
    ++time.frame_;

    // The list is taken out first, so a function posted by one of these calls waits for the next
    // frame.
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted)
        Guard(fn);
    FlushDestroy();

    RunStartPass();
    FlushDestroy();

    time.fixedAccumulator_ += gameDelta;
    // The remainder carries over: with a step of 20 ticks, 50 accumulated ticks run two steps and
    // leave 10. A short frame may run none.
    while (time.fixedAccumulator_ >= time.fixedStep_) {
        time.fixedAccumulator_ -= time.fixedStep_;
        RunUpdates(Pass::kFixedUpdatePass);
        physics.Step(time.fixedDeltaTime());
        FlushDestroy();
    }

    RunUpdates(Pass::kUpdatePass);
    FlushDestroy();
    RunInvokes();
    FlushDestroy();
    RunRoutines();
    FlushDestroy();
    RunUpdates(Pass::kLateUpdatePass);
    FlushDestroy();
    // Pending scenes come last, after the passes of this frame have finished.
    ApplyPendingScenes();
    inFrame_ = false;
}

void Engine::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

void Engine::RunFor(double seconds) {
    // Measured on real time, so a time scale of 0 does not stall the loop; the last frame may run
    // past the end.
    Ticks end = time.real_ + SecondsToTicks(seconds);
    while (time.real_ < end)
        Frame();
}

void Engine::SendPause(bool paused) {
    OpScope op(*this);
    // The snapshot holds handles, so a component freed by an earlier handler is skipped when its
    // turn comes.
    for (auto& c : AllComponents())
        if (c && c->awoken()) Guarded([&] { c->OnApplicationPause(paused); });
    // Saved after the handlers, so preferences they set are included.
    if (paused) prefs.Save();
}

void Engine::Background(double seconds) {
    SendPause(true);
    Ticks t = SecondsToTicks(seconds);
    // Game time is left alone, so invocations timed on it do not catch up after the pause.
    time.real_ += t;  // the wall clocks follow real time
    SendPause(false);
}

void Engine::QuitApp() {
    OpScope op(*this);
    for (auto& c : AllComponents())
        if (c && c->awoken()) Guarded([&] { c->OnApplicationQuit(); });
    prefs.Save();
}

void Engine::Post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

// --- lifecycle ---

void Engine::OnComponentAdded(Component& c) {
    // A component built while no engine was running gets its identity here.
    if (c.anchor_->id == 0) {
        c.anchor_->id = NextId();
        c.seq_ = NextSeq();
    }
    // The run number prevents a second listing in the same run and tells slots of an earlier run
    // from current ones.
    if (c.listedRun_ != runId_) {
        c.listedRun_ = runId_;
        auto put = [&](size_t k) {
            // The component remembers its index, so Unlist can empty the entry without a search.
            c.slots_[k] = static_cast<int32_t>(lists_[k].items.size());
            lists_[k].items.push_back(&c);
        };
        put(Component::kPassCount);
        for (size_t k = 0; k < Component::kPassCount; ++k)
            if (c.hooks_ & (1u << k)) put(k);
    }
    physics.Register(c);
    Object& o = c.gameObject();
    // In a hierarchy that is not attached or not active no hook runs yet; AwakeTree catches up
    // later.
    if (o.inWorld() && o.activeInHierarchy()) {
        OpScope op(*this);
        c.awoken_ = true;
        Guarded([&] { c.Awake(); });
        // Awake may have disabled, deactivated or destroyed the component, so the conditions are
        // asked afresh.
        if (c.enabled_ && o.activeInHierarchy() && c.anchor_->component && !c.destroyPending_) {
            c.enableSent_ = true;
            Guarded([&] { c.OnEnable(); });
        }
        // Queued even when disabled; the start pass drops it then, and enabling queues it again.
        startQueue_.push_back(c.self());
    }
}

void Engine::Unlist(Component& c) {
    if (c.listedRun_ != runId_) return;
    c.listedRun_ = 0;
    listsDirty_ = true;
    // Also catches a routine started from the component's own OnDisable or OnDestroy.
    if (!c.routines_.empty()) StopRoutinesOf(c);
    for (size_t k = 0; k <= Component::kPassCount; ++k) {
        int32_t& slot = c.slots_[k];
        if (slot < 0) continue;
        // Emptied and not erased: a pass may be walking this list by index, and the slots of the
        // other components must stay right.
        lists_[k].items[static_cast<size_t>(slot)] = nullptr;
        ++lists_[k].dead;
        slot = -1;
    }
}

void Engine::CompactLists() {
    if (!listsDirty_ || passDepth_ > 0) return;  // a pass is walking the lists by index
    listsDirty_ = false;
    for (size_t k = 0; k <= Component::kPassCount; ++k) {
        DispatchList& l = lists_[k];
        if (!l.dead) continue;
        size_t w = 0;
        for (Component* c : l.items)
            if (c) {
                // Survivors move down in order and learn their new index: in the list A, empty, B,
                // component B goes from slot 2 to slot 1.
                c->slots_[k] = static_cast<int32_t>(w);
                l.items[w++] = c;
            }
        l.items.resize(w);
        l.dead = 0;
    }
}

std::vector<Ref<Component>> Engine::AllComponents() const {
    std::vector<Ref<Component>> out;
    out.reserve(lists_[Component::kPassCount].items.size());
    for (Component* c : lists_[Component::kPassCount].items)
        if (c) out.push_back(c->self());
    return out;
}

void Engine::OnAttached(Object& o) {
    // Mark the whole hierarchy live first: everything is wired before the first Awake.
    std::function<void(Object&)> mark = [&](Object& x) {
        x.inWorld_ = true;
        x.sceneId_ = o.sceneId_;
        for (auto& ch : x.children_.view())
            mark(*ch);
    };
    mark(o);
    // An inactive root stays asleep until its activation arrives through OnActiveChanged.
    if (o.activeInHierarchy()) AwakeTree(o);
}

void Engine::AwakeTree(Object& o) {
    Ref<Object> self = o.ref();
    auto comps = o.ComponentRefs();
    for (auto& cr : comps) {
        // An earlier hook may have freed or deactivated the object; self is tested first because o
        // must not be touched once it is gone.
        if (!self || !o.activeInHierarchy()) return;
        Component* c = cr.get();
        if (!c || c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard([&] { c->Awake(); });
            if (cr) startQueue_.push_back(cr);
        }
        // enableSent_ pairs OnEnable with OnDisable, so a component that was already told is not
        // told twice.
        if (cr && c->enabled_ && !c->enableSent_ && self && o.activeInHierarchy()) {
            c->enableSent_ = true;
            Guard([&] { c->OnEnable(); });
            // One that was not ready at an earlier start pass is asked again now.
            if (cr && !c->started_) startQueue_.push_back(cr);
        }
    }
    auto kids = o.ChildRefs();
    // Hooks may have moved, switched off or freed a child since the snapshot; one that now sits
    // under another parent is not woken from here.
    for (auto& k : kids)
        if (k && self && k->parentPtr() == &o && k->activeSelf() && o.activeInHierarchy())
            AwakeTree(*k);
}

void Engine::DisableTree(Object& o) {
    Ref<Object> self = o.ref();
    for (auto& cr : o.ComponentRefs()) {
        Component* c = cr.get();
        if (!c) continue;
        // Deactivation ends routines, but invocations are not cancelled here and keep running.
        StopRoutinesOf(*c);
        if (c->enableSent_) {
            // Cleared before the call, so a hook that disables the component again does not cause
            // a second OnDisable.
            c->enableSent_ = false;
            Guard([&] { c->OnDisable(); });
        }
    }
    if (!self) return;
    auto kids = o.ChildRefs();
    // A child that is inactive by its own flag has nothing left to switch off.
    for (auto& k : kids)
        if (k && k->activeSelf()) DisableTree(*k);
}

void Engine::OnActiveChanged(Object& o, bool now) {
    if (now)
        AwakeTree(o);
    else
        DisableTree(o);
}

void Engine::OnComponentEnabled(Component& c, bool now) {
    // Before Awake, or under an inactive object, the flag alone changes; AwakeTree reads it at the
    // next activation.
    if (!c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (now && !c.enableSent_) {
        c.enableSent_ = true;
        Guard([&] { c.OnEnable(); });
        if (!c.started_) startQueue_.push_back(c.self());
    } else if (!now && c.enableSent_) {
        c.enableSent_ = false;
        Guard([&] { c.OnDisable(); });
    }
}

void Engine::RunStartPass() {
    // A component that is not ready (disabled, or its object inactive) leaves the queue: it is
    // queued again when it is enabled or its object becomes active.
    while (!startQueue_.empty()) {
        // Batches repeat until the queue stays empty, so a component created inside a Start is
        // started in this same pass.
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        auto bySeq = [](const Ref<Component>& a, const Ref<Component>& b) {
            // An empty handle sorts as 0, goes to the front and is skipped below.
            return (a ? a->seq_ : 0) < (b ? b->seq_ : 0);
        };
        if (!std::is_sorted(batch.begin(), batch.end(), bySeq))
            std::stable_sort(batch.begin(), batch.end(), bySeq);
        for (auto& cr : batch) {
            Component* c = cr.get();
            // A component can be queued twice, for example when it is disabled and enabled again
            // before this pass; started_ lets the first entry through and stops the second.
            if (!c || c->started_ || c->destroyPending_) continue;
            if (c->enabled_ && c->gameObject().activeInHierarchy()) {
                // Set before the call, so a Start that throws is not repeated. Sync then makes the
                // component runnable for the updates of this same frame.
                c->started_ = true;
                c->Sync();
                Guard([&] { c->Start(); });
            }
        }
    }
}

template <Component::Pass P>
void Engine::RunPass() {
    // Components added during the pass wait for the next one; the list may grow meanwhile, so
    // each slot is read through the vector. A pass runs inside the frame's operation, so what a
    // call destroys waits for the flush after the pass, as with Guarded, and each call needs
    // only its try block.
    std::vector<Component*>& items = lists_[P].items;
    // While this is above zero CompactLists does nothing, which keeps the index below valid if a
    // call leads to a flush.
    ++passDepth_;
    size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (!c || !c->runnable_) continue;
        try {
            if constexpr (P == Pass::kUpdatePass)
                c->Update();
            else if constexpr (P == Pass::kLateUpdatePass)
                c->LateUpdate();
            else
                c->FixedUpdate();
        } catch (...) {
            LogCurrentFailure();
        }
    }
    --passDepth_;
}

void Engine::RunUpdates(Pass pass) {
    switch (pass) {
        case Pass::kUpdatePass:
            return RunPass<Pass::kUpdatePass>();
        case Pass::kLateUpdatePass:
            return RunPass<Pass::kLateUpdatePass>();
        default:
            return RunPass<Pass::kFixedUpdatePass>();
    }
}

// --- destruction ---

void Engine::Destroy(Object& o, double delay) {
    if (delay > 0) {
        uint64_t id = NextId();
        // Only a handle is filed, with a due time on game time, so a time scale of 0 holds the
        // destruction back.
        delayedDestroys_[id] = {o.ref()};
        delayedHeap_.push({time.game_ + SecondsToTicks(delay), NextSeq(), id});
        return;
    }
    OpScope op(*this);
    // A repeated request is dropped, so the object is queued once.
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    destroyQueue_.push_back(o.ref());
}

void Engine::Destroy(Component& c) {
    OpScope op(*this);
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    // Makes the component not runnable at once, so passes skip it even before the flush removes
    // it.
    c.Sync();
    destroyComponentQueue_.push_back(c.self());
}

void Engine::FlushDestroy() {
    // Hooks run by the flush are calls of their own; what they destroy joins this flush's
    // queue instead of starting a nested flush under the object being torn down.
    if (flushing_) return;
    flushing_ = true;
    // Clears the flag on an exception too; left set, it would turn later flushes into no-ops.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{flushing_};
    // A round takes the queues as they stand; what the hooks destroy meanwhile refills them and is
    // handled in the next round. Components go before objects.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& c : comps)
            if (c) DestroyComponentNow(*c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : objs)
            if (o) DestroyNow(*o);
    }
    CompactLists();
}

// An object's own components get OnDestroy before those of its children. Nothing is freed in this
// step, so hooks can still reach the hierarchy around them.
void Engine::CallDestroyHooks(Object& o) {
    for (auto& cr : o.ComponentRefs()) {
        Component* c = cr.get();
        if (!c) continue;
        StopRoutinesOf(*c);
        // Invocations survive deactivation, so they have to be cancelled here.
        CancelInvoke(*c, nullptr);
        if (c->awoken_) Guard([&] { c->OnDestroy(); });
    }
    auto kids = o.ChildRefs();
    for (auto& k : kids)
        if (k) CallDestroyHooks(*k);
}

// Empties the anchors of the whole hierarchy before its memory is freed, so destructors that hold
// handles into it find them empty and not pointing at half-destroyed neighbours.
void Engine::Invalidate(Object& o) {
    for (auto& ch : o.children_.view())
        Invalidate(*ch);
    for (auto& c : o.components_) {
        Unlist(*c);
        physics.Forget(c->id());
        c->anchor_->component = nullptr;
    }
    o.anchor_->object = nullptr;
}

void Engine::DestroyNow(Object& o) {
    Ref<Object> self = o.ref();
    o.destroyPending_ = true;
    if (o.inWorld_ && o.activeInHierarchy()) DisableTree(o);
    // If a hook has already freed the object, o is dangling and the rest must not run.
    if (!self) return;
    CallDestroyHooks(o);
    if (!self) return;
    Invalidate(o);
    std::unique_ptr<Object> owned;
    // A child is owned by its parent and a root by its scene. Taking it out of the owner first
    // means the owner no longer lists it when its destructor runs.
    if (o.parent_) {
        owned = o.parent_->Detach(o);
    } else if (Scene* s = SceneById(o.sceneId_)) {
        owned = s->roots_.Take(o);
    }
    owned.reset();
}

void Engine::DestroyComponentNow(Component& c) {
    Ref<Component> self = c.self();
    StopRoutinesOf(c);
    CancelInvoke(c, nullptr);
    if (c.enableSent_) {
        c.enableSent_ = false;
        Guard([&] { c.OnDisable(); });
    }
    if (!self) return;
    if (c.awoken_) Guard([&] { c.OnDestroy(); });
    if (!self) return;
    Unlist(c);
    physics.Forget(c.id());
    Object& o = c.gameObject();
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        // Moved out before the erase, so the component's destructor runs at the end of this block,
        // when the vector is consistent again.
        auto owned = std::move(*it);
        o.components_.erase(it);
        owned->anchor_->component = nullptr;
    }
}

// --- objects ---

Object& Engine::Instantiate(const Template& t, Object* parent) {
    return Spawn(t(), parent);
}

Object& Engine::Instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent) {
    ObjectPtr p = t();
    Object& r = *p;
    if (parent) {
        // The link is lent for the placement and taken back below; AddChild makes the real
        // attachment. Placing before Spawn lets Awake see the final position.
        p->parent_ = parent;  // so world placement is relative to the parent
        r.transform.SetPosition(position);
        r.transform.SetRotation(rotation);
        p->parent_ = nullptr;
    } else {
        // A root has no parent transform, so its local placement equals its world placement.
        r.transform.localPosition = position;
        r.transform.localRotation = rotation;
    }
    return Spawn(std::move(p), parent);
}

Object& Engine::Spawn(ObjectPtr root, Object* parent) {
    OpScope op(*this);
    // A parent decides where the new object lives; the active scene is needed just for roots.
    if (parent) return parent->AddChild(std::move(root));
    Scene* s = activeScene();
    if (!s) throw UsageError("no active scene to instantiate into");
    return s->Add(std::move(root));
}

void Engine::DontDestroyOnLoad(Object& o) {
    if (o.parent_) {
        LogWarning("DontDestroyOnLoad only works for root objects: '" + o.name + "'");
        return;
    }
    Scene* from = SceneById(o.sceneId_);
    Scene& kept = *scenes_[0];
    if (!from || from == &kept) return;
    // Ownership passes from one scene's roots to the other's without freeing the hierarchy.
    auto owned = from->roots_.Take(o);
    if (!owned) return;
    // The scene ids must follow the move, since DestroyNow uses a root's id to find its owner and
    // IsKept compares it.
    std::function<void(Object&)> mark = [&](Object& x) {
        x.sceneId_ = kept.id;
        for (auto& ch : x.children_.view())
            mark(*ch);
    };
    mark(*owned);
    kept.roots_.Add(std::move(owned));
}

bool Engine::IsKept(const Object& o) const {
    return o.sceneId_ == scenes_[0]->id;
}

void Engine::ForEachObject(const std::function<void(Object&)>& fn) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        // Visits a parent before its children and the scenes in list order, so the kept scene
        // comes first. The name and tag searches return the first match in this order.
        fn(o);
        for (auto& ch : o.children_.view())
            walk(*ch);
    };
    for (auto& s : scenes_)
        for (auto& r : s->roots_.view())
            walk(*r);
}

Ref<Object> Engine::FindWithTag(const std::string& tag) const {
    auto v = FindGameObjectsWithTag(tag);
    return v.empty() ? Ref<Object>() : v.front();
}

std::vector<Ref<Object>> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<Ref<Object>> out;
    ForEachObject([&](Object& o) {
        // Objects waiting for destruction are left out, although they stay in the tree until the
        // flush.
        if (o.tag == tag && o.activeInHierarchy() && !o.destroyPending_) out.push_back(o.ref());
    });
    return out;
}

Ref<Object> Engine::Find(const std::string& name) const {
    Ref<Object> found;
    ForEachObject([&](Object& o) {
        // The walk cannot be stopped early, so later matches are ignored once one is found.
        if (!found && o.name == name && o.activeInHierarchy()) found = o.ref();
    });
    return found;
}

Ref<Object> Engine::FindIncludingInactive(const std::string& name) const {
    Ref<Object> found;
    ForEachObject([&](Object& o) {
        if (!found && o.name == name) found = o.ref();
    });
    return found;
}

}  // namespace eng
