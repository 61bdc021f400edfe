// The ad facade: app-open ads on the app's return from the background.
#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "ads/Adscaller.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenAdManagerAdMob.h"
#include "platform/Engine.h"

// The early return while going into the background leaves Check_FocusAd untouched, so a flag set
// before the trip is still there on return. A ready ad is shown at once; a load made here shows
// nothing on this return. For example, with AdmbOnly false and neither network ready, only the
// mediation network is asked, and its ad can serve a later return.
void Adscaller::OnApplicationPause(bool paused) {
    if (!AdIDs::checkopen_ad || paused) return;
    if (!AdIDs::Check_FocusAd) {
        eng::Log("pauseStatus2 =False");
        AppOpenAdManagerAdMob& second = AppOpenAdManagerAdMob::Instance();
        if (second.IsAdAvailable())
            second.ShowAdIfAvailable();
        else if (!AdIDs::AdmbOnly && AppOpenAdManager::Instance().IsAdAvailable())
            AppOpenAdManager::Instance().ShowAdIfAvailable();
        else if (!AdIDs::AdmbOnly)
            AppOpenAdManager::Instance().LoadAd();
        else
            second.LoadAd();
    }
    // Cleared whether or not an ad was shown, so one setting of the flag holds back one return.
    AdIDs::Check_FocusAd = false;
}

// Nothing here guards against a second call; AppOpenAdManager::AttachHandlers does, through its
// attached_ flag.
void Adscaller::AttachAppOpenEvents() {
    auto me = self<Adscaller>();
    auto& ev = sdk::Mediation().appOpen;
    ev.loaded.Add(me, &Adscaller::OnAppOpenLoaded);
    ev.loadFailed.Add(me, &Adscaller::OnAppOpenLoadFailed);
    ev.displayed.Add(me, &Adscaller::OnAppOpenDisplayed);
    ev.hidden.Add(me, &Adscaller::OnAppOpenHidden);
    ev.displayFailed.Add(me, &Adscaller::OnAppOpenDisplayFailed);
    ev.revenuePaid.Add(me, &Adscaller::OnAppOpenRevenuePaid);
}

void Adscaller::OnAppOpenLoaded(const sdk::AdInfo&) {
    AppOpenAdManager::Instance().OnLoaded();
}
void Adscaller::OnAppOpenLoadFailed(const std::string&, const sdk::AdError& error) {
    AppOpenAdManager::Instance().OnLoadFailed(error);
}
void Adscaller::OnAppOpenDisplayed(const sdk::AdInfo&) {
    AppOpenAdManager::Instance().OnDisplayed();
}
void Adscaller::OnAppOpenHidden(const sdk::AdInfo&) {
    AppOpenAdManager::Instance().OnHidden();
}
void Adscaller::OnAppOpenDisplayFailed(const sdk::AdError& error, const sdk::AdInfo&) {
    AppOpenAdManager::Instance().OnDisplayFailed(error);
}
// Revenue stays in the facade and goes through the same report as the banner and medium rectangle,
// so the app-open manager isn't involved.
void Adscaller::OnAppOpenRevenuePaid(const sdk::AdInfo& info) {
    AdVerbose("QV >> app-open revenue paid");
    ReportRevenue(info);
}
