/*
 * Swaps a rectangle in and a banner out on enable, and reverses the swap on disable. Both
 * directions ask the second network's caller first and the mediation facade after it. No record is
 * kept of what was shown, so each step reads the callers' current flags.
 */
#include "frontend/ads/AdsFBNativeADs.h"

#include "ads/AdIDs.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "platform/Failure.h"
#include "platform/Trace.h"

void AdsFBNativeADs::ShowIcon(bool on) {
    if (Adicon) Adicon->SetActive(on);
}

void AdsFBNativeADs::OnEnable() {
    try {
        ShowRectangle();
    } catch (const std::exception& e) {
        eng::Log("ex-" + eng::FullText(e));
    }
}

void AdsFBNativeADs::ShowRectangle() {
    // With ads off, neither the icon nor a banner is touched.
    if (AdIDs::Ads_Purchase) return;
    if (!Adscaller::instance) {
        ShowIcon(true);
        return;
    }
    // The facade and the second-network caller come up together; a missing caller fails here.
    auto& second = *AdmobMedAdscaller::Instance;
    auto& facade = *Adscaller::instance;
    if (second.checkisrectangle1) {
        second.show_admob_mediumrectangle1();
        ShowIcon(false);
    } else if (facade.checkisrectangle) {
        ShowIcon(false);
        facade.show_admob_mediumrectangle();
    } else {
        ShowIcon(true);
        return;
    }
    // Reached only when a rectangle was shown; the icon path returns earlier and leaves the banner
    // in place.
    if (second.checkisbanner2)
        second.hide_admob_smartbanner2();
    else if (facade.checkisbanner && !AdIDs::checkinter_connect)
        facade.hide_smartbanner();
}

void AdsFBNativeADs::OnDisable() {
    ShowIcon(false);
    if (!Adscaller::instance) return;
    auto& second = *AdmobMedAdscaller::Instance;
    second.hide_admob_mediumrectangle1();
    Adscaller::instance->hide_admob_mediumrectangle();
    // The flags are read afresh, so the banner shown here may differ from the one hidden on
    // enable.
    if (second.checkisbanner2)
        second.show_admob_smartbanner2();
    else if (Adscaller::instance->checkisbanner)
        Adscaller::instance->show_smartbanner();
}

void AdsFBNativeADs::OnDestroy() {
    if (!Adscaller::instance) return;
    AdmobMedAdscaller::Instance->hide_admob_mediumrectangle1();
    Adscaller::instance->hide_admob_mediumrectangle();
}
