// The second network's caller: interstitial and rewarded ads.
#include "ads/AdIDs.h"
#include "ads/AdmobMedAdscaller.h"
#include "platform/Engine.h"

namespace {
void Timeline(const std::string& call) {
    eng::E().trace.Add(eng::TraceKind::Ad, "second network " + call);
}
}  // namespace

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
