#include "platform/Engine.h"

#include <algorithm>
#include <filesystem>

#include "platform/NewRun.h"

namespace eng {

namespace {
std::unique_ptr<Engine> g_engine;
}

struct OpScope {
    Engine& e;
    explicit OpScope(Engine& en) : e(en) { ++e.opDepth_; }
    ~OpScope() {
        if (--e.opDepth_ == 0) e.FlushDestroy();
    }
};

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

[[noreturn]] void ThrowMissing(const char* what) {
    throw MissingObjectError(what);
}

Engine& Engine::Boot(const EngineConfig& cfg) {
    Shutdown();
    g_engine.reset(new Engine());
    Engine& e = *g_engine;
    e.config = cfg;
    e.time.utcStart_ = cfg.utcStartMicros;
    e.trace.clock_ = [&e] { return e.time.realtimeSinceStartup(); };
    e.device.platform = cfg.platform;
    e.random.Seed(cfg.seed);
    e.files.persistentDataPath = cfg.dataDir;
    e.files.streamingAssetsPath = cfg.streamingDir;
    if (!cfg.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cfg.dataDir, ec);
    }
    auto kept = std::make_unique<Scene>();
    kept->name = "DontDestroyOnLoad";
    kept->id = e.nextSceneId_++;
    kept->live_ = true;
    e.scenes_.push_back(std::move(kept));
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
    for (auto& [id, r] : routines_)
        if (r.h) r.h.destroy();
    routines_.clear();
    invokes_.clear();
    scenes_.clear();
}

void Engine::Op(const std::function<void()>& fn) {
    OpScope op(*this);
    fn();
}

void Engine::Guard(const std::function<void()>& fn) {
    // A call into game code is an operation of its own: what it destroys goes after it returns.
    OpScope op(*this);
    try {
        fn();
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
    Ticks gameDelta =
        static_cast<Ticks>(std::llround(static_cast<double>(realDelta) * time.timeScale_));
    time.realDelta_ = realDelta;
    time.gameDelta_ = gameDelta;
    time.real_ += realDelta;
    time.game_ += gameDelta;
    ++time.frame_;

    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted)
        Guard(fn);
    FlushDestroy();

    RunStartPass();
    FlushDestroy();

    time.fixedAccumulator_ += gameDelta;
    while (time.fixedAccumulator_ >= time.fixedStep_) {
        time.fixedAccumulator_ -= time.fixedStep_;
        RunUpdates(Pass::FixedUpdate);
        physics.Step(time.fixedDeltaTime());
        FlushDestroy();
    }

    RunUpdates(Pass::Update);
    FlushDestroy();
    RunInvokes();
    FlushDestroy();
    RunRoutines();
    FlushDestroy();
    RunUpdates(Pass::LateUpdate);
    FlushDestroy();
    ApplyPendingScenes();
    inFrame_ = false;
}

void Engine::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

void Engine::RunFor(double seconds) {
    Ticks end = time.real_ + SecondsToTicks(seconds);
    while (time.real_ < end)
        Frame();
}

void Engine::SendPause(bool paused) {
    OpScope op(*this);
    for (auto& c : std::vector<Ref<Component>>(components_))
        if (c && c->awoken()) Guard([&] { c->OnApplicationPause(paused); });
    if (paused) prefs.Save();
}

void Engine::Background(double seconds) {
    SendPause(true);
    Ticks t = SecondsToTicks(seconds);
    time.real_ += t;  // the wall clocks follow real time
    SendPause(false);
}

void Engine::QuitApp() {
    OpScope op(*this);
    for (auto& c : std::vector<Ref<Component>>(components_))
        if (c && c->awoken()) Guard([&] { c->OnApplicationQuit(); });
    prefs.Save();
}

void Engine::Post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

// --- lifecycle ---

void Engine::OnComponentAdded(Component& c) {
    if (c.anchor_->id == 0) {
        c.anchor_->id = NextId();
        c.seq_ = NextSeq();
    }
    components_.push_back(c.self());
    physics.Register(c);
    Object& o = c.gameObject();
    if (o.inWorld() && o.activeInHierarchy()) {
        Op([&] {
            c.awoken_ = true;
            Guard([&] { c.Awake(); });
            if (c.enabled_ && o.activeInHierarchy() && c.anchor_->component && !c.destroyPending_) {
                c.enableSent_ = true;
                Guard([&] { c.OnEnable(); });
            }
            startQueue_.push_back(c.self());
        });
    }
}

void Engine::OnAttached(Object& o) {
    // Mark the whole hierarchy live first: everything is wired before the first Awake.
    std::function<void(Object&)> mark = [&](Object& x) {
        x.inWorld_ = true;
        x.sceneId_ = o.sceneId_;
        for (auto& ch : x.children_)
            mark(*ch);
    };
    mark(o);
    if (o.activeInHierarchy()) AwakeTree(o);
}

void Engine::AwakeTree(Object& o) {
    Ref<Object> self = o.ref();
    auto comps = o.ComponentRefs();
    for (auto& cr : comps) {
        if (!self || !o.activeInHierarchy()) return;
        Component* c = cr.get();
        if (!c || c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guard([&] { c->Awake(); });
            if (cr) startQueue_.push_back(cr);
        }
        if (cr && c->enabled_ && !c->enableSent_ && self && o.activeInHierarchy()) {
            c->enableSent_ = true;
            Guard([&] { c->OnEnable(); });
        }
    }
    auto kids = o.ChildRefs();
    for (auto& k : kids)
        if (k && self && k->parentPtr() == &o && k->activeSelf() && o.activeInHierarchy())
            AwakeTree(*k);
}

void Engine::DisableTree(Object& o) {
    Ref<Object> self = o.ref();
    for (auto& cr : o.ComponentRefs()) {
        Component* c = cr.get();
        if (!c) continue;
        StopRoutinesOf(*c);
        if (c->enableSent_) {
            c->enableSent_ = false;
            Guard([&] { c->OnDisable(); });
        }
    }
    if (!self) return;
    auto kids = o.ChildRefs();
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
    std::vector<Ref<Component>> waiting;
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Ref<Component>& a, const Ref<Component>& b) {
                             return (a ? a->seq_ : 0) < (b ? b->seq_ : 0);
                         });
        for (auto& cr : batch) {
            Component* c = cr.get();
            if (!c || c->started_ || c->destroyPending_) continue;
            if (c->enabled_ && c->gameObject().activeInHierarchy()) {
                c->started_ = true;
                Guard([&] { c->Start(); });
            } else {
                waiting.push_back(cr);
            }
        }
    }
    // Components that were not ready wait for a later pass; drop repeats.
    std::sort(waiting.begin(), waiting.end(), [](auto& a, auto& b) { return a.id() < b.id(); });
    waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
    startQueue_ = std::move(waiting);
}

void Engine::RunUpdates(Pass pass) {
    // Components added during the pass wait for the next one.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (!c || !c->started_ || !c->enabled_ || c->destroyPending_) continue;
        if (!c->gameObject().activeInHierarchy()) continue;
        switch (pass) {
            case Pass::Update:
                Guard([c] { c->Update(); });
                break;
            case Pass::LateUpdate:
                Guard([c] { c->LateUpdate(); });
                break;
            case Pass::FixedUpdate:
                Guard([c] { c->FixedUpdate(); });
                break;
        }
    }
    if (pass == Pass::LateUpdate && components_.size() > 64) {
        size_t dead = static_cast<size_t>(
            std::count_if(components_.begin(), components_.end(), [](auto& r) { return !r; }));
        if (dead * 2 > components_.size()) std::erase_if(components_, [](auto& r) { return !r; });
    }
}

// --- destruction ---

void Engine::Destroy(Object& o, double delay) {
    if (delay > 0) {
        uint64_t id = NextId();
        delayedDestroys_[id] = {o.ref()};
        delayedHeap_.push({time.game_ + SecondsToTicks(delay), NextSeq(), id});
        return;
    }
    OpScope op(*this);
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    destroyQueue_.push_back(o.ref());
}

void Engine::Destroy(Component& c) {
    OpScope op(*this);
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    destroyComponentQueue_.push_back(c.self());
}

void Engine::FlushDestroy() {
    // Hooks run by the flush are calls of their own; what they destroy joins this flush's
    // queue instead of starting a nested flush under the object being torn down.
    if (flushing_) return;
    flushing_ = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{flushing_};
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
}

void Engine::CallDestroyHooks(Object& o) {
    for (auto& cr : o.ComponentRefs()) {
        Component* c = cr.get();
        if (!c) continue;
        StopRoutinesOf(*c);
        CancelInvoke(*c, nullptr);
        if (c->awoken_) Guard([&] { c->OnDestroy(); });
    }
    auto kids = o.ChildRefs();
    for (auto& k : kids)
        if (k) CallDestroyHooks(*k);
}

void Engine::Invalidate(Object& o) {
    for (auto& ch : o.children_)
        Invalidate(*ch);
    for (auto& c : o.components_) {
        physics.Forget(c->id());
        c->anchor_->component = nullptr;
    }
    o.anchor_->object = nullptr;
}

void Engine::DestroyNow(Object& o) {
    Ref<Object> self = o.ref();
    o.destroyPending_ = true;
    if (o.inWorld_ && o.activeInHierarchy()) DisableTree(o);
    if (!self) return;
    CallDestroyHooks(o);
    if (!self) return;
    Invalidate(o);
    std::unique_ptr<Object> owned;
    if (o.parent_) {
        owned = o.parent_->Detach(o);
    } else if (Scene* s = SceneById(o.sceneId_)) {
        auto& roots = s->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &o; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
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
    physics.Forget(c.id());
    Object& o = c.gameObject();
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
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
        p->parent_ = parent;  // so world placement is relative to the parent
        r.transform.SetPosition(position);
        r.transform.SetRotation(rotation);
        p->parent_ = nullptr;
    } else {
        r.transform.localPosition = position;
        r.transform.localRotation = rotation;
    }
    return Spawn(std::move(p), parent);
}

Object& Engine::Spawn(ObjectPtr root, Object* parent) {
    OpScope op(*this);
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
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [&](auto& p) { return p.get() == &o; });
    if (it == from->roots_.end()) return;
    auto owned = std::move(*it);
    from->roots_.erase(it);
    std::function<void(Object&)> mark = [&](Object& x) {
        x.sceneId_ = kept.id;
        for (auto& ch : x.children_)
            mark(*ch);
    };
    mark(*owned);
    kept.roots_.push_back(std::move(owned));
}

bool Engine::IsKept(const Object& o) const {
    return o.sceneId_ == scenes_[0]->id;
}

void Engine::ForEachObject(const std::function<void(Object&)>& fn) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        fn(o);
        for (auto& ch : o.children_)
            walk(*ch);
    };
    for (auto& s : scenes_)
        for (auto& r : s->roots_)
            walk(*r);
}

Ref<Object> Engine::FindWithTag(const std::string& tag) const {
    auto v = FindGameObjectsWithTag(tag);
    return v.empty() ? Ref<Object>() : v.front();
}

std::vector<Ref<Object>> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<Ref<Object>> out;
    ForEachObject([&](Object& o) {
        if (o.tag == tag && o.activeInHierarchy() && !o.destroyPending_) out.push_back(o.ref());
    });
    return out;
}

Ref<Object> Engine::Find(const std::string& name) const {
    Ref<Object> found;
    ForEachObject([&](Object& o) {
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
