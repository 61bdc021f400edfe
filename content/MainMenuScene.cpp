#include "content/Audio.h"
#include "content/Game.h"
#include "platform/Canvas.h"

namespace qzcontent {

void BuildMainMenuScene(eng::Scene& s) {
    // A scene of its own may carry an audio manager; the kept one wins and this copy goes.
    AddAudioManager(s);
    s.Root("Canvas").AddComponent<eng::Canvas>();
}

}  // namespace qzcontent
