/*
 * Ties the mediation rectangle to the enabled state of its object, and logs a standard exception
 * thrown while showing it.
 */
#include "frontend/ads/AdmobNativeController.h"

#include "ads/AdIDs.h"
#include "ads/Adscaller.h"
#include "platform/Failure.h"
#include "platform/Trace.h"

void AdmobNativeController::OnEnable() {
    if (AdIDs::Ads_Purchase) return;
    try {
        if (Adscaller::instance && Adscaller::instance->checkisrectangle)
            Adscaller::instance->show_admob_mediumrectangle();
    } catch (const std::exception& e) {
        eng::Log("ex-" + eng::FullText(e));
    }
}

void AdmobNativeController::OnDisable() {
    HideLoaded();
}

void AdmobNativeController::OnDestroy() {
    HideLoaded();
}

void AdmobNativeController::HideLoaded() {
    // The purchase flag is not consulted here, so a rectangle shown before ads were turned off can
    // still be hidden.
    if (Adscaller::instance && Adscaller::instance->checkisrectangle)
        Adscaller::instance->hide_admob_mediumrectangle();
}
