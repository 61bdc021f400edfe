#include "platform/sdk/SecondNetworkStandIn.h"

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk::second {

namespace {
std::unique_ptr<SecondNetworkStandIn> g_second;
eng::NewRunHook resetSecond([] { g_second = std::make_unique<SecondNetworkStandIn>(); });

std::string SizeText(AdSize s) {
    // An adaptive size is logged by width alone, so -1 reads "adaptive full-width"; the others
    // read like "320x50".
    if (s.kind == AdSizeKind::AnchoredAdaptive)
        return "adaptive " +
               (s.width == AdSize::FullWidth ? std::string("full-width") : std::to_string(s.width));
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// A query without a position matches a view anywhere, and a destroyed view matches no query.
bool Matches(const StandInBannerView& v, const ViewQuery& q) {
    return !v.destroyed() && v.kind() == q.kind && (!q.at || v.position() == *q.at);
}
}  // namespace

const char* PositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "top";
        case AdPosition::TopRight:
            return "top-right";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::BottomLeft:
            return "bottom-left";
        case AdPosition::BottomRight:
            return "bottom-right";
    }
    return "?";
}

const char* ViewKindName(ViewKind k) {
    return k == ViewKind::MRec ? "mrec" : "banner";
}

SecondNetworkSdk& SecondNetwork() {
    return SecondNetworkControl();
}

SecondNetworkStandIn& SecondNetworkControl() {
    // Builds the object on first use if no reset has done so yet.
    if (!g_second) g_second = std::make_unique<SecondNetworkStandIn>();
    return *g_second;
}

// --- views ---

StandInBannerView::StandInBannerView(int id, std::string unit, AdSize size, AdPosition position)
    : id_(id), unit_(std::move(unit)), size_(size), position_(position) {}

ViewKind StandInBannerView::kind() const {
    // Standard and adaptive banners both count as Banner, so they share one fill mode and the same
    // queries.
    return size_.kind == AdSizeKind::MediumRectangle ? ViewKind::MRec : ViewKind::Banner;
}

void StandInBannerView::Record(const std::string& verb, const std::string& extra) const {
    std::string line =
        std::string(ViewKindName(kind())) + " " + verb + " " + PositionName(position_);
    SecondNetworkControl().Record(extra.empty() ? line : line + " " + extra);
}

void StandInBannerView::LoadAd(const AdRequest&) {
    // Logged before the check, so a load on a destroyed view shows in calls() although it is never
    // queued.
    Record("load");
    if (destroyed_) return;
    SecondNetworkControl().Queue(*this);
}

void StandInBannerView::Show() {
    Record("show");
    hidden_ = false;
}

void StandInBannerView::Hide() {
    Record("hide");
    hidden_ = true;
}

void StandInBannerView::SetPosition(AdPosition position) {
    // Recorded before the field changes, so the line names both places: "banner move top to
    // bottom".
    Record("move", std::string("to ") + PositionName(position));
    position_ = position;
}

void StandInBannerView::Destroy() {
    Record("destroy");
    destroyed_ = true;
    loadOrder_ = 0;
}

// --- the SDK ---

void SecondNetworkStandIn::Record(const std::string& call) {
    calls_.push_back(call);
    // Only the timeline line gets the "second " prefix; CountCalls must be given text such as
    // "banner load" without it.
    if (eng::Engine::Running()) eng::E().trace.Add(eng::TraceKind::Ad, "second " + call);
}

int SecondNetworkStandIn::CountCalls(const std::string& prefix) const {
    return CountCallsWithPrefix(calls_, prefix);
}

void SecondNetworkStandIn::SetAppPauseOnBackground(bool on) {
    pauseOnBackground_ = on;
    Record(std::string("pause on background ") + (on ? "on" : "off"));
}

void SecondNetworkStandIn::SetRaiseAdEventsOnMainThread(bool on) {
    mainThreadEvents_ = on;
    Record(std::string("main-thread events ") + (on ? "on" : "off"));
}

void SecondNetworkStandIn::Initialize(std::function<void(const InitializationStatus&)> done) {
    initializeCalled_ = true;
    Record("initialize");
    waitingStart_ = std::move(done);
    if (autoInitialize) eng::E().Post([] { SecondNetworkControl().CompleteInitialize(); });
}

bool SecondNetworkStandIn::CompleteInitialize() {
    if (!waitingStart_) return false;
    // Taken out and cleared before the call, so the callback runs once, and an Initialize made
    // from inside it can store a new one that is not wiped afterwards.
    auto done = std::move(waitingStart_);
    waitingStart_ = nullptr;
    Record("initialized");
    done(InitializationStatus{});
    return true;
}

std::shared_ptr<BannerView> SecondNetworkStandIn::CreateBannerView(const std::string& unit,
                                                                   AdSize size,
                                                                   AdPosition position) {
    // Ids come from the list's length, starting at 1. They stay unique only while views are kept
    // in views_, so destroyed ones must not be erased.
    auto view = std::make_shared<StandInBannerView>(static_cast<int>(views_.size()) + 1, unit, size,
                                                    position);
    views_.push_back(view);
    view->Record("create", SizeText(size));
    return view;
}

AdSize SecondNetworkStandIn::AnchoredAdaptiveBannerSize(int width) {
    // Orientation values from 3 up count as landscape and give height 32 instead of 50. The width
    // passes through unchanged, so FullWidth stays -1 in the result.
    bool landscape = eng::E().device.orientation() >= 3;
    return {AdSizeKind::AnchoredAdaptive, width, landscape ? 32 : 50};
}

std::vector<std::shared_ptr<StandInBannerView>> SecondNetworkStandIn::OnScreen() const {
    std::vector<std::shared_ptr<StandInBannerView>> out;
    for (auto& v : views_)
        if (v->onScreen()) out.push_back(v);
    return out;
}

void SecondNetworkStandIn::SetFillAll(FillMode m) {
    for (auto& f : fill_)
        f = m;
}

void SecondNetworkStandIn::Queue(StandInBannerView& view) {
    // A view holds one number, so loading it again while it waits replaces the number: it moves
    // behind the other pending views and gets one answer, not two.
    view.loadOrder_ = ++nextLoadOrder_;
    FillMode mode = fill_[Ix(view.kind())];
    if (mode == FillMode::Fill) Deliver(view);
    if (mode == FillMode::NoFill) Fail(view, AdError{noFillCode, noFillMessage});
}

std::shared_ptr<StandInBannerView> SecondNetworkStandIn::Pending(const ViewQuery& q) const {
    std::shared_ptr<StandInBannerView> oldest;
    // Picks the lowest load number, not the first view created: if view 1 was reloaded as number 3
    // while view 2 waits with number 2, view 2 is answered first.
    for (auto& v : views_)
        if (Matches(*v, q) && v->loading() && (!oldest || v->loadOrder_ < oldest->loadOrder_))
            oldest = v;
    return oldest;
}

std::shared_ptr<StandInBannerView> SecondNetworkStandIn::Loaded(const ViewQuery& q) const {
    // Searches from the newest view back, so of several loaded matches the one created last
    // receives the event.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it)
        if (Matches(**it, q) && (*it)->isLoaded()) return *it;
    return nullptr;
}

void SecondNetworkStandIn::Deliver(StandInBannerView& view) {
    // Cleared now rather than in the post, so a second DeliverLoad in the same frame does not
    // answer this load again.
    view.loadOrder_ = 0;
    view.Record("loaded");
    ResponseInfo info{"second-response-" + std::to_string(++served_), adapterClassName};
    std::shared_ptr<StandInBannerView> v = view.shared_from_this();
    // The ad is on screen from the moment the loaded event is delivered.
    eng::E().Post([v, info] {
        if (v->destroyed()) return;
        // Both fields are set before the event is raised, so a loaded handler can already read the
        // response.
        v->loaded_ = true;
        v->response_ = info;
        v->loaded.Raise();
    });
}

void SecondNetworkStandIn::Fail(StandInBannerView& view, const AdError& error) {
    view.loadOrder_ = 0;
    view.Record("failed to load", std::to_string(error.code));
    std::shared_ptr<StandInBannerView> v = view.shared_from_this();
    eng::E().Post([v, error] {
        if (v->destroyed()) return;
        // A failed reload also unloads a view that had an ad before; response_ keeps the earlier
        // ad's information.
        v->loaded_ = false;
        v->loadFailed.Raise(error);
    });
}

bool SecondNetworkStandIn::DeliverLoad(const ViewQuery& q) {
    auto v = Pending(q);
    if (!v) return false;
    Deliver(*v);
    return true;
}

bool SecondNetworkStandIn::FailLoad(const ViewQuery& q, int code, const std::string& message) {
    auto v = Pending(q);
    if (!v) return false;
    Fail(*v, AdError{code, message});
    return true;
}

bool SecondNetworkStandIn::PayRevenue(const ViewQuery& q, int64_t micros,
                                      const std::string& currency, PrecisionType precision) {
    // The view is chosen now and captured, so one that loads before the post runs cannot take over
    // the payment.
    auto v = Loaded(q);
    if (!v) return false;
    v->Record("revenue", std::to_string(micros));
    AdValue value{micros, currency, precision};
    eng::E().Post([v, value] {
        if (!v->destroyed()) v->paid.Raise(value);
    });
    return true;
}

bool SecondNetworkStandIn::OpenFullScreen(const ViewQuery& q) {
    auto v = Loaded(q);
    if (!v) return false;
    v->Record("opened");
    // Raises the view's event only; no pause is sent to the app.
    eng::E().Post([v] {
        if (!v->destroyed()) v->fullScreenOpened.Raise();
    });
    return true;
}

bool SecondNetworkStandIn::CloseFullScreen(const ViewQuery& q) {
    // Nothing checks that OpenFullScreen came first; the caller has to keep the two paired.
    auto v = Loaded(q);
    if (!v) return false;
    v->Record("closed");
    eng::E().Post([v] {
        if (!v->destroyed()) v->fullScreenClosed.Raise();
    });
    return true;
}

}  // namespace sdk::second
