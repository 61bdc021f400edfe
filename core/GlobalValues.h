#pragma once
// What the player has chosen to play. In memory only, for the whole run; never stored.
#include <string>

#include "core/GameMode.h"

namespace QZ {

struct GlobalValues {
    static int Level;  // 0-based level index within the selected mode
    static GameMode SelectedMode;
};

// "UnlockLevel_" + the name of the selected mode: the progress key the level complete raises
// and the level grid reads.
std::string ProgressKey();
std::string ProgressKey(GameMode mode);

}  // namespace QZ
