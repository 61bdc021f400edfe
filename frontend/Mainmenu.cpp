/*
 * Drives the menu as a set of panels that button handlers switch between. The way to a game runs
 * from Play through the day or night choice to the mode choice, then to a level panel or straight
 * into the open world. The mode goes to GlobalValues for the level grids, while day or night goes
 * to the preferences. Opening the settings remembers the panel being left, so that saving can
 * return to it.
 */
#include "frontend/Mainmenu.h"

#include "ads/Adscaller.h"
#include "ads/GameEvents.h"
#include "core/AudioManager.h"
#include "core/GlobalValues.h"
#include "core/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

eng::Ref<Mainmenu> Mainmenu::instance;
static eng::NewRunHook resetMainmenu([] { Mainmenu::instance = nullptr; });

void Mainmenu::Start() {
    instance = self<Mainmenu>();
    // The sliders belong to this menu, so they are handed over at each start of it; with no audio
    // manager the step is skipped.
    if (auto& am = QZ::AudioManager::Instance) {
        am->musicSlider = musicSlider;
        am->SoundSlider = SoundSlider;
    }
    TotalScore->text = std::to_string(eng::E().prefs.GetInt(QZ::PrefKeys::LevelScore, 0));
    SendGameEvent("VRD8_MM");
}

// Hides all eight panels before showing the wanted one, which may therefore be one of the eight
// itself. A panel added to the menu must join this list, or it stays on screen beside the next one
// shown.
void Mainmenu::ShowOnly(const eng::Ref<eng::Object>& panel) {
    for (auto* p : {&mainMenu, &SettingPanel, &ExitPanel, &Eniverment_Panl, &Mode_Panl,
                    &Construction_Level, &Loading, &Parking_Levl})
        (*p)->SetActive(false);
    panel->SetActive(true);
}

void Mainmenu::StoreTimeMode(int mode) {
    ExitInterstitial();
    // Day arrives here as 0 and Night as 1, the values the preference key defines.
    eng::E().prefs.SetInt(QZ::PrefKeys::TimeMode, mode);
    eng::E().prefs.Save();
    ShowOnly(Mode_Panl);
    QZ::PlayClick();
}

void Mainmenu::Play() {
    ShowOnly(Eniverment_Panl);
    QZ::PlayClick();
}

void Mainmenu::Day() {
    StoreTimeMode(0);
}

void Mainmenu::Night() {
    StoreTimeMode(1);
}

void Mainmenu::Next_Construction() {
    // The mode is set before the panel shows: its grid reads that mode's progress.
    QZ::GlobalValues::SelectedMode = QZ::GameMode::Construction;
    ShowOnly(Construction_Level);
    ExitInterstitial();
    SendGameEvent("VRD8_Mode_Road");
    QZ::PlayClick();
}

void Mainmenu::Next_Parking() {
    QZ::GlobalValues::SelectedMode = QZ::GameMode::Parking;
    ShowOnly(Parking_Levl);
    ExitInterstitial();
    SendGameEvent("VRD8_Mode_Parking");
    QZ::PlayClick();
}

void Mainmenu::OpenWorld() {
    QZ::GlobalValues::SelectedMode = QZ::GameMode::OpenWorld;
    ExitInterstitial();
    Loading->SetActive(true);  // over the mode choice, which stays shown
    StartCoroutine(LoadOpenWorld());
    SendGameEvent("VRD8_Mode_OpenWorld");
    QZ::PlayClick();
}

eng::Routine Mainmenu::LoadOpenWorld() {
    co_await eng::WaitForSeconds{4};  // game time: stands still while the game is paused
    eng::E().LoadScene("GamePlay_");
}

void Mainmenu::Next_Level() {
    ShowOnly(Loading);
}

void Mainmenu::Back_Level() {
    ShowOnly(Mode_Panl);
    QZ::PlayClick();
}

void Mainmenu::Back_Mod() {
    ShowOnly(Eniverment_Panl);
    QZ::PlayClick();
}

void Mainmenu::Back_Eniverment() {
    ShowOnly(mainMenu);
    QZ::PlayClick();
}

void Mainmenu::Back() {
    ShowOnly(ExitPanel);
    ExitInterstitial();
    QZ::PlayClick();
}

void Mainmenu::Yes() {
    eng::E().device.Quit();
    QZ::PlayClick();
}

void Mainmenu::No() {
    ShowOnly(mainMenu);
    QZ::PlayClick();
}

void Mainmenu::Setting() {
    // Must run before ShowOnly, which hides these panels and would leave no active one to find.
    // The first active panel in list order is remembered.
    for (auto* p : {&mainMenu, &Mode_Panl, &Construction_Level}) {
        if ((*p)->activeSelf()) {
            lastOpenedPanel = *p;
            break;
        }
    }
    ShowOnly(SettingPanel);
    QZ::PlayClick();
}

void Mainmenu::SaveSettingAndBack() {
    // With no remembered panel every panel would stay hidden, a screen with no way out.
    ShowOnly(lastOpenedPanel ? lastOpenedPanel : mainMenu);
    QZ::PlayClick();
}

void Mainmenu::Change_Sound() {
    auto& am = QZ::AudioManager::Instance;
    if (!am) return;
    am->OnMusicChanged(0);
    am->OnSoundChanged(0);
}

// Plays no click sound, and neither do the rating and privacy links.
void Mainmenu::MoreGame() {
    MoreAppsLink();
}

void Mainmenu::Rateus() {
    RateUsLink();
}

void Mainmenu::Privacy() {
    eng::E().device.OpenURL(privacyUrl);
}

void Mainmenu::Install() {
    eng::E().device.OpenURL(installUrl);
    // Unlike the other link buttons, nothing exempts this one from the menus' click sound.
    QZ::PlayClick();
}

void Mainmenu::ExitInterstitial() {
    if (Adscaller::instance) Adscaller::instance->on_exit_AD();
}

void Mainmenu::MoreAppsLink() {
    if (Adscaller::instance) Adscaller::instance->moreapps_Link();
}

void Mainmenu::RateUsLink() {
    if (Adscaller::instance) Adscaller::instance->rateus_Link();
}
