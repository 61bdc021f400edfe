#pragma once
// Shared set-up of the menu tests: the game's content on a fresh engine, the main menu scene
// opened at its first frame (alone, or reached through the start scene's logo sequence with the ad
// layer running), and a timeline that puts the click sounds in order with the preference writes,
// saves, events, quits, URLs and the mediation network's calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdIDs.h"
#include "ads/Adscaller.h"
#include "content/Game.h"
#include "content/StartRoad.h"
#include "frontend/LvlSlct.h"
#include "frontend/Mainmenu.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "platform/sdk/MediationStandIn.h"

namespace menutest {

inline const char* const kClick = "audio soundSource oneshot buttonClick";
inline const char* const kInterUnit = "inter-unit";

// Kinds of timeline entries the menu produces; log lines are left out.
inline bool Shown(eng::TraceKind k) {
    using K = eng::TraceKind;
    return k == K::Pref || k == K::Save || k == K::Event || k == K::Quit || k == K::Url ||
           k == K::Ad || k == K::Scene;
}

// Collects "kind: text" entries and the click sounds, in the order they happened.
class Timeline {
  public:
    void Attach() {
        recordSeen_ = eng::E().record.size();
        eng::E().trace.sink = [this](const eng::TraceEntry& e) {
            TakeRecord();
            if (Shown(e.kind))
                lines_.push_back(std::string(eng::TraceKindName(e.kind)) + ": " + e.text);
        };
    }
    std::vector<std::string> Take() {
        TakeRecord();
        auto out = std::move(lines_);
        lines_.clear();
        return out;
    }

  private:
    void TakeRecord() {
        auto& rec = eng::E().record;
        for (; recordSeen_ < rec.size(); ++recordSeen_)
            if (rec[recordSeen_] == kClick) lines_.push_back("click");
    }
    size_t recordSeen_ = 0;
    std::vector<std::string> lines_;
};

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::Boot();
        qzcontent::InstallGame(eng::E());
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // The menu scene after its first frame (its audio manager is the run's one).
    void OpenMenu() {
        eng::E().LoadSceneNow(qzcontent::kMainMenuScene);
        eng::E().Frame();
    }
    // The menu scene reached the way the app gets there: the start scene puts up the ad layer
    // (facade, connectivity gate, second network, reward hand-off) and plays its 14 s logo
    // sequence, then hands over to the menu;
    // the mediation network has initialised and an interstitial is ready.
    static void OpenMenuThroughStart() {
        AdIDs::InterstitialAdUnitId = kInterUnit;
        eng::E().LoadSceneNow(qzcontent::kStartScene);
        ASSERT_TRUE(qztest::RunStartToMenu());
        ASSERT_EQ(eng::E().activeSceneName(), qzcontent::kMainMenuScene);
        ASSERT_TRUE(Mainmenu::instance);
        ASSERT_TRUE(Adscaller::instance);
        sdk::MediationControl().MakeReady(sdk::AdFormat::Interstitial, kInterUnit);
    }
    static Mainmenu& Menu() { return *Mainmenu::instance; }

    // Names of the menu's panels that are shown (the ad layer's overlays have a canvas of their
    // own and are left out).
    static std::vector<std::string> Panels() {
        std::vector<std::string> out;
        for (auto& p : MenuCanvas().children())
            if (p->activeSelf()) out.push_back(p->name);
        return out;
    }
    static void ShowOnlyPanel(const std::string& name) {
        for (auto& p : MenuCanvas().children())
            p->SetActive(p->name == name);
    }
    static eng::Object& MenuCanvas() { return *Menu().mainMenu->parent(); }
    static int Clicks() {
        int n = 0;
        for (auto& r : eng::E().record)
            n += r == kClick;
        return n;
    }
    static int LogCount(const std::string& line) {
        int n = 0;
        for (auto& t : eng::E().trace.Texts(eng::TraceKind::Log))
            n += t == line;
        return n;
    }
    // Play, Day and the mode button, then the frame at which the grid builds its buttons.
    static void OpenGrid(const std::string& modeButton) {
        eng::Click("Play");
        eng::Click("Day");
        eng::Click(modeButton);
        eng::E().Frame();
    }
    // The grid of a level panel ("Construction_Level" or "Parking_Levl").
    static LvlSlct& GridOf(const std::string& panel) {
        auto p = eng::E().FindIncludingInactive(panel);
        return *p->GetComponentInChildren<LvlSlct>(true);
    }
};

}  // namespace menutest
