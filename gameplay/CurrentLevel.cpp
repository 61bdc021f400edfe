#include "gameplay/CurrentLevel.h"

eng::Ref<LevelInfo> CurrentLevel() {
    return {};
}

void SetLevelChild(int, bool) {}
