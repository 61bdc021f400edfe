#include "gameplay/LevelInfo.h"

void LevelInfo::StartAllVehicles() {}
void LevelInfo::AudioOffAll() {}
void LevelInfo::DestroyAllVehicles() {}
void LevelInfo::SetDragAll(float) {}
