/*
 * Keeps the load and show state of the mediation network's app-open ad and drives the SDK from it.
 * A load passes through the facade check and the checking_appopen gate; a show hides the other ad
 * views and covers the game first. The SDK's answers then reopen the gate, lift the cover and hand
 * the next request to the second network's manager.
 */
#include "ads/AppOpenAdManager.h"

#include <exception>
#include <memory>

#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "ads/Adscaller.h"
#include "ads/AppOpenAdManagerAdMob.h"
#include "ads/InternetCK_Handler.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace {
std::unique_ptr<AppOpenAdManager> instance;
// A new run drops the manager, so the next Instance() call builds one with attached_ false and the
// gate open. References must not be kept across runs.
eng::NewRunHook resetAppOpen([] { instance.reset(); });

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

void CoverOff() {
    if (InternetCK_Handler::instance) InternetCK_Handler::instance->BlackScreenOff();
}
}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!instance) instance = std::make_unique<AppOpenAdManager>();
    return *instance;
}

bool AppOpenAdManager::IsAdAvailable() const {
    return sdk::Mediation().IsAppOpenAdReady(UnitOf(AdIDs::AppOpenAdUnitId));
}

// attached_ is set only once a facade exists, so calls made too early can be repeated until one
// succeeds.
void AppOpenAdManager::AttachHandlers() {
    if (attached_ || !Adscaller::instance) return;
    Adscaller::instance->AttachAppOpenEvents();
    attached_ = true;
}

void AppOpenAdManager::InitializeAppOpenAds() {
    AdVerbose("Initialising mediation app-open ads");
    AttachHandlers();
    LoadAd();
}

void AppOpenAdManager::LoadAd() {
    AttachHandlers();
    // The SDK's answers reach this manager through the facade only (which also starts the
    // mediation SDK): without it nothing would hear the answer, and no load may start. A later
    // call, once the facade exists, loads.
    if (!attached_) {
        AdVerbose("Mediation app-open ads wait for the ad facade");
        return;
    }
    // checking_appopen stays false from the request through loading and showing; a load failure, a
    // close or a display failure sets it again. A second LoadAd while an ad is loaded and waiting
    // therefore only logs.
    if (checking_appopen && !AdIDs::Ads_Purchase && AdIDs::checkopen_ad) {
        checking_appopen = false;
        eng::Log("Loading a mediation app-open ad");
        sdk::Mediation().LoadAppOpenAd(UnitOf(AdIDs::AppOpenAdUnitId));
        return;
    }
    eng::Log(std::string("!checking_appopen || AdIDs.Ads_Purchase || !AdIDs.checkopen_ad") +
             TrueFalse(checking_appopen) + TrueFalse(AdIDs::Ads_Purchase) +
             TrueFalse(AdIDs::checkopen_ad));
}

// isShowingAd is set by OnDisplayed and not here, so it turns true when the SDK confirms the ad.
void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) return;
    // An exception while hiding the views or raising the cover is logged, and the ad is still
    // shown.
    if (AdIDs::checkopen_ad_B_hide) {
        try {
            AppOpenAdManagerAdMob::HideAdViews();
            if (InternetCK_Handler::instance) InternetCK_Handler::instance->BlackScreenOn();
        } catch (const std::exception& e) {
            eng::Log("ex-" + eng::FullText(e));
        }
    }
    AdVerbose("Showing the mediation app-open ad");
    sdk::Mediation().ShowAppOpenAd(UnitOf(AdIDs::AppOpenAdUnitId));
}

void AppOpenAdManager::OnLoaded() {
    AdVerbose("Mediation app-open ad loaded");
}

// Reopens the gate without asking again; the next LoadAd call makes the new request.
void AppOpenAdManager::OnLoadFailed(const sdk::AdError& error) {
    AdVerbose("Mediation app-open ad failed to load: " + error.name);
    checking_appopen = true;
    isShowingAd = false;
}

void AppOpenAdManager::OnDisplayed() {
    AdVerbose("Mediation app-open ad displayed");
    isShowingAd = true;
}

void AppOpenAdManager::OnHidden() {
    checking_appopen = true;
    isShowingAd = false;
    CoverOff();
    AppOpenAdManagerAdMob::RestoreTopBanner();
    // The next app-open ad is asked from the second network first.
    AppOpenAdManagerAdMob::Instance().LoadAd();
}

// The cover was raised before the SDK was asked to show the ad, so it has to come off here too, or
// the game would stay behind it.
void AppOpenAdManager::OnDisplayFailed(const sdk::AdError& error) {
    isShowingAd = false;
    CoverOff();
    AdVerbose("Mediation app-open ad failed to display: " + error.name);
    checking_appopen = true;
    AppOpenAdManagerAdMob::Instance().LoadAd();
}
