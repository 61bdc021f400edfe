#pragma once
// The second network's app-open ads, the primary ones: loaded at start-up and on returns that
// find none, shown by the facade's return handling. A plain object created on first use, living
// for the run.
#include <cstdint>

#include "platform/sdk/SecondNetworkFullScreen.h"

class AppOpenAdManagerAdMob {
  public:
    // The run's manager, created on first use.
    static AppOpenAdManagerAdMob& Instance();

    sdk::second::FullScreenAdPtr ad;  // the held, loaded ad
    int64_t loadTime = 0;             // when `ad` finished loading, UTC clock in microseconds
    bool isShowingAd = false;
    bool checking_appopen = true;  // a load may be requested
    bool oncecall = true;          // the first load failure has not yet handed over

    // An ad is held and loaded less than 4 hours ago (UTC clock).
    bool IsAdAvailable() const;
    // Drops a held ad and requests a new one unless a request is in flight.
    void LoadAd();
    // Covers the game, hides the ad views and shows the held ad (on Android only).
    void ShowAdIfAvailable();

    // Shared with the mediation manager: the loaded ad views hidden while an app-open ad is up
    // (when checkopen_ad_B_hide is set), and the top banner restored after it, when the facade
    // exists (banner 2, or the mediation banner when banner 2 is not loaded: the two would
    // stand on screen together).
    static void HideAdViews();
    static void RestoreTopBanner();

  private:
    void OnLoad(sdk::second::FullScreenAdPtr loaded,
                const std::optional<sdk::second::AdError>& error);
    void OnOpened();
    void OnClosed();
    void OnFailedToOpen(const sdk::second::AdError& error);
};
