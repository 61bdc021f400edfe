#pragma once
// The mediation network's app-open ads: the fallback when the second network has none, used only
// while the run is not on the second network alone. A plain object created on first use, living
// for the run; its SDK events reach it through the facade (Adscaller), which owns the mediation
// SDK's subscriptions.
#include "platform/sdk/MediationSdk.h"

class AppOpenAdManager {
  public:
    // The run's manager, created on first use.
    static AppOpenAdManager& Instance();

    // A mediation app-open ad is on screen; the banner-loaded handlers read it.
    bool isShowingAd = false;
    bool checking_appopen = true;  // a load may be requested

    // The mediation SDK reports an app-open ad ready for AdIDs::AppOpenAdUnitId.
    bool IsAdAvailable() const;
    // Attaches the SDK events (once per run) and loads.
    void InitializeAppOpenAds();
    // Loads unless a load is under way or app-open ads are off; attaches the events first, and
    // loads nothing while there is no facade to attach them to.
    void LoadAd();
    // Hides the ad views, covers the game and asks the SDK to show its ad.
    void ShowAdIfAvailable();

    // SDK events, delivered by the facade.
    void OnLoaded();
    void OnLoadFailed(const sdk::AdError& error);
    void OnDisplayed();
    void OnHidden();
    void OnDisplayFailed(const sdk::AdError& error);

  private:
    void AttachHandlers();
    bool attached_ = false;
};
