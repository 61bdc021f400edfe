#pragma once
// The ad hook of a scene. The first one created in a run instantiates the ad-configuration
// reader from its template; every start sets the game running (time scale 1). The first start
// of the run shows the mediation banner (Android only); each later start shows it and runs the
// level-selection ad point.
#include "platform/Component.h"
#include "platform/Resources.h"

class Mainplayprefab : public eng::Component {
  public:
    eng::Template xml_Readerobj;  // the reader's object, set on the scene object
    // True until the first start of a Mainplayprefab in this run; reset only by a new run.
    static bool onetime;

    void Awake() override;
    void Start() override;
};
