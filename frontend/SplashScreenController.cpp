/*
 * Plays three pictures in turn and then loads the menu scene. Start sets the opening alphas and
 * launches Sequence, which shows and cross-fades the pictures while the progress bar fills
 * alongside. Hiding the banner object runs on its own timer, set in OnEnable.
 */
#include "frontend/SplashScreenController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace {
constexpr double kProgressSeconds = 7.0;
constexpr double kFirstFadeInSeconds = 1.0;
constexpr int kMainMenuIndex = 1;
}  // namespace

void SplashScreenController::OnEnable() {
    Invoke("Native", 2, &SplashScreenController::Native);
}

void SplashScreenController::Native() {
    if (nativebanner) nativebanner->SetActive(false);
}

void SplashScreenController::Start() {
    if (blackBackground) blackBackground->SetAlpha(1);
    renders = {render1, render2, render3};
    for (auto& r : renders)
        if (r) r->SetAlpha(0);
    if (progressBarFill) progressBarFill->SetFillAmount(0);
    StartCoroutine(Sequence());
}

eng::Routine SplashScreenController::Sequence() {
    if (progressBarFill) eng::TweenFill(*progressBarFill, 1, kProgressSeconds);
    // 5 s over three pictures gives about 1.67 s each. Two cross-fades of 2 s bring the total to
    // about 9 s, so the 7 s bar is full before the scene changes.
    const float perPicture = TOTAL_TIME / static_cast<float>(renders.size());
    for (size_t i = 0; i < renders.size(); ++i) {
        auto current = renders[i];
        // Matters for the first picture only: the later ones reach alpha 1 at the end of their
        // cross-fade.
        if (current->alpha() < 1) eng::TweenAlpha(*current, 1, kFirstFadeInSeconds);
        co_await eng::WaitForSeconds{perPicture};
        if (i + 1 < renders.size()) {
            auto next = renders[i + 1];
            next->SetAlpha(0);
            float t = 0;
            do {
                t += eng::E().time.deltaTime();
                // Clamped: the last frame may carry t past FADE.
                float p = std::min(t / FADE, 1.0f);
                current->SetAlpha(1 - p);
                next->SetAlpha(p);
                co_await eng::NextFrame{};
            } while (t < FADE);
        }
    }
    eng::E().LoadScene(kMainMenuIndex);
}
