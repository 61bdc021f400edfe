// The second network's caller: creation, SDK start, banners and medium rectangle.
#include "ads/AdmobMedAdscaller.h"

#include "ads/AdIDs.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

eng::Ref<AdmobMedAdscaller> AdmobMedAdscaller::Instance;
static eng::NewRunHook resetSecondNetwork([] { AdmobMedAdscaller::Instance = nullptr; });

void AdmobMedAdscaller::Awake() {
    Instance = self<AdmobMedAdscaller>();
    if (!AdIDs::Ads_Purchase) eng::E().DontDestroyOnLoad(gameObject());
}

// Placeholders until the second network's banner views are wired in.
void AdmobMedAdscaller::hide_smartbanner1() {}
void AdmobMedAdscaller::hide_admob_smartbanner2() {}
void AdmobMedAdscaller::show_admob_smartbanner2() {}
void AdmobMedAdscaller::hide_admob_mediumrectangle1() {}
