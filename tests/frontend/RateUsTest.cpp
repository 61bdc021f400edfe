/*
 * Checks the star-rating panel and the in-app review flow that a good rating starts. Each test
 * boots a bare engine with one RateUs object, feeds it a star index and runs engine time past the
 * delayed close. It then reads the outcome from the stars, the "Rateus" preference, the trace and
 * the calls recorded by the review control. The low-rating count is static, so it outlives a
 * single component and matters to tests that boot more than once. Review tests also need extra
 * frames, since the flow moves on over several of them.
 */
#include "frontend/RateUs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"

using eng::E;
using sdk::ReviewError;

namespace {

class RateUsTest : public ::testing::Test {
  protected:
    void SetUp() override { Boot(); }
    void TearDown() override { eng::Engine::Shutdown(); }
    // Also called in the middle of tests to begin a new run. It points r at the newly built
    // component, so nothing taken from the old one may be used afterwards.
    void Boot() {
        eng::Engine::Boot();
        E().AddToBuild(0, "Menu", [](eng::Scene&) {});
        E().LoadSceneNow("Menu");
        eng::Object& root = E().Spawn(eng::MakeObject("RateUs"));
        r = &root.AddComponent<RateUs>();
        eng::Object& panel = root.CreateChild("RateUs_Panel");
        panel.SetActive(false);
        r->RateUs_Panel = panel.ref();
        for (int i = 0; i < 5; ++i)
            r->stars.push_back(panel.CreateChild("Star" + std::to_string(i)).ref());
    }
    // Counts each star's own flag, so a hidden panel does not turn the result into 0.
    int Lit() const {
        int n = 0;
        for (auto& s : r->stars)
            n += s->activeSelf() ? 1 : 0;
        return n;
    }
    bool panelOpen() const { return r->RateUs_Panel->activeSelf(); }
    // Filters by text and not by kind, because failures are traced as warnings and would be lost
    // if only log lines were taken.
    std::vector<std::string> ReviewLines() const {
        std::vector<std::string> out;
        for (auto& e : E().trace.entries())
            if (e.text.starts_with("RateUsCall") || e.text.starts_with("[Review]"))
                out.push_back(e.text);
        return out;
    }
    // Opens the panel, picks a star and runs 1.05 s, just past the one-second close, so the choice
    // has taken effect on return.
    void Rate(int index) {
        r->ShowRateUsPanel();
        r->RateUsStart(index);
        E().RunFor(1.05);
    }
    RateUs* r = nullptr;
};

TEST_F(RateUsTest, PanelOpensWithEveryStarDarkUntilARatingIsStored) {
    // The stars are lit beforehand, so the dark panel below proves that opening it resets them.
    for (auto& s : r->stars)
        s->SetActive(true);
    r->ShowRateUsPanel();
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(Lit(), 0);
    r->RateUs_Panel->SetActive(false);
    // A stored 0 counts as not rated: the key's value decides, not its presence.
    E().prefs.SetInt("Rateus", 0);
    r->ShowRateUsPanel();
    EXPECT_TRUE(panelOpen());
    r->RateUs_Panel->SetActive(false);
    E().prefs.SetInt("Rateus", 1);
    r->ShowRateUsPanel();
    EXPECT_FALSE(panelOpen());
}

TEST_F(RateUsTest, StarChoiceLightsStarsAndClosesAfterOneSecondOfRealTime) {
    struct Row {
        int index;
        int lit;
        const char* line;
        bool stored;
    };
    // An index lights index + 1 stars, capped at the five there are, so 9 still gives 5. The good
    // side begins at index 3; index 2 lights three stars and still counts as low.
    const Row rows[] = {
        {0, 1, "User gave less than 3", false},    {2, 3, "User gave less than 3", false},
        {3, 4, "User gave 3 or more stars", true}, {4, 5, "User gave 3 or more stars", true},
        {9, 5, "User gave 3 or more stars", true},
    };
    for (const Row& row : rows) {
        // Every row needs its own run. Without it the low ratings of rows 0 and 2 would add up to
        // two, and the second would store the rating.
        Boot();
        E().time.SetTimeScale(0);  // the close runs on real time
        r->ShowRateUsPanel();
        r->RateUsStart(row.index);
        EXPECT_EQ(Lit(), row.lit) << row.index;
        EXPECT_TRUE(E().trace.Contains(eng::TraceKind::Log, row.line)) << row.index;
        // The two waits bracket the close: still open and nothing stored at 0.95 s, closed at 1.05
        // s.
        E().RunFor(0.95);
        EXPECT_TRUE(panelOpen()) << row.index;
        EXPECT_FALSE(E().prefs.HasKey("Rateus")) << row.index;
        E().RunFor(0.1);
        EXPECT_FALSE(panelOpen()) << row.index;
        EXPECT_EQ(E().prefs.GetInt("Rateus", 0), row.stored ? 1 : 0) << row.index;
        EXPECT_EQ(E().trace.Contains(eng::TraceKind::Log, "RateUsCall0"), row.stored) << row.index;
    }
}

TEST_F(RateUsTest, SecondLowRatingOfARunStoresTheRating) {
    Rate(1);
    EXPECT_FALSE(E().prefs.HasKey("Rateus"));
    Rate(2);
    EXPECT_EQ(E().prefs.GetInt("Rateus", 0), 1);
    EXPECT_EQ(RateUs::countrate, 2);

    Boot();  // a new run counts from 0 again
    Rate(2);
    EXPECT_FALSE(E().prefs.HasKey("Rateus"));
}

// Each tap starts its own one-second wait, and the choice is read when a wait ends. The waits end
// at 1.0 s and 1.5 s, both find index 1, and so two low ratings are counted and the rating is
// stored without a review.
TEST_F(RateUsTest, TapsWithinTheSecondBothActOnTheLaterChoice) {
    r->ShowRateUsPanel();
    r->RateUsStart(4);
    E().RunFor(0.5);
    r->RateUsStart(1);
    EXPECT_EQ(Lit(), 2);
    E().RunFor(1.1);
    EXPECT_EQ(RateUs::countrate, 2);
    EXPECT_EQ(E().prefs.GetInt("Rateus", 0), 1);
    EXPECT_FALSE(E().trace.Contains(eng::TraceKind::Log, "RateUsCall0"));
}

TEST_F(RateUsTest, GoodRatingRunsTheReviewFlowToItsEnd) {
    Rate(3);
    E().Frames(3);
    EXPECT_EQ(ReviewLines(),
              (std::vector<std::string>{"RateUsCall0", "RateUsCall1", "RateUsCall2", "RateUsCall3",
                                        "[Review] Review flow completed."}));
    EXPECT_EQ(sdk::InAppReviewControl().calls(),
              (std::vector<std::string>{"create manager", "request", "request done NoError",
                                        "launch 1", "launch done NoError"}));
    EXPECT_FALSE(r->reviewFlowRunning());
}

TEST_F(RateUsTest, ReviewErrorsAreNamedAndALaterCallCanTryAgain) {
    using V = std::vector<std::string>;
    struct Row {
        bool failRequest;
        V lines;
    };
    // A failed request ends the flow before RateUsCall3; a failed launch is reported after it.
    const Row rows[] = {
        {true,
         {"RateUsCall0", "RateUsCall1", "RateUsCall2",
          "[Review] RequestReviewFlow failed: NetworkError"}},
        {false,
         {"RateUsCall0", "RateUsCall1", "RateUsCall2", "RateUsCall3",
          "[Review] LaunchReviewFlow failed: NetworkError"}},
    };
    for (const Row& row : rows) {
        Boot();
        auto& review = sdk::InAppReviewControl();
        (row.failRequest ? review.requestOutcome : review.launchOutcome) =
            ReviewError::NetworkError;
        r->OnRateUS();
        E().Frames(3);
        EXPECT_EQ(ReviewLines(), row.lines);
        EXPECT_FALSE(r->reviewFlowRunning());
        EXPECT_TRUE(E().trace.Contains(eng::TraceKind::Warning, row.lines.back()));

        // Clearing both outcomes lets the retry succeed. The trace still holds the failed
        // attempt's lines, so only the last one is compared.
        review.requestOutcome.reset();
        review.launchOutcome.reset();
        r->OnRateUS();
        E().Frames(3);
        EXPECT_EQ(ReviewLines().back(), "[Review] Review flow completed.");
        // The retry reuses the manager the failed flow created.
        EXPECT_EQ(std::count(review.calls().begin(), review.calls().end(), "create manager"), 1);
    }
}

TEST_F(RateUsTest, CallWhileAFlowRunsStartsNothing) {
    auto& review = sdk::InAppReviewControl();
    // In manual mode a request stays pending until Complete is called, which keeps the flow open
    // long enough for a second call to meet it.
    review.manual = true;
    r->OnRateUS();
    EXPECT_TRUE(r->reviewFlowRunning());
    r->OnRateUS();
    EXPECT_EQ(review.pending(), 1);
    E().Frame();
    ASSERT_TRUE(review.Complete());
    // The flow needs a frame to notice the finished request and start the launch, which the next
    // Complete then answers.
    E().Frame();
    ASSERT_TRUE(review.Complete(ReviewError::ServiceUnavailable));
    E().Frame();
    EXPECT_FALSE(r->reviewFlowRunning());
    EXPECT_EQ(ReviewLines().back(), "[Review] LaunchReviewFlow failed: ServiceUnavailable");
    EXPECT_EQ(std::count(review.calls().begin(), review.calls().end(), "create manager"), 1);
}

}  // namespace
