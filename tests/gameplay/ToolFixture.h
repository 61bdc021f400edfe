#pragma once
// A screen with the six tool buttons and vehicles carrying one tool each, without a level.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

class ToolFixture : public ::testing::Test {
  protected:
    void SetUp() override { Boot({}); }
    void TearDown() override { eng::Engine::Shutdown(); }

    void Boot(eng::EngineConfig config) {
        eng::Engine::Boot(config);
        eng::E().LoadSceneNow(Scene());
    }

    // The scene "Tools": a canvas with the buttons; the names in `hidden` start inactive.
    std::string Scene(std::set<std::string> hidden = {}) {
        eng::E().AddToBuild(0, "Tools", [hidden](eng::Scene& s) {
            auto& canvas = s.Root("Canvas");
            canvas.AddComponent<eng::Canvas>();
            for (const char* n : {"Up", "Down", "Up1", "Down1", "Up2", "Down2"}) {
                auto& b = canvas.CreateChild(n);
                b.AddComponent<eng::Button>();
                if (hidden.count(n)) b.SetActive(false);
            }
        });
        return "Tools";
    }

    // A vehicle root with a pivot child "Pivot" and the tool T whose fork is the pivot.
    template <class T>
    T& SpawnTool(const std::string& name = "Vehicle") {
        auto root = eng::MakeObject(name);
        auto& pivot = root->CreateChild("Pivot");
        auto& tool = root->AddComponent<T>();
        tool.fork = pivot.ref();
        eng::E().Spawn(std::move(root));
        return tool;
    }

    // Tilts an object and its parent so that its own axes, its parent's and the world's all
    // differ.
    static void Tilt(eng::Object& o) {
        if (auto parent = o.parent()) parent->transform.SetRotation(eng::Euler(20, 45, 0));
        o.transform.localRotation = eng::Euler(0, 0, 30);
    }
    // The local rotation went from `before` to `after` by a turn of at least `minDegrees` about
    // the object's own `axis`.
    static void ExpectTurnAboutOwnAxis(eng::Quat before, eng::Quat after, eng::Vec3 axis,
                                       float minDegrees) {
        eng::Quat turn = glm::inverse(before) * after;
        eng::Vec3 moved = turn * axis;
        EXPECT_NEAR(glm::distance(moved, axis), 0.0f, 1e-4f) << "turned about another axis";
        float degrees = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(turn.w))));
        EXPECT_GE(degrees, minDegrees);
    }
};
