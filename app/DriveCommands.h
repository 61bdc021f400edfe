#pragma once
// Driving the active vehicle from a script: the vehicle is steered by its car controller, so
// it meets trigger volumes and obstacles through the physics steps like a player's drive.
#include <string>

#include "app/Host.h"

namespace qzhost {

// The real-time limit of a drive or walk: the word at `at` (0 to 3600 s, default 60), checked
// against the run's clock and the frame cap.
double DriveLimit(CommandArgs& a, size_t at = 1);

// Steers the active car controller at a steady speed to the nearest active object (outside the
// vehicle) whose name or tag is `target`, frame by frame, until the vehicle touches it, the
// target or the vehicle is switched off or destroyed, or `limitSeconds` of real time pass.
// Returns an empty text on arrival, otherwise what went wrong.
std::string DriveTo(const std::string& target, double limitSeconds = 60.0);

}  // namespace qzhost
