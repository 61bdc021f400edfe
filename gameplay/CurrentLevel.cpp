/*
 * Looks the level up through the game manager and its level manager on every call, so a replaced
 * level is picked up without any refresh.
 */
#include "gameplay/CurrentLevel.h"

#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"

eng::Ref<LevelInfo> CurrentLevel() {
    auto gm = QZ::GameManager::instance;
    if (!gm || !gm->levelManager) return {};
    return gm->levelManager->currentLevel;
}

void SetLevelChild(int index, bool active) {
    if (auto level = CurrentLevel()) level->gameObject().child(index).SetActive(active);
}
