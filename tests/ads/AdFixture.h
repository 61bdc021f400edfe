#pragma once
// A run booted into the start scene with the ad layer's objects, the mediation stand-in left in
// manual mode (loads stay pending until a test decides), and small readers for the results.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdIDs.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "ads/InternetCK_Handler.h"
#include "ads/MainAdsManagerController.h"
#include "content/Game.h"
#include "content/StartRoad.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/MediationStandIn.h"
#include "platform/sdk/RevenueStandIn.h"

class AdFixture : public ::testing::Test {
  protected:
    static constexpr const char* kInterUnit = "inter-unit";
    static constexpr const char* kRewardUnit = "reward-unit";

    void SetUp() override {
        eng::Engine::Boot();
        qzcontent::InstallGame(eng::E());
        AdIDs::InterstitialAdUnitId = kInterUnit;
        AdIDs::RewardedAdUnitId = kRewardUnit;
        eng::E().LoadSceneNow(0);
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    // The start scene's logo sequence up to the main menu: the reader creates the facade in
    // frame 2 (after its request for the packaged document), the facade starts its SDKs in
    // frame 3 and the initialised event arrives in frame 4; the menu loads at 14 s.
    void StartRun() { ASSERT_TRUE(qztest::RunStartToMenu()); }
    // Only the ad layer's start, four frames into the logo sequence (still in the start scene):
    // for tests of what the SDK starts do before anything of the menus runs.
    void StartAdLayer() { eng::E().Frames(4); }

    static sdk::MediationStandIn& M() { return sdk::MediationControl(); }
    static Adscaller& Facade() { return *Adscaller::instance; }
    static InternetCK_Handler& Gate() { return *InternetCK_Handler::instance; }
    static AdmobMedAdscaller& Second() { return *AdmobMedAdscaller::Instance; }

    static void Offline() {
        eng::E().device.internetReachability = eng::Reachability::NotReachable;
    }
    static void Online() { eng::E().device.internetReachability = eng::Reachability::ViaLocalArea; }
    static void ReadyInterstitial() { M().MakeReady(sdk::AdFormat::Interstitial, kInterUnit); }
    static void ReadyRewarded() { M().MakeReady(sdk::AdFormat::Rewarded, kRewardUnit); }
    // Sets the local clock to this many seconds after the facade's interval start.
    static void LocalSecondsSinceStart(double s) {
        eng::E().time.SetLocalNow(Facade().startDate + eng::SecondsToTicks(s));
    }
    static bool ActiveSelf(const std::string& name) {
        auto o = eng::E().FindIncludingInactive(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o && o->activeSelf();
    }
    static int AdLines(const std::string& text) {
        return eng::E().trace.Count(eng::TraceKind::Ad, text);
    }
    static bool Logged(const std::string& text) {
        return eng::E().trace.Contains(eng::TraceKind::Log, text);
    }
    static bool PromotionLoaded() { return eng::E().IsLoaded(qzcontent::kPromotionScene); }
    static bool NoInternetShown() {
        return ActiveSelf("WifiCanvasportrait") && ActiveSelf("PanelNoWifiportrait");
    }
};
