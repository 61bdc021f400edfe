/*
 * Drives the main menu's button handlers and checks which panels show and in what order ads,
 * stored settings, events and click sounds happen. A table runs most handlers one at a time from a
 * chosen panel and mode, with a Timeline attached just before the call. The remaining tests follow
 * state that outlasts one handler: the shown score, the panel that settings return to, the delayed
 * open-world load and the pause while offline. Many of those press the scene's buttons by name, so
 * they cover the wiring as well as the handlers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/Adscaller.h"
#include "core/AudioManager.h"
#include "core/GlobalValues.h"
#include "frontend/Mainmenu.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "platform/sdk/MediationStandIn.h"
#include "tests/frontend/MenuTestKit.h"

using menutest::MenuTest;
using menutest::Timeline;
using QZ::GameMode;
using QZ::GlobalValues;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// One row of the handler table. `panels` and `timeline` are compared whole and in order, so an
// extra entry fails just as a missing one does; an empty timeline means the handler records
// nothing.
struct HandlerCase {
    const char* handler;
    // A member pointer calls the handler directly, without going through the scene's button.
    void (Mainmenu::*call)();
    const char* before;  // the panel shown when the button is pressed
    std::vector<std::string> panels;
    std::vector<std::string> timeline;
    GameMode modeAfter;  // each case starts from Construction
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandlerCase. Failures then print the handler's name instead of the raw bytes of the struct.
void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.handler;
}

}  // namespace

// Joins the menu fixture with a test parameter, so the table's rows get the same setup as the
// plain tests.
class MainmenuHandlers : public MenuTest, public ::testing::WithParamInterface<HandlerCase> {};

// The exit interstitial shows at once: it waits for no interval since the ad layer started.
TEST_P(MainmenuHandlers, ShowPanelsAndRecordInOrder) {
    const HandlerCase& c = GetParam();
    // Set before the menu opens. The flag lets the mode events through, while the account name and
    // the application identifier end up in the store addresses that MoreGame and Rateus open.
    AdIDs::Check_Firebase = true;
    AdIDs::Account_Name = "Some Publisher";
    eng::E().device.appIdentifier = "com.example.menu";
    OpenMenuThroughStart();
    // Set after opening, so that nothing done on the way can change it. Next_Parking and OpenWorld
    // then have to move the mode, and the other handlers have to leave it.
    GlobalValues::SelectedMode = GameMode::Construction;
    GlobalValues::Level = 6;
    ShowOnlyPanel(c.before);
    Timeline timeline;
    // Attached last, so the timeline holds what the handler does and not the steps that opened the
    // menu.
    timeline.Attach();

    // The inner parentheses are required: a call binds tighter than `.*`.
    eng::E().Op([&] { (Menu().*c.call)(); });

    EXPECT_THAT(Panels(), ElementsAreArray(c.panels));
    // Order counts as much as content. Day, for example, must show its interstitial before it
    // writes TimeMode, saves and clicks; Yes asks to quit and still sounds its click afterwards.
    // Moving a step inside a handler fails here even when the end state is the same.
    EXPECT_THAT(timeline.Take(), ElementsAreArray(c.timeline));
    EXPECT_EQ(GlobalValues::SelectedMode, c.modeAfter);
    EXPECT_EQ(GlobalValues::Level, 6);  // no menu button chooses a level
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

// Panels are listed in canvas order: mainMenu, SettingPanel, ExitPanel, Eniverment_Panl,
// Mode_Panl, Construction_Level, Parking_Levl, Loading.
INSTANTIATE_TEST_SUITE_P(
    Menu, MainmenuHandlers,
    ::testing::Values(
        HandlerCase{"Play",
                    &Mainmenu::Play,
                    "mainMenu",
                    {"Eniverment_Panl"},
                    {"click"},
                    GameMode::Construction},
        HandlerCase{"Day",
                    &Mainmenu::Day,
                    "Eniverment_Panl",
                    {"Mode_Panl"},
                    {"ad: interstitial show", "ad: interstitial on screen", "pref: TimeMode=0",
                     "save: save", "click"},
                    GameMode::Construction},
        HandlerCase{"Night",
                    &Mainmenu::Night,
                    "Eniverment_Panl",
                    {"Mode_Panl"},
                    {"ad: interstitial show", "ad: interstitial on screen", "pref: TimeMode=1",
                     "save: save", "click"},
                    GameMode::Construction},
        HandlerCase{"Next_Construction",
                    &Mainmenu::Next_Construction,
                    "Mode_Panl",
                    {"Construction_Level"},
                    {"ad: interstitial show", "ad: interstitial on screen", "event: VRD8_Mode_Road",
                     "click"},
                    GameMode::Construction},
        HandlerCase{"Next_Parking",
                    &Mainmenu::Next_Parking,
                    "Mode_Panl",
                    {"Parking_Levl"},
                    {"ad: interstitial show", "ad: interstitial on screen",
                     "event: VRD8_Mode_Parking", "click"},
                    GameMode::Parking},
        HandlerCase{"OpenWorld",
                    &Mainmenu::OpenWorld,
                    "Mode_Panl",
                    {"Mode_Panl", "Loading"},
                    {"ad: interstitial show", "ad: interstitial on screen",
                     "event: VRD8_Mode_OpenWorld", "click"},
                    GameMode::OpenWorld},
        HandlerCase{"Next_Level",
                    &Mainmenu::Next_Level,
                    "Construction_Level",
                    {"Loading"},
                    {},
                    GameMode::Construction},
        HandlerCase{"Back_Level",
                    &Mainmenu::Back_Level,
                    "Parking_Levl",
                    {"Mode_Panl"},
                    {"click"},
                    GameMode::Construction},
        HandlerCase{"Back_Mod",
                    &Mainmenu::Back_Mod,
                    "Mode_Panl",
                    {"Eniverment_Panl"},
                    {"click"},
                    GameMode::Construction},
        HandlerCase{"Back_Eniverment",
                    &Mainmenu::Back_Eniverment,
                    "Eniverment_Panl",
                    {"mainMenu"},
                    {"click"},
                    GameMode::Construction},
        HandlerCase{"Back",
                    &Mainmenu::Back,
                    "mainMenu",
                    {"ExitPanel"},
                    {"ad: interstitial show", "ad: interstitial on screen", "click"},
                    GameMode::Construction},
        HandlerCase{"Yes",
                    &Mainmenu::Yes,
                    "ExitPanel",
                    {"ExitPanel"},
                    {"quit: quit", "click"},
                    GameMode::Construction},
        HandlerCase{
            "No", &Mainmenu::No, "ExitPanel", {"mainMenu"}, {"click"}, GameMode::Construction},
        HandlerCase{"Setting",
                    &Mainmenu::Setting,
                    "mainMenu",
                    {"SettingPanel"},
                    {"click"},
                    GameMode::Construction},
        HandlerCase{"Change_Sound",
                    &Mainmenu::Change_Sound,
                    "SettingPanel",
                    {"SettingPanel"},
                    {},
                    GameMode::Construction},
        HandlerCase{"MoreGame",
                    &Mainmenu::MoreGame,
                    "mainMenu",
                    {"mainMenu"},
                    {"url: market://search?q=pub:Some Publisher"},
                    GameMode::Construction},
        HandlerCase{"Rateus",
                    &Mainmenu::Rateus,
                    "mainMenu",
                    {"mainMenu"},
                    {"url: market://details?id=com.example.menu"},
                    GameMode::Construction},
        HandlerCase{"Privacy",
                    &Mainmenu::Privacy,
                    "mainMenu",
                    {"mainMenu"},
                    {std::string("url: ") + Mainmenu::kDefaultPrivacyUrl},
                    GameMode::Construction}),
    [](const auto& info) { return std::string(info.param.handler); });

TEST_F(MenuTest, FirstFrameShowsScoreHandsSlidersAndSendsEvent) {
    struct Case {
        bool analytics;
        // A negative value skips the write below, which covers a first run: the missing score is
        // shown as "0".
        int storedScore;  // < 0: never written
        const char* shown;
    };
    for (Case c : {Case{true, -1, "0"}, Case{false, 1700, "1700"}}) {
        SCOPED_TRACE(c.shown);
        SetUp();
        // Set before opening, because the menu sends its event in its first frame.
        AdIDs::Check_Firebase = c.analytics;
        if (c.storedScore >= 0) eng::E().prefs.SetInt("LevelScore", c.storedScore);
        OpenMenu();
        ASSERT_TRUE(Mainmenu::instance);
        EXPECT_EQ(Menu().TotalScore->text, c.shown);
        auto& am = *QZ::AudioManager::Instance;
        // The menu hands its own sliders to the audio manager, so the manager must hold these very
        // objects.
        EXPECT_EQ(am.musicSlider, Menu().musicSlider);
        EXPECT_EQ(am.SoundSlider, Menu().SoundSlider);
        // The flag governs both the event and its log line: one of each when on, none when off.
        EXPECT_EQ(eng::E().trace.Count(eng::TraceKind::Event, "VRD8_MM"), c.analytics ? 1 : 0);
        EXPECT_EQ(LogCount("VRD8_MM"), c.analytics ? 1 : 0);
    }
}

TEST_F(MenuTest, VolumeSlidersSetTheKeptAudioManagersSources) {
    OpenMenu();
    auto& am = *QZ::AudioManager::Instance;
    eng::Click("Setting");
    // The two values differ, so sliders wired to each other's source would be caught.
    Menu().musicSlider->SetValue(0.4f);
    Menu().SoundSlider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(am.musicSource->volume, 0.4f);
    EXPECT_FLOAT_EQ(am.soundSource->volume, 0.7f);
}

TEST_F(MenuTest, ADestroyedAdFacadeIsSkippedAndTheHandlerStillRuns) {
    OpenMenu();
    auto& facade = eng::E().Spawn(eng::MakeObject("Ads")).AddComponent<Adscaller>();
    // The shared handle is set by hand to a facade that is then destroyed, which leaves a handle
    // that was assigned but has no living object behind it.
    Adscaller::instance = facade.self<Adscaller>();
    eng::E().Destroy(facade.gameObject());
    // Lets the destruction take effect before the handle is tested.
    eng::E().Frame();
    // The two checks tell this state from a handle that was never set. Without them the test could
    // pass on the plain unset case.
    ASSERT_TRUE(Adscaller::instance.assigned());
    ASSERT_FALSE(Adscaller::instance);
    // Shows the panel that holds the button pressed next; the later jump to mainMenu does the same
    // for the last three.
    ShowOnlyPanel("Eniverment_Panl");
    eng::Click("Night");
    eng::Click("Next_Parking");
    ShowOnlyPanel("mainMenu");
    eng::Click("MoreGame");
    eng::Click("Rateus");
    eng::Click("Back");
    // The store and the panel show that each handler went on past its ad step instead of stopping
    // at the dead facade.
    EXPECT_EQ(eng::E().prefs.GetInt("TimeMode"), 1);
    EXPECT_THAT(Panels(), ElementsAre("ExitPanel"));
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

TEST_F(MenuTest, SettingsReturnToTheRememberedPanelOrElseTheMainPanel) {
    struct Case {
        const char* earlier;  // settings opened and closed from here first; "" for none
        const char* openedFrom;
        const char* returnsTo;
    };
    // mainMenu, Mode_Panl and Construction_Level are remembered as return panels; opening settings
    // from another panel leaves the memory as it was. In the row with Mode_Panl and then
    // Parking_Levl, the first visit stores Mode_Panl, the second stores nothing, and closing goes
    // back to Mode_Panl.
    const Case cases[] = {
        {"", "mainMenu", "mainMenu"},
        {"", "Mode_Panl", "Mode_Panl"},
        {"", "Construction_Level", "Construction_Level"},
        {"", "Parking_Levl", "mainMenu"},     // fresh menu: nothing remembered
        {"", "Eniverment_Panl", "mainMenu"},  // not a return panel either
        {"Mode_Panl", "Parking_Levl", "Mode_Panl"},
        {"Construction_Level", "ExitPanel", "Construction_Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.earlier) + " then " + c.openedFrom);
        SetUp();
        OpenMenu();
        if (*c.earlier) {
            ShowOnlyPanel(c.earlier);
            Menu().Setting();
            Menu().SaveSettingAndBack();
        }
        // Jumps straight to the panel. Walking there through Day or Night would save the time
        // choice and spoil the count of zero saves below.
        ShowOnlyPanel(c.openedFrom);
        Menu().Setting();
        EXPECT_THAT(Panels(), ElementsAre("SettingPanel"));
        // Taken after Setting, which sounds a click of its own, so the difference belongs to the
        // closing button alone.
        int clicks = Clicks();
        eng::Click("SaveSettingAndBack");
        EXPECT_THAT(Panels(), ElementsAre(c.returnsTo));
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(eng::E().prefs.saves(), 0);  // nothing is stored
    }
}

TEST_F(MenuTest, OpenWorldLoadsAfterFourSecondsOfGameTimeAndWaitsWhilePaused) {
    OpenMenu();
    GlobalValues::Level = 5;
    // OpenWorld is pressed like a mode that has a grid, but it starts the delayed load at once.
    OpenGrid("OpenWorld");
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld);
    eng::E().RunFor(2.0);
    eng::E().time.SetTimeScale(0);
    // Half a minute at time scale 0 must not use up any of the two seconds still to wait.
    eng::E().RunFor(30.0);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    eng::E().time.SetTimeScale(1);
    // Game time reaches 2.0 + 1.9 = 3.9 seconds, just short of the four; the next step makes it
    // 4.1.
    eng::E().RunFor(1.9);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    eng::E().RunFor(0.2);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    EXPECT_EQ(GlobalValues::Level, 5);  // the open world keeps the last level chosen
}

TEST_F(MenuTest, InstallWithNoAddressIsRefusedByTheDeviceAndStillClicks) {
    OpenMenu();
    // The rest only makes sense with no address configured, so a filled one stops the test here.
    ASSERT_TRUE(Menu().installUrl.empty());
    int clicks = Clicks();
    eng::Click("Install");
    EXPECT_TRUE(eng::E().device.openedUrls().empty());
    // The refusal comes from the device as a logged error; the handler carries on and sounds its
    // click.
    EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Error, "OpenURL refused: empty address"));
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
}

TEST_F(MenuTest, OfflineTheExitInterstitialPausesTheGameAndTheOpenWorldLoadWaitsForIt) {
    OpenMenuThroughStart();
    // A reference, so each assignment below changes the device's own state.
    auto& reach = eng::E().device.internetReachability;
    auto noInternet = eng::E().FindIncludingInactive("WifiCanvasportrait");
    // The baseline for the count further down, where Play, Night and OpenWorld add three and the
    // button on the offline canvas adds none.
    int clicks = Clicks();
    eng::Click("Play");
    reach = eng::Reachability::NotReachable;
    eng::Click("Night");
    // The gate paused the game; the rest of the handler ran.
    EXPECT_TRUE(noInternet->activeSelf());
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 0.0f);
    EXPECT_EQ(eng::E().prefs.GetInt("TimeMode"), 1);
    EXPECT_THAT(Panels(), ElementsAre("Mode_Panl"));
    // The connection comes back before the button is pressed; the press then closes the canvas and
    // lets time run again.
    reach = eng::Reachability::ViaLocalArea;
    eng::Click("wifi_okbtn");
    // Fatal, because the second half needs a running clock to show that OpenWorld stops it once
    // more.
    ASSERT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);

    reach = eng::Reachability::NotReachable;
    eng::Click("OpenWorld");
    EXPECT_TRUE(noInternet->activeSelf());
    EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 0.0f);
    EXPECT_THAT(Panels(), ElementsAre("Mode_Panl", "Loading"));
    EXPECT_EQ(Clicks(), clicks + 3);
    // The load is already waiting, but its wait counts game time, and that stands still behind the
    // offline canvas.
    eng::E().RunFor(30.0);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");

    reach = eng::Reachability::ViaLocalArea;
    eng::Click("wifi_okbtn");
    EXPECT_FALSE(noInternet->activeSelf());
    // None of the four seconds passed during the pause, so the full wait starts here: 3.9 is too
    // early and 4.1 is enough.
    eng::E().RunFor(3.9);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    eng::E().RunFor(0.2);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    // No interstitial was shown at any point; those skipped while offline are not made up for
    // after reconnecting.
    EXPECT_EQ(sdk::MediationControl().CountCalls("interstitial show"), 0);
}

TEST_F(MenuTest, PrivacyOpensTheConfiguredAddress) {
    OpenMenu();
    // Changed after the menu has opened, so the handler must read the address at the time of the
    // click.
    Menu().privacyUrl = "https://example.org/policy";
    eng::Click("Privacy");
    EXPECT_THAT(eng::E().device.openedUrls(), ElementsAre("https://example.org/policy"));
}
