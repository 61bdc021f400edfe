#pragma once
// The mediation network's app-open ads: the fallback when the second network has none. A plain
// object created on first use, living for the run.
class AppOpenAdManager {
  public:
    // The run's manager, created on first use.
    static AppOpenAdManager& Instance();

    // A mediation app-open ad is on screen; the banner-loaded handlers read it.
    bool isShowingAd = false;
    bool checking_appopen = true;
};
