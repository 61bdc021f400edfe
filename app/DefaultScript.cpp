/*
 * One multi-line text of script commands, compiled into the program. It plays as a single
 * continuous session, so each step relies on the scene, preferences, score and ads left by the
 * steps before it: the 500 points of the first finish are what the menu's TotalScore check
 * expects. Moving or removing a step therefore affects the checks further down.
 */
#include "app/DefaultScript.h"

namespace qzhost {

// A raw literal ends at the first closing parenthesis directly followed by a double quote, so no
// script line may contain that pair. The waits are cumulative: 0.1 + 2 + 2 + 2 + 5 + 2.8 gives
// 13.9 s, where Startup is still expected, and the next 0.2 passes 14 s into MainMenu. Lengthening
// one early wait breaks the checks after it.
const char* const kDefaultScript =
    R"(# Launch: the start scene's logo sequence runs 14 s of game time while the ad layer comes
# up behind it (configuration read, both networks started), then the main menu loads.
ads fill all
expect-scene Startup
expect-active startimage
expect-inactive rend1
run 0.1
expect-ad mediation initialize
run 2
expect-active rend1
run 2
expect-active rend2
expect-ad second network app-open load
run 2
expect-inactive rend2
run 5
expect-inactive startimage
run 2.8
expect-scene Startup
run 0.2
expect-scene MainMenu
expect-active AudioManager
expect-timescale 1
# The main road: day, construction mode, the first level of the grid.
click Play
click Day
expect-pref TimeMode 0
click Next_Construction
frames 1
expect-active play_0
expect-active lockobj_1
click SelectLevel_0
run 4.1
expect-scene GamePlay_
frames 1
# Raise and lower the blade, push through the road works, reach the finish.
press Up
release Up
run 0.3
press Down
release Down
run 0.3
drive-to Tractor
expect-active Break_Road
drive-to Finish
expect-pref UnlockLevel_Construction 1
expect-pref LevelScore 500
# 5 s later the level-complete ad point shows an interstitial, then the panel opens.
run 5.1
expect-ad interstitial on screen
ad-close
frames 2
expect-active Panals_0
click Home
run 4.1
expect-scene MainMenu
expect-text TotalScore 500
# The grid now shows level 1 complete and level 2 playable.
click Play
click Day
expect-ad interstitial on screen
ad-close
frames 1
click Next_Construction
frames 1
expect-active complete_0
expect-active play_1
expect-inactive lockobj_1
# Free roam: from the grid back to the menu and into the open world.
click Back_Level
click OpenWorld
ad-close
run 4.1
expect-scene GamePlay_
frames 1
# Walk to a parked vehicle; it becomes the player's once the rewarded video pays out.
walk-to ParkedVehicle0
expect-active PlayerVehicleEnterExit
click PlayerVehicleEnterExit
run 1.4
ad-reward
ad-revenue 0.02
ad-close
run 2
expect-active PlayerVehicle0
# Drive, leave it parked, and take the construction mission of the zone.
drive-to PlayerSpawnPoint
click PlayerVehicleEnterExit
run 3
expect-active DummyCar0
walk-to ConstructionZone
expect-timescale 0.3
click AcceptMission
expect-ad interstitial on screen
ad-close
run 1
expect-active Mission_abbord
drive-to Finish
run 5.1
expect-active Panals_0
expect-pref UnlockLevel_Construction 1
expect-no-errors
)";

}  // namespace qzhost
