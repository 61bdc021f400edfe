#pragma once
// Stand-in for the store's in-app review service: a manager requests a review flow (ending with a
// review ticket or an error) and launches it with the ticket (ending with success or an error).
// Both are asynchronous operations a routine can wait on (eng::WaitFor). The stand-in records
// every call in order and decides each outcome: by default the operation completes with success
// in the next frame; an outcome set with a ReviewError completes with that error; manual mode
// keeps operations pending until a test or script completes them.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.h"

namespace sdk {

enum class ReviewError {
    NoError,
    ServiceUnavailable,  // the store app is missing or cannot be reached
    NetworkError,
    InvalidRequest,  // a launch without a valid ticket
    Internal,
};
const char* ReviewErrorName(ReviewError e);
// The error named by text ("NetworkError"); false for an unknown name.
bool ParseReviewError(const std::string& text, ReviewError& out);

// The ticket a successful request returns; a launch needs it.
struct ReviewInfo {
    int id = 0;
};

struct ReviewOperation : eng::AsyncOperation {
    ReviewError error = ReviewError::NoError;
    std::optional<ReviewInfo> info;  // set when a request succeeded
};
using ReviewOp = std::shared_ptr<ReviewOperation>;

class ReviewManager {
  public:
    ReviewOp RequestReviewFlow();
    ReviewOp LaunchReviewFlow(const ReviewInfo& info);
};

class InAppReviewStandIn {
  public:
    // What the next operations end with; an unset outcome is success.
    std::optional<ReviewError> requestOutcome, launchOutcome;
    bool manual = false;  // operations wait for Complete

    const std::vector<std::string>& calls() const { return calls_; }
    void Record(const std::string& call) { calls_.push_back(call); }
    int pending() const { return static_cast<int>(pending_.size()); }
    // Completes the oldest pending operation with the error (NoError: success); false if none.
    bool Complete(ReviewError error = ReviewError::NoError);

  private:
    friend class ReviewManager;
    struct Pending {
        ReviewOp op;
        bool request;
    };
    ReviewOp Begin(bool request, std::optional<ReviewError> outcome);
    void Finish(const Pending& p, ReviewError error);
    std::vector<std::string> calls_;
    std::deque<Pending> pending_;
    int nextTicket_ = 0;
};

// The run's stand-in; a new run starts with a fresh one.
InAppReviewStandIn& InAppReviewControl();
// Creating a manager is recorded as "create manager".
std::shared_ptr<ReviewManager> CreateReviewManager();

}  // namespace sdk
