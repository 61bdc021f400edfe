#pragma once
// The game-facing ad facade. (Declarations the game calls; the ad layer fills them in.)
#include "platform/Component.h"

class Adscaller : public eng::Component {
  public:
    static eng::Ref<Adscaller> instance;

    // Ad points.
    void on_GP_AD();           // level complete, leaving a vehicle, mission accept and abort
    void on_pause_AD();        // pause and restart
    void on_exit_AD();         // menu mode/day/night/exit buttons, open-world break close
    void on_levelselection();  // the gameplay ad hook, each start after the first

    // Store links.
    void moreapps_Link();
    void rateus_Link();
};
