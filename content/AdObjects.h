#pragma once
// The persistent objects of the ad layer: the connectivity gate with its overlays and the reward
// hand-off as they sit in the start scene, and the ad-caller object that the configuration
// reader (or a menu's ad loader) creates. Each is built afresh per call.
#include "platform/Engine.h"

namespace qzcontent {

eng::ObjectPtr MakeConnectivityGate();
// The ad-caller object: the second-network caller, then the facade, on one object. Created after
// the packaged configuration has been read, so the network choice it gives takes effect; the
// facade keeps the object across scene loads, so the second-network caller exists whenever the
// facade does, also when all ads are off.
eng::ObjectPtr MakeAdCaller();
// The second-network caller alone, without a facade (the game always uses MakeAdCaller).
eng::ObjectPtr MakeSecondNetworkCaller();
eng::ObjectPtr MakeRewardHandOff();
// The promotion image loader (a template: each call builds a fresh object). The configuration
// reader creates it once its document chain has ended, when promotions are on and ads are not
// off; the loader keeps its object across scene loads and removes it when done.
eng::ObjectPtr MakeIconLoader();
// A promotion icon panel under a menu panel: its raw image and click area, its first child (the
// next-icon marker) and its "cross" close button; it slides in from the right when shown.
eng::Object& AddIconPanel(eng::Object& parent, const std::string& name);
// The ad-configuration reader's object; its AdsCaller template is MakeAdCaller, its
// AdIcon_Loader template MakeIconLoader.
eng::ObjectPtr MakeConfigurationReader();
// The analytics and remote-configuration start-up, on an object kept across scene loads (the
// start scene may be left before its 1 s fetch wait ends).
eng::ObjectPtr MakeAnalyticsStartUp();

}  // namespace qzcontent
