#pragma once
// The persistent objects of the ad layer as they sit in the start scene: the connectivity gate
// with its overlays, the ad-caller object (the facade), the second-network caller and the
// reward hand-off. Each is built afresh per call.
#include "platform/Engine.h"

namespace qzcontent {

eng::ObjectPtr MakeConnectivityGate();
eng::ObjectPtr MakeAdCaller();
eng::ObjectPtr MakeSecondNetworkCaller();
eng::ObjectPtr MakeRewardHandOff();
// The ad-configuration reader's object; its AdsCaller template is MakeAdCaller.
eng::ObjectPtr MakeConfigurationReader();
// The analytics and remote-configuration start-up, on an object kept across scene loads (the
// start scene may be left before its 1 s fetch wait ends).
eng::ObjectPtr MakeAnalyticsStartUp();
// The connectivity gate, the second-network caller and the reward hand-off into the scene (the
// ad-caller object comes from the reader).
void AddAdObjects(eng::Scene& s);

}  // namespace qzcontent
