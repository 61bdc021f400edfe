#include "frontend/LoadingFill.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"

namespace {
constexpr float kStep = 0.008f;  // 125 steps to full in 32-bit arithmetic
}  // namespace

void LoadingFill::Start() {
    fillimg->SetFillAmount(0);
    StartCoroutine(Fill());
}

eng::Routine LoadingFill::Fill() {
    // Ends at a full bar, not only at exactly 1: the image clamps, but nothing else guarantees it.
    while (fillimg->fillAmount() < 1.0f && is_loading) {
        fillimg->SetFillAmount(fillimg->fillAmount() + kStep);
        co_await eng::WaitForSeconds{delay};
        float f = fillimg->fillAmount();
        loading_text->text = "<size=35>" + std::to_string(std::lround(f * 100.0f)) + "%</size>";
        ShowStage(f);
        if (f >= 1.0f) is_loading = false;
    }
}

// Each boundary belongs to the lower stage; entering a stage hides the one before it.
void LoadingFill::ShowStage(float f) {
    constexpr float kUpper[] = {0.2f, 0.4f, 0.6f, 0.8f};
    int stage = 0;
    while (stage < 4 && f > kUpper[stage])
        ++stage;
    if (stage > 0) Loading_T[stage - 1]->SetActive(false);
    Loading_T[stage]->SetActive(true);
}
