// The alternative splash's pictures, cross-fades and progress bar, and the stepped loading bar.
#include <cstdio>

#include "StartSequenceFixture.h"
#include "frontend/LoadingFill.h"
#include "frontend/SplashScreenController.h"

namespace {

// Runs the splash scene at half-second frames, coarse enough to list the alphas of every frame up
// to the menu load by hand.
class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BootWithStubMenu(qzcontent::BuildSplashScene, 500'000);
        eng::E().LoadSceneNow(0);
        splash = eng::E().FindObjectOfType<SplashScreenController>();
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    // "a1 a2 a3" of the three pictures, two decimals.
    std::string Alphas() const {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", splash->render1->alpha(),
                      splash->render2->alpha(), splash->render3->alpha());
        return buf;
    }
    eng::Ref<SplashScreenController> splash;
};

TEST_F(SplashTest, HalfSecondFramesCrossFadeInFourFramesAndLoadTheMenu) {
    // One entry per frame, so entry n is the state at n × 0.5 s. The first picture gains 0.50 a
    // frame and is full after 1 s; a cross-fade moves 0.25 a frame and takes 2 s, such as frames 5
    // to 8. The two alphas of a cross-fade add up to 1 throughout.
    const char* const expected[] = {
        "0.00 0.00 0.00",  // 0.5 s: first frame, all hidden, the first picture's fade-in made
        "0.50 0.00 0.00", "1.00 0.00 0.00", "1.00 0.00 0.00",
        "0.75 0.25 0.00",  // 2.5 s: first frame after 5/3 s of showing
        "0.50 0.50 0.00", "0.25 0.75 0.00", "0.00 1.00 0.00", "0.00 1.00 0.00",
        "0.00 1.00 0.00", "0.00 1.00 0.00", "0.00 1.00 0.00",
        "0.00 0.75 0.25",  // no fade-in for the second picture: it came in through its fade
        "0.00 0.50 0.50", "0.00 0.25 0.75", "0.00 0.00 1.00", "0.00 0.00 1.00",
        "0.00 0.00 1.00", "0.00 0.00 1.00", "0.00 0.00 1.00",
    };
    int frame = 0;
    for (const char* alphas : expected) {
        eng::E().Frame();
        ++frame;
        SCOPED_TRACE(frame);
        ASSERT_EQ(Alphas(), alphas);
        EXPECT_FALSE(OnMenu());
        EXPECT_EQ(splash->blackBackground->alpha(), 1.0f);
        EXPECT_EQ(splash->nativebanner->activeSelf(), frame < 4);  // hidden at 2 s
        float fill = splash->progressBarFill->fillAmount();
        if (frame < 15)
            EXPECT_LT(fill, 1.0f);
        else
            EXPECT_EQ(fill, 1.0f);  // 7 s after the first frame
    }
    // Frame 21, at 21 × 0.5 = 10.5 s, is the first on the menu.
    eng::E().Frame();
    EXPECT_TRUE(OnMenu());
    EXPECT_DOUBLE_EQ(eng::E().time.time(), 10.5);
}

TEST_F(SplashTest, StandsStillWhileTheGameIsPaused) {
    // Six frames end at 3.0 s, halfway through the first cross-fade, so a splash that ignored the
    // pause would show it in the alphas as well as in the bar.
    eng::E().Frames(6);
    std::string alphas = Alphas();
    float fill = splash->progressBarFill->fillAmount();
    eng::E().time.SetTimeScale(0);
    eng::E().Frames(40);
    EXPECT_EQ(Alphas(), alphas);
    EXPECT_EQ(splash->progressBarFill->fillAmount(), fill);
    eng::E().time.SetTimeScale(1);
    // 6 + 15 frames make the same 21 as an unpaused run, so the 40 paused ones cost no game time.
    eng::E().Frames(15);
    EXPECT_TRUE(OnMenu());
}

// Drives the loading bar on a hand-built object, with the frame length equal to the step delay so
// that frames can be counted as steps.
class LoadingFillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::EngineConfig config;
        config.frameTicks = 100'000;
        eng::Engine::Boot(config);
        eng::E().AddToBuild(0, "Loading", [](eng::Scene&) {});
        eng::E().LoadSceneNow(0);
        auto root = eng::MakeObject("Loading");
        auto& bar = root->AddComponent<LoadingFill>();
        bar.fillimg = root->CreateChild("fill").AddComponent<eng::Image>().self<eng::Image>();
        bar.loading_text = root->CreateChild("text").AddComponent<eng::Text>().self<eng::Text>();
        for (int i = 0; i < 5; ++i) {
            auto& pic = root->CreateChild("Loading_T" + std::to_string(i));
            pic.SetActive(false);
            bar.Loading_T[i] = pic.ref();
        }
        bar.delay = 0.1f;  // one step per frame
        // Spawned only once the image, label, pictures and delay are set, because the component
        // uses them from its first frame.
        eng::E().Spawn(std::move(root));
        loading = eng::E().FindObjectOfType<LoadingFill>();
        eng::E().Frame();  // first frame: the first step is added, its label follows a delay later
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    // The stage pictures as "01000".
    std::string Stages() const {
        std::string s;
        for (auto& p : loading->Loading_T)
            s += p->activeSelf() ? '1' : '0';
        return s;
    }
    std::string Label() const { return loading->loading_text->text; }
    eng::Ref<LoadingFill> loading;
};

// Each step adds 0.008, so 125 steps fill the bar. Steps 25, 50, 75 and 100 fall nominally on the
// boundaries 0.2, 0.4, 0.6 and 0.8, and the rounding of the 32-bit sum decides the side: 25 and
// 100 already show the next stage, 50 and 75 do not. The label is rounded to the nearest percent,
// so step 51 at 40.8 reads 41.
TEST_F(LoadingFillTest, ThirtyTwoBitStepsMoveTheStagesAt25_51_76_100AndFillAt125) {
    struct Row {
        int step;
        const char* label;
        const char* stages;
    };
    const Row rows[] = {
        {1, "1", "10000"},    {24, "19", "10000"},  {25, "20", "01000"},   {50, "40", "01000"},
        {51, "41", "00100"},  {75, "60", "00100"},  {76, "61", "00010"},   {99, "79", "00010"},
        {100, "80", "00001"}, {124, "99", "00001"}, {125, "100", "00001"},
    };
    // Carried across the rows, so each row only runs the frames still missing. SetUp has already
    // added the first step, which is why n further frames show the label of step n.
    int step = 0;
    for (auto& r : rows) {
        SCOPED_TRACE(r.step);
        for (; step < r.step; ++step)
            eng::E().Frame();
        EXPECT_EQ(Label(), std::string("<size=35>") + r.label + "%</size>");
        EXPECT_EQ(Stages(), r.stages);
        EXPECT_EQ(loading->is_loading, r.step < 125);
    }
    EXPECT_EQ(loading->fillimg->fillAmount(), 1.0f);
    // Long after the end nothing may move: the label stays at 100 and no routine is left running.
    eng::E().RunFor(5);
    EXPECT_EQ(Label(), "<size=35>100%</size>");
    EXPECT_EQ(loading->runningRoutines(), 0);
}

// Sets the fill by hand to show that a stage includes its upper boundary: exactly 0.2 still lights
// the first picture, and only a larger amount lights the second.
TEST_F(LoadingFillTest, AnAmountExactlyOnABoundaryShowsTheLowerStage) {
    const std::pair<float, const char*> cases[] = {
        {0.2f, "10000"}, {0.4f, "01000"}, {0.6f, "00100"}, {0.8f, "00010"}};
    for (auto [boundary, stages] : cases) {
        SCOPED_TRACE(boundary);
        // All pictures are switched off first, so the one found lit was chosen in this frame and
        // is not left over from an earlier case.
        for (auto& p : loading->Loading_T)
            p->SetActive(false);
        loading->fillimg->SetFillAmount(boundary);
        eng::E().Frame();  // the waiting step shows the amount, then adds the next step
        // Exact comparison works because the expected value is the same single float addition the
        // step makes.
        EXPECT_EQ(loading->fillimg->fillAmount(), boundary + 0.008f);
        EXPECT_EQ(Stages(), stages);
    }
}

TEST_F(LoadingFillTest, StandsStillWhilePausedAndStopsWhenHidden) {
    eng::E().Frames(10);
    std::string label = Label();
    eng::E().time.SetTimeScale(0);
    eng::E().Frames(20);
    EXPECT_EQ(Label(), label);
    // Game time runs again before the object is hidden, so the standstill that follows comes from
    // the hiding and not from the pause.
    eng::E().time.SetTimeScale(1);
    loading->gameObject().SetActive(false);
    loading->gameObject().SetActive(true);  // shown again: not restarted
    eng::E().Frames(20);
    EXPECT_EQ(Label(), label);
}

}  // namespace
