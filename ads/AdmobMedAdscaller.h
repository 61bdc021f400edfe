#pragma once
// The second ad network's caller: its SDK start, banners and medium rectangle (this file's
// first part), its interstitial and rewarded ads and its revenue report (the second part).
// Until the second network's SDK is wired in, nothing is ever held, so the shows show nothing;
// the requests and shows are put on the timeline.
#include <string>

#include "platform/Component.h"
#include "platform/sdk/SecondNetworkTypes.h"

class AdmobMedAdscaller : public eng::Component {
  public:
    static eng::Ref<AdmobMedAdscaller> Instance;

    // ---- creation, SDK start, banners and medium rectangle ----

    // Loaded flags.
    bool checkisbanner1 = false;
    bool checkisbanner2 = false;
    bool checkisrectangle1 = false;

    void Awake() override;

    // Banner and medium-rectangle operations that other ad code calls (the app-open return).
    void hide_smartbanner1();
    void hide_admob_smartbanner2();
    void show_admob_smartbanner2();
    void hide_admob_mediumrectangle1();

    // ---- end of banners ----

    // ---- interstitial, rewarded ads and revenue report ----

    bool checkisinterstitial = false;
    bool checkisvideo = false;

    void RequestInterstitial_MN();
    // Shows the held interstitial; the facade tests checkisinterstitial first.
    void show_AdmobInsterstitial_MNF();
    void RequestVideo();
    // Shows the held rewarded ad when it can be shown; true when it was shown.
    bool show_AdmobVideo();

    // Revenue report of a paid second-network impression ("BANNER", "AppOpen").
    void PaidAdAnalytics(const std::string& adString, const sdk::second::ResponseInfo& info,
                         const sdk::second::AdValue& adValue);

    // ---- end of full-screen ads ----
};
