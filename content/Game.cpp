/*
 * Hands the engine each scene's builder under its build index, then registers the resources.
 */
#include "content/Game.h"

namespace qzcontent {

void InstallGame(eng::Engine& e) {
    e.AddToBuild(0, kStartScene, BuildStartScene);
    e.AddToBuild(1, kMainMenuScene, BuildMainMenuScene);
    e.AddToBuild(2, kGamePlayScene, BuildGamePlayScene);
    e.AddToBuild(3, kModeScene, BuildModeScene);
    e.AddToBuild(4, kPromotionScene, BuildPromotionScene);
    RegisterResources(e.resources);
}

std::string StreamingAssetsDir() {
    // A macro, so the folder is fixed at compile time.
    return QZ_STREAMING_ASSETS_DIR;
}

}  // namespace qzcontent
