#include "ads/MainAdsManagerController.h"

#include "platform/NewRun.h"

eng::Ref<MainAdsManagerController> MainAdsManagerController::instance;
eng::Event<> MainAdsManagerController::videocomplete;
static eng::NewRunHook resetHandOff([] {
    MainAdsManagerController::instance = nullptr;
    MainAdsManagerController::videocomplete.Clear();
});

bool MainAdsManagerController::show_AD_Video() {
    return false;
}
