#include "gameplay/LevelManager.h"

void LevelManager::LevelStart() {}
int LevelManager::GetSelectedLevelCount() const {
    return 0;
}
