#pragma once
// Runs booted into a start scene with a build list whose index 1 is a stub menu scene; for the
// logo sequence, 0.1 s frames and readers for its images, their animator triggers and the gate.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdIDs.h"
#include "ads/InternetCK_Handler.h"
#include "content/StartSequence.h"
#include "frontend/StartImagecontroller.h"
#include "platform/Engine.h"
#include "platform/Media.h"
#include "platform/Ui.h"
#include "platform/sdk/Consent.h"

inline constexpr const char* kStubMenu = "StubMenu";

// A fresh run whose build list is this start scene at index 0 and a stub menu at index 1.
inline void BootWithStubMenu(eng::SceneBuilder start, eng::Ticks frameTicks) {
    eng::EngineConfig config;
    config.frameTicks = frameTicks;
    eng::Engine::Boot(config);
    eng::E().AddToBuild(0, "Startup", std::move(start));
    eng::E().AddToBuild(1, kStubMenu, [](eng::Scene& s) { s.Root("Menu"); });
}
inline bool OnMenu() {
    return eng::E().activeSceneName() == kStubMenu;
}

class StartSequenceTest : public ::testing::Test {
  protected:
    static constexpr eng::Ticks kFrame = 100'000;  // every step of the timeline lands on a frame

    void SetUp() override { BootWithStubMenu(qzcontent::BuildStartSequenceScene, kFrame); }
    void TearDown() override { eng::Engine::Shutdown(); }

    // Builds the start scene: the controller has been created when this returns.
    void Enter() { eng::E().LoadSceneNow(0); }

    static double GameTime() { return eng::E().time.time(); }
    // Frames until game time reaches this many seconds (at most 60 s of real time).
    static void RunToGameTime(double seconds) {
        for (int i = 0; i < 600 && GameTime() < seconds - 1e-9; ++i)
            eng::E().Frame();
    }
    // Frames until the stub menu is the active scene; false after `seconds` of real time.
    static bool RunToMenu(double seconds) {
        for (double t = 0; !OnMenu() && t < seconds; t += 0.1)
            eng::E().Frame();
        return OnMenu();
    }

    static StartImagecontroller& Controller() {
        auto c = eng::E().FindObjectOfType<StartImagecontroller>(true);
        if (!c) throw std::runtime_error("no start controller");
        return *c;
    }
    static eng::Object& Obj(const std::string& name) {
        auto o = eng::E().FindIncludingInactive(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    static std::vector<std::string>& Triggers(const std::string& image) {
        return Obj(image).GetComponent<eng::Animator>()->triggers;
    }
    // "startimage=1 rend1=0 rend2=0" and the triggers set since the previous call, in order of
    // the objects ("startimage+fadeout").
    std::string Snapshot() {
        std::string out;
        for (const char* name : {"startimage", "rend1", "rend2"})
            out += std::string(out.empty() ? "" : " ") + name + "=" +
                   (Obj(name).activeSelf() ? "1" : "0");
        for (const char* name : {"startimage", "rend1", "rend2"}) {
            auto& all = Triggers(name);
            for (size_t i = seen_[name]; i < all.size(); ++i)
                out += std::string(" ") + name + "+" + all[i];
            seen_[name] = all.size();
        }
        return out;
    }

    static void Offline() {
        eng::E().device.internetReachability = eng::Reachability::NotReachable;
    }
    static void Online() { eng::E().device.internetReachability = eng::Reachability::ViaLocalArea; }
    static bool NoInternetShown() { return Obj("WifiCanvasportrait").activeSelf(); }
    static void SetConsent(sdk::ConsentStatus s) { sdk::Consent().Set(s); }
    static float TimeScale() { return eng::E().time.timeScale(); }

  private:
    std::map<std::string, size_t> seen_;
};
