#pragma once
// The start scene with its logo and consent sequence, and the alternative splash scene. Either
// can be build index 0; each ends by loading build index 1.
#include "frontend/StartImagecontroller.h"
#include "platform/Engine.h"

namespace qzcontent {

// The controller (tagged "Player") with its three images, the privacy panel, the empty ad-loader
// and native-banner objects, the connectivity gate and the audio manager.
StartImagecontroller& AddStartSequence(eng::Scene& s);
// The same as a scene of its own, without the ad layer.
void BuildStartSequenceScene(eng::Scene& s);
// Three pictures with a black backdrop, a progress bar and a native-banner object.
void BuildSplashScene(eng::Scene& s);

}  // namespace qzcontent
