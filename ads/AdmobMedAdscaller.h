#pragma once
// The second ad network's caller: its SDK start, banners and medium rectangle (this file's
// first part), its interstitial and rewarded ads and its revenue report (the second part).
#include <memory>
#include <optional>
#include <string>

#include "ads/Adscaller.h"
#include "platform/Component.h"
#include "platform/sdk/SecondNetworkFullScreen.h"
#include "platform/sdk/SecondNetworkSdk.h"
#include "platform/sdk/SecondNetworkTypes.h"

class AdmobMedAdscaller : public eng::Component {
  public:
    static eng::Ref<AdmobMedAdscaller> Instance;

    // ---- creation, SDK start, banners and medium rectangle ----

    // The slots' views. Each request replaces its slot's view; none before the first request.
    static std::shared_ptr<sdk::second::BannerView> bannerView1, bannerView2, bannerRec1;

    // Loaded flags: the slot's view holds a loaded ad.
    bool checkisbanner1 = false;
    bool checkisbanner2 = false;
    bool checkisrectangle1 = false;
    // Banner 1's first load has been hidden (banner 2 and the medium rectangle share
    // AdIDs::Once_SBan and AdIDs::Once_Mrec with the mediation network).
    bool OneTime_SB1 = false;

    // Sets Instance; unless all ads are off, keeps the object across scene loads and starts the
    // SDK, whose callback requests the three slots.
    void Awake() override;

    // Requests: each creates its slot's view and loads it, unless the slot is switched off,
    // loaded or in flight. The medium rectangle's shows the slot instead when it is loaded.
    void request_admob_smartbanner1();
    void request_admob_smartbanner2();
    void request_admob_mediumrectangle1();
    // Shows: mark the slot wanted; when it is loaded, resume its visible-time count and show it.
    // Banner 2's also hides a loaded mediation banner.
    void show_admob_smartbanner1();
    void show_admob_smartbanner2();
    void show_admob_mediumrectangle1();
    void show_smartbanner1() { show_admob_smartbanner1(); }
    void show_smartbanner2() { show_admob_smartbanner2(); }
    // Hides: mark the slot not wanted; when it is loaded (the medium rectangle: when its view
    // exists), pause its count and hide it. A failure of a banner's hide is logged "ex-".
    void hide_admob_smartbanner1();
    void hide_admob_smartbanner2();
    void hide_admob_mediumrectangle1();
    void hide_smartbanner1() { hide_admob_smartbanner1(); }
    void hide_smartbanner2() { hide_admob_smartbanner2(); }
    // Move banner 1's / banner 2's view; the view must exist.
    void bannerposbottomright();
    void bannerpostopright();
    void bannerposbottomright2();
    void bannerpostopright2();
    // Force the top banners of both networks to the bottom / top edge, now and at every later
    // load (AdIDs::Check_BanPosBottom / Check_BanPosTop).
    void ForceBannerToBottom();
    void ForceBannerToTop();
    // Destroys every loaded view and clears its loaded flag; views still loading stay.
    void DestroyAllAdMobAds();

    // ---- end of banners ----

  private:  // banners and medium rectangle
    enum class Slot { Banner1, Banner2, MRec };
    // One slot's request, visibility and visible-time count.
    struct SlotState {
        bool inFlight = false;
        bool fallbackAllowed = true;  // banner 2 and the medium rectangle: once per lifetime
        bool wanted = true;
        bool counting = true;
        bool mayBegin = true;  // no count routine of the slot runs
        int limit = 52;        // seconds of the current count
        int count = 0;         // visible seconds so far
        int saved = 0;         // count at the last pause
        eng::RoutineHandle routine;
    };
    SlotState slots_[3];

    SlotState& State(Slot s) { return slots_[static_cast<int>(s)]; }
    bool& Loaded(Slot s);
    static std::shared_ptr<sdk::second::BannerView>& View(Slot s);
    sdk::second::BannerView& ExistingView(Slot s);

    void OnSdkStarted();
    void Request(Slot s);
    void CreateAndLoad(Slot s);
    template <Slot S>
    void Subscribe(sdk::second::BannerView& view);
    void Show(Slot s);
    void Hide(Slot s);
    void BeginCount(Slot s);
    void PauseCount(Slot s);
    eng::Routine CountVisibleSeconds(Slot s);
    void Reload(Slot s);
    void ForceTopBanners(bool bottom);

    void OnLoaded(Slot s);
    void OnLoadFailed(Slot s, const sdk::second::AdError& error);
    // A failed banner 2 or medium rectangle while there is no facade to make the mediation
    // stand-in: the fallback stays owed and the slot is requested again after the refresh time.
    eng::Routine RequestAgainLater(Slot s);
    eng::RoutineHandle requestAgain_[3];
    void OnFullScreenOpened(Slot s);
    void OnFullScreenClosed(Slot s);
    template <Slot S>
    void HandleLoaded() {
        OnLoaded(S);
    }
    template <Slot S>
    void HandleLoadFailed(const sdk::second::AdError& e) {
        OnLoadFailed(S, e);
    }
    template <Slot S>
    void HandleOpened() {
        OnFullScreenOpened(S);
    }
    template <Slot S>
    void HandleClosed() {
        OnFullScreenClosed(S);
    }
    template <Slot S>
    void HandlePaid(const sdk::second::AdValue& value);

  public:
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
    // Shows the held rewarded ad when the SDK says it can be shown; true when it was shown. One
    // it refuses is dropped and a fresh one requested. The reward is handed over when the SDK
    // reports it earned, before or after the close.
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
    void RenewVideo();
    // Routes the ad's close and show-failure events to this caller while it exists.
    void AttachHandlers(sdk::second::FullScreenAd& ad, void (AdmobMedAdscaller::*closed)());

    // Stored revenue text of a format ("0" when none) and its write.
    static std::string getAdValue(const std::string& format);
    static void setAdValue(const std::string& format, const std::string& text);
    static Adscaller::AdType GetSolarAdType(const std::string& format);
};
