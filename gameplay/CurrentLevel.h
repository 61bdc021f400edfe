#pragma once
// The running level as the vehicle's contacts and the tools see it: the level instance of the
// gameplay controller's level manager. Outside a level (free roam) there is none, and the steps
// that address it are skipped.
#include "platform/Object.h"

class LevelInfo;

// The running level, or null when there is no gameplay controller, level manager or level.
eng::Ref<LevelInfo> CurrentLevel();
// Switches child `index` of the running level's object; nothing without a running level.
void SetLevelChild(int index, bool active);
