/*
 * Gives every gameplay test a newly booted engine and shuts it down afterwards. A test calls Load
 * first; the accessors then go from the controller's static instance to its level manager, the
 * current level and that level's vehicles. They look these up on every call, so they follow a
 * reload, but they need each link to be set.
 */
#pragma once
// Boots the game's content and loads the gameplay scene for a chosen mode and level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "core/GlobalValues.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "platform/Engine.h"

class GameplaySceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        qzcontent::InstallGame(eng::E());
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // Loads "GamePlay_" and runs its first frame (the controller's start).
    void Load(QZ::GameMode mode, int level) {
        // Mode and level go in before the load, because the scene's start picks the level from
        // them.
        QZ::GlobalValues::SelectedMode = mode;
        QZ::GlobalValues::Level = level;
        eng::E().LoadSceneNow("GamePlay_");
        eng::E().Frame();
    }
    QZ::GameManager& gm() const { return *QZ::GameManager::instance; }
    LevelManager& levels() const { return *gm().levelManager; }
    LevelInfo& level() const { return *levels().currentLevel; }
    // Valid only once the slot has its vehicle, so not during a cut-scene that holds it back.
    eng::Object& Vehicle(int slot = 0) const {
        return level().vehicles.at(slot).playerInstance->gameObject();
    }
    bool PanelShown(int i) const { return gm().Panals.at(i)->activeSelf(); }
    bool Shown(const eng::Ref<eng::Object>& o) const { return o->activeInHierarchy(); }
    bool Logged(const std::string& text) const {
        return eng::E().trace.Contains(eng::TraceKind::Log, text);
    }
    bool ErrorLogged(const std::string& text) const {
        return eng::E().trace.Contains(eng::TraceKind::Error, text);
    }
};
