#pragma once
// Walking the on-foot player from a script: its move input is steered, so it meets trigger
// volumes through the physics steps like a player's walk.
#include <string>

namespace qzhost {

// Walks the on-foot player to the nearest active object (outside the player) whose name or tag
// is `target`, frame by frame, until it touches it, the target goes away, the player stops
// walking (hidden, disabled), or `limitSeconds` of real time pass. Returns an empty text on
// arrival, otherwise what went wrong.
std::string WalkTo(const std::string& target, double limitSeconds = 60.0);

}  // namespace qzhost
