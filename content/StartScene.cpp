// The start scene (build index 0): the audio manager, the ad layer's persistent objects, the
// ad-configuration reader (once per run; it creates the ad-caller object), and a placeholder
// that moves on to the main menu on its first frame.
#include "content/AdObjects.h"
#include "content/Audio.h"
#include "content/Game.h"
#include "content/SceneExtras.h"
#include "platform/NewRun.h"

namespace qzcontent {

namespace {
class StartPlaceholder : public eng::Component {
  public:
    void Start() override { eng::E().LoadScene(1); }
};

// Until the per-scene ad hooks place it, the start scene brings the reader, once per run.
bool g_readerPlaced = false;
eng::NewRunHook resetReaderPlaced([] { g_readerPlaced = false; });
}  // namespace

void BuildStartScene(eng::Scene& s) {
    AddDeviceProfile(s);  // first: it narrows the ad switches before the ad layer starts
    AddAudioManager(s);
    AddAdObjects(s);
    if (!g_readerPlaced) {
        g_readerPlaced = true;
        s.Add(MakeConfigurationReader());
        s.Add(MakeAnalyticsStartUp());
    }
    s.Root("StartController").AddComponent<StartPlaceholder>();
}

}  // namespace qzcontent
