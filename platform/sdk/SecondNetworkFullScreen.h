#pragma once
// The second ad network SDK's full-screen ads as the game sees them: interstitial, rewarded and
// app-open ads, each loaded from an ad-unit id with a plain request. The load callback receives
// the ad or an error; the ad then carries its events. Callbacks and events run on the main thread
// (in a frame's queue phase), never inside the call that caused them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/SecondNetworkTypes.h"

namespace sdk::second {

enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };
const char* FullScreenFormatName(FullScreenFormat f);  // "interstitial", "rewarded", "app-open"

struct Reward {
    std::string type;
    double amount = 0;
};

// One loaded full-screen ad. Each event has one handler; attaching another replaces it.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(FullScreenFormat format, std::string unit, ResponseInfo info, int id)
        : format_(format), unit_(std::move(unit)), info_(std::move(info)), id_(id) {}

    FullScreenFormat format() const { return format_; }
    const std::string& adUnitId() const { return unit_; }
    int id() const { return id_; }  // unique within the run
    ResponseInfo GetResponseInfo() const { return info_; }

    // An ad shows once; showing it again or after Destroy raises OnAdFullScreenContentFailed.
    void Show();
    // Rewarded ads: `earned` runs when the user has earned the reward, before or after the close.
    void Show(std::function<void(const Reward&)> earned);
    // Rewarded ads: whether a Show would put the ad on screen now.
    bool CanShowAd() const;
    void Destroy();

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void(const AdValue&)> OnAdPaid;

  private:
    FullScreenFormat format_;
    std::string unit_;
    ResponseInfo info_;
    int id_;
};

using FullScreenAdPtr = std::shared_ptr<FullScreenAd>;
// Exactly one of the two is given: the loaded ad, or the error of a failed load.
using LoadCallback = std::function<void(FullScreenAdPtr ad, const std::optional<AdError>& error)>;

class FullScreenSdk {
  public:
    virtual ~FullScreenSdk() = default;
    virtual void Load(FullScreenFormat format, const std::string& unit, const AdRequest& request,
                      LoadCallback done) = 0;
    virtual void Show(const FullScreenAdPtr& ad, std::function<void(const Reward&)> earned) = 0;
    virtual bool CanShow(const FullScreenAd& ad) = 0;
    virtual void Destroy(FullScreenAd& ad) = 0;
};

// The run's full-screen side of the second network SDK.
FullScreenSdk& FullScreen();

}  // namespace sdk::second
