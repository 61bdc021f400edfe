// The start scene (build index 0): the device profile first (it narrows the ad switches before
// the ad layer starts), then the logo and consent sequence, whose ad-loader object carries the
// run's first ad hook and the analytics start-up, and whose native-banner object is a
// medium-rectangle slot; then the reward hand-off. The ad callers are not here: the
// configuration reader creates them once it has read the packaged document.
#include "content/AdObjects.h"
#include "content/Game.h"
#include "content/SceneExtras.h"
#include "content/StartSequence.h"
#include "frontend/ads/AdsFBNativeADs.h"
#include "frontend/ads/Mainplayprefab.h"
#include "platform/Canvas.h"

namespace qzcontent {

namespace {
// Instantiates its template when its object first becomes active: on the ad-loader object,
// which the controller switches on at the first entry of a run only, it creates the run's
// analytics start-up once (that object keeps itself across loads).
class CreateWhenActive : public eng::Component {
  public:
    eng::Template what;
    void Awake() override { eng::E().Instantiate(what); }
};
}  // namespace

void BuildStartScene(eng::Scene& s) {
    AddDeviceProfile(s);
    AddStartSequence(s, [](eng::Object& loader, eng::Object& nativeBan) {
        loader.AddComponent<Mainplayprefab>().xml_Readerobj = MakeConfigurationReader;
        loader.AddComponent<CreateWhenActive>().what = MakeAnalyticsStartUp;

        auto& slot = nativeBan.AddComponent<AdsFBNativeADs>();
        eng::Object& icon = nativeBan.CreateChild("Adicon");
        icon.AddComponent<eng::Image>();
        icon.SetActive(false);
        slot.Adicon = icon.ref();
    });
    s.Add(MakeRewardHandOff());
}

}  // namespace qzcontent
