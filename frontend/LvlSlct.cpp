/*
 * Marks the level buttons from the stored count of completed levels and, on a tap, records the
 * chosen level and loads the gameplay scene after a delay. Awake publishes the grid and Start
 * marks the buttons; each marked button is given this grid and calls back into SelectLevel with
 * its own index.
 */
#include "frontend/LvlSlct.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GlobalValues.h"
#include "core/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

eng::Ref<LvlSlct> LvlSlct::instance;
static eng::NewRunHook resetLvlSlct([] { LvlSlct::instance = nullptr; });

void LvlSlct::Awake() {
    instance = self<LvlSlct>();
}

void LvlSlct::Start() {
    auto& e = eng::E();
    e.time.SetTimeScale(1);
    e.quality.SetTargetFrameRate(0);
    e.device.sleepTimeout = -1;  // never sleep
    UnlockLevels();
}

std::string LvlSlct::UnlockKey() {
    return QZ::ProgressKey();
}

void LvlSlct::UnlockLevels() {
    // A damaged store can hold a negative count; that would lock every level.
    int n = std::max(0, eng::E().prefs.GetInt(UnlockKey(), 0));
    // The count is also the index of the next level: with n = 3, buttons 0 to 2 are complete, 3 is
    // playable and the rest are locked. Once n reaches the number of buttons, all are complete.
    for (int i = 0; i < static_cast<int>(allLevelObj.size()); ++i) {
        LvlObj& button = allLevelObj[i].deref();
        button.SetGrid(self<LvlSlct>());
        if (i < n)
            button.Complete(i);
        else if (i == n)
            button.PlayAble(n);
        else
            button.Lock();
    }
}

void LvlSlct::SelectLevel(int index) {
    QZ::GlobalValues::Level = index;
    StartCoroutine(LoadLevel());
    LoadingPanel->SetActive(true);
    eng::Log("0");
}

eng::Routine LvlSlct::LoadLevel() {
    eng::Log("1");
    co_await eng::WaitForSeconds{4};  // game time: stands still while the game is paused
    eng::Log("2");
    eng::E().LoadScene("GamePlay_");
    eng::Log("3");
}

void LvlSlct::Watch_Vedio() {
    QZ::PlayClick();
}

void LvlSlct::backtolevel() {
    eng::E().LoadScene("mode");
    QZ::PlayClick();
}

void LvlSlct::WatchAd() {
    auto& prefs = eng::E().prefs;
    // A running total: a key never written counts as 0, so the first call stores 100.
    prefs.SetInt(QZ::PrefKeys::LevelScore, prefs.GetInt(QZ::PrefKeys::LevelScore, 0) + 100);
    prefs.Save();
    QZ::PlayClick();
}

void LvlSlct::LevelSelect(int) {
    LevelPanel->SetActive(false);
    StartCoroutine(LoadLevel());
}
