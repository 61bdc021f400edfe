// The second network's caller: interstitial and rewarded ads.
#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/MainAdsManagerController.h"
#include "platform/NewRun.h"

using sdk::second::FullScreenAdPtr;
using sdk::second::FullScreenFormat;

sdk::second::FullScreenAdPtr AdmobMedAdscaller::interstitial;
sdk::second::FullScreenAdPtr AdmobMedAdscaller::rewardedvideo;
static eng::NewRunHook resetSecondNetworkFullScreen([] {
    AdmobMedAdscaller::interstitial.reset();
    AdmobMedAdscaller::rewardedvideo.reset();
});

namespace {
std::string Named(const std::string& what) {
    return std::string("QV >> ") + AdmobMedAdscaller::kNetworkName + what;
}

// Loads one ad when switched on and allowed; a held one is dropped first.
void BeginLoad(bool enabled, bool& allowed, FullScreenAdPtr& held, FullScreenFormat format,
               const AdIDs::Id& unit, sdk::second::LoadCallback done) {
    if (!enabled || !allowed) return;
    if (held) {
        held->Destroy();
        held.reset();
    }
    allowed = false;
    sdk::second::FullScreen().Load(format, UnitOf(unit), sdk::second::AdRequest{}, std::move(done));
}
}  // namespace

void AdmobMedAdscaller::AttachHandlers(sdk::second::FullScreenAd& ad,
                                       void (AdmobMedAdscaller::*closed)()) {
    auto me = self<AdmobMedAdscaller>();
    ad.OnAdFullScreenContentClosed = [me, closed] {
        if (me) (me.deref().*closed)();
    };
    FullScreenFormat format = ad.format();
    ad.OnAdFullScreenContentFailed = [me, format](const sdk::second::AdError& error) {
        if (me) me->HandleShowFailed(format, error);
    };
}

void AdmobMedAdscaller::RequestInterstitial_MN() {
    if (AdIDs::Ads_Purchase) return;
    auto me = self<AdmobMedAdscaller>();
    BeginLoad(AdIDs::Check_AD_Int_Admb, checking_interstitial, interstitial,
              FullScreenFormat::Interstitial, AdIDs::AdmobInt,
              [me](FullScreenAdPtr ad, const LoadResult& error) {
                  if (me) me->OnInterstitialLoad(std::move(ad), error);
              });
}

void AdmobMedAdscaller::OnInterstitialLoad(FullScreenAdPtr ad, const LoadResult& error) {
    if (!ad || error) {
        AdVerbose(Named(":Interstitial Ad failed to load with error: ") +
                  (error ? error->message : std::string("no ad")));
        checkisinterstitial = false;
        checking_interstitial = true;
        return;
    }
    AdVerbose("HandleInterstitialLoaded_MNF " + std::string(kNetworkLowerName) +
              " event received.");
    checkisinterstitial = true;
    interstitial = std::move(ad);
    AttachHandlers(*interstitial, &AdmobMedAdscaller::HandleInterstitialClosed);
}

void AdmobMedAdscaller::HandleInterstitialClosed() {
    checkisinterstitial = false;
    checking_interstitial = true;
    RequestInterstitial_MN();
    // The facade's interval between interstitials counts from this close.
    if (Adscaller::instance) Adscaller::instance->SetStartDate();
    AdVerbose(Named(": Interstitial Ad closed."));
}

void AdmobMedAdscaller::show_AdmobInsterstitial_MNF() {
    if (interstitial) interstitial->Show();
}

void AdmobMedAdscaller::RequestVideo() {
    if (AdIDs::Ads_Purchase) return;
    auto me = self<AdmobMedAdscaller>();
    BeginLoad(AdIDs::Check_AD_Vd_Admb, checking_video, rewardedvideo, FullScreenFormat::Rewarded,
              AdIDs::AdmobVd, [me](FullScreenAdPtr ad, const LoadResult& error) {
                  if (me) me->OnVideoLoad(std::move(ad), error);
              });
}

void AdmobMedAdscaller::OnVideoLoad(FullScreenAdPtr ad, const LoadResult& error) {
    if (!ad || error) {
        AdVerbose(Named(": Rewarded Ad failed to load with error: ") +
                  (error ? error->message : std::string("no ad")));
        checkisvideo = false;
        checking_video = true;
        return;
    }
    AdVerbose(Named(": Rewarded Ad loaded."));
    checkisvideo = true;
    rewardedvideo = std::move(ad);
    AttachHandlers(*rewardedvideo, &AdmobMedAdscaller::HandleVideoClosed);
}

bool AdmobMedAdscaller::show_AdmobVideo() {
    if (!rewardedvideo) return false;
    if (!rewardedvideo->CanShowAd()) {
        // The network will not show it (it has expired): without a fresh request it would stay
        // "ready" and every later rewarded attempt of the run would fail.
        AdVerbose(Named(": Rewarded Ad can no longer be shown."));
        RenewVideo();
        return false;
    }
    rewardedvideo->Show(
        [](const sdk::second::Reward&) { MainAdsManagerController::give_Reward(); });
    return true;
}

void AdmobMedAdscaller::HandleVideoClosed() {
    RenewVideo();
    AdVerbose("HandleVideoClosed " + std::string(kNetworkLowerName) + " event received");
}

// Frees the rewarded format and asks for a fresh ad; the request destroys the held one first.
void AdmobMedAdscaller::RenewVideo() {
    checkisvideo = false;
    checking_video = true;
    RequestVideo();
}

// An ad that could not be shown is spent: without this it would stay "ready" for the run.
void AdmobMedAdscaller::HandleShowFailed(FullScreenFormat format,
                                         const sdk::second::AdError& error) {
    AdVerbose(Named(": full-screen ad failed to show: ") + error.message);
    if (format == FullScreenFormat::Rewarded) {
        RenewVideo();
    } else {
        checkisinterstitial = false;
        checking_interstitial = true;
        RequestInterstitial_MN();
    }
}

void AdmobMedAdscaller::DestroyFullScreenAds() {
    struct Slot {
        bool& loaded;
        bool& allowed;
        FullScreenAdPtr& held;
    };
    for (Slot s : {Slot{checkisinterstitial, checking_interstitial, interstitial},
                   Slot{checkisvideo, checking_video, rewardedvideo}}) {
        if (!s.loaded || !s.held) continue;
        s.held->Destroy();
        s.held.reset();
        s.loaded = false;
        // Its request ended with the load: without this the format could never load again.
        s.allowed = true;
    }
}
