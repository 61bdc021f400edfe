#pragma once
// The game's content: the build list of scenes and the resources, as an editor would author them.
#include <string>

#include "ads/FullScreen_IntersController.h"
#include "platform/Engine.h"

namespace qzcontent {

// Scene names and build indices.
inline constexpr const char* kStartScene = "Startup";       // build index 0
inline constexpr const char* kMainMenuScene = "MainMenu";   // build index 1
inline constexpr const char* kGamePlayScene = "GamePlay_";  // build index 2
inline constexpr const char* kModeScene = "mode";           // build index 3
inline constexpr const char* kPromotionScene = FullScreen_IntersController::kSceneName;  // 4

// Level templates per mode; the level grids show one button per template.
inline constexpr int kConstructionLevelCount = 15;
inline constexpr int kParkingLevelCount = 15;

// Registers every scene and resource with the engine.
void InstallGame(eng::Engine& e);
// The packaged streaming-assets folder of the content.
std::string StreamingAssetsDir();

// Scene builders, one file each.
void BuildStartScene(eng::Scene& s);
void BuildMainMenuScene(eng::Scene& s);
void BuildGamePlayScene(eng::Scene& s);
void BuildModeScene(eng::Scene& s);
void BuildPromotionScene(eng::Scene& s);
void RegisterResources(eng::Resources& r);

}  // namespace qzcontent
