// The gameplay controller's ad points reach the run's real ad facade: with the mediation network
// filling every request, level completion shows an interstitial 5 s in, before the
// level-complete panel opens; pause and restart show one at once.
#include <functional>

#include "../ads/AdFixture.h"
#include "core/GlobalValues.h"
#include "gameplay/GameManager.h"
#include "gameplay/OpenWorldManager.h"

namespace {

using sdk::AdFormat;

class GameplayAdPoints : public AdFixture {
  protected:
    // The start scene brings up the ad layer; the first interstitial loads; the interval since
    // the facade's start has passed; then the construction level 0 of the gameplay scene.
    void SetUp() override {
        AdFixture::SetUp();
        M().SetFillAll(sdk::FillMode::Fill);
        StartRun();
        eng::E().Frames(2);
        LocalSecondsSinceStart(20);
        QZ::GlobalValues::SelectedMode = QZ::GameMode::Construction;
        QZ::GlobalValues::Level = 0;
        eng::E().LoadSceneNow("GamePlay_");
        eng::E().Frame();
        ASSERT_TRUE(Adscaller::instance) << "the facade outlives the scene loads";
    }
    static QZ::GameManager& gm() { return *QZ::GameManager::instance; }
    static bool PanelShown(int i) { return gm().Panals.at(i)->activeSelf(); }

    // Panels 0 and 3 and whether "11" was logged, at the moment the interstitial is asked for.
    struct AtShow {
        int shows = 0;
        bool complete = false, overlay = false, restartLogged = false;
    };
    AtShow& WatchShows() {
        atShow_ = {};
        eng::E().trace.sink = [this](const eng::TraceEntry& e) {
            if (e.kind != eng::TraceKind::Ad || e.text != "interstitial show") return;
            ++atShow_.shows;
            atShow_.complete = PanelShown(0);
            atShow_.overlay = PanelShown(3);
            atShow_.restartLogged = Logged("11");
        };
        return atShow_;
    }

  private:
    AtShow atShow_;
};

TEST_F(GameplayAdPoints, LevelCompletionShowsTheInterstitialBeforeTheCompletePanel) {
    AtShow& seen = WatchShows();
    eng::E().Op([] { gm().LvlCom(); });
    eng::E().RunFor(4.9);
    EXPECT_EQ(seen.shows, 0) << "no ad during the 5 s wait";
    EXPECT_FALSE(M().showingFormat());

    eng::E().RunFor(0.2);
    EXPECT_EQ(seen.shows, 1);
    EXPECT_FALSE(seen.complete) << "the ad point comes first";
    EXPECT_TRUE(PanelShown(0)) << "then the panel, in the same step";
    EXPECT_EQ(M().showingFormat(), AdFormat::Interstitial) << "a filled ad is on screen";
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(GameplayAdPoints, LevelCompletionWithItsAdPointOffStillRunsItsOwnSteps) {
    AdIDs::checkFull_GP = true;
    AtShow& seen = WatchShows();
    eng::E().Op([] { gm().LvlCom(); });
    eng::E().RunFor(5.1);
    EXPECT_EQ(seen.shows, 0);
    EXPECT_EQ(M().CountCalls("interstitial ready?"), 0);
    EXPECT_TRUE(PanelShown(0));
    EXPECT_EQ(eng::E().prefs.GetInt("UnlockLevel_Construction"), 1);
    EXPECT_EQ(eng::E().prefs.GetInt("LevelScore"), 500);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(GameplayAdPoints, PauseAndRestartShowTheInterstitialAtOnce) {
    struct Case {
        const char* name;
        void (QZ::GameManager::*handler)();
        bool overlayFirst;   // panel 3 is up when the ad is asked for
        bool restartLogged;  // the restart sequence has begun by then
    };
    const Case cases[] = {
        {"pasue", &QZ::GameManager::pasue, false, false},
        {"ReStart", &QZ::GameManager::ReStart, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AtShow& seen = WatchShows();
        eng::E().Op([&] { (gm().*c.handler)(); });
        EXPECT_EQ(seen.shows, 1);
        EXPECT_EQ(seen.overlay, c.overlayFirst);
        EXPECT_EQ(seen.restartLogged, c.restartLogged);
        EXPECT_TRUE(PanelShown(3));
        eng::E().Frame();
        EXPECT_EQ(M().showingFormat(), AdFormat::Interstitial);
        TearDown();
    }
}

// Free roam's ad points. Every interstitial ad point that passes the common gate first asks the
// network whether an ad is ready, so the asks count the ad points, whatever the interval gate
// then decides.
class FreeRoamAdPoints : public AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        M().SetFillAll(sdk::FillMode::Fill);
        StartRun();
        eng::E().Frames(2);
        QZ::GlobalValues::SelectedMode = QZ::GameMode::OpenWorld;
        eng::E().LoadSceneNow("GamePlay_");
        eng::E().Frame();
    }
    static QZ::GameManager& gm() { return *QZ::GameManager::instance; }
    static int AdPoints() { return M().CountCalls("interstitial ready?"); }
    static int Clicks() {
        int n = 0;
        for (auto& r : eng::E().record)
            n += r == "audio soundSource oneshot buttonClick";
        return n;
    }
    // The zone's mission kind, as walking into the zone sets it.
    static void AcceptAt(const char* zone, QZ::GameMode mode, bool byController) {
        auto manager = eng::E().FindIncludingInactive(zone)->GetComponent<OpenWorldManager>();
        QZ::GlobalValues::SelectedMode = mode;
        if (byController)
            eng::E().Op([] { gm().AcceptMission(); });
        else
            eng::E().Op([&] { manager->AcceptMission(); });
    }
};

TEST_F(FreeRoamAdPoints, EachFreeRoamStepAsksForItsAdsOnly) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int adPoints;
    };
    const Case cases[] = {
        {"leaving a vehicle",
         [] {
             gm().Driving = true;
             eng::E().Op([] { gm().PlayerVehicleEnterExit(); });
             eng::E().RunFor(1.4);
             ASSERT_FALSE(gm().Driving);
         },
         1},
        {"ending a mission", [] { eng::E().Op([] { gm().Mission_abbord(); }); }, 1},
        {"zone accept, construction",
         [] { AcceptAt("ConstructionZone", QZ::GameMode::Construction, false); }, 0},
        {"zone accept, road", [] { AcceptAt("RoadZone", QZ::GameMode::OpenWorld, false); }, 1},
        {"controller accept, construction",
         [] { AcceptAt("ConstructionZone", QZ::GameMode::Construction, true); }, 1},
        {"controller accept, road", [] { AcceptAt("RoadZone", QZ::GameMode::OpenWorld, true); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int before = AdPoints();
        c.act();
        EXPECT_EQ(AdPoints() - before, c.adPoints);
        TearDown();
    }
}

TEST_F(FreeRoamAdPoints, ClosingTheBreakPanelAsksForTheExitAdAndClicks) {
    eng::E().Op([] { gm().OpenBreak(); });
    eng::E().RunFor(6.1);
    const int before = AdPoints(), clicks = Clicks();
    eng::Click("CloseBreakPanel");
    EXPECT_EQ(AdPoints() - before, 1);
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_FALSE(gm().Panals[4]->activeSelf());
}

}  // namespace
