#pragma once
// The second ad network's caller: its SDK start, banners and medium rectangle (this file's
// first part), its interstitial and rewarded ads and its revenue report (the second part).
#include <optional>
#include <string>

#include "ads/Adscaller.h"
#include "platform/Component.h"
#include "platform/sdk/SecondNetworkFullScreen.h"
#include "platform/sdk/SecondNetworkTypes.h"

class AdmobMedAdscaller : public eng::Component {
  public:
    static eng::Ref<AdmobMedAdscaller> Instance;

    // ---- creation, SDK start, banners and medium rectangle ----

    // Loaded flags.
    bool checkisbanner1 = false;
    bool checkisbanner2 = false;
    bool checkisrectangle1 = false;

    void Awake() override;

    // Banner and medium-rectangle operations that other ad code calls (the app-open return).
    void hide_smartbanner1();
    void hide_admob_smartbanner2();
    void show_admob_smartbanner2();
    void hide_admob_mediumrectangle1();

    // ---- end of banners ----

    // ---- interstitial, rewarded ads and revenue report ----

    // The network's name in log lines and revenue records.
    static constexpr const char* kNetworkName = "SecondNet";
    static constexpr const char* kNetworkLowerName = "secondnet";

    // The held interstitial and rewarded ad (none until a load fills).
    static sdk::second::FullScreenAdPtr interstitial;
    static sdk::second::FullScreenAdPtr rewardedvideo;
    // Loaded flags: an ad is held; the facade's readiness tests.
    bool checkisinterstitial = false;
    bool checkisvideo = false;
    // A new request may begin: clear from a request until its load fails or its ad closes or
    // fails to show.
    bool checking_interstitial = true;
    bool checking_video = true;

    // Each loads a new ad unless one is loading or held, the format is switched off for this
    // network, or all ads are off.
    void RequestInterstitial_MN();
    void RequestVideo();
    // Shows the held interstitial; the facade tests checkisinterstitial first.
    void show_AdmobInsterstitial_MNF();
    // Shows the held rewarded ad when the SDK says it can be shown; true when it was shown. The
    // reward is handed over when the SDK reports it earned, before or after the close.
    bool show_AdmobVideo();
    // Destroys a held interstitial and rewarded ad; both formats may be requested again.
    void DestroyFullScreenAds();

    // Revenue report of a paid second-network impression ("BANNER", "AppOpen"): adds it to the
    // format's stored amount, sends "ad_impression" once that reaches 0.01, and reports the
    // impression to the ad-revenue SDK. A failure is logged and ends the report.
    void PaidAdAnalytics(const std::string& adString, const sdk::second::ResponseInfo& info,
                         const sdk::second::AdValue& adValue);

    // ---- end of full-screen ads ----

  private:
    using LoadResult = std::optional<sdk::second::AdError>;
    void OnInterstitialLoad(sdk::second::FullScreenAdPtr ad, const LoadResult& error);
    void HandleInterstitialClosed();
    void OnVideoLoad(sdk::second::FullScreenAdPtr ad, const LoadResult& error);
    void HandleVideoClosed();
    void HandleShowFailed(sdk::second::FullScreenFormat format, const sdk::second::AdError& error);
    // Routes the ad's close and show-failure events to this caller while it exists.
    void AttachHandlers(sdk::second::FullScreenAd& ad, void (AdmobMedAdscaller::*closed)());

    // Stored revenue text of a format ("0" when none) and its write.
    static std::string getAdValue(const std::string& format);
    static void setAdValue(const std::string& format, const std::string& text);
    static Adscaller::AdType GetSolarAdType(const std::string& format);
};
