/*
 * Puts a chain of decisions in front of the ad facade. show_AD_Video tests the ad switches, the
 * connection and then whether a rewarded ad starts, and raises an overlay when either of the last
 * two fails; its result says only that an ad started, while the payout comes separately through
 * give_Reward. show_My_InsterAd loads the promotion scene over the current one.
 */
#include "ads/MainAdsManagerController.h"

#include "ads/AdIDs.h"
#include "ads/Adscaller.h"
#include "ads/FullScreen_IntersController.h"
#include "ads/InternetCK_Handler.h"
#include "platform/Engine.h"
#include "platform/NewRun.h"

eng::Ref<MainAdsManagerController> MainAdsManagerController::instance;
eng::Event<> MainAdsManagerController::videocomplete;
static eng::NewRunHook resetHandOff([] {
    // The handlers belong to the finished run, so they are dropped together with the instance.
    MainAdsManagerController::instance = nullptr;
    MainAdsManagerController::videocomplete.Clear();
});

void MainAdsManagerController::Start() {
    instance = self<MainAdsManagerController>();
    eng::E().DontDestroyOnLoad(gameObject());
}

void MainAdsManagerController::give_Reward() {
    eng::Log("Manager Controller Give Reward.");
    if (!videocomplete.empty()) videocomplete.Raise();
}

bool MainAdsManagerController::show_AD_Video() {
    try {
        if (AdIDs::Ads_Purchase || !AdIDs::Check_AD_Vd) return false;
        if (!InternetCK_Handler::instance->isNetConnected()) {
            InternetCK_Handler::instance->On_NoWifiCanvas();
            return false;
        }
        if (Adscaller::instance->ShowRewardedAd()) return true;
        InternetCK_Handler::instance->NoAd_Panel();
        return false;
    } catch (const std::exception& e) {
        eng::Log("ex-" + eng::FullText(e));
        eng::Log("NoAd");
        return false;
    }
}

void MainAdsManagerController::show_My_InsterAd() {
    if (!AdIDs::is_ParsingDone) return;
    if (!AdIDs::fullinters_iterate && !AdIDs::fullinters_firstload) return;
    // A second additive load would stack a second promotion under the first one's close.
    if (eng::E().IsLoaded(FullScreen_IntersController::kSceneName) ||
        promotionAskedFrame_ == eng::E().frame())
        return;
    // Both make way for the full-screen picture; FullScreen_IntersController::on_CloseButton asks
    // for the smart banner again.
    Adscaller::instance->hide_smartbanner();
    Adscaller::instance->hide_admob_mediumrectangle();
    // Noted before the load is asked for, so a second call in the same frame is refused even if
    // IsLoaded does not report the scene yet.
    promotionAskedFrame_ = eng::E().frame();
    eng::E().LoadSceneAdditive(FullScreen_IntersController::kSceneName);
}
