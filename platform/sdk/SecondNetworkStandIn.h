#pragma once
// Stand-in for the second ad network's SDK start and banner views. It records every call in
// order (calls()), puts them on the timeline as "ad: second ..." lines naming the view's
// kind and position, and lets a test or a host script decide what the network does: whether
// view loads fill, when a pending load completes or fails and with which error, when a view pays
// or opens and closes full-screen content.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/MediationStandIn.h"
#include "platform/sdk/SecondNetworkSdk.h"

namespace sdk::second {

// Views are told apart by their size: the medium rectangle, and banners of either size.
enum class ViewKind { Banner, MRec };
const char* ViewKindName(ViewKind k);  // "banner", "mrec"

class StandInBannerView : public BannerView,
                          public std::enable_shared_from_this<StandInBannerView> {
  public:
    StandInBannerView(int id, std::string unit, AdSize size, AdPosition position);
    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void SetPosition(AdPosition position) override;
    void Destroy() override;
    ResponseInfo GetResponseInfo() const override { return response_; }

    int id() const { return id_; }
    const std::string& unit() const { return unit_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    ViewKind kind() const;
    bool isLoaded() const { return loaded_; }
    bool loading() const { return loadOrder_ != 0; }
    bool hidden() const { return hidden_; }
    bool destroyed() const { return destroyed_; }
    // Loaded, not hidden, not destroyed.
    bool onScreen() const { return loaded_ && !hidden_ && !destroyed_; }

  private:
    friend class SecondNetworkStandIn;
    void Record(const std::string& verb, const std::string& extra = "") const;

    int id_;
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    uint64_t loadOrder_ = 0;  // non-zero while a load is pending; older loads have lower numbers
    ResponseInfo response_;
};

// Picks a view: the kind, and optionally where it sits now.
struct ViewQuery {
    ViewKind kind = ViewKind::Banner;
    std::optional<AdPosition> at;
};

class SecondNetworkStandIn : public SecondNetworkSdk {
  public:
    void SetAppPauseOnBackground(bool on) override;
    void SetRaiseAdEventsOnMainThread(bool on) override;
    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size,
                                                 AdPosition position) override;
    AdSize AnchoredAdaptiveBannerSize(int width) override;

    // --- what happened ---
    const std::vector<std::string>& calls() const { return calls_; }
    int CountCalls(const std::string& prefix) const;
    bool initializeCalled() const { return initializeCalled_; }
    bool pauseOnBackground() const { return pauseOnBackground_; }
    bool mainThreadEvents() const { return mainThreadEvents_; }
    // Every view created in this run, destroyed ones included, in creation order.
    const std::vector<std::shared_ptr<StandInBannerView>>& views() const { return views_; }
    std::vector<std::shared_ptr<StandInBannerView>> OnScreen() const;

    // --- what the network does ---
    bool autoInitialize = true;  // Initialize calls back in the next frame
    int noFillCode = 3;
    std::string noFillMessage = "No fill.";
    std::string adapterClassName = "StandInBannerAdapter";
    void SetFill(ViewKind k, FillMode m) { fill_[Ix(k)] = m; }
    void SetFillAll(FillMode m);
    // Calls back a start that autoInitialize left waiting; false when none waits.
    bool CompleteInitialize();
    // The oldest pending load of a matching view completes / fails; false when none is pending.
    bool DeliverLoad(const ViewQuery& q);
    bool FailLoad(const ViewQuery& q, int code, const std::string& message);
    // The newest loaded, live matching view pays / opens / closes full-screen content; false
    // when there is none.
    bool PayRevenue(const ViewQuery& q, int64_t micros, const std::string& currency = "USD",
                    PrecisionType precision = PrecisionType::Precise);
    bool OpenFullScreen(const ViewQuery& q);
    bool CloseFullScreen(const ViewQuery& q);

  private:
    friend class StandInBannerView;
    static int Ix(ViewKind k) { return static_cast<int>(k); }
    void Record(const std::string& call);
    void Queue(StandInBannerView& view);
    void Deliver(StandInBannerView& view);
    void Fail(StandInBannerView& view, const AdError& error);
    std::shared_ptr<StandInBannerView> Pending(const ViewQuery& q) const;
    std::shared_ptr<StandInBannerView> Loaded(const ViewQuery& q) const;

    std::vector<std::string> calls_;
    bool initializeCalled_ = false;
    bool pauseOnBackground_ = false;
    bool mainThreadEvents_ = false;
    std::function<void(const InitializationStatus&)> waitingStart_;
    FillMode fill_[2] = {FillMode::Manual, FillMode::Manual};
    std::vector<std::shared_ptr<StandInBannerView>> views_;
    uint64_t nextLoadOrder_ = 0;
    int served_ = 0;
};

// The run's stand-in (the same object as SecondNetwork()); a new run starts with a fresh one.
SecondNetworkStandIn& SecondNetworkControl();

}  // namespace sdk::second
