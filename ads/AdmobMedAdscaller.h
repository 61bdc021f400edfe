#pragma once
// The second ad network's caller. Only what the ad facade calls is here so far: its full-screen
// requests and shows and its loaded flags. Until the second network's SDK is wired in, nothing
// is ever held, so the shows show nothing; the requests and shows are put on the timeline.
#include "platform/Component.h"

class AdmobMedAdscaller : public eng::Component {
  public:
    static eng::Ref<AdmobMedAdscaller> Instance;

    // Loaded flags.
    bool checkisbanner1 = false;
    bool checkisbanner2 = false;
    bool checkisrectangle1 = false;
    bool checkisinterstitial = false;
    bool checkisvideo = false;

    void Awake() override;

    void RequestInterstitial_MN();
    // Shows the held interstitial; the facade tests checkisinterstitial first.
    void show_AdmobInsterstitial_MNF();
    void RequestVideo();
    // Shows the held rewarded ad when it can be shown; true when it was shown.
    bool show_AdmobVideo();
};
