#pragma once
#include <string>

namespace QZ {

// Stored as an int; the value names are spelled into the progress keys.
enum class GameMode : int { Construction = 0, OpenWorld = 1, Parking = 2 };

const char* GameModeName(GameMode m);

}  // namespace QZ
