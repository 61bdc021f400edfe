#pragma once
// The second network's app-open ads, the primary app-open manager. A plain object created on
// first use, living for the run.
class AppOpenAdManagerAdMob {
  public:
    // The run's manager, created on first use.
    static AppOpenAdManagerAdMob& Instance();
    // Requests an app-open ad when none is held and a load may start.
    void LoadAd();
};
