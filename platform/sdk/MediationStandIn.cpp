/*
 * Simulates the ad network in memory. Loads wait in a queue per format until they are delivered or
 * failed, by fill mode or by hand; a delivered full-screen ad becomes ready for one Show, while a
 * delivered banner or medium rectangle marks its view as loaded. At most one full-screen ad is up
 * at a time, held in showing_, and closing, display failure, revenue and reward all act on it.
 * State such as showing_ changes at once, but events are posted to the engine, so listeners run
 * after the call that caused them.
 */
#include "platform/sdk/MediationStandIn.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk {

namespace {
std::unique_ptr<MediationStandIn> g_mediation;
eng::NewRunHook resetMediation([] { g_mediation = std::make_unique<MediationStandIn>(); });

const char* FormatText(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
    }
    return "";
}

// Formats other than rewarded and app-open fall through to the interstitial events, so callers
// sort out view formats with IsView first.
FullScreenAdEvents& FullScreen(AdFormat f) {
    MediationStandIn& m = MediationControl();
    if (f == AdFormat::Rewarded) return m.rewarded;
    if (f == AdFormat::AppOpen) return m.appOpen;
    return m.interstitial;
}

AdViewEvents& View(AdFormat f) {
    MediationStandIn& m = MediationControl();
    return f == AdFormat::MRec ? m.mrec : m.banner;
}

bool IsView(AdFormat f) {
    return f == AdFormat::Banner || f == AdFormat::MRec;
}
}  // namespace

const char* AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app-open";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
    }
    return "?";
}

const char* AdViewPositionName(AdViewPosition p) {
    switch (p) {
        case AdViewPosition::TopCenter:
            return "top-center";
        case AdViewPosition::BottomCenter:
            return "bottom-center";
        case AdViewPosition::BottomLeft:
            return "bottom-left";
        case AdViewPosition::BottomRight:
            return "bottom-right";
        case AdViewPosition::Centered:
            return "centered";
    }
    return "?";
}

std::string ErrorCodeName(int code) {
    static const std::map<int, std::string> names = {
        {204, "NO_FILL"},
        {-1, "UNSPECIFIED"},
        {-1000, "NETWORK_ERROR"},
        {-1001, "NETWORK_TIMEOUT"},
        {-5001, "AD_LOAD_FAILED"},
        {-5602, "DONT_KEEP_ACTIVITIES_ENABLED"},
        {-5603, "INVALID_AD_UNIT_ID"},
        {-23, "FULLSCREEN_AD_ALREADY_SHOWING"},
        {-24, "FULLSCREEN_AD_NOT_READY"},
    };
    auto it = names.find(code);
    // A listed code gives its name, as 204 gives "NO_FILL"; an unlisted one such as 500 gives
    // "500".
    return it == names.end() ? std::to_string(code) : it->second;
}

MediationSdk& Mediation() {
    return MediationControl();
}

MediationStandIn& MediationControl() {
    // Creates the object on first use, so a caller that comes before the new-run hook still gets
    // one.
    if (!g_mediation) g_mediation = std::make_unique<MediationStandIn>();
    return *g_mediation;
}

void MediationStandIn::Record(const std::string& call, bool onTimeline) {
    calls_.push_back(call);
    // The call list is kept even when no engine is running; only the trace needs one.
    if (onTimeline && eng::Engine::Running()) eng::E().trace.Add(eng::TraceKind::Ad, call);
}

int CountCallsWithPrefix(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    for (auto& c : calls)
        n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

int MediationStandIn::CountCalls(const std::string& prefix) const {
    return CountCallsWithPrefix(calls_, prefix);
}

void MediationStandIn::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    Record("mediation set key");
}

void MediationStandIn::Initialize() {
    initializeCalled_ = true;
    Record("mediation initialize");
    // With autoInitialize off, nothing is posted and the test has to raise the event itself.
    if (autoInitialize) eng::E().Post([] { MediationControl().initialized.Raise(); });
}

void MediationStandIn::SetFillAll(FillMode m) {
    for (auto& f : fill_)
        f = m;
}

AdInfo MediationStandIn::InfoFor(AdFormat f, const std::string& unit, double revenue) const {
    // The network name is copied here, so changing networkName later does not alter events already
    // posted.
    return AdInfo{unit, FormatText(f), networkName, revenue};
}

void MediationStandIn::Load(AdFormat f, const std::string& unit) {
    Record(std::string(AdFormatName(f)) + " load");
    // Queued in every mode, because DeliverLoad and FailLoad take their unit from this queue. In
    // Manual mode it simply stays there.
    pending_[Ix(f)].push_back(unit);
    if (fill_[Ix(f)] == FillMode::Fill) DeliverLoad(f);
    if (fill_[Ix(f)] == FillMode::NoFill) FailLoad(f, noFillCode);
}

bool MediationStandIn::Ready(AdFormat f, const std::string& unit) {
    // Kept off the timeline, but still added to the call list.
    Record(std::string(AdFormatName(f)) + " ready?", false);
    return ready_[Ix(f)].count(unit) > 0;
}

bool MediationStandIn::DeliverLoad(AdFormat f) {
    if (pending_[Ix(f)].empty()) return false;
    // Oldest first: after manual loads of A and then B, the first delivery reports A. The entry
    // leaves the queue now, before the posted event runs, so a second call moves on to B.
    std::string unit = pending_[Ix(f)].front();
    pending_[Ix(f)].pop_front();
    Record(std::string(AdFormatName(f)) + " loaded");
    AdInfo info = InfoFor(f, unit);
    // Ready from the moment the loaded event is delivered.
    if (IsView(f))
        eng::E().Post([f, info] {
            // The view may have been destroyed since the post; then no flag is set, yet the loaded
            // event is still raised.
            if (MediationView* v = MediationControl().LiveView(f, info.adUnitId)) v->loaded = true;
            View(f).loaded.Raise(info);
        });
    else
        eng::E().Post([f, info] {
            // Made ready before the event is raised, so a listener can show the ad straight away.
            MediationControl().MakeReady(f, info.adUnitId);
            FullScreen(f).loaded.Raise(info);
        });
    return true;
}

bool MediationStandIn::FailLoad(AdFormat f, int code) {
    if (pending_[Ix(f)].empty()) return false;
    std::string unit = pending_[Ix(f)].front();
    pending_[Ix(f)].pop_front();
    Record(std::string(AdFormatName(f)) + " failed to load " + std::to_string(code));
    // The error is built now and copied into the lambda. Nothing is marked ready, so another
    // attempt needs a new load.
    AdError err{code, ErrorCodeName(code)};
    if (IsView(f))
        eng::E().Post([f, unit, err] { View(f).loadFailed.Raise(unit, err); });
    else
        eng::E().Post([f, unit, err] { FullScreen(f).loadFailed.Raise(unit, err); });
    return true;
}

void MediationStandIn::MakeReady(AdFormat f, const std::string& unit) {
    // A set holds a unit once, so two deliveries for the same unit before a show still give a
    // single ready ad.
    ready_[Ix(f)].insert(unit);
}

void MediationStandIn::Show(AdFormat f, const std::string& unit) {
    Record(std::string(AdFormatName(f)) + " show");
    // An ad that is not ready, or a second one while one is up, shows nothing.
    if (!ready_[Ix(f)].count(unit) || showing_) return;
    // Showing uses the ad up; the unit must be loaded or made ready again before its next show.
    ready_[Ix(f)].erase(unit);
    Record(std::string(AdFormatName(f)) + " on screen");
    showing_ = f;
    showingUnit_ = unit;
    AdInfo info = InfoFor(f, unit);
    // The pause is posted ahead of the displayed event, so listeners hear of the ad when the app
    // has already been told it is in the background.
    eng::E().Post([] { eng::E().SendPause(true); });
    eng::E().Post([f, info] { FullScreen(f).displayed.Raise(info); });
}

bool MediationStandIn::CloseAd() {
    if (!showing_) return false;
    AdFormat f = *showing_;
    // Built before showing_ is cleared, since the posted hidden event must still name the ad that
    // closed.
    AdInfo info = InfoFor(f, showingUnit_);
    // Cleared at once, so another ready ad can be shown even before the hidden event is delivered.
    showing_.reset();
    Record(std::string(AdFormatName(f)) + " closed");
    auto resume = [] { eng::E().SendPause(false); };
    auto hidden = [f, info] { FullScreen(f).hidden.Raise(info); };
    if (closeOrder == CloseOrder::ResumeFirst) {
        eng::E().Post(resume);
        eng::E().Post(hidden);
    } else {
        eng::E().Post(hidden);
        eng::E().Post(resume);
    }
    return true;
}

bool MediationStandIn::FailDisplay(int code) {
    if (!showing_) return false;
    AdFormat f = *showing_;
    AdInfo info = InfoFor(f, showingUnit_);
    showing_.reset();
    Record(std::string(AdFormatName(f)) + " display failed " + std::to_string(code));
    AdError err{code, ErrorCodeName(code)};
    // Undoes the pause that Show posted. Here the return always comes before the event; closeOrder
    // applies only to CloseAd.
    eng::E().Post([] { eng::E().SendPause(false); });
    eng::E().Post([f, err, info] { FullScreen(f).displayFailed.Raise(err, info); });
    return true;
}

bool MediationStandIn::PayRevenue(double usd) {
    if (!showing_) return false;
    AdFormat f = *showing_;
    AdInfo info = InfoFor(f, showingUnit_, usd);
    // The ad stays up after paying, so revenue can be paid more than once before it closes.
    Record(std::string(AdFormatName(f)) + " revenue");
    eng::E().Post([f, info] { FullScreen(f).revenuePaid.Raise(info); });
    return true;
}

bool MediationStandIn::GrantReward(int amount) {
    // An empty optional never equals a format, so this one test rejects both no ad and an ad of
    // another format.
    if (showing_ != AdFormat::Rewarded) return false;
    AdInfo info = InfoFor(AdFormat::Rewarded, showingUnit_);
    Record("rewarded reward");
    AdReward reward{"reward", amount};
    eng::E().Post(
        [reward, info] { MediationControl().rewarded.rewardReceived.Raise(reward, info); });
    return true;
}

// Does not look the view up, so revenue can be reported for a unit that was never created or is
// already destroyed.
void MediationStandIn::PayViewRevenue(AdFormat f, const std::string& unit, double usd) {
    AdInfo info = InfoFor(f, unit, usd);
    Record(std::string(AdFormatName(f)) + " revenue");
    eng::E().Post([f, info] { View(f).revenuePaid.Raise(info); });
}

void MediationStandIn::ViewLoaded(AdFormat f, const std::string& unit) {
    // Put at the front so that DeliverLoad, which takes the first entry, picks this unit; other
    // pending loads keep their order.
    pending_[Ix(f)].push_front(unit);
    DeliverLoad(f);
}

void MediationStandIn::ViewLoadFailed(AdFormat f, const std::string& unit, int code) {
    // Same front-of-queue step as in ViewLoaded, so the failure goes to this unit and not to an
    // older pending one.
    pending_[Ix(f)].push_front(unit);
    FailLoad(f, code);
}

// --- banner and medium-rectangle views ---

const MediationView* MediationStandIn::view(AdFormat f, const std::string& unit) const {
    // Destroyed views are found too, which lets a test inspect their last state; LiveView leaves
    // them out.
    auto it = views_.find({f, unit});
    return it == views_.end() ? nullptr : &it->second;
}

MediationView* MediationStandIn::LiveView(AdFormat f, const std::string& unit) {
    auto it = views_.find({f, unit});
    return it == views_.end() || it->second.destroyed ? nullptr : &it->second;
}

bool MediationStandIn::viewOnScreen(AdFormat f, const std::string& unit) const {
    const MediationView* v = view(f, unit);
    return v && v->onScreen();
}

std::vector<std::pair<AdFormat, std::string>> MediationStandIn::ViewsOnScreen() const {
    std::vector<std::pair<AdFormat, std::string>> out;
    // The map is ordered by format and then unit, so banners come before medium rectangles.
    for (auto& [key, v] : views_)
        if (v.onScreen()) out.push_back(key);
    return out;
}

void MediationStandIn::CreateView(AdFormat f, const std::string& unit, AdViewPosition pos) {
    Record(std::string(AdFormatName(f)) + " create " + AdViewPositionName(pos));
    // Assigning a new value resets all flags: a view recreated under the same id, even a destroyed
    // one, must load and be shown again.
    views_[{f, unit}] = MediationView{pos};
    // Creating a view also starts its load; there is no separate load call for views.
    pending_[Ix(f)].push_back(unit);
    if (fill_[Ix(f)] == FillMode::Fill) DeliverLoad(f);
    if (fill_[Ix(f)] == FillMode::NoFill) FailLoad(f, noFillCode);
}

void MediationStandIn::ShowView(AdFormat f, const std::string& unit, bool shown) {
    Record(std::string(AdFormatName(f)) + (shown ? " show" : " hide"));
    // Independent of loading: a view shown first appears once its load is delivered, and a hidden
    // one keeps its loaded flag, so showing it again needs no new load. A missing or destroyed
    // view is left alone, though the call is recorded.
    if (MediationView* v = LiveView(f, unit)) v->shown = shown;
}

void MediationStandIn::DestroyView(AdFormat f, const std::string& unit) {
    Record(std::string(AdFormatName(f)) + " destroy");
    // Flagged, not erased, so view() can still return it. Later show, hide and move calls skip it
    // until it is created again.
    if (MediationView* v = LiveView(f, unit)) v->destroyed = true;
}

void MediationStandIn::CreateBanner(const std::string& unit, AdViewPosition pos) {
    CreateView(AdFormat::Banner, unit, pos);
}

void MediationStandIn::SetBannerExtraParameter(const std::string&, const std::string& key,
                                               const std::string& value) {
    // Only recorded, without the unit; the parameter has no effect on the view.
    Record("banner extra " + key + "=" + value);
}

void MediationStandIn::ShowBanner(const std::string& unit) {
    ShowView(AdFormat::Banner, unit, true);
}

void MediationStandIn::HideBanner(const std::string& unit) {
    ShowView(AdFormat::Banner, unit, false);
}

void MediationStandIn::UpdateBannerPosition(const std::string& unit, AdViewPosition pos) {
    Record(std::string("banner move ") + AdViewPositionName(pos));
    // Moves the view in place, keeping its loaded and shown flags, unlike creating it again.
    if (MediationView* v = LiveView(AdFormat::Banner, unit)) v->position = pos;
}

void MediationStandIn::DestroyBanner(const std::string& unit) {
    DestroyView(AdFormat::Banner, unit);
}

void MediationStandIn::CreateMRec(const std::string& unit, AdViewPosition pos) {
    CreateView(AdFormat::MRec, unit, pos);
}

void MediationStandIn::ShowMRec(const std::string& unit) {
    ShowView(AdFormat::MRec, unit, true);
}

void MediationStandIn::HideMRec(const std::string& unit) {
    ShowView(AdFormat::MRec, unit, false);
}

void MediationStandIn::DestroyMRec(const std::string& unit) {
    DestroyView(AdFormat::MRec, unit);
}

}  // namespace sdk
