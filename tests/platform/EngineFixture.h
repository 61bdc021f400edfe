#pragma once
// Shared test fixture for the engine: a fresh engine per test and a journal that probe
// components write their hook calls into, so tests can compare whole call sequences.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace enginetest {

// Calls recorded by probes, as "label.Hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}
inline void Note(const std::string& s) {
    Journal().push_back(s);
}

// Records every lifecycle hook as "label.Hook"; optional actions run inside Awake / Start /
// Update, so a test can do things from inside a call into game code.
class Probe : public eng::Component {
  public:
    std::string label = "p";
    std::function<void(Probe&)> onAwake, onStart, onUpdate;
    int updates = 0;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Hook("Start", onStart); }
    void Update() override {
        ++updates;
        Hook("Update", onUpdate);
    }
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }

  private:
    void Hook(const char* name, const std::function<void(Probe&)>& fn) {
        Note(label + "." + name);
        if (fn) fn(*this);
    }
};

// A detached object carrying a probe with this label.
inline eng::ObjectPtr ProbeObject(const std::string& name, Probe** out = nullptr) {
    auto o = eng::MakeObject(name);
    auto& p = o->AddComponent<Probe>();
    p.label = name;
    if (out) *out = &p;
    return o;
}

// Lines of the journal that start with a prefix (e.g. only the Awake calls).
inline std::vector<std::string> JournalWith(const std::string& part) {
    std::vector<std::string> out;
    for (auto& s : Journal())
        if (s.find(part) != std::string::npos) out.push_back(s);
    return out;
}

// Error lines logged so far.
inline std::vector<std::string> Errors() {
    return eng::E().trace.Texts(eng::TraceKind::Error);
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Journal().clear();
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Main", [](eng::Scene&) {});
        eng::E().LoadSceneNow("Main");
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        Journal().clear();
    }
    eng::Engine& e() { return eng::E(); }
    // Spawns a probe object at the scene root; its Awake has run when this returns.
    eng::Object& SpawnProbe(const std::string& name, Probe** out = nullptr) {
        return e().Spawn(ProbeObject(name, out));
    }
};

}  // namespace enginetest
