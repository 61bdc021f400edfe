#pragma once
// Stand-in for the mediation ad SDK. It records every call in order (calls()), puts the calls on
// the timeline as "ad: ..." lines, and lets a test or a host script decide what the network does:
// whether loads fill, when a pending load completes or fails and with which code, when a shown
// ad closes, fails to display, pays revenue or grants its reward.
//
// Banners and medium rectangles are views, one per format and ad-unit id (a banner and a medium
// rectangle may share an id), each with its own position and visibility; a view is on screen
// once it has loaded and been shown, until it is hidden or destroyed. Creating a view again
// replaces it.
//
// A shown full-screen ad covers the app: the next frame reports the app going to the background
// (OnApplicationPause(true)) and then the displayed event; closing it reports the return
// (OnApplicationPause(false)) and the hidden event in the order chosen by `closeOrder`.
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/MediationSdk.h"

namespace sdk {

enum class FillMode {
    Manual,  // loads stay pending until DeliverLoad or FailLoad
    Fill,    // every load completes in the next frame
    NoFill,  // every load fails in the next frame with `noFillCode`
};
enum class CloseOrder { ResumeFirst, HiddenFirst };

// How many of the recorded calls start with `prefix`; the stand-ins' CountCalls.
int CountCallsWithPrefix(const std::vector<std::string>& calls, const std::string& prefix);

struct MediationView {
    AdViewPosition position = AdViewPosition::TopCenter;
    bool shown = false;
    bool loaded = false;
    bool destroyed = false;
    bool onScreen() const { return loaded && shown && !destroyed; }
};

class MediationStandIn : public MediationSdk {
  public:
    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    void LoadInterstitial(const std::string& unit) override { Load(AdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) override {
        return Ready(AdFormat::Interstitial, unit);
    }
    void ShowInterstitial(const std::string& unit) override { Show(AdFormat::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) override { Load(AdFormat::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) override {
        return Ready(AdFormat::Rewarded, unit);
    }
    void ShowRewardedAd(const std::string& unit) override { Show(AdFormat::Rewarded, unit); }
    void LoadAppOpenAd(const std::string& unit) override { Load(AdFormat::AppOpen, unit); }
    bool IsAppOpenAdReady(const std::string& unit) override {
        return Ready(AdFormat::AppOpen, unit);
    }
    void ShowAppOpenAd(const std::string& unit) override { Show(AdFormat::AppOpen, unit); }

    void CreateBanner(const std::string& unit, AdViewPosition pos) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void UpdateBannerPosition(const std::string& unit, AdViewPosition pos) override;
    void DestroyBanner(const std::string& unit) override;
    void CreateMRec(const std::string& unit, AdViewPosition pos) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;
    void DestroyMRec(const std::string& unit) override;

    // --- what happened ---
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& prefix) const;
    bool initializeCalled() const { return initializeCalled_; }
    const std::string& sdkKey() const { return sdkKey_; }  // never recorded or logged
    // The banner or medium-rectangle view of the unit; nullptr when none was created.
    const MediationView* view(AdFormat f, const std::string& unit) const;
    bool viewOnScreen(AdFormat f, const std::string& unit) const;
    // Every view on screen, by format and ad-unit id.
    std::vector<std::pair<AdFormat, std::string>> ViewsOnScreen() const;
    std::optional<AdFormat> showingFormat() const { return showing_; }
    int pendingLoads(AdFormat f) const { return static_cast<int>(pending_[Ix(f)].size()); }

    // --- what the network does ---
    bool autoInitialize = true;  // Initialize raises `initialized` in the next frame
    int noFillCode = 204;
    CloseOrder closeOrder = CloseOrder::ResumeFirst;
    std::string networkName = "TestNetwork";
    void SetFill(AdFormat f, FillMode m) { fill_[Ix(f)] = m; }
    void SetFillAll(FillMode m);
    // The oldest pending load of the format completes / fails; false when none is pending.
    bool DeliverLoad(AdFormat f);
    bool FailLoad(AdFormat f, int code);
    // An ad of the format is ready at once for the unit, without a load call or event.
    void MakeReady(AdFormat f, const std::string& unit);
    // The shown full-screen ad: closes, fails to display, pays, grants. False when none is up.
    bool CloseAd();
    bool FailDisplay(int code);
    bool PayRevenue(double usd);
    bool GrantReward(int amount = 1);
    // Revenue of a banner or medium rectangle of this unit.
    void PayViewRevenue(AdFormat f, const std::string& unit, double usd);
    // Raises the banner's or medium rectangle's loaded / load-failed event for the unit.
    void ViewLoaded(AdFormat f, const std::string& unit);
    void ViewLoadFailed(AdFormat f, const std::string& unit, int code);

  private:
    static constexpr int kFormats = 5;
    static int Ix(AdFormat f) { return static_cast<int>(f); }
    void Record(const std::string& call, bool onTimeline = true);
    void Load(AdFormat f, const std::string& unit);
    bool Ready(AdFormat f, const std::string& unit);
    void Show(AdFormat f, const std::string& unit);
    AdInfo InfoFor(AdFormat f, const std::string& unit, double revenue = 0) const;
    void CreateView(AdFormat f, const std::string& unit, AdViewPosition pos);
    void ShowView(AdFormat f, const std::string& unit, bool shown);
    void DestroyView(AdFormat f, const std::string& unit);
    MediationView* LiveView(AdFormat f, const std::string& unit);

    std::vector<std::string> calls_;
    std::string sdkKey_;
    bool initializeCalled_ = false;
    FillMode fill_[kFormats] = {FillMode::Manual, FillMode::Manual, FillMode::Manual,
                                FillMode::Manual, FillMode::Manual};
    std::deque<std::string> pending_[kFormats];
    std::set<std::string> ready_[kFormats];
    std::map<std::pair<AdFormat, std::string>, MediationView> views_;
    std::optional<AdFormat> showing_;
    std::string showingUnit_;
};

// The run's stand-in (the same object as Mediation()); a new run starts with a fresh one.
MediationStandIn& MediationControl();

}  // namespace sdk
