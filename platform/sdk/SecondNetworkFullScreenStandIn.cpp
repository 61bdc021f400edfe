#include "platform/sdk/SecondNetworkFullScreenStandIn.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace sdk::second {

namespace {
std::unique_ptr<SecondNetworkFullScreenStandIn> g_fullScreen;
eng::NewRunHook resetFullScreen([] {
    g_fullScreen = std::make_unique<SecondNetworkFullScreenStandIn>();
});

std::string Line(FullScreenFormat f, const std::string& what) {
    return std::string("second network ") + FullScreenFormatName(f) + " " + what;
}

// Delivers an ad event in the next frame; a handler attached before then still receives it.
template <class Fn>
void PostToAd(const FullScreenAdPtr& ad, Fn raise) {
    // The captured pointer keeps the ad alive until the event has run, even if the game drops its
    // own reference meanwhile.
    eng::E().Post([ad, raise] { raise(*ad); });
}
}  // namespace

const char* FullScreenFormatName(FullScreenFormat f) {
    switch (f) {
        case FullScreenFormat::Interstitial:
            return "interstitial";
        case FullScreenFormat::Rewarded:
            return "rewarded";
        case FullScreenFormat::AppOpen:
            return "app-open";
    }
    // Reached only by a value cast into the enum from outside its range.
    return "?";
}

void FullScreenAd::Show() {
    // shared_from_this needs an ad already owned by a shared_ptr, as the ones made in DeliverLoad
    // are; an ad on the stack would throw here.
    FullScreen().Show(shared_from_this(), nullptr);
}
void FullScreenAd::Show(std::function<void(const Reward&)> earned) {
    FullScreen().Show(shared_from_this(), std::move(earned));
}
bool FullScreenAd::CanShowAd() const {
    return FullScreen().CanShow(*this);
}
void FullScreenAd::Destroy() {
    FullScreen().Destroy(*this);
}

FullScreenSdk& FullScreen() {
    return FullScreenControl();
}

SecondNetworkFullScreenStandIn& FullScreenControl() {
    if (!g_fullScreen) g_fullScreen = std::make_unique<SecondNetworkFullScreenStandIn>();
    return *g_fullScreen;
}

void SecondNetworkFullScreenStandIn::Record(const std::string& call, bool onTimeline) {
    calls_.push_back(call);
    if (onTimeline && eng::Engine::Running()) eng::E().trace.Add(eng::TraceKind::Ad, call);
}

int SecondNetworkFullScreenStandIn::CountCalls(const std::string& prefix) const {
    return CountCallsWithPrefix(calls_, prefix);
}

std::optional<FullScreenFormat> SecondNetworkFullScreenStandIn::showingFormat() const {
    if (!showing_) return std::nullopt;
    return showing_->format();
}

void SecondNetworkFullScreenStandIn::SetFillAll(sdk::FillMode m) {
    for (auto& f : fill_)
        f = m;
}

void SecondNetworkFullScreenStandIn::Load(FullScreenFormat f, const std::string& unit,
                                          const AdRequest&, LoadCallback done) {
    Record(Line(f, "load"));
    lastUnit_[Ix(f)] = unit;
    // Queued before the fill mode is read, because DeliverLoad and FailLoad take their request
    // from the front of this queue. With FillMode::Manual it simply stays there until one of them
    // is called.
    pending_[Ix(f)].push_back({unit, std::move(done)});
    if (fill_[Ix(f)] == sdk::FillMode::Fill) DeliverLoad(f);
    if (fill_[Ix(f)] == sdk::FillMode::NoFill) FailLoad(f, noFill);
}

bool SecondNetworkFullScreenStandIn::DeliverLoad(FullScreenFormat f) {
    if (pending_[Ix(f)].empty()) return false;
    PendingLoad load = std::move(pending_[Ix(f)].front());
    pending_[Ix(f)].pop_front();
    // One counter serves the three formats, so ids do not collide in shown_ and destroyed_. The
    // first delivered ad gets id 1 and "response-1"; a failed load uses up no id.
    int id = ++nextId_;
    Record(Line(f, "loaded"));
    auto ad = std::make_shared<FullScreenAd>(
        f, load.unit, ResponseInfo{"response-" + std::to_string(id), adapterClassName}, id);
    eng::E().Post([ad, done = load.done] {
        if (done) done(ad, std::nullopt);
    });
    return true;
}

bool SecondNetworkFullScreenStandIn::FailLoad(FullScreenFormat f, const AdError& error) {
    if (pending_[Ix(f)].empty()) return false;
    PendingLoad load = std::move(pending_[Ix(f)].front());
    pending_[Ix(f)].pop_front();
    Record(Line(f, "failed to load " + std::to_string(error.code)));
    eng::E().Post([error, done = load.done] {
        if (done) done(nullptr, error);
    });
    return true;
}

bool SecondNetworkFullScreenStandIn::CanShow(const FullScreenAd& ad) {
    // Kept in calls() but off the timeline.
    Record(Line(ad.format(), "can show?"), false);
    if (shown_.count(ad.id()) || destroyed_.count(ad.id())) return false;
    // rewardedCanShow affects rewarded ads only; an interstitial or app-open ad that is neither
    // shown nor destroyed answers true.
    return ad.format() != FullScreenFormat::Rewarded || rewardedCanShow;
}

void SecondNetworkFullScreenStandIn::FailShow(const FullScreenAdPtr& ad, const AdError& error) {
    Record(Line(ad->format(), "show failed " + std::to_string(error.code)));
    PostToAd(ad, [error](FullScreenAd& a) {
        if (a.OnAdFullScreenContentFailed) a.OnAdFullScreenContentFailed(error);
    });
}

void SecondNetworkFullScreenStandIn::Show(const FullScreenAdPtr& ad,
                                          std::function<void(const Reward&)> earned) {
    if (!ad) return;
    FullScreenFormat f = ad->format();
    Record(Line(f, "show"));
    // The order of the checks decides the error code: an ad both shown and destroyed fails with 1,
    // and showing the ad that is on screen again fails with 2 rather than 4.
    if (destroyed_.count(ad->id())) return FailShow(ad, {1, "The ad has been destroyed."});
    if (shown_.count(ad->id())) return FailShow(ad, {2, "The ad has already been shown."});
    if (showing_) return FailShow(ad, {4, "Another full-screen ad is on screen."});
    // Used up only by a show that passed the checks above, so a refused one leaves it armed. The
    // ad is not yet in shown_, so it can be shown again after this failure.
    if (nextShowFailure_) {
        AdError error = *nextShowFailure_;
        nextShowFailure_.reset();
        return FailShow(ad, error);
    }
    shown_.insert(ad->id());
    showing_ = ad;
    earned_ = std::move(earned);
    Record(Line(f, "on screen"));
    // Posted ahead of the opened event; swapping the two would swap what the game hears first.
    eng::E().Post([] { eng::E().SendPause(true); });
    PostToAd(ad, [](FullScreenAd& a) {
        if (a.OnAdFullScreenContentOpened) a.OnAdFullScreenContentOpened();
    });
}

void SecondNetworkFullScreenStandIn::Destroy(FullScreenAd& ad) {
    Record(Line(ad.format(), "destroy"));
    // Only the id is noted. An ad on screen keeps the slot until CloseAd, which still raises its
    // closed event.
    destroyed_.insert(ad.id());
}

bool SecondNetworkFullScreenStandIn::CloseAd() {
    if (!showing_) return false;
    // The slot is emptied before anything is posted, so a closed handler can show the next ad
    // without getting error 4. The local pointer keeps this ad alive for its closed event.
    FullScreenAdPtr ad = std::move(showing_);
    showing_.reset();
    earned_ = nullptr;
    Record(Line(ad->format(), "closed"));
    auto resume = [] { eng::E().SendPause(false); };
    auto closed = [ad] {
        if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    };
    if (closeOrder == sdk::CloseOrder::ResumeFirst) {
        eng::E().Post(resume);
        eng::E().Post(closed);
    } else {
        eng::E().Post(closed);
        eng::E().Post(resume);
    }
    return true;
}

bool SecondNetworkFullScreenStandIn::Pay(const AdValue& value) {
    if (!showing_) return false;
    Record(Line(showing_->format(), "paid " + std::to_string(value.micros)));
    PostToAd(showing_, [value](FullScreenAd& a) {
        if (a.OnAdPaid) a.OnAdPaid(value);
    });
    return true;
}

bool SecondNetworkFullScreenStandIn::GrantReward(double amount) {
    // Nothing counts the grants, so two calls while the ad is up run the callback twice.
    if (!showing_ || showing_->format() != FullScreenFormat::Rewarded) return false;
    Record(Line(FullScreenFormat::Rewarded, "reward"));
    Reward reward{"reward", amount};
    // The callback is copied into the post, so a reward granted just before CloseAd still arrives
    // although closing clears earned_.
    eng::E().Post([earned = earned_, reward] {
        if (earned) earned(reward);
    });
    return true;
}

}  // namespace sdk::second
