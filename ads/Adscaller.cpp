/*
 * Runs the mediation network's interstitial and rewarded ads and decides, at each ad point,
 * whether an ad may appear and from which network. Start() initialises the SDK; its initialized
 * event attaches the handlers and starts the first loads, and later hide and display-failure
 * events load the next ad. Ad points pass through the switches, the network check, readiness and,
 * except on exit, a minimum interval. AdIDs::AdmbOnly steers every show to AdmobMedAdscaller, and
 * an interstitial load failure with certain codes sets it. Paid impressions go to analytics first,
 * then to the ad-revenue SDK.
 */
#include "ads/Adscaller.h"

#include <ctime>
#include <stdexcept>

#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "ads/AdSettings.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/InternetCK_Handler.h"
#include "ads/MainAdsManagerController.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RevenueSdk.h"

eng::Ref<Adscaller> Adscaller::instance;
static eng::NewRunHook resetAdscaller([] { Adscaller::instance = nullptr; });

namespace {
// The long name labels analytics events; the short one goes into the ad-revenue SDK's records.
constexpr const char* kMediationPlatform = "Mediation";
constexpr const char* kMediationShortName = "mediation";

// Load failures that mean the mediation network cannot serve this run: invalid ad-unit id,
// the device destroys activities in the background, unspecified, network error.
bool SwitchesToSecondNetwork(int code) {
    return code == -5603 || code == -5602 || code == -1 || code == -1000;
}

sdk::MediationSdk& Sdk() {
    return sdk::Mediation();
}
}  // namespace

void Adscaller::Awake() {
    instance = self<Adscaller>();
    eng::E().DontDestroyOnLoad(gameObject());
    eng::E().device.sleepTimeout = -1;  // never sleep
    // The interval is measured from here at first, so no gated interstitial appears until more
    // than Time_IntAd seconds after Awake().
    SetStartDate();
}

void Adscaller::Start() {
    if (AdIDs::Ads_Purchase) return;
    // With AdmbOnly already set, the mediation SDK is neither given a key nor initialised from
    // here; the ad-revenue SDK below starts either way.
    if (!AdIDs::AdmbOnly) {
        // Subscribed before Initialize(), so the event cannot be raised before there is a listener
        // for it.
        Sdk().initialized.Add(self<Adscaller>(), &Adscaller::OnMediationInitialized);
        // Until a configuration document gives a key, the built-in one is used.
        Sdk().SetSdkKey(AdIDs::ApplovinKey.value_or(AdSettings::mediationSdkKey));
        Sdk().Initialize();
    }
    StartRevenueSdk();
}

// The pre-initialisation comes before Initialize() and uses the same key. The callback only logs
// the code, so no ad flow waits for this SDK.
void Adscaller::StartRevenueSdk() {
    eng::Log("Starting the ad-revenue SDK");
    sdk::RevenueSdk& rev = sdk::Revenue();
    rev.PreInitialize(AdSettings::revenueAppKey);
    sdk::RevenueConfig cfg;
    cfg.logEnabled = true;
    cfg.remoteConfigEnabled = true;
    rev.Initialize(AdSettings::revenueAppKey, cfg, [](int code) {
        eng::Log("Ad-revenue SDK initialised, code " + std::to_string(code));
    });
}

void Adscaller::OnMediationInitialized() {
    eng::Log("Mediation SDK initialised");
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void Adscaller::InitializeInterstitialAds() {
    // The switches are read when the SDK reports ready. A format that is off at that moment gets
    // neither handlers nor a first load from this call.
    if (AdIDs::Ads_Purchase || !AdIDs::Check_AD_Int || AdIDs::AdmbOnly) return;
    auto me = self<Adscaller>();
    // Handlers go on before the first load: they are what clears isAdloading_inster, and with the
    // flag left set LoadInterstitial() would refuse every later request.
    auto& ev = Sdk().interstitial;
    ev.loaded.Add(me, &Adscaller::OnInterstitialLoaded);
    ev.loadFailed.Add(me, &Adscaller::OnInterstitialLoadFailed);
    ev.displayFailed.Add(me, &Adscaller::OnInterstitialDisplayFailed);
    ev.hidden.Add(me, &Adscaller::OnInterstitialHidden);
    ev.revenuePaid.Add(me, &Adscaller::OnInterstitialRevenuePaid);
    LoadInterstitial();
}

void Adscaller::InitializeRewardedAds() {
    if (AdIDs::Ads_Purchase || !AdIDs::Check_AD_Vd || AdIDs::AdmbOnly) return;
    auto me = self<Adscaller>();
    auto& ev = Sdk().rewarded;
    ev.loaded.Add(me, &Adscaller::OnRewardedLoaded);
    ev.loadFailed.Add(me, &Adscaller::OnRewardedLoadFailed);
    ev.displayFailed.Add(me, &Adscaller::OnRewardedDisplayFailed);
    ev.displayed.Add(me, &Adscaller::OnRewardedDisplayed);
    ev.clicked.Add(me, &Adscaller::OnRewardedClicked);
    ev.hidden.Add(me, &Adscaller::OnRewardedHidden);
    ev.rewardReceived.Add(me, &Adscaller::OnRewardedReceived);
    ev.revenuePaid.Add(me, &Adscaller::OnRewardedRevenuePaid);
    LoadRewardedAd();
}

// --- ad points ---

void Adscaller::RunAdPoint(bool switchedOff, void (Adscaller::*op)()) {
    // The checkFull_* flags passed in here mean "off" when true, the reverse of the Check_AD_*
    // switches, where true enables a format.
    if (switchedOff || AdIDs::Ads_Purchase) return;
    try {
        (this->*op)();
    } catch (const std::exception& e) {
        // A failure while showing an ad is logged and ends here, so the game code that reached the
        // ad point carries on.
        eng::Log("ex-" + eng::FullText(e));
    }
}

void Adscaller::on_GP_AD() {
    RunAdPoint(AdIDs::checkFull_GP, &Adscaller::ShowInterstitial);
}
void Adscaller::on_pause_AD() {
    RunAdPoint(AdIDs::checkFull_Pause, &Adscaller::ShowInterstitial);
}
void Adscaller::on_levelselection() {
    RunAdPoint(AdIDs::checkFull_LevelMain, &Adscaller::ShowInterstitial);
}
// The one ad point that skips the minimum interval; the other four go through ShowInterstitial().
void Adscaller::on_exit_AD() {
    RunAdPoint(AdIDs::checkFull_Exit, &Adscaller::ShowExitInterstitial);
}
void Adscaller::on_fail_sucess_commercial_AD() {
    RunAdPoint(AdIDs::checkFull_SuccessFail, &Adscaller::ShowInterstitial);
}

// --- the interstitial gate ---

// All ads off, interstitials off, offline: false (offline raises the no-internet panel).
bool Adscaller::PassesCommonGate() {
    // The switches come before the connection test, so a player with ads off never gets the
    // no-internet panel from an ad point.
    if (AdIDs::Ads_Purchase || !AdIDs::Check_AD_Int) return false;
    if (!InternetCK_Handler::instance->isNetConnected()) {
        InternetCK_Handler::instance->On_NoWifiCanvas();
        return false;
    }
    return true;
}

// Nothing ready on the chosen network: request one and offer the in-house promotion; returns
// true when that was the case (the caller stops there).
bool Adscaller::ShowReadyOrPromote() {
    // Callers run this before any interval check, so the promotion can appear even when a network
    // ad would still be held back by Time_IntAd.
    if (AdIDs::AdmbOnly) {
        if (AdmobMedAdscaller::Instance->checkisinterstitial) return false;
        AdmobMedAdscaller::Instance->RequestInterstitial_MN();
    } else {
        std::string unit = UnitOf(AdIDs::InterstitialAdUnitId);
        if (Sdk().IsInterstitialReady(unit)) return false;
        // A failed load is not repeated by OnInterstitialLoadFailed(), so an ad point that finds
        // nothing ready is where the next request comes from. It goes straight to the SDK and
        // neither reads nor sets isAdloading_inster.
        Sdk().LoadInterstitial(unit);
    }
    MainAdsManagerController::instance->show_My_InsterAd();
    return true;
}

// Check_FocusAd set to true keeps the return from this ad from bringing an app-open ad. Late
// enough in the run, a limited number of shows leave the flag untouched. With Num_OpnAd 2 and
// temcountapopn 1, this show raises the count to 2 and returns; the next finds 2 < 2 false and
// sets the flag.
void Adscaller::ApplyAppOpenAllowance(bool verbose) {
    if (CurrentInterval > AdIDs::Time_OpnAd && temcountapopn < AdIDs::Num_OpnAd) {
        ++temcountapopn;
        return;
    }
    if (verbose) AdVerbose("elseCheck_FocusAd = true");
    AdIDs::Check_FocusAd = true;
}

// Does no readiness test of its own: call it only after ShowReadyOrPromote() has returned false.
void Adscaller::ShowReady() {
    if (AdIDs::AdmbOnly)
        AdmobMedAdscaller::Instance->show_AdmobInsterstitial_MNF();
    else
        Sdk().ShowInterstitial(UnitOf(AdIDs::InterstitialAdUnitId));
}

void Adscaller::ShowInterstitial() {
    if (!PassesCommonGate() || ShowReadyOrPromote()) return;
    float s = GetDaysPassed();
    AdVerbose("GetDaysPassed =" + std::to_string(static_cast<long long>(s)) +
              "Time_IntAd =" + std::to_string(AdIDs::Time_IntAd));
    // The interval must be exceeded, not just reached, and counts whole seconds: with Time_IntAd
    // 30, an attempt after 30.9 s reads as 30 and is refused, while one after 31 s passes.
    if (s <= static_cast<float>(AdIDs::Time_IntAd)) return;
    // Despite its name this holds the app's running time in seconds, not a gap between ads. It
    // must be stored before ApplyAppOpenAllowance(), which compares it with Time_OpnAd.
    CurrentInterval = static_cast<int>(eng::E().time.realtimeSinceStartup());
    ApplyAppOpenAllowance(!AdIDs::AdmbOnly);
    ShowReady();
}

void Adscaller::ShowExitInterstitial() {
    // Same gate and readiness test as ShowInterstitial(), but the elapsed time is only logged,
    // never compared.
    if (!PassesCommonGate() || ShowReadyOrPromote()) return;
    if (AdIDs::AdmbOnly)
        AdVerbose("GetDaysPassed =" + std::to_string(static_cast<long long>(GetDaysPassed())) +
                  "Time_IntAd =" + std::to_string(AdIDs::Time_IntAd));
    // Compares with the running time recorded at the last gated show, not the current one.
    ApplyAppOpenAllowance(!AdIDs::AdmbOnly);
    ShowReady();
}

// Returns seconds, not days, since the last SetStartDate(). The integer division drops the
// fraction before the conversion to float. The local clock is the source, so changing it shifts
// the result.
float Adscaller::GetDaysPassed() const {
    int64_t micros = eng::E().time.localNowMicros() - startDate;
    return static_cast<float>(micros / eng::kTicksPerSecond);
}

namespace {
// The local clock's reading as date and time text ("2026-12-27 12:52:16"). The local clock
// already carries the zone offset, so its seconds are broken down without another zone.
std::string LocalDateText(int64_t localMicros) {
    std::time_t secs = static_cast<std::time_t>(localMicros / eng::kTicksPerSecond);
    std::tm parts{};
    gmtime_r(&secs, &parts);
    // The format yields 19 characters for a four-digit year, so 32 leaves room for the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}
}  // namespace

// Restarts the interval between interstitials. Besides Awake(), the close of an interstitial on
// either network calls it, so time spent watching an ad does not count towards the next one.
void Adscaller::SetStartDate() {
    startDate = eng::E().time.localNowMicros();
    AdVerbose("current date is = " + LocalDateText(startDate));
}

void Adscaller::LoadInterstitial() {
    if (AdIDs::Ads_Purchase) return;
    if (!AdIDs::Check_AD_Int || isAdloading_inster) return;
    // Set before the SDK call, so that an event raised during the call would still have the last
    // word. Loaded, load-failed, display-failed and hidden events clear it.
    isAdloading_inster = true;
    Sdk().LoadInterstitial(UnitOf(AdIDs::InterstitialAdUnitId));
}

void Adscaller::LoadRewardedAd() {
    if (AdIDs::Ads_Purchase) return;
    if (!AdIDs::Check_AD_Vd || isAdloading_vd) return;
    isAdloading_vd = true;
    Sdk().LoadRewardedAd(UnitOf(AdIDs::RewardedAdUnitId));
}

// --- rewarded ---

bool Adscaller::ShowRewardedAd() {
    // True means an ad was handed over for showing, not that a reward was earned. When nothing is
    // ready the call asks for an ad and returns false, so a later attempt can succeed.
    if (AdIDs::Ads_Purchase || !AdIDs::Check_AD_Vd) return false;
    if (!AdIDs::AdmbOnly) {
        std::string unit = UnitOf(AdIDs::RewardedAdUnitId);
        if (!Sdk().IsRewardedAdReady(unit)) {
            Sdk().LoadRewardedAd(unit);
            return false;
        }
        AdIDs::Check_FocusAd = true;
        // OnRewardedHidden() brings the banner back, testing the same flag.
        if (checkisbanner) hide_smartbanner();
        Sdk().ShowRewardedAd(unit);
        return true;
    }
    auto& second = *AdmobMedAdscaller::Instance;
    if (!second.checkisvideo) {
        // Harmless to repeat: RequestVideo() does nothing while a load is in flight.
        second.RequestVideo();
        return false;
    }
    // Set before the show: the ad's return to the app must not bring an app-open ad. When the
    // network shows nothing, no return follows and the flag goes back.
    bool focusBefore = AdIDs::Check_FocusAd;
    AdIDs::Check_FocusAd = true;
    if (second.show_AdmobVideo()) return true;
    AdIDs::Check_FocusAd = focusBefore;
    return false;
}

// --- mediation interstitial events ---

void Adscaller::OnInterstitialLoaded(const sdk::AdInfo&) {
    AdVerbose("QV >> interstitial loaded");
    isAdloading_inster = false;
}

void Adscaller::OnInterstitialLoadFailed(const std::string&, const sdk::AdError& error) {
    isAdloading_inster = false;
    // Only interstitial failures switch networks. From here on shows use the second network, and
    // both of its formats are requested at once so that they can be ready by the next attempt.
    // Code -1000, for example, switches; a code outside the list is only logged.
    if (SwitchesToSecondNetwork(error.code)) {
        AdIDs::AdmbOnly = true;
        AdmobMedAdscaller::Instance->RequestInterstitial_MN();
        AdmobMedAdscaller::Instance->RequestVideo();
        eng::Log("❌ Network related error detected");
    } else {
        eng::Log("Other error: " + error.name);
    }
    AdVerbose("QV >> interstitial failed to load: " + error.name);
}

void Adscaller::OnInterstitialDisplayFailed(const sdk::AdError& error, const sdk::AdInfo&) {
    AdVerbose("QV >> interstitial failed to display: " + error.name);
    // Must be cleared before LoadInterstitial(), which returns at once while the flag is set.
    isAdloading_inster = false;
    LoadInterstitial();
}

void Adscaller::OnInterstitialHidden(const sdk::AdInfo&) {
    SetStartDate();
    AdVerbose("QV >> interstitial hidden");
    isAdloading_inster = false;
    LoadInterstitial();
}

void Adscaller::OnInterstitialRevenuePaid(const sdk::AdInfo& info) {
    AdVerbose("QV >> interstitial revenue paid");
    ReportRevenue(info);
}

// --- mediation rewarded events ---

void Adscaller::OnRewardedLoaded(const sdk::AdInfo&) {
    AdVerbose("QV >> rewarded loaded");
    isAdloading_vd = false;
}

void Adscaller::OnRewardedLoadFailed(const std::string&, const sdk::AdError& error) {
    // Neither retries nor switches networks; the next ShowRewardedAd() that finds nothing ready
    // requests again.
    isAdloading_vd = false;
    AdVerbose("QV >> rewarded failed to load: " + error.name);
}

void Adscaller::OnRewardedDisplayFailed(const sdk::AdError& error, const sdk::AdInfo&) {
    AdVerbose("QV >> rewarded failed to display: " + std::to_string(error.code));
    isAdloading_vd = false;
    LoadRewardedAd();
}

void Adscaller::OnRewardedDisplayed(const sdk::AdInfo&) {
    AdVerbose("QV >> rewarded displayed");
}
void Adscaller::OnRewardedClicked(const sdk::AdInfo&) {
    AdVerbose("QV >> rewarded clicked");
}
// Grants nothing: the reward is given in OnRewardedRevenuePaid(), and a second grant here would
// pay twice for one ad.
void Adscaller::OnRewardedReceived(const sdk::AdReward&, const sdk::AdInfo&) {
    AdVerbose("QV >> rewarded reward received");
}

void Adscaller::OnRewardedHidden(const sdk::AdInfo&) {
    AdVerbose("QV >> rewarded hidden");
    isAdloading_vd = false;
    if (checkisbanner) show_smartbanner();
    LoadRewardedAd();
}

void Adscaller::OnRewardedRevenuePaid(const sdk::AdInfo& info) {
    AdVerbose("QV >> rewarded revenue paid");
    // The reward is granted on the revenue report, before the report goes out.
    MainAdsManagerController::instance->give_Reward();
    isAdloading_vd = false;
    // Can throw for a format SolarAdType() does not know; the reward and the cleared flag are
    // already in place by then.
    ReportRevenue(info);
}

// --- revenue ---

void Adscaller::ReportRevenue(const sdk::AdInfo& info) {
    // Sends one event per paid impression with its own amount, unlike PaidAdAnalytics(), which
    // gathers amounts up to 0.01 first. It precedes the ad-revenue report, so an unknown format
    // still reaches analytics.
    sdk::Analytics().LogEvent("ad_impression", {{"ad_platform", std::string(kMediationPlatform)},
                                                {"ad_source", info.networkName},
                                                {"ad_unit_name", info.adUnitId},
                                                {"ad_format", info.format},
                                                {"value", info.revenue},
                                                {"currency", std::string("USD")}});
    SolarEngineRevenue(info);
}

// Matches the mediation network's exact, upper-case format texts; the second network's differ and
// have their own table in GetSolarAdType(). An unknown text throws here instead of mapping to
// Unknown.
Adscaller::AdType Adscaller::SolarAdType(const std::string& format) {
    if (format == "INTER") return AdType::Interstitial_Ads;
    if (format == "REWARDED") return AdType::Rewarded_Video_Ads;
    if (format == "BANNER") return AdType::Banner_Ads;
    if (format == "MREC") return AdType::Mrec_Ads;
    if (format == "APPOPEN") return AdType::AppOpen_Ads;
    throw std::invalid_argument("Unsupported ad format: " + format);
}

namespace {
const char* AdTypeName(Adscaller::AdType t) {
    // Indexed by the enum's value, so the order must follow Adscaller::AdType, and a new type
    // needs its name added here.
    static const char* names[] = {
        "Other",      "Rewarded_Video_Ads", "Splash_Ads",  "Interstitial_Ads", "Full_Screen_Videos",
        "Banner_Ads", "Mrec_Ads",           "AppOpen_Ads", "Unknown"};
    return names[static_cast<int>(t)];
}
}  // namespace

void Adscaller::SolarEngineRevenue(const sdk::AdInfo& info) {
    eng::Log("Ad-revenue report: " + info.format);
    // Resolved before the record is built, so an unsupported format throws and no impression is
    // tracked.
    AdType type = SolarAdType(info.format);
    eng::Log("Ad-revenue impression built");
    // The revenue is scaled by 1000, as in PaidAdAnalytics(): an impression worth 0.002 is
    // reported as 2.0.
    sdk::RevenueImpression imp{
        info.networkName,       kMediationShortName, "ad_appid", info.adUnitId,
        static_cast<int>(type), info.revenue * 1000, "USD",      true};
    eng::Log(std::string("Ad Type ::::::::::::::::::::::::::") + AdTypeName(type));
    sdk::Revenue().TrackAdImpression(imp);
    eng::Log("Track IAAAPP");
}

// --- store links ---

void Adscaller::moreapps_Link() {
    eng::E().device.OpenURL("market://search?q=pub:" + UnitOf(AdIDs::Account_Name));
}

void Adscaller::rateus_Link() {
    // Uses the running app's own identifier, so the link needs no configured value, unlike the
    // account name above.
    eng::E().device.OpenURL("market://details?id=" + eng::E().device.appIdentifier);
}
