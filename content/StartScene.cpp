// The start scene (build index 0): the audio manager, the ad layer's persistent objects, and a
// placeholder that moves on to the main menu on its first frame.
#include "content/AdObjects.h"
#include "content/Audio.h"
#include "content/Game.h"
#include "content/SceneExtras.h"

namespace qzcontent {

namespace {
class StartPlaceholder : public eng::Component {
  public:
    void Start() override { eng::E().LoadScene(1); }
};
}  // namespace

void BuildStartScene(eng::Scene& s) {
    AddDeviceProfile(s);  // first: it narrows the ad switches before the ad layer starts
    AddAudioManager(s);
    AddAdObjects(s);
    s.Root("StartController").AddComponent<StartPlaceholder>();
}

}  // namespace qzcontent
