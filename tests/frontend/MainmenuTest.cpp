#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/Adscaller.h"
#include "core/AudioManager.h"
#include "core/GlobalValues.h"
#include "frontend/Mainmenu.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "tests/frontend/MenuTestKit.h"

using menutest::MenuTest;
using menutest::Timeline;
using QZ::GameMode;
using QZ::GlobalValues;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The menu with its ad requests put on the timeline, so their order shows among the rest.
class RecordingMenu : public Mainmenu {
  protected:
    void ExitInterstitial() override {
        eng::E().trace.Add(eng::TraceKind::Ad, "on_exit_AD");
        Mainmenu::ExitInterstitial();
    }
    void MoreAppsLink() override {
        eng::E().trace.Add(eng::TraceKind::Ad, "moreapps_Link");
        Mainmenu::MoreAppsLink();
    }
    void RateUsLink() override {
        eng::E().trace.Add(eng::TraceKind::Ad, "rateus_Link");
        Mainmenu::RateUsLink();
    }
};

void TakeSceneOf(const Mainmenu& from, Mainmenu& to) {
    to.mainMenu = from.mainMenu;
    to.SettingPanel = from.SettingPanel;
    to.ExitPanel = from.ExitPanel;
    to.Eniverment_Panl = from.Eniverment_Panl;
    to.Mode_Panl = from.Mode_Panl;
    to.Construction_Level = from.Construction_Level;
    to.Parking_Levl = from.Parking_Levl;
    to.Loading = from.Loading;
    to.musicSlider = from.musicSlider;
    to.SoundSlider = from.SoundSlider;
    to.TotalScore = from.TotalScore;
}

struct HandlerCase {
    const char* handler;
    void (Mainmenu::*call)();
    const char* before;  // the panel shown when the button is pressed
    std::vector<std::string> panels;
    std::vector<std::string> timeline;
    GameMode modeAfter;  // each case starts from Construction
};

void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.handler;
}

}  // namespace

class MainmenuHandlers : public MenuTest, public ::testing::WithParamInterface<HandlerCase> {
  protected:
    // The menu scene with the scene's menu replaced by the recording one before its first frame.
    void OpenRecordingMenu() {
        eng::E().LoadSceneNow(qzcontent::kMainMenuScene);
        auto original = eng::E().FindObjectOfType<Mainmenu>();
        original->SetEnabled(false);
        auto& rec = eng::E().Spawn(eng::MakeObject("RecordingMenu")).AddComponent<RecordingMenu>();
        TakeSceneOf(*original, rec);
        eng::E().Frame();
        ASSERT_EQ(Mainmenu::instance.get(), &rec);
    }
};

TEST_P(MainmenuHandlers, ShowPanelsAndRecordInOrder) {
    const HandlerCase& c = GetParam();
    AdIDs::Check_Firebase = true;
    OpenRecordingMenu();
    GlobalValues::SelectedMode = GameMode::Construction;
    GlobalValues::Level = 6;
    ShowOnlyPanel(c.before);
    Timeline timeline;
    timeline.Attach();

    eng::E().Op([&] { (Menu().*c.call)(); });

    EXPECT_THAT(Panels(), ElementsAreArray(c.panels));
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
                    {"ad: on_exit_AD", "pref: TimeMode=0", "save: save", "click"},
                    GameMode::Construction},
        HandlerCase{"Night",
                    &Mainmenu::Night,
                    "Eniverment_Panl",
                    {"Mode_Panl"},
                    {"ad: on_exit_AD", "pref: TimeMode=1", "save: save", "click"},
                    GameMode::Construction},
        HandlerCase{"Next_Construction",
                    &Mainmenu::Next_Construction,
                    "Mode_Panl",
                    {"Construction_Level"},
                    {"ad: on_exit_AD", "event: VRD8_Mode_Road", "click"},
                    GameMode::Construction},
        HandlerCase{"Next_Parking",
                    &Mainmenu::Next_Parking,
                    "Mode_Panl",
                    {"Parking_Levl"},
                    {"ad: on_exit_AD", "event: VRD8_Mode_Parking", "click"},
                    GameMode::Parking},
        HandlerCase{"OpenWorld",
                    &Mainmenu::OpenWorld,
                    "Mode_Panl",
                    {"Mode_Panl", "Loading"},
                    {"ad: on_exit_AD", "event: VRD8_Mode_OpenWorld", "click"},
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
                    {"ad: on_exit_AD", "click"},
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
                    {"ad: moreapps_Link"},
                    GameMode::Construction},
        HandlerCase{"Rateus",
                    &Mainmenu::Rateus,
                    "mainMenu",
                    {"mainMenu"},
                    {"ad: rateus_Link"},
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
        int storedScore;  // < 0: never written
        const char* shown;
    };
    for (Case c : {Case{true, -1, "0"}, Case{false, 1700, "1700"}}) {
        SCOPED_TRACE(c.shown);
        SetUp();
        AdIDs::Check_Firebase = c.analytics;
        if (c.storedScore >= 0) eng::E().prefs.SetInt("LevelScore", c.storedScore);
        OpenMenu();
        ASSERT_TRUE(Mainmenu::instance);
        EXPECT_EQ(Menu().TotalScore->text, c.shown);
        auto& am = *QZ::AudioManager::Instance;
        EXPECT_EQ(am.musicSlider, Menu().musicSlider);
        EXPECT_EQ(am.SoundSlider, Menu().SoundSlider);
        EXPECT_EQ(eng::E().trace.Count(eng::TraceKind::Event, "VRD8_MM"), c.analytics ? 1 : 0);
        EXPECT_EQ(LogCount("VRD8_MM"), c.analytics ? 1 : 0);
    }
}

TEST_F(MenuTest, VolumeSlidersSetTheKeptAudioManagersSources) {
    OpenMenu();
    auto& am = *QZ::AudioManager::Instance;
    eng::Click("Setting");
    Menu().musicSlider->SetValue(0.4f);
    Menu().SoundSlider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(am.musicSource->volume, 0.4f);
    EXPECT_FLOAT_EQ(am.soundSource->volume, 0.7f);
}

TEST_F(MenuTest, ADestroyedAdFacadeIsSkippedAndTheHandlerStillRuns) {
    OpenMenu();
    auto& facade = eng::E().Spawn(eng::MakeObject("Ads")).AddComponent<Adscaller>();
    Adscaller::instance = facade.self<Adscaller>();
    eng::E().Destroy(facade.gameObject());
    eng::E().Frame();
    ASSERT_TRUE(Adscaller::instance.assigned());
    ASSERT_FALSE(Adscaller::instance);
    ShowOnlyPanel("Eniverment_Panl");
    eng::Click("Night");
    eng::Click("Next_Parking");
    ShowOnlyPanel("mainMenu");
    eng::Click("MoreGame");
    eng::Click("Rateus");
    eng::Click("Back");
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
        ShowOnlyPanel(c.openedFrom);
        Menu().Setting();
        EXPECT_THAT(Panels(), ElementsAre("SettingPanel"));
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
    OpenGrid("OpenWorld");
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::OpenWorld);
    eng::E().RunFor(2.0);
    eng::E().time.SetTimeScale(0);
    eng::E().RunFor(30.0);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    eng::E().time.SetTimeScale(1);
    eng::E().RunFor(1.9);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    eng::E().RunFor(0.2);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    EXPECT_EQ(GlobalValues::Level, 5);  // the open world keeps the last level chosen
}

TEST_F(MenuTest, InstallWithNoAddressIsRefusedByTheDevice) {
    OpenMenu();
    ASSERT_TRUE(Menu().installUrl.empty());
    eng::Click("Install");
    EXPECT_TRUE(eng::E().device.openedUrls().empty());
    EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Error, "OpenURL refused: empty address"));
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
}

TEST_F(MenuTest, PrivacyOpensTheConfiguredAddress) {
    OpenMenu();
    Menu().privacyUrl = "https://example.org/policy";
    eng::Click("Privacy");
    EXPECT_THAT(eng::E().device.openedUrls(), ElementsAre("https://example.org/policy"));
}
