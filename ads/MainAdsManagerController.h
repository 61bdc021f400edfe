#pragma once
// The reward hand-off: the game subscribes a handler to the static reward event, asks for a
// rewarded video, and the network that plays it raises the event through give_Reward. Also
// raises the in-house full-screen promotion when the facade has no interstitial ready.
// Kept across scene loads; `instance` is set at its first frame.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"

class MainAdsManagerController : public eng::Component {
  public:
    static eng::Ref<MainAdsManagerController> instance;
    // Raised when a rewarded video pays out. Handlers stay until removeall_rewardevent.
    static eng::Event<> videocomplete;

    template <class T>
    static void subscribe(const eng::Ref<T>& owner, void (T::*handler)()) {
        videocomplete.Add(owner, handler);
    }
    template <class T>
    static void unsubscribe(const eng::Ref<T>& owner, void (T::*handler)()) {
        videocomplete.Remove(owner, handler);
    }
    static void removeall_rewardevent() { videocomplete.Clear(); }
    // Logs "Manager Controller Give Reward." and raises videocomplete when it has handlers.
    static void give_Reward();

    void Start() override;

    // True only when the facade started a rewarded ad. Off: false and nothing shown; offline:
    // the no-internet panel; nothing ready: the no-ad panel. Never lets a failure out.
    bool show_AD_Video();
    // The in-house full-screen promotion, once the configuration has been read to its end and a
    // promotion image is cached. Only one copy: nothing happens while it is open or its load is
    // already asked for in this frame.
    void show_My_InsterAd();

  private:
    int64_t promotionAskedFrame_ = -1;  // frame of the last additive load of the promotion
};
