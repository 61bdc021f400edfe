// Tweens of a canvas group's alpha and an image's fill amount on game time, and of an object's
// local position after a delay on real time with an ease curve and a completion call.
#include "EngineFixture.h"
#include "platform/Tween.h"

namespace enginetest {
namespace {

constexpr eng::Ticks kQuarter = 250'000;

class Tweens : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = &e().Spawn(eng::MakeObject("Picture"));
        group = &obj->AddComponent<eng::CanvasGroup>();
        image = &obj->AddComponent<eng::Image>();
        e().Frame();
    }
    int tweensOn() const { return static_cast<int>(obj->GetComponents<eng::Tween>().size()); }
    eng::Object* obj = nullptr;
    eng::CanvasGroup* group = nullptr;
    eng::Image* image = nullptr;
};

TEST_F(Tweens, AlphaMovesLinearlyFromItsCurrentValueAndEndsExactly) {
    group->SetAlpha(1);
    auto t = eng::TweenAlpha(*group, 0, 1.0);
    EXPECT_FLOAT_EQ(group->alpha(), 1);  // nothing written before the next frame
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        e().Frame(kQuarter);
        seen.push_back(group->alpha());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_FALSE(t);  // the finished tween removed itself
    EXPECT_EQ(tweensOn(), 0);
}

TEST_F(Tweens, FillCountsGameTimeAndStandsStillWhilePaused) {
    image->SetFillAmount(0.2f);
    eng::TweenFill(*image, 1, 2.0);
    e().Frame(kQuarter * 2);  // 0.5 s of 2 s
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    e().time.SetTimeScale(0);
    e().Frames(30);
    e().Frame(kQuarter * 4);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    e().time.SetTimeScale(1);
    e().Frame(kQuarter * 2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.6f);
    e().Frame(kQuarter * 16);  // far past the end: the exact end value, not beyond
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(Tweens, SevenSecondsAtSixtyFramesFillsOnTheFrameThatReachesSevenSeconds) {
    image->SetFillAmount(0);
    eng::TweenFill(*image, 1, 7.0);
    double made = e().time.time();
    while (image->fillAmount() < 1.0f)
        e().Frame();
    EXPECT_GE(e().time.time() - made, 7.0);
    EXPECT_LT(e().time.time() - made, 7.0 + 0.017);
}

// How a tween is cut short, and that nothing is written or logged after.
TEST_F(Tweens, StopsForGoodWhenItsObjectOrTargetGoesOrOnKill) {
    struct Case {
        const char* what;
        std::function<void(eng::Object&, eng::CanvasGroup&, eng::Ref<eng::Tween>)> cut;
    };
    const Case cases[] = {
        {"object deactivated and re-activated",
         [](eng::Object& o, eng::CanvasGroup&, eng::Ref<eng::Tween>) {
             o.SetActive(false);
             o.SetActive(true);
         }},
        {"target component destroyed",
         [](eng::Object&, eng::CanvasGroup& g, eng::Ref<eng::Tween>) { eng::E().Destroy(g); }},
        {"killed", [](eng::Object&, eng::CanvasGroup&, eng::Ref<eng::Tween> t) { t->Kill(); }},
        {"object destroyed",
         [](eng::Object& o, eng::CanvasGroup&, eng::Ref<eng::Tween>) { eng::E().Destroy(o); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        group->SetAlpha(0);
        auto t = eng::TweenAlpha(*group, 1, 1.0);
        e().Frame(kQuarter);
        eng::Ref<eng::CanvasGroup> g = group->self<eng::CanvasGroup>();
        c.cut(*obj, *group, t);
        e().Frames(4);
        e().Frame(kQuarter * 4);
        if (g) {
            EXPECT_FLOAT_EQ(g->alpha(), 0.25f);
        }
        EXPECT_FALSE(t.alive() && t->running());
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(Tweens, KillTweensStopsEveryTweenOnTheObject) {
    group->SetAlpha(0);
    image->SetFillAmount(0);
    eng::TweenAlpha(*group, 1, 1.0);
    eng::TweenFill(*image, 1, 1.0);
    e().Frame(kQuarter);
    eng::KillTweens(*obj);
    e().Frame(kQuarter);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(tweensOn(), 0);
}

TEST(TweenEase, CurvesStartAndEndExactlyAndInOutBackPullsBackAndOvershoots) {
    struct Case {
        eng::Ease ease;
        float p, eased;
    };
    const Case cases[] = {
        {eng::Ease::Linear, 0.0f, 0.0f},
        {eng::Ease::Linear, 0.3f, 0.3f},
        {eng::Ease::Linear, 1.0f, 1.0f},
        {eng::Ease::InOutBack, 0.0f, 0.0f},
        {eng::Ease::InOutBack, 0.25f, -0.0996818f},
        {eng::Ease::InOutBack, 0.5f, 0.5f},
        {eng::Ease::InOutBack, 0.75f, 1.0996818f},
        {eng::Ease::InOutBack, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(eng::Eased(c.ease, c.p), c.eased, 1e-5)
            << static_cast<int>(c.ease) << " " << c.p;
    EXPECT_EQ(eng::Eased(eng::Ease::InOutBack, 1.0f), 1.0f);
}

class Moves : public Tweens {
  protected:
    // Starts a 1 s move from (-1000, 0, 0) to (0, 2, 0) after a 0.5 s delay.
    eng::Ref<eng::Tween> Start(eng::Ease ease = eng::Ease::Linear) {
        obj->transform.localPosition = {-1000, 0, 0};
        return eng::TweenLocalMove(*obj, {0, 2, 0}, 1.0, 0.5, ease, [this] { ++completed; });
    }
    float x() const { return obj->transform.localPosition.x; }
    int completed = 0;
};

// Paused game, quarter-second frames: still through the delay, then linear to the exact end,
// with one completion call on the frame that reaches delay + duration.
TEST_F(Moves, LocalMoveWaitsItsDelayThenMovesOnRealTimeAndCompletesOnce) {
    e().time.SetTimeScale(0);
    e().Frame(kQuarter);
    Start();
    std::vector<float> xs;
    std::vector<int> done;
    for (int i = 0; i < 7; ++i) {
        e().Frame(kQuarter);
        xs.push_back(x());
        done.push_back(completed);
    }
    EXPECT_EQ(xs, (std::vector<float>{-1000, -1000, -750, -500, -250, 0, 0}));
    EXPECT_EQ(done, (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(obj->transform.localPosition, eng::Vec3(0, 2, 0));
    EXPECT_EQ(tweensOn(), 0);
}

TEST_F(Moves, InOutBackOvershootsBeforeItSettlesOnTheTarget) {
    Start(eng::Ease::InOutBack);
    e().Frame(kQuarter * 2);  // the delay
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        e().Frame(kQuarter);
        xs.push_back(x());
    }
    EXPECT_LT(xs[0], -1000);  // pulled back first
    EXPECT_NEAR(xs[1], -500, 1e-2);
    EXPECT_GT(xs[2], 0);  // past the target
    EXPECT_EQ(xs[3], 0.0f);
    EXPECT_EQ(completed, 1);
}

// A move cut short by its object: no write after, no completion call, no error.
TEST_F(Moves, StopsWithItsObjectAndNeverCompletes) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated and re-activated");
        TearDown();
        SetUp();
        completed = 0;
        Start();
        e().Frame(kQuarter * 3);  // 0.25 s into the move
        eng::Ref<eng::Object> o = obj->ref();
        if (destroy) {
            e().Destroy(*obj);
        } else {
            obj->SetActive(false);
            obj->SetActive(true);
        }
        e().Frames(3);
        e().Frame(kQuarter * 8);
        if (o) {
            EXPECT_FLOAT_EQ(o->transform.localPosition.x, -750);
            EXPECT_EQ(static_cast<int>(o->GetComponents<eng::Tween>().size()), 0);
        }
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

// A completion call that hides the moved object (a slide-in that closes itself) is safe.
TEST_F(Moves, CompletionCallMayDeactivateTheObject) {
    obj->transform.localPosition = {5, 0, 0};
    eng::Ref<eng::Object> o = obj->ref();
    eng::TweenLocalMove(*obj, {0, 0, 0}, 0.0, 0.0, eng::Ease::InOutBack,
                        [o] { o->SetActive(false); });
    e().Frame();
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->transform.localPosition, eng::Vec3(0, 0, 0));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace enginetest
