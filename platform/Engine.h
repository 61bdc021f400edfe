#pragma once
// The headless engine. One frame, in order (Engine::Frame):
//   1. time advances (real by the frame time, game by real x time scale)
//   2. queued main-thread calls run (SDK events and continuations)
//   3. start pass: Start of every awoken, enabled, active component not yet started, in creation
//   order
//   4. physics steps on game time (FixedUpdate, integrate, contacts delivered after each step)
//   5. Update of every started component, in creation order
//   6. due delayed destroys and invocations, in (due time, scheduling order)
//   7. routines whose wait has ended (next frame, game time, real time, async operation)
//   8. LateUpdate
//   9. the pending single-scene load, then pending additive loads and unloads
//  10. deferred destruction (also flushed after each step above)
// Whatever the time advance made due stays due for the whole frame, even if a callback sets the
// time scale to 0. Outside a frame, destruction is flushed when the outermost engine call or
// call into game code returns (a test's Spawn, Click or StartCoroutine, an event raise). Every
// call into game code is guarded: a failure is logged as an error with its full text and only
// that call (or routine) ends. platform/README.md sets out all the rules.
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Media.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Trace.h"

namespace eng {

namespace detail {
// Entries addressed by an id that packs (generation, slot): a look-up is an index and a
// generation check, a removed entry's slot is reused and its old ids stay dead. Pointers from
// Find are valid until the next Add.
template <class T>
class SlotTable {
  public:
    uint64_t Add(T value) {
        uint32_t slot;
        if (free_.empty()) {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            slot = free_.back();
            free_.pop_back();
        }
        Slot& s = slots_[slot];
        s.value = std::move(value);
        s.live = true;
        ++live_;
        return (static_cast<uint64_t>(s.gen) + 1) << 32 | slot;
    }
    T* Find(uint64_t id) {
        uint64_t slot = id & 0xffff'ffffu;
        if (slot >= slots_.size()) return nullptr;
        Slot& s = slots_[slot];
        return s.live && static_cast<uint64_t>(s.gen) + 1 == id >> 32 ? &s.value : nullptr;
    }
    const T* Find(uint64_t id) const { return const_cast<SlotTable*>(this)->Find(id); }
    void Remove(uint64_t id) {
        if (!Find(id)) return;
        Slot& s = slots_[id & 0xffff'ffffu];
        s.value = T{};
        s.live = false;
        ++s.gen;
        --live_;
        free_.push_back(static_cast<uint32_t>(id & 0xffff'ffffu));
    }
    size_t size() const { return live_; }
    template <class F>
    void ForEach(F&& fn) {
        for (auto& s : slots_)
            if (s.live) fn(s.value);
    }

  private:
    struct Slot {
        T value{};
        uint32_t gen = 0;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};
}  // namespace detail

class Scene {
  public:
    std::string name;
    int buildIndex = -1;
    int id = 0;
    const std::vector<ObjectPtr>& roots() const { return roots_.view(); }
    // Adds a root object; used by scene builders (objects awake once the whole scene is built).
    Object& Add(ObjectPtr root);
    Object& Root(std::string rootName) { return Add(MakeObject(std::move(rootName))); }

  private:
    friend class Engine;
    friend class Object;
    OwnedObjects roots_;
    bool live_ = false;  // built and awoken; roots added later awake at once
};

using SceneBuilder = std::function<void(Scene&)>;

struct EngineConfig {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string dataDir;       // persistent data folder and preference store; empty: in memory
    std::string streamingDir;  // packaged streaming assets
    uint64_t seed = 1;
    Ticks frameTicks = 16'667;
    int64_t utcStartMicros = 1'798'761'600'000'000;  // 2027-01-01T00:00:00Z unless set
};

class Engine {
  public:
    // Creates the engine (replacing any previous one), runs the new-run resets, opens the store.
    static Engine& Boot(const EngineConfig& config = {});
    static Engine& Get();
    static bool Running();
    static void Shutdown();
    ~Engine();

    EngineConfig config;
    TimeState time;
    Trace trace;
    Prefs prefs;
    Files files;
    Device device;
    Random random;
    Resources resources;
    PhysicsWorld physics;
    RenderSettings render;
    QualitySettings quality;
    // Recorded media, quality and memory calls, in order ("audio Music play clip", ...).
    std::vector<std::string> record;

    // --- frames ---
    void Frame();
    void Frame(Ticks realDelta);
    void Frames(int n);
    // Runs frames of config.frameTicks until at least this much real time has passed.
    void RunFor(double seconds);
    // The app goes to the background: OnApplicationPause(true), store saved, real time and both
    // clocks advance without frames, then OnApplicationPause(false).
    void Background(double seconds);
    void SendPause(bool paused);
    // Quit: OnApplicationQuit to every component and a store save.
    void QuitApp();

    // --- main-thread queue: SDK events and continuations run in the next frame's queue phase ---
    void Post(std::function<void()> fn);

    // --- scenes ---
    void AddToBuild(int index, const std::string& name, SceneBuilder builder);
    // Takes effect at the end of the frame; an unknown name logs an error and changes nothing.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    void LoadSceneAdditive(const std::string& name);
    void UnloadScene(const std::string& name);
    // Builds and awakes a scene at once (used at boot by the host and by tests).
    void LoadSceneNow(const std::string& name);
    void LoadSceneNow(int buildIndex);
    std::string activeSceneName() const;
    int activeSceneIndex() const;
    bool IsLoaded(const std::string& name) const;
    std::vector<std::string> loadedSceneNames() const;
    int BuildIndexOf(const std::string& name) const;
    int sceneLoads() const { return sceneLoads_; }

    // --- objects ---
    // Adds a detached hierarchy to the active scene (or under parent) and awakes it at once.
    Object& Instantiate(const Template& t, Object* parent = nullptr);
    Object& Instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr);
    Object& Spawn(ObjectPtr root, Object* parent = nullptr);
    // Deferred to the end of the current outermost call; code after it still sees the object.
    void Destroy(Object& o, double delay = 0);
    void Destroy(Component& c);
    // Keeps a root object across single-scene loads; a non-root object logs a warning.
    void DontDestroyOnLoad(Object& o);
    bool IsKept(const Object& o) const;

    // Searches of every loaded scene, kept objects first, then scenes in load order, depth first.
    Ref<Object> FindWithTag(const std::string& tag) const;
    std::vector<Ref<Object>> FindGameObjectsWithTag(const std::string& tag) const;
    Ref<Object> Find(const std::string& name) const;  // active objects only
    Ref<Object> FindIncludingInactive(const std::string& name) const;
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        ForEachObject([&](Object& o) {
            if (includeInactive || o.activeInHierarchy())
                for (auto& r : o.GetComponents<T>())
                    out.push_back(r);
        });
        return out;
    }
    template <class T>
    Ref<T> FindObjectOfType(bool includeInactive = false) const {
        auto v = FindObjectsOfType<T>(includeInactive);
        return v.empty() ? Ref<T>() : v.front();
    }
    void ForEachObject(const std::function<void(Object&)>& fn) const;

    // Runs fn as a call into game code: a failure is logged and swallowed.
    void Guard(const std::function<void()>& fn);
    // The same for any callable, without wrapping it in a std::function: the try block costs
    // nothing unless fn throws.
    template <class F>
    void Guarded(F&& fn) {
        ++opDepth_;
        try {
            fn();
        } catch (...) {
            LogCurrentFailure();
        }
        if (--opDepth_ == 0) FlushDestroy();
    }
    int errorsLogged() const;
    int64_t frame() const { return time.frameCount(); }

    // --- internals used by Object and Component ---
    uint64_t NextId() { return ++nextId_; }
    uint64_t NextSeq() { return ++nextSeq_; }
    void OnAttached(Object& o);                 // o joined a live hierarchy
    void OnActiveChanged(Object& o, bool now);  // o's activeInHierarchy changed
    void OnComponentEnabled(Component& c, bool now);
    void OnComponentAdded(Component& c);
    // Takes c out of the dispatch lists (when it is destroyed or its object is torn down).
    void Unlist(Component& c);
    void ScheduleInvoke(Component& c, const std::string& name, double delay, double rate,
                        std::function<void()> fn);
    void CancelInvoke(Component& c, const std::string* name);
    bool IsInvoking(const Component& c, const std::string* name) const;
    RoutineHandle StartRoutine(Component& c, Routine r);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(Component& c);
    int liveRoutines() const { return static_cast<int>(routines_.size()); }
    int pendingInvokes() const { return static_cast<int>(invokes_.size()); }
    Scene* SceneById(int id);
    Scene* activeScene();

    // Runs fn as one outermost engine operation: deferred destruction is flushed when it returns.
    void Op(const std::function<void()>& fn);
    // The same as a bracket, for callers that must not build a std::function.
    void BeginOp() { ++opDepth_; }
    void EndOp() {
        if (--opDepth_ == 0) FlushDestroy();
    }

  private:
    struct BuildEntry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    Engine() = default;
    void RunStartPass();
    using Pass = Component::Pass;
    // Calls the pass's hook on every started, enabled, active component, in creation order.
    void RunUpdates(Pass pass);
    template <Component::Pass P>
    void RunPass();
    // Every component, in creation order (for the app pause and quit notices).
    std::vector<Ref<Component>> AllComponents() const;
    void CompactLists();
    void LogCurrentFailure();
    void RunInvokes();
    void ForgetInvoke(uint64_t id);
    void RunRoutines();
    void FinishRoutine(uint64_t id);
    void ApplyPendingScenes();
    void FlushDestroy();
    void DestroyNow(Object& o);
    void DestroyComponentNow(Component& c);
    void AwakeTree(Object& o);
    void DisableTree(Object& o);
    void CallDestroyHooks(Object& o);
    void Invalidate(Object& o);
    void Resume(uint64_t id);
    void Step(Routine::Handle h);
    void EndStep(Routine::Handle h);
    void Park(Routine::promise_type& p);
    Scene& BuildScene(int buildIndex, bool additive);
    void UnloadSceneNow(Scene& s);
    const BuildEntry* FindBuild(const std::string& name) const;
    const BuildEntry* FindBuild(int index) const;
    struct InvokeEntry {
        std::shared_ptr<Anchor> owner;
        std::string name;
        Ticks due;
        Ticks rate;  // -1: once
        std::function<void()> fn;
    };
    struct TimedKey {
        Ticks due;
        uint64_t seq;
        uint64_t id;
        bool operator>(const TimedKey& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using MinHeap = std::priority_queue<TimedKey, std::vector<TimedKey>, std::greater<TimedKey>>;
    struct RoutineRec {
        Routine::Handle h;
        std::shared_ptr<Anchor> owner;
    };

    std::vector<BuildEntry> build_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] holds the kept objects
    int activeSceneId_ = -1;
    int nextSceneId_ = 0;
    int sceneLoads_ = 0;
    struct PendingLoad {
        int index = -1;
    };
    std::vector<PendingLoad> pendingSingle_;
    std::vector<std::pair<bool, std::string>> pendingAdditive_;  // (load, name)
    bool applyingLoad_ = false;

    // Dispatch lists in creation order: one per pass, holding only the components that override
    // its hook, and [kPassCount] holding every component. A removed component leaves a null
    // slot; slots close at the next destruction flush that runs outside a pass.
    struct DispatchList {
        std::vector<Component*> items;
        size_t dead = 0;
    };
    DispatchList lists_[Component::kPassCount + 1];
    int passDepth_ = 0;
    bool listsDirty_ = false;  // a slot was emptied since the last compaction
    uint64_t runId_ = 0;       // tells this run's list slots from a previous run's
    std::vector<Ref<Component>> startQueue_;

    detail::SlotTable<InvokeEntry> invokes_;
    MinHeap invokeHeap_;
    detail::SlotTable<RoutineRec> routines_;
    MinHeap gameWaits_, realWaits_;
    // Next-frame waits in the order they began, holding the coroutine itself so a resume looks
    // nothing up; a routine freed while parked leaves a null entry. Entries are numbered from
    // the start of the run and a parked routine's promise keeps its number (waitSlot). The
    // routine pass takes the ended ones into resuming_ (two buffers swapped, so nothing is
    // moved per frame) while steps park again in frameWaits_.
    struct FrameWait {
        Routine::Handle h;
        int64_t frame;  // the frame it began in
    };
    struct FrameWaits {
        std::vector<FrameWait> items;
        uint64_t base = 0;  // number of items[0]
        FrameWait* Find(uint64_t slot) {
            return slot >= base && slot - base < items.size() ? &items[slot - base] : nullptr;
        }
    };
    FrameWaits frameWaits_, resuming_;
    FrameWait* ParkedEntry(Routine::Handle h);
    std::vector<uint64_t> asyncWaits_, spareWaits_;  // in the order they began
    std::vector<uint64_t> ready_;  // ended waits on operations and timed waits, in order
    std::vector<TimedKey> later_;  // timed waits armed this frame, pushed back after the drain
    std::vector<std::pair<uint64_t, uint64_t>> timedSeq_;  // (began waiting, id) of ended ones

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    struct DelayedDestroy {
        Ref<Object> target;
    };
    std::unordered_map<uint64_t, DelayedDestroy> delayedDestroys_;
    MinHeap delayedHeap_;

    std::vector<std::function<void()>> posted_;
    int opDepth_ = 0;
    bool flushing_ = false;
    bool inFrame_ = false;
    uint64_t nextId_ = 0, nextSeq_ = 0;
};

// One outermost engine operation: deferred destruction is flushed when the last one ends.
struct OpScope {
    Engine& e;
    explicit OpScope(Engine& en) : e(en) { e.BeginOp(); }
    ~OpScope() { e.EndOp(); }
};

inline Engine& E() {
    return Engine::Get();
}

}  // namespace eng
