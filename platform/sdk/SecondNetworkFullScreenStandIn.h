#pragma once
// Stand-in for the second network SDK's full-screen ads. It records every call in order
// (calls()), puts the calls on the timeline as "ad: second network ..." lines, and lets a test or
// a host script decide what the network does: whether loads fill, when a pending load completes
// or fails, when a shown ad closes or fails to show, what it pays and when it grants its reward.
//
// A shown ad covers the app: the next frame reports the app going to the background
// (OnApplicationPause(true)) and then the opened event; closing it reports the return
// (OnApplicationPause(false)) and the closed event in the order chosen by `closeOrder`. A show
// that fails raises only the failed event: the app never left.
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/MediationStandIn.h"
#include "platform/sdk/SecondNetworkFullScreen.h"

namespace sdk::second {

class SecondNetworkFullScreenStandIn : public FullScreenSdk {
  public:
    void Load(FullScreenFormat format, const std::string& unit, const AdRequest& request,
              LoadCallback done) override;
    void Show(const FullScreenAdPtr& ad, std::function<void(const Reward&)> earned) override;
    bool CanShow(const FullScreenAd& ad) override;
    void Destroy(FullScreenAd& ad) override;

    // --- what happened ---
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& prefix) const;
    std::optional<FullScreenFormat> showingFormat() const;
    int pendingLoads(FullScreenFormat f) const { return static_cast<int>(pending_[Ix(f)].size()); }
    const std::string& lastUnit(FullScreenFormat f) const { return lastUnit_[Ix(f)]; }
    bool destroyed(const FullScreenAd& ad) const { return destroyed_.count(ad.id()) > 0; }

    // --- what the network does ---
    sdk::CloseOrder closeOrder = sdk::CloseOrder::ResumeFirst;
    AdError noFill{3, "No fill."};
    std::string adapterClassName = "StandInAdapter";
    bool rewardedCanShow = true;  // CanShowAd of a loaded, unshown rewarded ad
    void SetFill(FullScreenFormat f, sdk::FillMode m) { fill_[Ix(f)] = m; }
    void SetFillAll(sdk::FillMode m);
    // The oldest pending load of the format completes / fails; false when none is pending.
    bool DeliverLoad(FullScreenFormat f);
    bool FailLoad(FullScreenFormat f, const AdError& error);
    // The next Show fails with this error instead of putting its ad on screen.
    void FailNextShow(const AdError& error) { nextShowFailure_ = error; }
    // The ad on screen closes, pays, grants its reward (rewarded only). False when none is up.
    bool CloseAd();
    bool Pay(const AdValue& value);
    bool GrantReward(double amount = 1);

  private:
    static constexpr int kFormats = 3;
    static int Ix(FullScreenFormat f) { return static_cast<int>(f); }
    struct PendingLoad {
        std::string unit;
        LoadCallback done;
    };
    void Record(const std::string& call, bool onTimeline = true);
    void FailShow(const FullScreenAdPtr& ad, const AdError& error);

    std::vector<std::string> calls_;
    sdk::FillMode fill_[kFormats] = {sdk::FillMode::Manual, sdk::FillMode::Manual,
                                     sdk::FillMode::Manual};
    std::deque<PendingLoad> pending_[kFormats];
    std::string lastUnit_[kFormats];
    std::set<int> shown_, destroyed_;
    std::optional<AdError> nextShowFailure_;
    FullScreenAdPtr showing_;
    std::function<void(const Reward&)> earned_;
    int nextId_ = 0;
};

// The run's stand-in (the same object as FullScreen()); a new run starts with a fresh one.
SecondNetworkFullScreenStandIn& FullScreenControl();

}  // namespace sdk::second
