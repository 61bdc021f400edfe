/*
 * Drives the second network's banner from the enabled state of this component; the facade is
 * tested only for existence, since the banner calls themselves go to AdmobMedAdscaller.
 */
#include "ads/Banner1.h"

#include <stdexcept>

#include "ads/AdIDs.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "platform/Engine.h"

void Banner1::OnEnable() {
    if (AdIDs::Ads_Purchase || !Adscaller::instance) return;
    try {
        AdmobMedAdscaller& second = *AdmobMedAdscaller::Instance;
        if (second.checkisbanner1)
            second.show_admob_smartbanner1();
        else
            second.request_admob_smartbanner1();
    } catch (const std::exception& e) {
        // A standard exception from the show or the request ends as a log line, so OnEnable still
        // returns normally.
        eng::Log("ex-" + eng::FullText(e));
    }
}

// Also runs when the object is destroyed, before OnDestroy hides the banner once more.
void Banner1::OnDisable() {
    if (Adscaller::instance) AdmobMedAdscaller::Instance->hide_smartbanner1();
}

void Banner1::OnDestroy() {
    if (Adscaller::instance) AdmobMedAdscaller::Instance->hide_smartbanner1();
}
