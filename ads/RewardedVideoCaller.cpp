/*
 * Adds 500 to an on-screen counter when the shared reward event fires. The event is emptied before
 * subscribing and after paying, so repeated taps leave one subscription.
 */
#include "ads/RewardedVideoCaller.h"

#include <string>

#include "ads/MainAdsManagerController.h"

namespace {
constexpr int kRewardPerVideo = 500;
}

void RewardedVideoCaller::showvideo() {
    MainAdsManagerController::removeall_rewardevent();
    MainAdsManagerController::subscribe(self<RewardedVideoCaller>(),
                                        &RewardedVideoCaller::increasetext);
    MainAdsManagerController::instance->show_AD_Video();
}

void RewardedVideoCaller::increasetext() {
    rewardamount += kRewardPerVideo;
    Rewardtext->text = std::to_string(rewardamount);
    MainAdsManagerController::removeall_rewardevent();
}
