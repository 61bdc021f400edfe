/*
 * Holds the chosen mode and level, and turns a mode into the preference key that stores its
 * progress.
 */
#include "core/GlobalValues.h"

#include "core/PrefKeys.h"
#include "platform/NewRun.h"

namespace QZ {

int GlobalValues::Level = 0;
GameMode GlobalValues::SelectedMode = GameMode::OpenWorld;

// Repeats the initial values above, so change both together.
static eng::NewRunHook resetSelection([] {
    GlobalValues::Level = 0;
    GlobalValues::SelectedMode = GameMode::OpenWorld;
});

const char* GameModeName(GameMode m) {
    switch (m) {
        case GameMode::Construction:
            return "Construction";
        case GameMode::OpenWorld:
            return "OpenWorld";
        case GameMode::Parking:
            return "Parking";
    }
    return "";
}

// Parking, for instance, gives "UnlockLevel_Parking"; renaming a mode cuts it off from progress
// already stored.
std::string ProgressKey(GameMode mode) {
    return std::string(PrefKeys::UnlockLevelPrefix) + GameModeName(mode);
}
std::string ProgressKey() {
    return ProgressKey(GlobalValues::SelectedMode);
}

}  // namespace QZ
