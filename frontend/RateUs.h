#pragma once
// The rating prompt: a star panel; a good rating (star index 3 or more) stores "Rateus" = 1 and
// starts the store's in-app review; a second low rating in one run of the app also stores it.
// With "Rateus" = 1 the panel never opens again. The panel closes 1 s of real time after a tap.
// Keep this component off the panel object: its sequences end when its own object is hidden.
#include <memory>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/sdk/InAppReview.h"

class RateUs : public eng::Component {
  public:
    std::vector<eng::Ref<eng::Object>> stars;  // position 0 is the first star
    eng::Ref<eng::Object> RateUs_Panel;
    bool rate = false;     // the last star choice was a good rating
    static int countrate;  // low ratings in this run of the app

    static constexpr double kCloseSeconds = 1;  // real time
    static constexpr int kGoodIndex = 3;

    void ShowRateUsPanel();
    void RateUsStart(int index);
    void OnRateUS();

    bool reviewFlowRunning() const { return _isReviewFlowRunning; }

  private:
    eng::Routine CloseAfterChoice();
    eng::Routine ReviewFlow();
    std::shared_ptr<sdk::ReviewManager> _reviewManager;
    std::optional<sdk::ReviewInfo> _playReviewInfo;
    bool _isReviewFlowRunning = false;
};
