#pragma once
// Small scene components placed in the game's scenes: the level templates' checkpoints, extra
// cameras and parking auto-mover, the open world's target markers, the menu's rating prompt and
// the start scene's device profile.
#include "content/Levels.h"
#include "platform/Engine.h"

namespace qzcontent {

// Layer of the open world's marked targets.
inline constexpr int kMarkedTargetLayer = 8;

// Adds the row's checkpoints ("CheckPoint_i" with "CheckpointMarker_i" and
// "CheckpointEffect_i"), its camera rig ("LevelCameras" with "LevelCam_i", cycled by the
// "NextCamera" button, and the package camera's distance and height) and its parking bay
// ("ParkingBay" with its target "ParkingTarget") to a level template.
void AddLevelExtras(eng::Object& level, const LevelRow& row);
// Delivery crates around the open world's spawn point, under its environment object, with
// markers ("CrateMarker_i") that stand on fixed spots next to the nearest crates.
void AddTargetMarkers(eng::Object& world);
// The star panel "RateUs_Panel" under the canvas, opened by "RateStars" on the main panel; the
// star buttons are "RateStar_0".."RateStar_4".
void AddRatingPrompt(eng::Scene& s, eng::Object& canvas, eng::Object& mainPanel);
// The device profile; its object profiles the device when the start scene is built.
void AddDeviceProfile(eng::Scene& s);

}  // namespace qzcontent
