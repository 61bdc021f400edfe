/*
 * Asks for a star rating and passes good ones on to the store's in-app review. RateUsStart keeps
 * the verdict in `rate` and lights the stars; CloseAfterChoice then hides the panel and either
 * starts the review or counts a low rating. ReviewFlow waits twice, for the request and for the
 * launch, and a flag keeps a second flow from starting meanwhile.
 */
#include "frontend/RateUs.h"

#include "ads/AdIDs.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

// Static, so low ratings add up even when the component is created anew.
int RateUs::countrate = 0;
static eng::NewRunHook resetRateCount([] { RateUs::countrate = 0; });

namespace {
const char* kRatedKey = "Rateus";

void Verbose(const std::string& line) {
    if (AdIDs::DebugLogs) eng::Log(line);
}
}  // namespace

void RateUs::ShowRateUsPanel() {
    if (eng::E().prefs.GetInt(kRatedKey, 0) == 1) {
        Verbose("Ratereturn");
        return;
    }
    Verbose("Rate");
    for (auto& s : stars)
        s->SetActive(false);
    RateUs_Panel->SetActive(true);
}

void RateUs::RateUsStart(int index) {
    rate = index >= kGoodIndex;
    eng::Log(rate ? "User gave 3 or more stars" : "User gave less than 3");
    // Index 2 lights stars 0, 1 and 2 and darkens the rest, so a lower second tap also takes stars
    // back.
    for (size_t i = 0; i < stars.size(); ++i)
        stars[i]->SetActive(static_cast<int>(i) <= index);
    StartCoroutine(CloseAfterChoice());
}

// Reads `rate` when the wait ends, so a later tap within the second decides for both.
eng::Routine RateUs::CloseAfterChoice() {
    co_await eng::WaitForSecondsRealtime{kCloseSeconds};
    RateUs_Panel->SetActive(false);
    if (rate) {
        eng::E().prefs.SetInt(kRatedKey, 1);
        OnRateUS();
    } else if (++countrate >= 2) {
        eng::E().prefs.SetInt(kRatedKey, 1);
    }
}

void RateUs::OnRateUS() {
    eng::Log("RateUsCall0");
    if (!_isReviewFlowRunning) StartCoroutine(ReviewFlow());
}

eng::Routine RateUs::ReviewFlow() {
    eng::Log("RateUsCall1");
    // Raised before the first wait, so OnRateUS starts nothing while a flow is under way. Both the
    // failure and the normal path must lower it, or no later review could start.
    _isReviewFlowRunning = true;
    if (!_reviewManager) _reviewManager = sdk::CreateReviewManager();
    sdk::ReviewOp request = _reviewManager->RequestReviewFlow();
    co_await eng::WaitFor(request);
    eng::Log("RateUsCall2");
    if (request->error != sdk::ReviewError::NoError) {
        eng::LogWarning(std::string("[Review] RequestReviewFlow failed: ") +
                        sdk::ReviewErrorName(request->error));
        _isReviewFlowRunning = false;
        co_return;
    }
    _playReviewInfo = request->info;
    eng::Log("RateUsCall3");
    sdk::ReviewOp launch = _reviewManager->LaunchReviewFlow(_playReviewInfo.value());
    co_await eng::WaitFor(launch);
    // The info serves one launch; the next flow requests its own.
    _playReviewInfo.reset();
    _isReviewFlowRunning = false;
    if (launch->error != sdk::ReviewError::NoError) {
        eng::LogWarning(std::string("[Review] LaunchReviewFlow failed: ") +
                        sdk::ReviewErrorName(launch->error));
        co_return;
    }
    eng::Log("[Review] Review flow completed.");
}
