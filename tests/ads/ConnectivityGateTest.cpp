// The connectivity gate's overlays over the screen orientations.
#include <map>
#include <set>

#include "AdFixture.h"

namespace {

// The lookup below uses these names as they stand, odd spellings included, and dereferences the
// result unchecked, so each must match a scene object exactly.
const char* const kOverlayParts[] = {"WifiCanvasportrait",    "PanelNoWifiportrait",
                                     "PanelAlertWifiportait", "WifiCanvasLandscape",
                                     "PanelNoWifiLandscape",  "PanelAlertWifiLandscape"};

// Reads each object's own switch, not whether it can be seen: a panel counts as active even while
// the canvas of its orientation is off. That is why the expected sets below can name panels of
// both orientations at once.
std::set<std::string> ActiveParts() {
    std::set<std::string> out;
    for (const char* n : kOverlayParts)
        if (eng::E().FindIncludingInactive(n)->activeSelf()) out.insert(n);
    return out;
}

// How far one pass through the gate goes: raising the overlay, then pressing OK with or without a
// connection, then waiting out the re-check that an offline OK starts.
enum class Action {
    Show,
    OkOnline,
    OkOffline,
    OkOfflineRecheckOffline,
    OkOfflineRecheckOnline,
    OkOfflineTurnRecheckOffline,  // turned between portrait and landscape during the wait
};

struct GateCase {
    Action action;
    const char* orientationClass;  // "portrait", "landscape", "other"
    // The exact set of active parts, so a part left on by mistake fails the case just as a missing
    // one does.
    std::set<std::string> active;
    float timeScale;
};

class ConnectivityGate : public AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        StartRun();
    }
    // Raises the overlay offline, then goes only as far as the action asks. The connection has to
    // change before the step that reads it: ahead of the OK for OkOnline, but after it for
    // OkOfflineRecheckOnline, since an OK pressed online closes the overlay at once and leaves no
    // wait to test.
    void Run(Action a) {
        Offline();
        Gate().On_NoWifiCanvas();
        if (a == Action::Show) return;
        if (a == Action::OkOnline) Online();
        Gate().wifi_okbtn();
        if (a == Action::OkOnline || a == Action::OkOffline) return;
        if (a == Action::OkOfflineRecheckOnline) Online();
        // Orientations 1 and 2 turn to 3, while 3 and 4 turn to 1, so the re-check always meets
        // the opposite class from the one the OK saw.
        if (a == Action::OkOfflineTurnRecheckOffline)
            eng::E().device.SetOrientation(eng::E().device.orientation() <= 2 ? 3 : 1);
        eng::E().RunFor(5.05);  // the game stands (time scale 0); the wait is on real time
    }
};

TEST_F(ConnectivityGate, OverlaysFollowTheOrientationAtEachCall) {
    // The resting state: both canvases off, with the no-internet panels' own switches on and the
    // alert panels' off.
    const std::set<std::string> hidden = {"PanelNoWifiportrait", "PanelNoWifiLandscape"};
    // An offline OK swaps the panels of both orientations to the alert but leaves only the current
    // orientation's canvas on.
    const std::set<std::string> alerts = {"WifiCanvasportrait", "PanelAlertWifiportait",
                                          "PanelAlertWifiLandscape"};
    const GateCase cases[] = {
        {Action::Show,
         "portrait",
         {"WifiCanvasportrait", "PanelNoWifiportrait", "PanelNoWifiLandscape"},
         0},
        {Action::Show,
         "landscape",
         {"WifiCanvasLandscape", "PanelNoWifiportrait", "PanelNoWifiLandscape"},
         0},
        {Action::Show, "other", hidden, 0},
        {Action::OkOnline, "portrait", hidden, 1},
        {Action::OkOnline, "landscape", hidden, 1},
        {Action::OkOnline, "other", hidden, 1},
        {Action::OkOffline, "portrait", alerts, 0},
        {Action::OkOffline,
         "landscape",
         {"WifiCanvasLandscape", "PanelAlertWifiportait", "PanelAlertWifiLandscape"},
         0},
        {Action::OkOffline, "other", hidden, 0},
        {Action::OkOfflineRecheckOffline,
         "portrait",
         {"WifiCanvasportrait", "PanelNoWifiportrait", "PanelAlertWifiLandscape"},
         0},
        {Action::OkOfflineRecheckOffline,
         "landscape",
         {"WifiCanvasLandscape", "PanelNoWifiLandscape", "PanelAlertWifiportait"},
         0},
        {Action::OkOfflineRecheckOnline, "portrait", hidden, 1},
        {Action::OkOfflineRecheckOnline, "landscape", hidden, 1},
        // The re-check shows the current orientation's canvas and takes the other one down.
        {Action::OkOfflineTurnRecheckOffline,
         "portrait",
         {"WifiCanvasLandscape", "PanelNoWifiLandscape", "PanelAlertWifiportait"},
         0},
        {Action::OkOfflineTurnRecheckOffline,
         "landscape",
         {"WifiCanvasportrait", "PanelNoWifiportrait", "PanelAlertWifiLandscape"},
         0},
    };
    // Each class is run with both of its numbers, so the 15 rows make 30 runs. Numbers 0 and 5
    // belong to neither class: no canvas comes up, yet the game is still paused.
    const std::map<std::string, std::vector<int>> orientations = {
        {"portrait", {1, 2}}, {"landscape", {3, 4}}, {"other", {0, 5}}};
    for (const GateCase& c : cases)
        for (int o : orientations.at(c.orientationClass)) {
            SCOPED_TRACE(::testing::Message()
                         << "action " << static_cast<int>(c.action) << " orientation " << o);
            // The framework has already run SetUp once before the body and runs TearDown once more
            // after it, so both must bear being repeated. Starting afresh matters because panel
            // switches carry over from one action to the next.
            SetUp();
            eng::E().device.SetOrientation(o);
            Run(c.action);
            EXPECT_EQ(ActiveParts(), c.active);
            EXPECT_FLOAT_EQ(eng::E().time.timeScale(), c.timeScale);
            TearDown();
        }
}

TEST_F(ConnectivityGate, OkOnlineResumesAGamePausedByAnotherPanel) {
    // Already paused before the gate steps in: the OK sets the time scale to 1 rather than
    // restoring the value it found.
    eng::E().time.SetTimeScale(0);
    Offline();
    Gate().On_NoWifiCanvas();
    Online();
    eng::Click("wifi_okbtn");
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);
}

TEST_F(ConnectivityGate, OnlyAnotherOkStartsAnotherRecheck) {
    Offline();
    Gate().On_NoWifiCanvas();
    eng::Click("wifi_okbtn");
    eng::E().RunFor(5.05);
    EXPECT_TRUE(ActiveSelf("PanelNoWifiportrait"));
    Online();
    // Twice the re-check's wait, so a repeating check would have closed the overlay by now.
    eng::E().RunFor(10);
    EXPECT_TRUE(ActiveSelf("WifiCanvasportrait"));  // nothing polls
    eng::Click("wifi_okbtn");
    EXPECT_FALSE(ActiveSelf("WifiCanvasportrait"));
}

TEST_F(ConnectivityGate, OrientationChangeBeforeOkResetsOnlyTheCurrentOrientationsPanels) {
    Offline();
    Gate().On_NoWifiCanvas();
    eng::Click("wifi_okbtn");  // both orientations' alert panels on
    eng::E().device.SetOrientation(3);
    Online();
    Gate().wifi_okbtn();
    // Both canvases are off, but only landscape got its no-internet panel back; portrait keeps the
    // alert from the first OK.
    EXPECT_EQ(ActiveParts(),
              (std::set<std::string>{"PanelNoWifiLandscape", "PanelAlertWifiportait"}));
}

TEST_F(ConnectivityGate, NoAdPanelDoesNotPauseAndItsOkHidesBothCopies) {
    for (int o : {0, 5}) {  // neither portrait nor landscape: no panel
        eng::E().device.SetOrientation(o);
        Gate().NoAd_Panel();
    }
    EXPECT_FALSE(ActiveSelf("PanelNoAdPortrait") || ActiveSelf("PanelNoAdLandscape"));
    // The second call must leave the first one's panel on, so that both copies are up when the
    // single OK is clicked.
    for (int o : {1, 3}) {
        eng::E().device.SetOrientation(o);
        Gate().NoAd_Panel();
    }
    EXPECT_TRUE(ActiveSelf("PanelNoAdPortrait"));
    EXPECT_TRUE(ActiveSelf("PanelNoAdLandscape"));
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);
    eng::Click("NoAd_okbtn");
    EXPECT_FALSE(ActiveSelf("PanelNoAdPortrait"));
    EXPECT_FALSE(ActiveSelf("PanelNoAdLandscape"));
}

// Only a device with no route at all counts as offline; a carrier connection is as good as a local
// one.
TEST_F(ConnectivityGate, ReachabilityTable) {
    using R = eng::Reachability;
    for (auto [r, online] : {std::pair{R::NotReachable, false}, std::pair{R::ViaCarrier, true},
                             std::pair{R::ViaLocalArea, true}}) {
        eng::E().device.internetReachability = r;
        EXPECT_EQ(Gate().isNetConnected(), online);
    }
}

TEST_F(ConnectivityGate, CoversSwitchOnAndOff) {
    Gate().BlackScreenOn();
    Gate().AdBreakOn();
    EXPECT_TRUE(ActiveSelf("BlackFScreen") && ActiveSelf("AdBreak"));
    Gate().BlackScreenOff();
    Gate().AdBreakOff();
    EXPECT_FALSE(ActiveSelf("BlackFScreen") || ActiveSelf("AdBreak"));
}

}  // namespace

namespace {

TEST_F(ConnectivityGate, RecheckFiresAtFiveSecondsOfRealTimeAndNotBefore) {
    Offline();
    Gate().On_NoWifiCanvas();
    eng::Click("wifi_okbtn");
    // Back online right after the click, yet the overlay has to stay until the wait ends. The two
    // runs bracket that moment between 4.95 and 5.05 seconds.
    Online();
    eng::E().RunFor(4.95);
    EXPECT_TRUE(ActiveSelf("PanelAlertWifiportait")) << "still waiting";
    EXPECT_TRUE(ActiveSelf("WifiCanvasportrait"));
    eng::E().RunFor(0.1);
    EXPECT_FALSE(ActiveSelf("WifiCanvasportrait"));
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);
}

// Unlike a first raise, which finds both no-internet panels on, this one starts with both off and
// switches only the current orientation's back. With orientation 1 the landscape alert therefore
// stays on and PanelNoWifiLandscape stays off.
TEST_F(ConnectivityGate, NoInternetRaisedFromTheAlertStateSwitchesTheAlertOff) {
    const std::pair<int, std::set<std::string>> cases[] = {
        {1, {"WifiCanvasportrait", "PanelNoWifiportrait", "PanelAlertWifiLandscape"}},
        {3, {"WifiCanvasLandscape", "PanelNoWifiLandscape", "PanelAlertWifiportait"}},
    };
    for (const auto& [orientation, active] : cases) {
        SCOPED_TRACE(orientation);
        SetUp();
        eng::E().device.SetOrientation(orientation);
        Offline();
        Gate().On_NoWifiCanvas();
        Gate().wifi_okbtn();  // both alert panels on, the no-internet panels off
        Gate().On_NoWifiCanvas();
        EXPECT_EQ(ActiveParts(), active);
        TearDown();
    }
}

}  // namespace
