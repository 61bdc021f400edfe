#pragma once
// The start scene with its logo and consent sequence, and the alternative splash scene. Either
// can be build index 0; each ends by loading build index 1.
#include <functional>

#include "frontend/StartImagecontroller.h"
#include "platform/Engine.h"

namespace qzcontent {

// Puts the scene's ad components onto the ad-loader and native-banner objects.
using StartAdComponents = std::function<void(eng::Object& adLoader, eng::Object& nativeBan)>;

// The controller (tagged "Player") with its three images, the privacy panel, the ad-loader and
// native-banner objects, the connectivity gate and the audio manager. `addAdComponents` runs
// before the controller is added, so the ad components start before it: an ad hook sets the
// time scale to 1 at its start, and the controller's first-frame connection test, which pauses
// the game when offline, must have the last word.
StartImagecontroller& AddStartSequence(eng::Scene& s,
                                       const StartAdComponents& addAdComponents = {});
// The same as a scene of its own, without the ad layer.
void BuildStartSequenceScene(eng::Scene& s);
// Three pictures with a black backdrop, a progress bar and a native-banner object.
void BuildSplashScene(eng::Scene& s);

}  // namespace qzcontent
