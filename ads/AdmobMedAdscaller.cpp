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
