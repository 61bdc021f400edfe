#pragma once
// The mediation ad SDK as the game sees it: interstitial, rewarded and app-open ads loaded,
// tested and shown by ad-unit id; banners and medium rectangles created, shown, hidden, moved
// and destroyed by ad-unit id; and the SDK's events. Events are delivered on the main thread
// (in a frame's queue phase), never inside the call that caused them.
#include <string>

#include "platform/Event.h"

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
const char* AdFormatName(AdFormat f);  // "interstitial", "rewarded", "app-open", "banner", "mrec"

// What the SDK tells about an ad in its events.
struct AdInfo {
    std::string adUnitId;
    std::string format;  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
    std::string networkName;
    double revenue = 0;  // US dollars
};

struct AdError {
    int code = 0;
    std::string name;  // the SDK's name for the code, or the number as text when it has none
};
// The SDK's name for an error code ("NO_FILL" for 204, "NETWORK_ERROR" for -1000, ...), or the
// number as text.
std::string ErrorCodeName(int code);

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class AdViewPosition { TopCenter, BottomCenter, BottomLeft, BottomRight, Centered };
// "top-center", "bottom-center", "bottom-left", "bottom-right", "centered".
const char* AdViewPositionName(AdViewPosition p);

struct FullScreenAdEvents {
    eng::Event<const AdInfo&> loaded;
    eng::Event<const std::string&, const AdError&> loadFailed;  // (ad-unit id, error)
    eng::Event<const AdError&, const AdInfo&> displayFailed;
    eng::Event<const AdInfo&> displayed;
    eng::Event<const AdInfo&> clicked;
    eng::Event<const AdInfo&> hidden;
    eng::Event<const AdReward&, const AdInfo&> rewardReceived;  // rewarded ads only
    eng::Event<const AdInfo&> revenuePaid;
};

struct AdViewEvents {
    eng::Event<const AdInfo&> loaded;
    eng::Event<const std::string&, const AdError&> loadFailed;
    eng::Event<const AdInfo&> clicked;
    eng::Event<const AdInfo&> revenuePaid;
};

class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Raises `initialized` once the SDK is ready.
    virtual void Initialize() = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;
    virtual void LoadAppOpenAd(const std::string& unit) = 0;
    virtual bool IsAppOpenAdReady(const std::string& unit) = 0;
    virtual void ShowAppOpenAd(const std::string& unit) = 0;

    virtual void CreateBanner(const std::string& unit, AdViewPosition pos) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void UpdateBannerPosition(const std::string& unit, AdViewPosition pos) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    virtual void CreateMRec(const std::string& unit, AdViewPosition pos) = 0;
    virtual void ShowMRec(const std::string& unit) = 0;
    virtual void HideMRec(const std::string& unit) = 0;
    virtual void DestroyMRec(const std::string& unit) = 0;

    eng::Event<> initialized;
    FullScreenAdEvents interstitial, rewarded, appOpen;
    AdViewEvents banner, mrec;
};

// The run's mediation SDK.
MediationSdk& Mediation();

}  // namespace sdk
