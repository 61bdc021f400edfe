#pragma once
// A mission zone of free roam. The player walking (or driving) in is offered the zone's mission
// and the game slows to 0.3 until the offer is taken, turned down or walked out of.
#include "core/GameMode.h"
#include "platform/Component.h"
#include "platform/Physics.h"

class OpenWorldManager : public eng::Component {
  public:
    // The mission offered; with several set, the first in this order counts.
    bool Construction = false;
    bool OpenWorld = false;  // accepting only returns to free roam
    bool Parking = false;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    // Buttons of the mission offer panel (the scene binds these or the controller's pair).
    void AcceptMission();
    void DenyMission();

  private:
    // False when no flag is set.
    bool MissionType(QZ::GameMode& mode) const;
};
