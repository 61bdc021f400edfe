#pragma once
// The road from the start scene to the main menu as a player's app takes it: frames until the
// logo sequence has loaded the menu (14 s of game time; longer while consent or the
// no-internet panel holds it).
#include "content/Game.h"
#include "platform/Engine.h"

namespace qztest {

inline bool OnMainMenu() {
    return eng::E().activeSceneName() == qzcontent::kMainMenuScene;
}
// At most `seconds` of real time; true once the main menu is the active scene and has had its
// first frame (its components have started).
inline bool RunStartToMenu(double seconds = 20) {
    const double end = eng::E().time.realtimeSinceStartup() + seconds;
    while (!OnMainMenu() && eng::E().time.realtimeSinceStartup() < end)
        eng::E().Frame();
    if (!OnMainMenu()) return false;
    eng::E().Frame();
    return true;
}

}  // namespace qztest
