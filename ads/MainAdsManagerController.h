#pragma once
// The reward hand-off. (Declarations the game calls; the ad layer fills them in.)
#include "platform/Component.h"
#include "platform/Event.h"

class MainAdsManagerController : public eng::Component {
  public:
    static eng::Ref<MainAdsManagerController> instance;
    // Raised when a rewarded video pays out.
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
    static void give_Reward() { videocomplete.Raise(); }
    // Whether a video was shown.
    bool show_AD_Video();
};
