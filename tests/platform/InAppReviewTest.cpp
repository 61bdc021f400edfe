// The store's in-app review stand-in: outcomes chosen per operation, completion in the next
// frame or by hand, and a ticket only from a successful request.
#include "platform/sdk/InAppReview.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

using eng::E;
using sdk::ReviewError;

namespace {

class InAppReviewTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Engine::Boot(); }
    void TearDown() override { eng::Engine::Shutdown(); }
};

TEST_F(InAppReviewTest, OperationsEndInTheNextFrameWithTheChosenOutcome) {
    auto& s = sdk::InAppReviewControl();
    auto m = sdk::CreateReviewManager();
    auto ok = m->RequestReviewFlow();
    // The request has only been made here; its result arrives when a frame runs.
    EXPECT_FALSE(ok->isDone);
    E().Frame();
    ASSERT_TRUE(ok->isDone);
    ASSERT_TRUE(ok->info);
    EXPECT_EQ(ok->error, ReviewError::NoError);

    // This outcome stays set to the end of the test, yet the launch below succeeds, so it applies
    // to requests and not to launches.
    s.requestOutcome = ReviewError::ServiceUnavailable;
    auto failed = m->RequestReviewFlow();
    E().Frame();
    EXPECT_EQ(failed->error, ReviewError::ServiceUnavailable);
    EXPECT_FALSE(failed->info);

    auto bad = m->LaunchReviewFlow(sdk::ReviewInfo{});  // not a ticket the service issued
    // The ticket still works after a later request has failed and another frame has passed.
    auto launched = m->LaunchReviewFlow(*ok->info);
    E().Frame();
    EXPECT_EQ(bad->error, ReviewError::InvalidRequest);
    EXPECT_EQ(launched->error, ReviewError::NoError);
}

TEST_F(InAppReviewTest, ManualOperationsWaitInOrderAndErrorsHaveNames) {
    auto& s = sdk::InAppReviewControl();
    // In manual mode frames finish nothing, so the three frames below leave both requests waiting
    // until Complete is called.
    s.manual = true;
    auto m = sdk::CreateReviewManager();
    auto first = m->RequestReviewFlow();
    auto second = m->RequestReviewFlow();
    E().Frames(3);
    EXPECT_FALSE(first->isDone);
    // Complete ends one operation, the oldest waiting, with the given error; the second request is
    // untouched.
    EXPECT_TRUE(s.Complete(ReviewError::NetworkError));
    EXPECT_TRUE(first->isDone);
    EXPECT_FALSE(second->isDone);
    EXPECT_TRUE(s.Complete());
    // Both requests have ended by now, so there is nothing left to complete and the call says so.
    EXPECT_FALSE(s.Complete());
    for (ReviewError e :
         {ReviewError::NoError, ReviewError::ServiceUnavailable, ReviewError::NetworkError,
          ReviewError::InvalidRequest, ReviewError::Internal}) {
        // Each error must survive the trip to its name and back.
        ReviewError parsed{};
        EXPECT_TRUE(sdk::ParseReviewError(sdk::ReviewErrorName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    ReviewError unused{};
    // An all-lower-case spelling does not count as a name.
    EXPECT_FALSE(sdk::ParseReviewError("networkerror", unused));
}

}  // namespace
