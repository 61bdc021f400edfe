/*
 * Checks how a grid of level buttons turns stored progress into marks, click listeners and a scene
 * load. A grid reads the store when its panel first opens, so tests write progress before that or
 * call UnlockLevels again afterwards. The helpers below reduce a button's three mark objects to
 * one value and cut the log down to the lines added since a saved count. A tap then runs from the
 * button to its grid: the level goes into GlobalValues, the loading panel shows, and the gameplay
 * scene loads after a wait in game time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/GlobalValues.h"
#include "frontend/LvlObj.h"
#include "frontend/LvlSlct.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "tests/frontend/MenuTestKit.h"

using menutest::MenuTest;
using QZ::GameMode;
using QZ::GlobalValues;
using ::testing::ElementsAre;

namespace {

// Stands in for a handler wired in the scene. It is a component so that it can be bound to a
// button through its own handle, and it counts the clicks that reach it.
class ClickCounter : public eng::Component {
  public:
    int hits = 0;
    void Hit() { ++hits; }
};

enum class Mark { Locked, Playable, Complete };

// Adds up the three active flags, which must come to exactly 1. The check is not fatal, so a value
// is returned even when it fails: with no mark active the result is Complete, and a lock wins over
// the other two.
Mark MarkOf(const LvlObj& b) {
    bool lock = b.lockobj->activeSelf(), play = b.play->activeSelf();
    bool done = b.complete->activeSelf();
    EXPECT_EQ(lock + play + done, 1) << b.objectName() << " shows one mark only";
    return lock ? Mark::Locked : (play ? Mark::Playable : Mark::Complete);
}

// Returns the log texts from index `from` on. The start is clamped to the size, so a count taken
// from a longer log gives an empty list instead of an iterator past the end: from 5 with 3 lines
// yields nothing.
std::vector<std::string> LogsFrom(size_t from) {
    auto all = eng::E().trace.Texts(eng::TraceKind::Log);
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

}  // namespace

TEST_F(MenuTest, GridMarksEachLevelFromTheStoredProgress) {
    const int levels = qzcontent::kConstructionLevelCount;
    struct Case {
        int stored;
        int completeBelow;  // levels below this index are complete
        int playable;       // -1: none
    };
    // Stored progress is the index of the playable level. With 3, levels 0 to 2 are complete, 3 is
    // playable and the rest are locked. At or above the level count everything is complete and
    // nothing is left to play.
    const Case cases[] = {
        {0, 0, 0},  {3, 3, 3}, {levels, levels, -1}, {levels + 5, levels, -1},
        {-4, 0, 0},  // a damaged store counts as no progress
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored progress " + std::to_string(c.stored));
        // The fixture has already run this once before the test body; it runs again so that each
        // case writes its progress ahead of its own menu.
        SetUp();
        eng::E().prefs.SetInt("UnlockLevel_Construction", c.stored);
        OpenMenu();
        // Slowed on purpose, so that the 1.0 expected at the end can only come from the grid.
        eng::E().time.SetTimeScale(0.5f);
        OpenGrid("Next_Construction");
        LvlSlct& grid = GridOf("Construction_Level");
        ASSERT_EQ(LvlSlct::instance.get(), &grid);
        // Fatal, because the loop below indexes the list up to `levels`.
        ASSERT_EQ(static_cast<int>(grid.allLevelObj.size()), levels);
        for (int i = 0; i < levels; ++i) {
            SCOPED_TRACE("level " + std::to_string(i));
            const LvlObj& b = *grid.allLevelObj[i];
            // A `playable` of -1 equals no index, so a finished store expects no playable button.
            Mark want = i < c.completeBelow ? Mark::Complete
                        : i == c.playable   ? Mark::Playable
                                            : Mark::Locked;
            EXPECT_EQ(MarkOf(b), want);
            // listenerCount covers listeners added by code, not handlers wired in the scene. A
            // locked button has none, which is what makes its tap select nothing.
            EXPECT_EQ(b.btnLevel->onClick.listenerCount(), want == Mark::Locked ? 0 : 1);
        }
        // The grid's first frame lets the game run at full speed and the screen stay on.
        EXPECT_FLOAT_EQ(eng::E().time.timeScale(), 1.0f);
        EXPECT_EQ(eng::E().quality.targetFrameRate, 0);
        EXPECT_EQ(eng::E().device.sleepTimeout, -1);
    }
}

TEST_F(MenuTest, GridIsNotBuiltBeforeItsPanelShowsAndThenReadsTheChosenMode) {
    // A decoy for another mode: if this 9 were read instead of the 2, button 2 would come out
    // Complete, not Playable.
    eng::E().prefs.SetInt("UnlockLevel_OpenWorld", 9);
    eng::E().prefs.SetInt("UnlockLevel_Construction", 2);
    OpenMenu();
    eng::E().RunFor(1.0);
    LvlSlct& grid = GridOf("Construction_Level");
    // A whole second of frames has passed, yet the grid has not awoken, because its panel has not
    // been shown.
    EXPECT_FALSE(grid.awoken());
    EXPECT_EQ(MarkOf(*grid.allLevelObj[0]), Mark::Locked);  // as the scene left it
    OpenGrid("Next_Construction");
    EXPECT_EQ(MarkOf(*grid.allLevelObj[2]), Mark::Playable);
}

TEST_F(MenuTest, EachModeReadsItsOwnProgressKey) {
    struct Case {
        GameMode mode;
        int playable;
    };
    OpenMenu();
    // Written after the menu opens but before the grid does, which is early enough. The three
    // values differ, so reading the wrong key moves the playable button.
    eng::E().prefs.SetInt("UnlockLevel_Construction", 2);
    eng::E().prefs.SetInt("UnlockLevel_Parking", 5);
    eng::E().prefs.SetInt("UnlockLevel_OpenWorld", 7);
    OpenGrid("Next_Parking");
    LvlSlct& grid = GridOf("Parking_Levl");
    for (Case c : {Case{GameMode::Parking, 5}, Case{GameMode::Construction, 2},
                   Case{GameMode::OpenWorld, 7}}) {
        SCOPED_TRACE(QZ::GameModeName(c.mode));
        GlobalValues::SelectedMode = c.mode;
        // The same grid is marked again under each mode, so the key has to be worked out on every
        // call and not kept from the first opening.
        grid.UnlockLevels();
        for (int i = 0; i < static_cast<int>(grid.allLevelObj.size()); ++i)
            EXPECT_EQ(MarkOf(*grid.allLevelObj[i]) == Mark::Playable, i == c.playable) << i;
    }
}

TEST_F(MenuTest, MarkingAgainKeepsOneListenerAndTheSceneBoundHandlers) {
    eng::E().prefs.SetInt("UnlockLevel_Construction", 3);
    OpenMenu();
    LvlSlct& grid = GridOf("Construction_Level");
    // A handler wired in the scene on a level button: code must leave it alone.
    auto& counter = eng::E().Spawn(eng::MakeObject("Counter")).AddComponent<ClickCounter>();
    // Bind makes a persistent handler, counted apart from the listeners that the grid adds. It is
    // bound before the grid first opens, so every marking pass meets it.
    grid.allLevelObj[1]->btnLevel->onClick.Bind(counter.self<ClickCounter>(), &ClickCounter::Hit);
    OpenGrid("Next_Construction");
    // Together with the opening this makes three passes. A pass that added its listener without
    // dropping the old one would leave three, and one tap would select three times.
    grid.UnlockLevels();
    grid.UnlockLevels();
    for (auto& b : grid.allLevelObj)
        EXPECT_LE(b->btnLevel->onClick.listenerCount(), 1) << b->objectName();
    // Clearing the code's listeners must not remove the scene's handler along with them.
    EXPECT_EQ(grid.allLevelObj[1]->btnLevel->onClick.persistentCount(), 1);

    size_t logs = eng::E().trace.Texts(eng::TraceKind::Log).size();
    eng::Click("SelectLevel_1");
    EXPECT_THAT(LogsFrom(logs), ElementsAre("1", "0"));  // one selection, not three
    EXPECT_EQ(counter.hits, 1);

    // Locking a button that was playable or complete takes its selection away, not the scene's.
    LvlObj& playable = *grid.allLevelObj[3];
    // Level 1 was complete and level 3 playable, so both kinds of unlocked button are taken back
    // to locked.
    grid.allLevelObj[1]->Lock();
    playable.Lock();
    EXPECT_EQ(playable.btnLevel->onClick.listenerCount(), 0);
    EXPECT_EQ(grid.allLevelObj[1]->btnLevel->onClick.listenerCount(), 0);
    EXPECT_EQ(grid.allLevelObj[1]->btnLevel->onClick.persistentCount(), 1);
    logs = eng::E().trace.Texts(eng::TraceKind::Log).size();
    eng::Click("SelectLevel_3");
    eng::Click("SelectLevel_1");
    EXPECT_TRUE(LogsFrom(logs).empty());
    // The tap on level 1 still reached the scene's handler, taking the count from 1 to 2, although
    // the button no longer selects.
    EXPECT_EQ(counter.hits, 2);
}

TEST_F(MenuTest, ALockedLevelDoesNothing) {
    OpenMenu();
    // A marker value: a selection of level 2 would overwrite it.
    GlobalValues::Level = 4;
    OpenGrid("Next_Construction");
    size_t logs = eng::E().trace.Texts(eng::TraceKind::Log).size();
    int clicks = Clicks();
    eng::Click("SelectLevel_2");
    // Longer than the four-second wait, so a load started by mistake would have finished by now.
    eng::E().RunFor(5.0);
    EXPECT_EQ(GlobalValues::Level, 4);
    EXPECT_THAT(Panels(), ElementsAre("Construction_Level"));
    EXPECT_TRUE(LogsFrom(logs).empty());
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
}

TEST_F(MenuTest, ALevelClickLoadsTheGameplaySceneAfterFourSecondsOfGameTime) {
    eng::E().prefs.SetInt("UnlockLevel_Construction", 3);
    OpenMenu();
    OpenGrid("Next_Construction");
    size_t logs = eng::E().trace.Texts(eng::TraceKind::Log).size();
    eng::Click("SelectLevel_1");  // a complete level stays selectable
    EXPECT_EQ(GlobalValues::Level, 1);
    EXPECT_THAT(Panels(), ElementsAre("Construction_Level", "Loading"));
    EXPECT_THAT(LogsFrom(logs), ElementsAre("1", "0"));
    eng::E().RunFor(1.0);
    eng::Click("SelectLevel_3");  // a second click within the wait: the last one is played
    // Ten seconds at time scale 0 add nothing to the wait, which stays at 1.0 of its 4 seconds.
    eng::E().time.SetTimeScale(0);
    eng::E().RunFor(10.0);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    eng::E().time.SetTimeScale(1);
    // Game time since the first tap is now 1.0 + 2.9 = 3.9 seconds; the next 0.2 takes it to 4.1,
    // past the wait. The second tap did not restart the wait, or the load would come only at 5.0.
    eng::E().RunFor(2.9);
    EXPECT_EQ(eng::E().activeSceneName(), "MainMenu");
    eng::E().RunFor(0.2);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    EXPECT_EQ(GlobalValues::Level, 3);
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::Construction);
    // The menu's lines come first; the gameplay scene logs its own once it starts.
    auto lines = LogsFrom(logs);
    // Cuts the log to the six lines compared. The minimum keeps resize from padding a shorter log
    // with empty texts, which would blur the failure message.
    lines.resize(std::min<size_t>(lines.size(), 6));
    EXPECT_THAT(lines, ElementsAre("1", "0", "1", "0", "2", "3"));
}

TEST_F(MenuTest, GridButtonsRewardBackAndVideo) {
    OpenMenu();
    OpenGrid("Next_Construction");
    LvlSlct& grid = GridOf("Construction_Level");
    int clicks = Clicks();
    eng::Click("WatchAd");
    eng::Click("WatchAd");
    EXPECT_EQ(eng::E().prefs.GetInt("LevelScore"), 200);
    EXPECT_EQ(eng::E().prefs.saves(), 3);  // the day choice, then one per reward
    grid.Watch_Vedio();
    // Two taps on WatchAd and the direct call above each sound one click.
    EXPECT_EQ(Clicks(), clicks + 3);

    // A button turned into a video button: no mark, and its click only sounds.
    LvlObj& b = *grid.allLevelObj[0];
    b.WatchVideoFun();
    EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Log, "111"));
    EXPECT_FALSE(b.lockobj->activeSelf() || b.play->activeSelf() || b.complete->activeSelf());
    // Still one listener, but a different one: the tap below sounds a click and leaves the loading
    // panel hidden, so the selection has been replaced and not added to.
    EXPECT_EQ(b.btnLevel->onClick.listenerCount(), 1);
    eng::Click("SelectLevel_0");
    EXPECT_EQ(Clicks(), clicks + 4);
    EXPECT_FALSE(eng::E().FindIncludingInactive("Loading")->activeSelf());

    eng::Click("backtolevel");
    eng::E().Frame();
    EXPECT_EQ(eng::E().activeSceneName(), "mode");
    // The shipped scene "mode" is the menu at its mode choice, so the player can go on.
    EXPECT_TRUE(eng::E().Find("Mode_Panl"));
    EXPECT_FALSE(eng::E().Find("mainMenu"));
    eng::Click("Next_Parking");
    eng::E().Frame();
    // Nothing is stored for Parking, so level 0 is its playable level.
    eng::Click("SelectLevel_0");
    eng::E().RunFor(4.1);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::Parking);
}

TEST_F(MenuTest, RewardedScoreShowsWhenTheMenuOpensAgain) {
    OpenMenu();
    OpenGrid("Next_Parking");
    eng::Click("WatchAd");
    // The menu opens again without SetUp, so the store keeps the reward and the new menu reads it.
    OpenMenu();
    EXPECT_EQ(Mainmenu::instance->TotalScore->text, "100");
}

TEST_F(MenuTest, LevelSelectHidesTheButtonsAndLoadsTheChosenLevel) {
    OpenMenu();
    OpenGrid("Next_Construction");
    // Differs from the argument below, which shows that LevelSelect leaves GlobalValues alone: the
    // scene starts with level 2, not 7.
    GlobalValues::Level = 2;
    LvlSlct& grid = GridOf("Construction_Level");
    grid.LevelSelect(7);
    EXPECT_FALSE(grid.LevelPanel->activeSelf());
    eng::E().RunFor(4.1);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    EXPECT_EQ(GlobalValues::Level, 2);
}

// Opening the other grid in between makes it the grid created last; a tap on the first grid's
// button must still run that grid's load, not the hidden grid's.
TEST_F(MenuTest, ALevelTapReachesTheGridThatBuiltItsButton) {
    // Makes level 2 the playable button, so the tap near the end selects something.
    eng::E().prefs.SetInt("UnlockLevel_Construction", 2);
    OpenMenu();
    OpenGrid("Next_Construction");
    eng::Click("Back_Level");
    eng::Click("Next_Parking");
    eng::E().Frame();
    // The premise of the test: the other grid has to hold the shared instance, or a tap routed
    // through `instance` would pass unnoticed.
    ASSERT_EQ(LvlSlct::instance, GridOf("Parking_Levl").self<LvlSlct>());
    eng::Click("Back_Level");
    eng::Click("Next_Construction");
    eng::E().Frame();

    eng::Click("SelectLevel_2");
    EXPECT_EQ(GlobalValues::Level, 2);
    EXPECT_TRUE(GridOf("Construction_Level").LoadingPanel->activeSelf());
    eng::E().RunFor(4.1);
    EXPECT_EQ(eng::E().activeSceneName(), "GamePlay_");
    EXPECT_EQ(GlobalValues::SelectedMode, GameMode::Construction);
    EXPECT_EQ(eng::E().errorsLogged(), 0);
}

// A scene reference left unset is a wiring slip: the handler stops there with the engine's
// missing-object failure in the log instead of quietly doing nothing.
TEST_F(MenuTest, AnUnsetSceneReferenceOfTheMenuOrGridIsLogged) {
    // Both steps look the menu or grid up when they run. The table is built before the loop opens
    // a menu for each case, so a reference taken here would belong to an earlier one.
    struct Case {
        const char* name;
        std::function<void()> unset;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"menu panel", [] { Menu().Mode_Panl = nullptr; },
         [] { eng::E().Guard([] { Menu().Play(); }); }},
        {"menu loading", [] { Menu().Loading = nullptr; },
         [] { eng::E().Guard([] { Menu().OpenWorld(); }); }},
        {"menu score", [] { Menu().TotalScore = nullptr; },
         [] { eng::E().Guard([] { Menu().Start(); }); }},
        {"grid loading panel", [] { GridOf("Construction_Level").LoadingPanel = nullptr; },
         [] { eng::Click("SelectLevel_0"); }},
        {"grid level panel", [] { GridOf("Construction_Level").LevelPanel = nullptr; },
         [] { eng::E().Guard([] { GridOf("Construction_Level").LevelSelect(0); }); }},
        {"grid button", [] { GridOf("Construction_Level").allLevelObj[3] = nullptr; },
         [] { eng::E().Guard([] { GridOf("Construction_Level").UnlockLevels(); }); }},
        {"button mark", [] { GridOf("Construction_Level").allLevelObj[3]->lockobj = nullptr; },
         [] { eng::E().Guard([] { GridOf("Construction_Level").UnlockLevels(); }); }},
        {"button", [] { GridOf("Construction_Level").allLevelObj[0]->btnLevel = nullptr; },
         [] { eng::E().Guard([] { GridOf("Construction_Level").allLevelObj[0]->Lock(); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenMenu();
        OpenGrid("Next_Construction");
        // Shows that opening the grid logged no error, so the one found below comes from this
        // case's step.
        ASSERT_EQ(eng::E().errorsLogged(), 0);
        // Cleared only after the grid is open, since opening uses some of these references itself.
        c.unset();
        c.act();
        EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Error, "MissingObjectError: "));
    }
}
