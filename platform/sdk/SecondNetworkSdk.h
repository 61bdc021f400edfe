#pragma once
// The second ad network's SDK as the game sees it: its start (options and initialisation with a
// completion callback) and its banner views. A banner view is created for a unit id with a size
// and a screen position; it is on screen once loaded, unless it has been hidden, until it is
// destroyed. Events are delivered on the main thread (in a frame's queue phase), never inside
// the call that caused them. Full-screen ads live in SecondNetworkFullScreen.h.
#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/sdk/SecondNetworkTypes.h"

namespace sdk::second {

enum class AdPosition { Top, TopRight, Bottom, BottomLeft, BottomRight };
// "top", "top-right", "bottom", "bottom-left", "bottom-right".
const char* PositionName(AdPosition p);

enum class AdSizeKind { Banner, MediumRectangle, AnchoredAdaptive };

// A banner view's size in density-independent pixels.
struct AdSize {
    // The width that asks for the whole width of the screen.
    static constexpr int FullWidth = -1;
    AdSizeKind kind = AdSizeKind::Banner;
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {AdSizeKind::Banner, 320, 50}; }
    static AdSize MediumRectangle() { return {AdSizeKind::MediumRectangle, 300, 250}; }
};

// What the SDK reports when it has started; the game does not read it.
struct InitializationStatus {};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    // The view leaves the screen for good; it raises no more events.
    virtual void Destroy() = 0;
    // Of the last served ad; empty before the first load.
    virtual ResponseInfo GetResponseInfo() const = 0;

    eng::Event<const AdValue&> paid;
    eng::Event<> loaded;
    eng::Event<const AdError&> loadFailed;
    eng::Event<> fullScreenOpened;  // the ad opened a full-screen view (normally after a tap)
    eng::Event<> fullScreenClosed;
};

class SecondNetworkSdk {
  public:
    virtual ~SecondNetworkSdk() = default;
    // iOS only: the app is paused while it is in the background.
    virtual void SetAppPauseOnBackground(bool on) = 0;
    // Ad events are raised on the main thread (set before any ad is requested).
    virtual void SetRaiseAdEventsOnMainThread(bool on) = 0;
    // Calls `done` once the SDK has started.
    virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size,
                                                         AdPosition position) = 0;
    // The anchored adaptive banner size for the current screen orientation; `width` is in
    // density-independent pixels, or AdSize::FullWidth.
    virtual AdSize AnchoredAdaptiveBannerSize(int width) = 0;
};

// The run's second-network SDK.
SecondNetworkSdk& SecondNetwork();

}  // namespace sdk::second
