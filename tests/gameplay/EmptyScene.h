#pragma once
// Boots a fresh engine with one empty scene loaded, for tests that build their own objects.
#include "platform/Engine.h"

inline void BootEmptyScene() {
    eng::Engine::Boot();
    eng::E().AddToBuild(0, "Test", [](eng::Scene&) {});
    eng::E().LoadSceneNow("Test");
}
