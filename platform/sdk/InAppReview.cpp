/*
 * Plays the review service: ReviewManager records each call and asks the shared InAppReviewStandIn
 * to begin an operation. Begin either queues it for Complete or posts its end to the engine, and
 * both ways lead to Finish, which fills in the result and marks it done. A launch depends on the
 * ticket that a successful request left in its operation.
 */
#include "platform/sdk/InAppReview.h"

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk {

namespace {
std::unique_ptr<InAppReviewStandIn> g_review;
eng::NewRunHook resetReview([] { g_review = std::make_unique<InAppReviewStandIn>(); });

// ParseReviewError searches only this list, so an enumerator left out here could not be parsed
// from its name.
constexpr ReviewError kErrors[] = {ReviewError::NoError, ReviewError::ServiceUnavailable,
                                   ReviewError::NetworkError, ReviewError::InvalidRequest,
                                   ReviewError::Internal};
}  // namespace

const char* ReviewErrorName(ReviewError e) {
    switch (e) {
        case ReviewError::NoError:
            return "NoError";
        case ReviewError::ServiceUnavailable:
            return "ServiceUnavailable";
        case ReviewError::NetworkError:
            return "NetworkError";
        case ReviewError::InvalidRequest:
            return "InvalidRequest";
        case ReviewError::Internal:
            return "Internal";
    }
    return "Unknown";
}

bool ParseReviewError(const std::string& text, ReviewError& out) {
    for (ReviewError e : kErrors)
        if (text == ReviewErrorName(e)) {
            out = e;
            return true;
        }
    // On an unknown name, out keeps the value the caller gave it.
    return false;
}

InAppReviewStandIn& InAppReviewControl() {
    if (!g_review) g_review = std::make_unique<InAppReviewStandIn>();
    return *g_review;
}

std::shared_ptr<ReviewManager> CreateReviewManager() {
    InAppReviewControl().Record("create manager");
    return std::make_shared<ReviewManager>();
}

ReviewOp ReviewManager::RequestReviewFlow() {
    InAppReviewStandIn& s = InAppReviewControl();
    s.Record("request");
    return s.Begin(true, s.requestOutcome);
}

ReviewOp ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    InAppReviewStandIn& s = InAppReviewControl();
    s.Record("launch " + std::to_string(info.id));
    std::optional<ReviewError> outcome = s.launchOutcome;
    // Overrides the configured outcome. Tickets count up from 1, so a default ReviewInfo with id 0
    // is refused.
    if (info.id <= 0) outcome = ReviewError::InvalidRequest;  // not a ticket the service issued
    return s.Begin(false, outcome);
}

ReviewOp InAppReviewStandIn::Begin(bool request, std::optional<ReviewError> outcome) {
    Pending p{std::make_shared<ReviewOperation>(), request};
    // In manual mode the outcome passed in is not used; the error later given to Complete decides.
    if (manual) {
        pending_.push_back(p);
        return p.op;
    }
    ReviewError error = outcome.value_or(ReviewError::NoError);
    eng::E().Post([p, error] { InAppReviewControl().Finish(p, error); });
    return p.op;
}

bool InAppReviewStandIn::Complete(ReviewError error) {
    if (pending_.empty()) return false;
    Pending p = pending_.front();
    pending_.pop_front();
    Finish(p, error);
    return true;
}

void InAppReviewStandIn::Finish(const Pending& p, ReviewError error) {
    p.op->error = error;
    // Only a successful request gets a ticket; after a launch or a failure, info stays unset.
    if (p.request && error == ReviewError::NoError) p.op->info = ReviewInfo{++nextTicket_};
    p.op->progress = 1;
    p.op->isDone = true;
    Record(std::string(p.request ? "request" : "launch") + " done " + ReviewErrorName(error));
}

}  // namespace sdk
