// The ad facade's mediation banner and medium rectangle.
#include <stdexcept>

#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "ads/AppOpenAdManager.h"
#include "platform/Engine.h"

namespace {

sdk::MediationSdk& Sdk() {
    return sdk::Mediation();
}

std::string BannerUnit() {
    return UnitOf(AdIDs::BannerAdUnitId);
}
std::string MRecUnit() {
    return UnitOf(AdIDs::MRecAdUnitId);
}

// Adding and removing go through the same list of handlers, so whatever SubscribeBanner or
// SubscribeMRec attaches is also what it detaches.
template <class... A>
void Subscription(eng::Event<A...>& event, bool on, const eng::Ref<Adscaller>& me,
                  void (Adscaller::*handler)(A...)) {
    if (on)
        event.Add(me, handler);
    else
        event.Remove(me, handler);
}

// Reads one loaded flag of the second network's component; a component that doesn't exist counts
// as not loaded.
bool SecondNetworkHas(bool AdmobMedAdscaller::*loaded) {
    return AdmobMedAdscaller::Instance && (*AdmobMedAdscaller::Instance).*loaded;
}

}  // namespace

void Adscaller::SubscribeBanner(bool on) {
    auto me = self<Adscaller>();
    Subscription(Sdk().banner.loaded, on, me, &Adscaller::OnBannerLoaded);
    Subscription(Sdk().banner.loadFailed, on, me, &Adscaller::OnBannerLoadFailed);
    Subscription(Sdk().banner.clicked, on, me, &Adscaller::OnBannerClicked);
    Subscription(Sdk().banner.revenuePaid, on, me, &Adscaller::OnBannerRevenuePaid);
}

void Adscaller::SubscribeMRec(bool on) {
    auto me = self<Adscaller>();
    Subscription(Sdk().mrec.loaded, on, me, &Adscaller::OnMRecLoaded);
    Subscription(Sdk().mrec.loadFailed, on, me, &Adscaller::OnMRecLoadFailed);
    Subscription(Sdk().mrec.clicked, on, me, &Adscaller::OnMRecClicked);
    Subscription(Sdk().mrec.revenuePaid, on, me, &Adscaller::OnMRecRevenuePaid);
}

void Adscaller::InitializeBannerAds() {
    if (AdIDs::Ads_Purchase || !AdIDs::checkbanner || AdIDs::AdmbOnly) return;
    // Subscribed before the banner is created, so that the result of its first load finds the
    // handlers in place.
    SubscribeBanner(true);
    Sdk().CreateBanner(BannerUnit(), sdk::AdViewPosition::TopCenter);
    Sdk().SetBannerExtraParameter(BannerUnit(), "adaptive_banner", "false");
    // Shown at once; the first load of the run may hide it again.
    Sdk().ShowBanner(BannerUnit());
}

// Unlike the banner, no show call follows the creation; showing is left to
// show_admob_mediumrectangle, which needs a finished load.
void Adscaller::InitializeMRecAds() {
    if (AdIDs::Ads_Purchase || !AdIDs::checkbig_banner || AdIDs::AdmbOnly) return;
    SubscribeMRec(true);
    Sdk().CreateMRec(MRecUnit(), sdk::AdViewPosition::BottomLeft);
}

void Adscaller::show_smartbanner() {
    if (!AdIDs::AdmbOnly && checkisbanner) Sdk().ShowBanner(BannerUnit());
}
// Does not ask for a loaded banner, unlike the show.
void Adscaller::hide_smartbanner() {
    if (!AdIDs::AdmbOnly) Sdk().HideBanner(BannerUnit());
}
void Adscaller::show_admob_mediumrectangle() {
    if (checkisrectangle) Sdk().ShowMRec(MRecUnit());
}
void Adscaller::hide_admob_mediumrectangle() {
    Sdk().HideMRec(MRecUnit());
}

// At most one banner is shown per call. The fallback goes through show_smartbanner, which tests
// AdmbOnly again, so a loaded mediation banner still stays out while the second network serves
// alone.
void Adscaller::InappCrossBanner() {
    if (SecondNetworkHas(&AdmobMedAdscaller::checkisbanner2)) {
        AdVerbose("CheckisBanner2True");
        AdmobMedAdscaller::Instance->show_admob_smartbanner2();
    } else if (checkisbanner) {
        AdVerbose("CheckisBannerTrue");
        show_smartbanner();
    }
}

// The flags choose what is destroyed: a view whose latest load failed, or that never loaded, is
// skipped together with its subscriptions. Each flag is cleared after its view is gone, so an
// exception from the SDK leaves it set and a later call tries that view again.
void Adscaller::destroyMaxAds() {
    try {
        if (checkisbanner) {
            Sdk().DestroyBanner(BannerUnit());
            SubscribeBanner(false);
            checkisbanner = false;
        }
        if (checkisrectangle) {
            Sdk().DestroyMRec(MRecUnit());
            SubscribeMRec(false);
            checkisrectangle = false;
        }
    } catch (const std::exception& e) {
        eng::LogError(std::string("Failed to destroy the mediation banner ads: ") + e.what());
    }
}

// --- banner events ---

void Adscaller::OnBannerLoaded(const sdk::AdInfo&) {
    checkisbanner = true;
    // Whether this handler hid the banner: a forced position then moves it without showing it.
    bool hidden = false;
    auto hide = [&] {
        hide_smartbanner();
        hidden = true;
    };
    // The first load of the run hides the banner that InitializeBannerAds showed at creation.
    // Later loads skip this and leave the banner as it was, unless one of the tests below applies.
    if (!AdIDs::Once_SBan) {
        AdIDs::Once_SBan = true;
        hide();
    }
    // A banner that finishes loading during a mediation app-open ad must not appear with it. This
    // also counts as the first-load hide.
    if (AppOpenAdManager::Instance().isShowingAd) {
        AdIDs::Once_SBan = true;
        hide();
    }
    AdVerbose("QV >> banner loaded");
    // Banner 2 has the top of the screen.
    if (SecondNetworkHas(&AdmobMedAdscaller::checkisbanner2)) hide();
    // Bottom is handled before top, so if both are forced the banner ends at the top. With only
    // Check_BanPosBottom set, the first load of the run moves the banner to the bottom and keeps
    // it hidden; a later load with nothing hiding it moves it there and shows it.
    for (auto [forced, pos] :
         {std::pair{AdIDs::Check_BanPosBottom, sdk::AdViewPosition::BottomCenter},
          std::pair{AdIDs::Check_BanPosTop, sdk::AdViewPosition::TopCenter}}) {
        if (!forced) continue;
        Sdk().UpdateBannerPosition(BannerUnit(), pos);
        if (!hidden) Sdk().ShowBanner(BannerUnit());
    }
}

// Clearing the flag makes show_smartbanner and InappCrossBanner pass over the mediation banner
// until a load succeeds again.
void Adscaller::OnBannerLoadFailed(const std::string&, const sdk::AdError& error) {
    checkisbanner = false;
    AdVerbose("QV >> banner failed to load: " + error.name);
}

void Adscaller::OnBannerClicked(const sdk::AdInfo&) {
    AdVerbose("QV >> banner clicked");
}

void Adscaller::OnBannerRevenuePaid(const sdk::AdInfo& info) {
    AdVerbose("QV >> banner revenue paid");
    ReportRevenue(info);
}

// --- medium-rectangle events ---

void Adscaller::OnMRecLoaded(const sdk::AdInfo&) {
    checkisrectangle = true;
    AdVerbose("QV >> medium rectangle loaded");
    // The second network's medium rectangle takes precedence when it is loaded, on each load and
    // not just the first.
    if (SecondNetworkHas(&AdmobMedAdscaller::checkisrectangle1)) hide_admob_mediumrectangle();
    // Once per run: the first load leaves the rectangle hidden until a caller asks for it, while
    // later loads don't change whether it is visible.
    if (!AdIDs::Once_Mrec) {
        AdIDs::Once_Mrec = true;
        hide_admob_mediumrectangle();
    }
}

// From here show_admob_mediumrectangle does nothing until the next successful load.
void Adscaller::OnMRecLoadFailed(const std::string&, const sdk::AdError& error) {
    checkisrectangle = false;
    AdVerbose("QV >> medium rectangle failed to load: " + std::to_string(error.code));
}

void Adscaller::OnMRecClicked(const sdk::AdInfo&) {
    AdVerbose("QV >> medium rectangle clicked");
}

void Adscaller::OnMRecRevenuePaid(const sdk::AdInfo& info) {
    AdVerbose("QV >> medium rectangle revenue paid");
    ReportRevenue(info);
}
