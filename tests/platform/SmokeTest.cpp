/*
 * Checks that the engine boots, runs one frame and shuts down.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, Boots) {
    eng::Engine::Boot();
    eng::E().Frame();
    eng::Engine::Shutdown();
}
