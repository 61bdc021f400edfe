// Cost of the engine's own frame loop: updates, pending invocations and routine waits.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

namespace {

class Ticker : public eng::Component {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
    void Later() { ++ticks; }
};

eng::Routine Wait(double seconds) {
    for (;;)
        co_await eng::WaitForSeconds{seconds};
}

eng::Routine EveryFrame() {
    for (;;)
        co_await eng::NextFrame{};
}

// A scene with `updaters` updating components, `invokes` pending invocations and `waits`
// routines waiting on game time, all far in the future unless `duePerFrame` asks for some
// to come due every frame (as repeating invocations and next-frame routines).
void Populate(int updaters, int invokes, int waits, int duePerFrame) {
    eng::Engine& e = eng::Engine::Boot();
    e.AddToBuild(0, "Bench", [](eng::Scene&) {});
    e.LoadSceneNow(0);
    auto& holder = e.Spawn(eng::MakeObject("Holder")).AddComponent<Ticker>();
    for (int i = 0; i < updaters; ++i)
        e.Spawn(eng::MakeObject("U")).AddComponent<Ticker>();
    for (int i = 0; i < invokes; ++i)
        holder.Invoke("Later", 1e6 + i, &Ticker::Later);
    for (int i = 0; i < waits; ++i)
        holder.StartCoroutine(Wait(1e6 + i));
    for (int i = 0; i < duePerFrame; ++i) {
        holder.InvokeRepeating("Later", 0.001, 0.016, &Ticker::Later);
        holder.StartCoroutine(EveryFrame());
    }
    e.Frames(2);  // past the start pass
}

void BM_Frame(benchmark::State& state) {
    Populate(1000, 10'000, 10'000, static_cast<int>(state.range(0)));
    for (auto _ : state)
        eng::E().Frame();
    state.counters["frame_us"] = benchmark::Counter(
        static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    eng::Engine::Shutdown();
}
// 1,000 updaters, 10,000 pending invocations, 10,000 routine waits; 0 or 100 of each due
// per frame.
BENCHMARK(BM_Frame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// Pending timers that are not due cost nothing per frame: the frame time must not grow with
// their number.
void BM_IdleFrameWithPendingTimers(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Populate(0, n, n, 0);
    for (auto _ : state)
        eng::E().Frame();
    eng::Engine::Shutdown();
}
BENCHMARK(BM_IdleFrameWithPendingTimers)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Each due entry costs O(log n): 100 entries due every frame over n pending ones.
void BM_DueEntriesOverPendingTimers(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Populate(0, n, n, 100);
    for (auto _ : state)
        eng::E().Frame();
    eng::Engine::Shutdown();
}
BENCHMARK(BM_DueEntriesOverPendingTimers)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
