// The second network's caller: creation, SDK start, banners and medium rectangle.
#include "ads/AdmobMedAdscaller.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "ads/Adscaller.h"
#include "ads/AppOpenAdManager.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"
#include "platform/sdk/MediationSdk.h"

using sdk::second::AdPosition;
using sdk::second::AdSize;
using sdk::second::BannerView;

eng::Ref<AdmobMedAdscaller> AdmobMedAdscaller::Instance;
std::shared_ptr<BannerView> AdmobMedAdscaller::bannerView1, AdmobMedAdscaller::bannerView2,
    AdmobMedAdscaller::bannerRec1;
static eng::NewRunHook resetSecondNetwork([] {
    AdmobMedAdscaller::Instance = nullptr;
    AdmobMedAdscaller::bannerView1.reset();
    AdmobMedAdscaller::bannerView2.reset();
    AdmobMedAdscaller::bannerRec1.reset();
});

namespace {

// The network's name in the verbose and error lines.
constexpr const char* kNetwork = "SecondNetwork";

sdk::second::SecondNetworkSdk& Sdk() {
    return sdk::second::SecondNetwork();
}

// What tells the three slots apart. Banner 1 and banner 2 differ in data only; the medium
// rectangle also follows rules of its own (mediumRectangleRules: see Request, Hide and the
// view events).
struct SlotSetup {
    const AdIDs::Id& (*unit)();
    bool (*switchedOn)();                   // request, show and reload need it
    bool (*requestSwitchedOn)() = nullptr;  // the request needs it as well
    bool (*standardSize)() = nullptr;       // else the anchored adaptive size; none: 300 by 250
    AdPosition position;
    bool& (*firstLoadHidden)(AdmobMedAdscaller&);
    void (Adscaller::*fallback)() = nullptr;  // the mediation network's stand-in for a failed load
    bool reportsRevenue = false;
    bool appOpenHides = false;           // loaded while a mediation app-open ad is up: hidden
    bool appliesForcedPosition = false;  // loaded: moved to the forced edge
    bool hidesMediationBanner = false;   // show: a loaded mediation banner is hidden
    bool mediumRectangleRules = false;
    const char* exPrefix = "ex-";  // a caught failure of show is logged with it
    bool linesNamed = false;       // the loaded and opened lines start with the network's name
    const char* loadedLine;
    const char* failedLine;  // banners: the network's name, this, the error's message
    const char* openedLine;
    const char* closedLine = nullptr;
};

const SlotSetup kSetups[] = {
    {.unit = []() -> const AdIDs::Id& { return AdIDs::Admobbanner1; },
     .switchedOn = [] { return AdIDs::checkbanner1; },
     .standardSize = [] { return AdIDs::checkbanner_st1; },
     .position = AdPosition::BottomRight,
     .firstLoadHidden = [](AdmobMedAdscaller& c) -> bool& { return c.OneTime_SB1; },
     .reportsRevenue = true,
     .appOpenHides = true,
     .loadedLine = "smallBannerExtra HandleAdLoaded event received.",
     .failedLine = ":smallBannerExtra:NoInventory :: ",
     .openedLine = "bannerextra HandleAdOpened1 event received",
     .closedLine = "Bannerextra HandleAdClosed1 event received"},
    {.unit = []() -> const AdIDs::Id& { return AdIDs::Admobbanner21; },
     .switchedOn = [] { return AdIDs::checkbanner; },
     .standardSize = [] { return AdIDs::checkbanner_st2; },
     .position = AdPosition::Top,
     .firstLoadHidden = [](AdmobMedAdscaller&) -> bool& { return AdIDs::Once_SBan; },
     .fallback = &Adscaller::InitializeBannerAds,
     .reportsRevenue = true,
     .appOpenHides = true,
     .appliesForcedPosition = true,
     .hidesMediationBanner = true,
     .linesNamed = true,
     .loadedLine = ": smallBanner HandleAdLoaded event received.",
     .failedLine = ":smallBanner:NoInventory :: ",
     .openedLine = " banner HandleAdOpened2 event received"},
    {.unit = []() -> const AdIDs::Id& { return AdIDs::AdmobRec1; },
     .switchedOn = [] { return AdIDs::Check_AB; },
     .requestSwitchedOn = [] { return AdIDs::checkbig_banner; },
     .position = AdPosition::BottomLeft,
     .firstLoadHidden = [](AdmobMedAdscaller&) -> bool& { return AdIDs::Once_Mrec; },
     .fallback = &Adscaller::InitializeMRecAds,
     .mediumRectangleRules = true,
     .exPrefix = "ëx-",
     .loadedLine = "BigBanner HandleAdLoadedRec event received.",
     .failedLine = "Bigbanner HandleAdOpenedRec failed to load",
     .openedLine = "Bigbanner HandleAdOpenedRec event received",
     .closedLine = "Bigbanner HandleAdClosedRec event received"},
};

const SlotSetup& SetupOf(int slot) {
    return kSetups[slot];
}

std::string Named(const char* line, bool named) {
    return named ? std::string(kNetwork) + line : std::string(line);
}

// A whole decimal number with optional white space around it and a leading sign, as the
// refresh limit is written in the configuration; anything else is refused.
int ParseWholeNumber(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    std::string t = b == std::string::npos ? "" : text.substr(b, e - b + 1);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw std::invalid_argument("Input string was not in a correct format: '" + text + "'");
    return value;
}

void LogCaught(const char* prefix, const std::exception& e) {
    eng::Log(prefix + eng::FullText(e));
}

}  // namespace

// --- creation and SDK start ---

void AdmobMedAdscaller::Awake() {
    Instance = self<AdmobMedAdscaller>();
    Sdk().SetAppPauseOnBackground(true);
    if (AdIDs::Ads_Purchase) return;
    AdVerbose(std::string("AdmbOnlyNew =") + (AdIDs::AdmbOnlyNew ? "True" : "False"));
    if (AdIDs::AdmbOnlyNew) AdIDs::AdmbOnly = true;
    eng::E().DontDestroyOnLoad(gameObject());
    eng::E().device.sleepTimeout = -1;  // never sleep
    Sdk().Initialize([me = self<AdmobMedAdscaller>()](const sdk::second::InitializationStatus&) {
        if (me) me->OnSdkStarted();
    });
}

void AdmobMedAdscaller::OnSdkStarted() {
    Sdk().SetRaiseAdEventsOnMainThread(true);
    request_admob_smartbanner1();
    request_admob_smartbanner2();
    request_admob_mediumrectangle1();
    if (AdIDs::AdmbOnly) {
        RequestInterstitial_MN();
        RequestVideo();
    }
}

// --- the slots' operations ---

void AdmobMedAdscaller::request_admob_smartbanner1() {
    Request(Slot::Banner1);
}
void AdmobMedAdscaller::request_admob_smartbanner2() {
    Request(Slot::Banner2);
}
void AdmobMedAdscaller::request_admob_mediumrectangle1() {
    Request(Slot::MRec);
}
void AdmobMedAdscaller::show_admob_smartbanner1() {
    Show(Slot::Banner1);
}
void AdmobMedAdscaller::show_admob_smartbanner2() {
    Show(Slot::Banner2);
}
void AdmobMedAdscaller::show_admob_mediumrectangle1() {
    Show(Slot::MRec);
}
void AdmobMedAdscaller::hide_admob_smartbanner1() {
    Hide(Slot::Banner1);
}
void AdmobMedAdscaller::hide_admob_smartbanner2() {
    Hide(Slot::Banner2);
}
void AdmobMedAdscaller::hide_admob_mediumrectangle1() {
    Hide(Slot::MRec);
}

bool& AdmobMedAdscaller::Loaded(Slot s) {
    if (s == Slot::Banner1) return checkisbanner1;
    return s == Slot::Banner2 ? checkisbanner2 : checkisrectangle1;
}

std::shared_ptr<BannerView>& AdmobMedAdscaller::View(Slot s) {
    if (s == Slot::Banner1) return bannerView1;
    return s == Slot::Banner2 ? bannerView2 : bannerRec1;
}

BannerView& AdmobMedAdscaller::ExistingView(Slot s) {
    if (!View(s)) throw eng::MissingObjectError("the banner view has not been created");
    return *View(s);
}

void AdmobMedAdscaller::Request(Slot s) {
    const SlotSetup& setup = SetupOf(static_cast<int>(s));
    if (AdIDs::Ads_Purchase || !setup.switchedOn()) return;
    if (setup.requestSwitchedOn && !setup.requestSwitchedOn()) return;
    if (!setup.mediumRectangleRules) {
        if (Loaded(s) || State(s).inFlight) return;
        CreateAndLoad(s);
        return;
    }
    if (Loaded(s)) {
        Show(s);
        return;
    }
    try {
        if (!State(s).inFlight) CreateAndLoad(s);
    } catch (const std::exception& e) {
        LogCaught("ex-", e);
    }
}

void AdmobMedAdscaller::CreateAndLoad(Slot s) {
    const SlotSetup& setup = SetupOf(static_cast<int>(s));
    std::shared_ptr<BannerView>& view = View(s);
    if (view) view->Destroy();
    State(s).inFlight = true;
    AdSize size = AdSize::MediumRectangle();
    if (setup.standardSize)
        size = setup.standardSize() ? AdSize::Banner()
                                    : Sdk().AnchoredAdaptiveBannerSize(AdSize::FullWidth);
    view = Sdk().CreateBannerView(UnitOf(setup.unit()), size, setup.position);
    switch (s) {
        case Slot::Banner1:
            Subscribe<Slot::Banner1>(*view);
            break;
        case Slot::Banner2:
            Subscribe<Slot::Banner2>(*view);
            break;
        case Slot::MRec:
            Subscribe<Slot::MRec>(*view);
            break;
    }
    view->LoadAd(sdk::second::AdRequest{});
}

template <AdmobMedAdscaller::Slot S>
void AdmobMedAdscaller::Subscribe(BannerView& view) {
    auto me = self<AdmobMedAdscaller>();
    if (SetupOf(static_cast<int>(S)).reportsRevenue)
        view.paid.Add(me, &AdmobMedAdscaller::HandlePaid<S>);
    view.loaded.Add(me, &AdmobMedAdscaller::HandleLoaded<S>);
    view.loadFailed.Add(me, &AdmobMedAdscaller::HandleLoadFailed<S>);
    view.fullScreenOpened.Add(me, &AdmobMedAdscaller::HandleOpened<S>);
    view.fullScreenClosed.Add(me, &AdmobMedAdscaller::HandleClosed<S>);
}

// The response information is read from the slot's view at the time of the payment.
template <AdmobMedAdscaller::Slot S>
void AdmobMedAdscaller::HandlePaid(const sdk::second::AdValue& value) {
    PaidAdAnalytics("BANNER", ExistingView(S).GetResponseInfo(), value);
}

void AdmobMedAdscaller::Show(Slot s) {
    const SlotSetup& setup = SetupOf(static_cast<int>(s));
    if (AdIDs::Ads_Purchase) return;
    State(s).wanted = true;
    try {
        if (Loaded(s) && setup.switchedOn() && View(s)) {
            BeginCount(s);
            View(s)->Show();
        }
        if (setup.hidesMediationBanner && Adscaller::instance &&
            Adscaller::instance->checkisbanner) {
            AdVerbose("CheckisBannerTrue");
            Adscaller::instance->hide_smartbanner();
        }
    } catch (const std::exception& e) {
        LogCaught(setup.exPrefix, e);
    }
}

void AdmobMedAdscaller::Hide(Slot s) {
    if (AdIDs::Ads_Purchase) return;
    State(s).wanted = false;
    if (SetupOf(static_cast<int>(s)).mediumRectangleRules) {
        // Reaches the view whenever it exists, also while its load is in flight.
        if (!View(s)) return;
        PauseCount(s);
        View(s)->Hide();
        return;
    }
    if (!Loaded(s) || !View(s)) return;
    try {
        PauseCount(s);
        View(s)->Hide();
    } catch (const std::exception& e) {
        LogCaught("ex-", e);
    }
}

void AdmobMedAdscaller::bannerposbottomright() {
    ExistingView(Slot::Banner1).SetPosition(AdPosition::BottomRight);
}
void AdmobMedAdscaller::bannerpostopright() {
    ExistingView(Slot::Banner1).SetPosition(AdPosition::TopRight);
}
void AdmobMedAdscaller::bannerposbottomright2() {
    ExistingView(Slot::Banner2).SetPosition(AdPosition::BottomRight);
}
void AdmobMedAdscaller::bannerpostopright2() {
    ExistingView(Slot::Banner2).SetPosition(AdPosition::TopRight);
}

void AdmobMedAdscaller::ForceBannerToBottom() {
    ForceTopBanners(true);
}
void AdmobMedAdscaller::ForceBannerToTop() {
    ForceTopBanners(false);
}

void AdmobMedAdscaller::ForceTopBanners(bool bottom) {
    if (AdIDs::Ads_Purchase) return;
    AdIDs::Check_BanPosBottom = bottom;
    AdIDs::Check_BanPosTop = !bottom;
    if (checkisbanner2)
        ExistingView(Slot::Banner2).SetPosition(bottom ? AdPosition::Bottom : AdPosition::Top);
    if (Adscaller::instance && Adscaller::instance->checkisbanner && !AdIDs::AdmbOnly) {
        std::string unit = UnitOf(AdIDs::BannerAdUnitId);
        sdk::Mediation().UpdateBannerPosition(
            unit, bottom ? sdk::AdViewPosition::BottomCenter : sdk::AdViewPosition::TopCenter);
        // Moved all the same, but shown only as the stand-in: a loaded banner 2 has the edge.
        if (!checkisbanner2) sdk::Mediation().ShowBanner(unit);
    }
}

void AdmobMedAdscaller::DestroyAllAdMobAds() {
    try {
        for (Slot s : {Slot::Banner1, Slot::Banner2, Slot::MRec}) {
            if (!Loaded(s) || !View(s)) continue;
            View(s)->Destroy();
            View(s).reset();
            Loaded(s) = false;
        }
        DestroyFullScreenAds();
    } catch (const std::exception& e) {
        eng::LogError(std::string("Error while destroying ") + kNetwork + " ads: " + e.what());
    }
}

// --- the visible-time count ---

// A begin while the slot is already counting (a second show, a tap that opens full-screen
// content) leaves the count where it is: the reload still comes at the limit counted from the
// first begin.
void AdmobMedAdscaller::BeginCount(Slot s) {
    int limit = ParseWholeNumber(AdIDs::Admob_RfTM1);
    SlotState& st = State(s);
    st.counting = true;
    st.limit = limit;
    if (!st.mayBegin) return;
    st.count = st.saved;
    st.mayBegin = false;
    st.routine = StartCoroutine(CountVisibleSeconds(s));
}

// Stops the running count routine too: a hide and a show within one second must not leave two
// routines adding to one count.
void AdmobMedAdscaller::PauseCount(Slot s) {
    SlotState& st = State(s);
    st.counting = false;
    st.mayBegin = true;
    st.saved = st.count;
    if (st.routine) StopCoroutine(st.routine);
    st.routine = {};
}

// Counts seconds of real time, so the count goes on while the game is paused. At the limit the
// slot is reloaded and the count starts again from 0 at the next show.
eng::Routine AdmobMedAdscaller::CountVisibleSeconds(Slot s) {
    SlotState& st = State(s);
    while (st.count < st.limit) {
        co_await eng::WaitForSecondsRealtime{1};
        ++st.count;
    }
    st.routine = {};
    st.mayBegin = true;
    st.count = 0;
    st.saved = 0;
    Reload(s);
}

void AdmobMedAdscaller::Reload(Slot s) {
    if (AdIDs::Ads_Purchase || !Loaded(s) || !SetupOf(static_cast<int>(s)).switchedOn()) return;
    State(s).inFlight = false;
    Loaded(s) = false;
    try {
        Request(s);
    } catch (const std::exception& e) {
        LogCaught("ex-", e);
    }
}

// --- view events ---

void AdmobMedAdscaller::OnLoaded(Slot s) {
    const SlotSetup& setup = SetupOf(static_cast<int>(s));
    std::string line = Named(setup.loadedLine, setup.linesNamed);
    if (setup.mediumRectangleRules) AdVerbose(line);
    State(s).inFlight = false;
    Loaded(s) = true;
    if (setup.appOpenHides && AppOpenAdManager::Instance().isShowingAd &&
        AdIDs::checkopen_ad_B_hide)
        Hide(s);
    // Banners hide an unwanted view before the first-load rule, the medium rectangle after it.
    if (!setup.mediumRectangleRules && !State(s).wanted) Hide(s);
    bool& firstHidden = setup.firstLoadHidden(*this);
    if (!firstHidden) {
        firstHidden = true;
        Hide(s);
    }
    if (setup.mediumRectangleRules && !State(s).wanted) Hide(s);
    if (setup.appliesForcedPosition) {
        if (AdIDs::Check_BanPosBottom) View(s)->SetPosition(AdPosition::Bottom);
        if (AdIDs::Check_BanPosTop) View(s)->SetPosition(AdPosition::Top);
    }
    if (!setup.mediumRectangleRules) AdVerbose(line);
}

void AdmobMedAdscaller::OnLoadFailed(Slot s, const sdk::second::AdError& error) {
    const SlotSetup& setup = SetupOf(static_cast<int>(s));
    if (!setup.mediumRectangleRules)
        AdVerbose(kNetwork + std::string(setup.failedLine) + error.message);
    SlotState& st = State(s);
    st.inFlight = false;
    Loaded(s) = false;
    PauseCount(s);
    if (setup.fallback && !AdIDs::AdmbOnly && st.fallbackAllowed) {
        if (Adscaller::instance) {
            ((*Adscaller::instance).*setup.fallback)();
            st.fallbackAllowed = false;
        } else if (!requestAgain_[static_cast<int>(s)]) {
            requestAgain_[static_cast<int>(s)] = StartCoroutine(RequestAgainLater(s));
        }
    }
    if (setup.mediumRectangleRules) AdVerbose(setup.failedLine);
}

// Real time, like the refresh count; the configured refresh limit, else its default.
eng::Routine AdmobMedAdscaller::RequestAgainLater(Slot s) {
    int seconds = 54;
    try {
        seconds = std::max(1, ParseWholeNumber(AdIDs::Admob_RfTM1));
    } catch (const std::exception&) {
        // A refresh limit that is no number: the default.
    }
    co_await eng::WaitForSecondsRealtime{static_cast<double>(seconds)};
    requestAgain_[static_cast<int>(s)] = {};
    Request(s);
}

void AdmobMedAdscaller::OnFullScreenOpened(Slot s) {
    const SlotSetup& setup = SetupOf(static_cast<int>(s));
    std::string line = Named(setup.openedLine, setup.linesNamed);
    if (!setup.mediumRectangleRules) AdVerbose(line);
    BeginCount(s);
    if (setup.mediumRectangleRules) {
        Hide(s);
        AdVerbose(line);
    }
}

void AdmobMedAdscaller::OnFullScreenClosed(Slot s) {
    if (const char* line = SetupOf(static_cast<int>(s)).closedLine) AdVerbose(line);
}
