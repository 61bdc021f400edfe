// Tweens of a canvas group's alpha and an image's fill amount on game time.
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

}  // namespace
}  // namespace enginetest
