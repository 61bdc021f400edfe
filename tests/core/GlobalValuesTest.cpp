// Selection state and the per-mode progress key.
#include <gtest/gtest.h>

#include "core/GlobalValues.h"
#include "core/PrefKeys.h"
#include "platform/Engine.h"

namespace {

TEST(GlobalValues, ProgressKeyIsThePrefixAndTheModeName) {
    struct Case {
        QZ::GameMode mode;
        // The number behind the enumerator, pinned here so that reordering the modes fails.
        int stored;
        const char* key;
    };
    eng::Engine::Boot();
    for (Case c : {Case{QZ::GameMode::Construction, 0, "UnlockLevel_Construction"},
                   Case{QZ::GameMode::OpenWorld, 1, "UnlockLevel_OpenWorld"},
                   Case{QZ::GameMode::Parking, 2, "UnlockLevel_Parking"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(static_cast<int>(c.mode), c.stored);
        EXPECT_EQ(QZ::ProgressKey(c.mode), c.key);
        QZ::GlobalValues::SelectedMode = c.mode;
        // Not zero on purpose: a key that mixed the level in would no longer match.
        QZ::GlobalValues::Level = 5;
        // Without an argument the key follows SelectedMode, so it must equal the one built from
        // the mode itself.
        EXPECT_EQ(QZ::ProgressKey(), c.key) << "the level never goes into the key";
        EXPECT_EQ(eng::E().prefs.GetInt(QZ::ProgressKey()), 0) << "fresh progress reads 0";
    }
    eng::Engine::Shutdown();
}

// The selection is static state outside any scene. Loading scenes must leave it alone, and only a
// new Boot puts the defaults back.
TEST(GlobalValues, EachRunStartsInOpenWorldAtLevelZeroAndSurvivesSceneLoads) {
    eng::Engine::Boot();
    // Both values differ from the defaults, so a reset during a scene load would show.
    QZ::GlobalValues::SelectedMode = QZ::GameMode::Parking;
    QZ::GlobalValues::Level = 3;
    eng::E().AddToBuild(0, "A", [](eng::Scene&) {});
    eng::E().AddToBuild(1, "B", [](eng::Scene&) {});
    eng::E().LoadSceneNow(0);
    eng::E().LoadScene(1);
    // Gives the load requested just above a frame to happen before the values are read.
    eng::E().Frame();
    EXPECT_EQ(QZ::GlobalValues::SelectedMode, QZ::GameMode::Parking);
    EXPECT_EQ(QZ::GlobalValues::Level, 3);
    // Boots again with no Shutdown in between; the defaults must return all the same.
    eng::Engine::Boot();
    EXPECT_EQ(QZ::GlobalValues::SelectedMode, QZ::GameMode::OpenWorld);
    EXPECT_EQ(QZ::GlobalValues::Level, 0);
    eng::Engine::Shutdown();
}

TEST(PrefKeys, KeysAreSpelledExactly) {
    // Stored data depends on these texts; a rename would lose every player's progress.
    std::vector<std::pair<std::string, std::string>> keys = {
        {QZ::PrefKeys::LevelScore, "LevelScore"},
        {QZ::PrefKeys::TimeMode, "TimeMode"},
        {QZ::PrefKeys::Controller, "Controller"},
        {QZ::PrefKeys::PLAYERIndex, "PLAYERIndex"},
        {QZ::PrefKeys::COLOURIndex, "COLOURIndex"},
        {QZ::PrefKeys::MusicMuted, "MusicMuted"},
        {QZ::PrefKeys::Rateus, "Rateus"},
        {QZ::PrefKeys::GDPRConsentAd, "GDPRConsentAd"},
        {QZ::PrefKeys::Skip_Button, "Skip_Button"},
        {QZ::PrefKeys::tROASBANNER, "tROASBANNER"},
        {QZ::PrefKeys::tROASAppOpen, "tROASAppOpen"},
        {QZ::PrefKeys::Low, "Low"},
        {QZ::PrefKeys::Medium, "Medium"},
        {QZ::PrefKeys::High, "High"},
        {QZ::PrefKeys::VeryHigh, "VeryHigh"},
        {QZ::PrefKeys::CheckingStart, "CheckingStart"},
    };
    // The left side is the constant the game uses, the right side the literal text in the store.
    for (auto& [got, want] : keys)
        EXPECT_EQ(got, want);
    // A key joined from the prefix at run time has to reach the same entry as the named constant.
    EXPECT_EQ(std::string(QZ::PrefKeys::tROASPrefix) + "BANNER", QZ::PrefKeys::tROASBANNER);
}

}  // namespace
