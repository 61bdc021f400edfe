// The engine's hot paths, each against a yardstick measured in the same run: a dispatch pass
// against a plain loop of virtual calls, a routine resume against a bare coroutine resume,
// churn and contacts against their own cost at 100 per frame, and the default play script as
// simulated seconds per wall second. Each benchmark runs once and reports its figures as
// counters; "ratio" is the figure the targets are set on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "app/DefaultScript.h"
#include "app/Host.h"
#include "bench/Yardstick.h"
#include "platform/Engine.h"
#include "platform/Event.h"

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds per call of fn: the best of several rounds of at least 20 ms each, so a busy
// machine inflates the figure less.
double NsPerCall(const std::function<void()>& fn) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        int64_t calls = 0;
        auto start = Clock::now();
        std::chrono::duration<double, std::nano> spent{};
        do {
            fn();
            ++calls;
            spent = Clock::now() - start;
        } while (spent.count() < 20e6);
        best = std::min(best, spent.count() / static_cast<double>(calls));
    }
    return best;
}

class Ticker : public eng::Component {
  public:
    int64_t ticks = 0;
    void Update() override { ++ticks; }
};

class Plain : public eng::Component {};

eng::Engine& BootEmpty(eng::Ticks frameTicks = 16'667) {
    eng::EngineConfig cfg;
    cfg.frameTicks = frameTicks;
    eng::Engine& e = eng::Engine::Boot(cfg);
    e.AddToBuild(0, "Bench", [](eng::Scene&) {});
    e.LoadSceneNow(0);
    return e;
}

void Report(benchmark::State& state, const char* name, double value) {
    state.counters[name] = value;
}

// The cost per item at the benchmark's size against the same at 100, measured in one run.
void ReportAgainstHundred(benchmark::State& state, double (*perItem)(int), const char* name,
                          const char* nameAt100) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double at100 = perItem(100);
        double atN = perItem(n);
        Report(state, name, atN);
        Report(state, nameAt100, at100);
        Report(state, "ratio", atN / at100);
    }
}

// --- dispatch ---

void BM_Dispatch(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        eng::Engine& e = BootEmpty();
        std::vector<eng::Component*> comps;
        for (int i = 0; i < n; ++i)
            comps.push_back(&e.Spawn(eng::MakeObject("U")).AddComponent<Ticker>());
        e.Frames(2);  // past the start pass
        double frame = NsPerCall([&] { e.Frame(); });
        double loop = NsPerCall([&] { yardstick::CallUpdates(comps); });
        Report(state, "engine_ns_per_component", frame / n);
        Report(state, "virtual_ns_per_component", loop / n);
        Report(state, "ratio", frame / loop);
        eng::Engine::Shutdown();
    }
}
BENCHMARK(BM_Dispatch)
    ->Arg(100)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// --- routines ---

eng::Routine EveryFrame() {
    for (;;)
        co_await eng::NextFrame{};
}

void BM_RoutineResume(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        eng::Engine& e = BootEmpty();
        auto& holder = e.Spawn(eng::MakeObject("Holder")).AddComponent<Plain>();
        for (int i = 0; i < n; ++i)
            holder.StartCoroutine(EveryFrame());
        e.Frames(2);
        double frame = NsPerCall([&] { e.Frame(); });
        yardstick::BareCoroutines bare(n);
        double loop = NsPerCall([&] { bare.ResumeAll(); });
        Report(state, "engine_ns_per_resume", frame / n);
        Report(state, "bare_ns_per_resume", loop / n);
        Report(state, "ratio", frame / loop);
        eng::Engine::Shutdown();
    }
}
BENCHMARK(BM_RoutineResume)->Arg(1'000)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- events ---

// Heap allocations made by the process, so a benchmark can show a path allocates nothing.
int64_t g_allocations = 0;

void BM_EventRaise(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        eng::Engine& e = BootEmpty();
        eng::Event<int> event;
        std::vector<yardstick::Listener*> listeners;
        for (int i = 0; i < n; ++i) {
            auto& l = e.Spawn(eng::MakeObject("L")).AddComponent<yardstick::Listener>();
            listeners.push_back(&l);
            event.Add(l.self<yardstick::Listener>(), &yardstick::Listener::Hear);
        }
        int64_t before = g_allocations;
        event.Raise(1);
        double allocations = static_cast<double>(g_allocations - before);
        double raise = NsPerCall([&] { event.Raise(1); });
        double loop = NsPerCall([&] { yardstick::CallListeners(listeners, 1); });
        Report(state, "engine_ns_per_handler", raise / n);
        Report(state, "direct_ns_per_handler", loop / n);
        Report(state, "allocations_per_raise", allocations);
        Report(state, "ratio", raise / loop);
        eng::Engine::Shutdown();
    }
}
BENCHMARK(BM_EventRaise)->Arg(10)->Arg(1'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- churn ---

// Each frame destroys the previous frame's objects and creates `perFrame` new roots with three
// components each, over a scene of 1,000 objects that stay.
class Churner : public eng::Component {
  public:
    int perFrame = 0;
    std::vector<eng::Ref<eng::Object>> made;
    void Update() override {
        for (auto& o : made)
            if (o) eng::E().Destroy(*o);
        made.clear();
        for (int i = 0; i < perFrame; ++i) {
            eng::ObjectPtr p = eng::MakeObject("Churn");
            p->AddComponent<Ticker>();
            p->AddComponent<Plain>();
            p->AddComponent<Plain>();
            made.push_back(eng::E().Spawn(std::move(p)).ref());
        }
    }
};

double ChurnNsPerObject(int perFrame) {
    eng::Engine& e = BootEmpty();
    for (int i = 0; i < 1'000; ++i)
        e.Spawn(eng::MakeObject("Stays")).AddComponent<Plain>();
    e.Spawn(eng::MakeObject("Churner")).AddComponent<Churner>().perFrame = perFrame;
    e.Frames(3);
    double frame = NsPerCall([&] { e.Frame(); });
    eng::Engine::Shutdown();
    return frame / perFrame;
}

void BM_Churn(benchmark::State& state) {
    ReportAgainstHundred(state, ChurnNsPerObject, "ns_per_object", "ns_per_object_at_100");
}
BENCHMARK(BM_Churn)->Arg(100)->Arg(1'000)->Arg(10'000)->Iterations(1)->Unit(
    benchmark::kMillisecond);

// --- contacts ---

// Turns its body round every 25 physics steps, so it keeps entering and leaving volumes.
class Mover : public eng::Component {
  public:
    int steps = 0;
    void FixedUpdate() override {
        if (++steps % 25 == 0)
            if (auto b = gameObject().GetComponent<eng::Rigidbody>()) b->velocity = -b->velocity;
    }
};

// A square grid of static trigger boxes, one collider in ten a moving sphere with a body; one
// physics step per frame.
double ContactNsPerCollider(int colliders) {
    eng::Engine& e = BootEmpty(20'000);
    int side = static_cast<int>(std::ceil(std::sqrt(colliders)));
    for (int i = 0; i < colliders; ++i) {
        float x = static_cast<float>(i % side) * 2.0f, z = static_cast<float>(i / side) * 2.0f;
        eng::ObjectPtr p = eng::MakeObject("C");
        p->transform.localPosition = {x, 0, z};
        if (i % 10 == 0) {
            p->AddComponent<eng::SphereCollider>();
            auto& body = p->AddComponent<eng::Rigidbody>();
            body.velocity = {5, 0, 0};
            p->AddComponent<Mover>();
        } else {
            p->AddComponent<eng::BoxCollider>().isTrigger = true;
        }
        e.Spawn(std::move(p));
    }
    e.Frames(3);
    double frame = NsPerCall([&] { e.Frame(); });
    eng::Engine::Shutdown();
    return frame / colliders;
}

void BM_Contacts(benchmark::State& state) {
    ReportAgainstHundred(state, ContactNsPerCollider, "ns_per_collider", "ns_per_collider_at_100");
}
BENCHMARK(BM_Contacts)
    ->Arg(100)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// --- the default play script ---

// The best of five plays, each on a fresh host.
void BM_DefaultScript(benchmark::State& state) {
    for (auto _ : state) {
        double best = 0, simulated = 0;
        for (int play = 0; play < 5; ++play) {
            qzhost::HostOptions opt;
            opt.quiet = true;  // an empty data folder keeps the store in memory
            qzhost::Host host(opt);
            host.Boot();
            auto start = Clock::now();
            int rc = host.RunScript(qzhost::kDefaultScript, "default script");
            std::chrono::duration<double> wall = Clock::now() - start;
            if (rc != 0) state.SkipWithError("the default script failed");
            simulated = eng::E().time.realtimeSinceStartup();
            best = std::max(best, simulated / wall.count());
        }
        Report(state, "simulated_s", simulated);
        Report(state, "ratio", best);
    }
}
BENCHMARK(BM_DefaultScript)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Counts every allocation of the benchmark binary (one process, one thread). Kept out of line,
// so the compiler does not pair an inlined free with a new it saw elsewhere.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
