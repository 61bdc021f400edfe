#include "ads/AdmobMedAdscaller.h"

#include "ads/AdIDs.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

eng::Ref<AdmobMedAdscaller> AdmobMedAdscaller::Instance;
static eng::NewRunHook resetSecondNetwork([] { AdmobMedAdscaller::Instance = nullptr; });

namespace {
void Timeline(const std::string& call) {
    eng::E().trace.Add(eng::TraceKind::Ad, "second network " + call);
}
}  // namespace

void AdmobMedAdscaller::Awake() {
    Instance = self<AdmobMedAdscaller>();
    if (!AdIDs::Ads_Purchase) eng::E().DontDestroyOnLoad(gameObject());
}

void AdmobMedAdscaller::RequestInterstitial_MN() {
    if (AdIDs::Ads_Purchase) return;
    Timeline("interstitial request");
}

void AdmobMedAdscaller::show_AdmobInsterstitial_MNF() {
    if (AdIDs::Ads_Purchase) return;
    Timeline("interstitial show");
}

void AdmobMedAdscaller::RequestVideo() {
    if (AdIDs::Ads_Purchase) return;
    Timeline("rewarded request");
}

bool AdmobMedAdscaller::show_AdmobVideo() {
    if (AdIDs::Ads_Purchase) return false;
    Timeline("rewarded show");
    return false;  // no rewarded ad is held yet
}
