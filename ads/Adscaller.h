#pragma once
// The game-facing ad facade: the ad points the game calls, the interstitial gate (switches,
// connectivity, network choice, interval, in-house promotion when nothing is ready), rewarded
// ads, the store links, and the start of the mediation and ad-revenue SDKs. Kept across scene
// loads for the whole run.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/sdk/MediationSdk.h"

class Adscaller : public eng::Component {
  public:
    // The ad-revenue SDK's ad type numbers.
    enum class AdType : int {
        Other = 0,
        Rewarded_Video_Ads = 1,
        Splash_Ads = 2,
        Interstitial_Ads = 3,
        Full_Screen_Videos = 4,
        Banner_Ads = 5,
        Mrec_Ads = 6,
        AppOpen_Ads = 7,
        Unknown = 8,
    };

    static eng::Ref<Adscaller> instance;

    // Start of the interstitial interval on the local clock (microseconds since 1970): the
    // facade's creation, then each close of an interstitial of either network.
    int64_t startDate = 0;
    // Running time (whole real seconds since the app started) at the last interval-gated show.
    int CurrentInterval = 0;
    // Interstitials of this run allowed to be followed by an app-open ad.
    int temcountapopn = 0;
    bool isAdloading_inster = false;
    bool isAdloading_vd = false;
    // Mediation banner and medium rectangle loaded.
    bool checkisbanner = false;
    bool checkisrectangle = false;

    void Awake() override;
    void Start() override;

    // Ad points: each does nothing while its switch or all ads are off; a failure inside is
    // logged as "ex-..." and goes no further.
    void on_GP_AD();           // level complete, leaving a vehicle, mission accept/abort
    void on_pause_AD();        // pause and restart
    void on_exit_AD();         // menu mode/day/night/exit buttons, open-world break close
    void on_levelselection();  // the gameplay ad hook, each start after the first
    void on_fail_sucess_commercial_AD();  // for scene bindings only

    // The gate without the interval test.
    void ShowExitInterstitial();
    // True when a rewarded ad was started; otherwise one is requested.
    bool ShowRewardedAd();

    // Whole seconds on the local clock since startDate (fraction dropped).
    float GetDaysPassed() const;
    void SetStartDate();
    void LoadInterstitial();
    void LoadRewardedAd();

    // Mediation banner and medium rectangle: the stand-ins for the second network's banner 2
    // and medium rectangle, created by their first load failure (once per run each, nothing
    // while all ads are off or the second network serves alone). The banner is shown at once,
    // the medium rectangle created hidden.
    void InitializeBannerAds();
    void InitializeMRecAds();
    // Banner show and hide do nothing while the second network serves alone (AdIDs::AdmbOnly);
    // the show needs a loaded banner. Hides reach the SDK whether or not anything was created.
    void show_smartbanner();
    void hide_smartbanner();
    void show_admob_smartbanner() { show_smartbanner(); }
    void hide_admob_smartbanner() { hide_smartbanner(); }
    void show_admob_mediumrectangle();
    void hide_admob_mediumrectangle();
    // Shows banner 2 when it is loaded, else the mediation banner when it is loaded.
    void InappCrossBanner();
    // Destroys the loaded mediation banner and medium rectangle; a failure is logged as an error.
    void destroyMaxAds();

    // Revenue report of a paid mediation impression.
    void SolarEngineRevenue(const sdk::AdInfo& info);
    static AdType SolarAdType(const std::string& format);

    // Store links.
    void moreapps_Link();
    void rateus_Link();

    // ---- app-open ads on return from the background ----

    // On the app's return from the background: shows an app-open ad (the second network's
    // first, the mediation network's second) or asks for one, unless Check_FocusAd says one of
    // the game's own full-screen ads caused the trip; then clears Check_FocusAd.
    void OnApplicationPause(bool paused) override;
    // Routes the mediation SDK's app-open events to the mediation app-open manager; call once.
    void AttachAppOpenEvents();

  private:
    void OnAppOpenLoaded(const sdk::AdInfo& info);
    void OnAppOpenLoadFailed(const std::string& unit, const sdk::AdError& error);
    void OnAppOpenDisplayed(const sdk::AdInfo& info);
    void OnAppOpenHidden(const sdk::AdInfo& info);
    void OnAppOpenDisplayFailed(const sdk::AdError& error, const sdk::AdInfo& info);
    void OnAppOpenRevenuePaid(const sdk::AdInfo& info);

    // ---- end of app-open ads ----

  private:
    void ShowInterstitial();
    bool PassesCommonGate();
    bool ShowReadyOrPromote();
    void ApplyAppOpenAllowance(bool verbose);
    void ShowReady();
    void RunAdPoint(bool switchedOff, void (Adscaller::*op)());
    void StartRevenueSdk();
    void ReportRevenue(const sdk::AdInfo& info);

    void OnMediationInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();

    void OnInterstitialLoaded(const sdk::AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, const sdk::AdError& error);
    void OnInterstitialDisplayFailed(const sdk::AdError& error, const sdk::AdInfo& info);
    void OnInterstitialHidden(const sdk::AdInfo& info);
    void OnInterstitialRevenuePaid(const sdk::AdInfo& info);

    void OnRewardedLoaded(const sdk::AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unit, const sdk::AdError& error);
    void OnRewardedDisplayFailed(const sdk::AdError& error, const sdk::AdInfo& info);
    void OnRewardedDisplayed(const sdk::AdInfo& info);
    void OnRewardedClicked(const sdk::AdInfo& info);
    void OnRewardedHidden(const sdk::AdInfo& info);
    void OnRewardedReceived(const sdk::AdReward& reward, const sdk::AdInfo& info);
    void OnRewardedRevenuePaid(const sdk::AdInfo& info);

    // ---- banners and medium rectangle (private) ----

    void SubscribeBanner(bool on);
    void SubscribeMRec(bool on);
    void OnBannerLoaded(const sdk::AdInfo& info);
    void OnBannerLoadFailed(const std::string& unit, const sdk::AdError& error);
    void OnBannerClicked(const sdk::AdInfo& info);
    void OnBannerRevenuePaid(const sdk::AdInfo& info);
    void OnMRecLoaded(const sdk::AdInfo& info);
    void OnMRecLoadFailed(const std::string& unit, const sdk::AdError& error);
    void OnMRecClicked(const sdk::AdInfo& info);
    void OnMRecRevenuePaid(const sdk::AdInfo& info);

    // ---- end of banners (private) ----
};
