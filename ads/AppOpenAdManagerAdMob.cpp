#include "ads/AppOpenAdManagerAdMob.h"

#include <memory>

#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "ads/AppOpenAdManager.h"
#include "ads/InternetCK_Handler.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace {
std::unique_ptr<AppOpenAdManagerAdMob> instance;
eng::NewRunHook resetAppOpenSecond([] { instance.reset(); });

constexpr int64_t kAvailableMicros = 4LL * 3600 * eng::kTicksPerSecond;

void Cover(bool on) {
    if (!InternetCK_Handler::instance) return;
    if (on)
        InternetCK_Handler::instance->BlackScreenOn();
    else
        InternetCK_Handler::instance->BlackScreenOff();
}
}  // namespace

AppOpenAdManagerAdMob& AppOpenAdManagerAdMob::Instance() {
    if (!instance) instance = std::make_unique<AppOpenAdManagerAdMob>();
    return *instance;
}

bool AppOpenAdManagerAdMob::IsAdAvailable() const {
    return ad && eng::E().time.utcNowMicros() - loadTime < kAvailableMicros;
}

void AppOpenAdManagerAdMob::LoadAd() {
    AdVerbose("Requesting a second-network app-open ad");
    if (ad) {
        ad->Destroy();
        ad.reset();
        checking_appopen = true;
    }
    if (!checking_appopen) return;
    if (AdIDs::Ads_Purchase || !AdIDs::checkopen_ad1) return;
    checking_appopen = false;
    sdk::second::FullScreen().Load(
        sdk::second::FullScreenFormat::AppOpen, UnitOf(AdIDs::AppOpen1), sdk::second::AdRequest{},
        [](sdk::second::FullScreenAdPtr loaded, const std::optional<sdk::second::AdError>& error) {
            Instance().OnLoad(std::move(loaded), error);
        });
}

void AppOpenAdManagerAdMob::OnLoad(sdk::second::FullScreenAdPtr loaded,
                                   const std::optional<sdk::second::AdError>& error) {
    if (!loaded || error) {
        AdVerbose("Second-network app-open ad failed to load: " +
                  (error ? error->message : std::string("no ad")));
        checking_appopen = true;
        isShowingAd = false;
        if (AdIDs::AdmbOnly) return;
        if (oncecall) {
            AppOpenAdManager::Instance().InitializeAppOpenAds();
            oncecall = false;
        } else {
            AppOpenAdManager::Instance().LoadAd();
        }
        return;
    }
    ad = std::move(loaded);
    AdVerbose("Second-network app-open ad loaded");
    loadTime = eng::E().time.utcNowMicros();
}

void AppOpenAdManagerAdMob::HideAdViews() {
    if (!AdIDs::checkopen_ad_B_hide) return;
    Adscaller* facade = Adscaller::instance.get();
    AdmobMedAdscaller* second = AdmobMedAdscaller::Instance.get();
    if (facade && facade->checkisbanner) facade->hide_smartbanner();
    if (second && second->checkisbanner1) second->hide_smartbanner1();
    if (second && second->checkisbanner2) second->hide_admob_smartbanner2();
    if (second && second->checkisrectangle1) second->hide_admob_mediumrectangle1();
    if (facade && facade->checkisrectangle) facade->hide_admob_mediumrectangle();
}

void AppOpenAdManagerAdMob::RestoreTopBanner() {
    if (!Adscaller::instance) return;
    AdmobMedAdscaller* second = AdmobMedAdscaller::Instance.get();
    if (second && second->checkisbanner2)
        second->show_admob_smartbanner2();
    else if (Adscaller::instance->checkisbanner)
        Adscaller::instance->show_smartbanner();
}

void AppOpenAdManagerAdMob::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd || !AdIDs::checkopen_ad1) return;
    // The paid report names the ad that was shown, whatever is held by the time it arrives.
    sdk::second::ResponseInfo info = ad->GetResponseInfo();
    ad->OnAdFullScreenContentClosed = [] { Instance().OnClosed(); };
    ad->OnAdFullScreenContentFailed = [](const sdk::second::AdError& e) {
        Instance().OnFailedToOpen(e);
    };
    ad->OnAdFullScreenContentOpened = [] { Instance().OnOpened(); };
    ad->OnAdPaid = [info](const sdk::second::AdValue& value) {
        if (AdmobMedAdscaller::Instance)
            AdmobMedAdscaller::Instance->PaidAdAnalytics("AppOpen", info, value);
    };
    if (eng::E().device.platform != eng::RuntimePlatform::Android) return;
    HideAdViews();
    Cover(true);
    isShowingAd = true;
    AdVerbose("Showing the second-network app-open ad");
    ad->Show();
}

void AppOpenAdManagerAdMob::OnOpened() {
    AdVerbose("Second-network app-open ad opened");
    HideAdViews();
}

void AppOpenAdManagerAdMob::OnClosed() {
    AdVerbose("Second-network app-open ad closed");
    Cover(false);
    ad.reset();
    checking_appopen = true;
    isShowingAd = false;
    if (AdIDs::checkopen_ad_B_hide) RestoreTopBanner();
    LoadAd();
}

void AppOpenAdManagerAdMob::OnFailedToOpen(const sdk::second::AdError& error) {
    Cover(false);
    AdVerbose("Second-network app-open ad failed to open: " + error.message);
    ad.reset();
    checking_appopen = true;
    isShowingAd = false;
}
