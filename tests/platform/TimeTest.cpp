// Integer ticks, time scale, real time and the two wall clocks.
#include "EngineFixture.h"

namespace enginetest {
namespace {

class Time : public EngineTest {};

class Waiter : public eng::Component {
  public:
    // Stays at -1 until the invoke has fired, which is what the waiting loop tests.
    int firedFrame = -1;
    void Fire() { firedFrame = static_cast<int>(eng::E().frame()); }
};

TEST_F(Time, AFourSecondInvokeFiresOnTheFrameItShould) {
    struct Case {
        eng::Ticks frame;
        int expectedFrame;  // first frame whose game time reaches 4 s
    };
    // Time adds up in whole microseconds: 239 frames of 16,667 make 3,983,413, and the 240th
    // reaches 4,000,080. With 33,333, 120 frames make 3,999,960, just 40 short, so it takes 121.
    for (Case c : {Case{16'667, 240}, Case{20'000, 200}, Case{33'333, 121}, Case{10'000, 400}}) {
        SCOPED_TRACE(c.frame);
        auto& w = e().Spawn(eng::MakeObject("W")).AddComponent<Waiter>();
        // The frame counter runs on from case to case, so each one counts from its own start.
        int64_t start = e().frame();
        w.Invoke("Fire", 4.0, &Waiter::Fire);
        while (w.firedFrame < 0)
            e().Frame(c.frame);
        EXPECT_EQ(w.firedFrame - start, c.expectedFrame);
        e().Destroy(w.gameObject());
    }
}

TEST_F(Time, TimeScaleZeroFreezesGameTimeButFramesStillRun) {
    Probe* p;
    SpawnProbe("P", &p);
    e().Frame();
    e().time.SetTimeScale(0);
    double gameBefore = e().time.time();
    double realBefore = e().time.realtimeSinceStartup();
    e().Frames(10);
    // One frame before the freeze and ten during it: Update runs at a time scale of 0 too.
    EXPECT_EQ(p->updates, 11);
    EXPECT_EQ(e().time.deltaTime(), 0.0f);
    EXPECT_GT(e().time.unscaledDeltaTime(), 0.0f);
    EXPECT_EQ(e().time.time(), gameBefore);
    EXPECT_NEAR(e().time.realtimeSinceStartup() - realBefore, 10 * 0.016667, 1e-9);
    e().time.SetTimeScale(0.5f);
    e().Frame(20'000);
    // A frame of 20,000 microseconds at half speed adds 0.01 s of game time.
    EXPECT_NEAR(e().time.time() - gameBefore, 0.01, 1e-9);
    EXPECT_FLOAT_EQ(e().time.deltaTime(), 0.01f);
}

TEST_F(Time, WallClocksFollowRealTimeAndCanBeSetOrShifted) {
    auto& t = e().time;
    int64_t utc0 = t.utcNowMicros();
    int64_t local0 = t.localNowMicros();
    e().time.SetTimeScale(0);
    e().Frame(1'000'000);
    EXPECT_EQ(t.utcNowMicros() - utc0, 1'000'000);
    EXPECT_EQ(t.localNowMicros() - local0, 1'000'000);

    t.ShiftLocal(3600);  // the user moves the local clock; UTC stays
    // One second from the frame plus 3,600 from the shift makes 3,601 seconds.
    EXPECT_EQ(t.localNowMicros() - local0, 3'601'000'000);
    EXPECT_EQ(t.utcNowMicros() - utc0, 1'000'000);

    t.SetUtcNow(5'000'000);
    EXPECT_EQ(t.utcNowMicros(), 5'000'000);
    t.SetLocalNow(-1'500'000);
    EXPECT_EQ(t.localNowMicros(), -1'500'000);
    // Cutting off the fraction of -1.5 would give -1, so times before zero show which way the
    // rounding goes.
    EXPECT_EQ(t.localNowSeconds(), -2);  // whole seconds, rounded down
    t.SetLocalNow(1'999'999);
    EXPECT_EQ(t.localNowSeconds(), 1);
}

class PauseProbe : public eng::Component {
  public:
    void OnApplicationPause(bool paused) override {
        Note(std::string("pause ") + (paused ? "1" : "0") + " frame " +
             std::to_string(eng::E().frame()));
    }
};

// Waits ten seconds of real time, far less than the hour the app spends in the background.
eng::Routine RealWait() {
    co_await eng::WaitForSecondsRealtime{10};
    Note("real wait done frame " + std::to_string(eng::E().frame()));
}

TEST_F(Time, BackgroundAdvancesRealTimeAndClocksWithoutFrames) {
    auto& probe = e().Spawn(eng::MakeObject("P")).AddComponent<PauseProbe>();
    probe.StartCoroutine(RealWait());
    // The coroutine has to be waiting before the app goes away, and this frame also brings the
    // counter to 1.
    e().Frame();
    int64_t frame = e().frame();
    double real = e().time.realtimeSinceStartup();
    double game = e().time.time();
    int64_t utc = e().time.utcNowMicros();
    int64_t local = e().time.localNowMicros();
    e().Background(3600);
    EXPECT_EQ(e().frame(), frame);
    EXPECT_DOUBLE_EQ(e().time.realtimeSinceStartup() - real, 3600);
    EXPECT_EQ(e().time.utcNowMicros() - utc, 3'600'000'000);
    EXPECT_EQ(e().time.localNowMicros() - local, 3'600'000'000);
    EXPECT_EQ(e().time.time(), game);
    // Both notifications carry the same frame number because no frame runs between leaving and
    // coming back.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"pause 1 frame 1", "pause 0 frame 1"}));
    EXPECT_EQ(e().prefs.saves(), 1);  // the store is saved when the app goes to the background
    // A real-time wait that ran out in the background ends at the first frame back.
    e().Frame();
    EXPECT_EQ(Journal().back(), "real wait done frame 2");
}

}  // namespace
}  // namespace enginetest
