/*
 * Runs the opening sequence: a chain of delayed steps swaps the pictures, tests the connection on
 * the way, and ends by arranging the banners and loading the menu. Beside it a poll watches the
 * consent status. When consent is required, game time is frozen, which holds the chain, and a wait
 * in real time resumes it once consent is obtained. A static counter limits the sequence to the
 * first entry in a run.
 */
#include "frontend/StartImagecontroller.h"

#include "ads/AdIDs.h"
#include "ads/AdLog.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "ads/AppOpenAdManagerAdMob.h"
#include "ads/InternetCK_Handler.h"
#include "platform/Engine.h"
#include "platform/Media.h"
#include "platform/NewRun.h"
#include "platform/Prefs.h"
#include "platform/sdk/Consent.h"

int StartImagecontroller::firstcount = 0;
static eng::NewRunHook resetStartImage([] { StartImagecontroller::firstcount = 0; });

namespace {

constexpr int kMainMenuIndex = 1;
constexpr const char* kPoll = "Consentchk";

void Show(const eng::Ref<eng::Object>& o, bool on) {
    o->SetActive(on);
}
// The object must carry an Animator, since the component is used without a check.
void Trigger(const eng::Ref<eng::Object>& o, const char* trigger) {
    o->GetComponent<eng::Animator>()->SetTrigger(trigger);
}

}  // namespace

void StartImagecontroller::Awake() {
    // On a later entry in the same run no step or poll is scheduled from here, and the menu loads
    // at once.
    if (firstcount != 0) {
        eng::E().LoadScene(kMainMenuIndex);
        return;
    }
    firstcount = 1;
    ShowStartImage();
    // From companyimagefadein on, each step schedules the next. Counted in game time from here,
    // NextImage1 comes at 2 s, companyimagefadein at 4, NextImage2 at 6, NextImage3 at 8,
    // NextImage4 at 11 and NextImage5, which loads the menu, at 14.
    Invoke("NextImage1", 2, &StartImagecontroller::NextImage1);
    Invoke("companyimagefadein", 4, &StartImagecontroller::companyimagefadein);
}

void StartImagecontroller::Start() {
    eng::E().device.sleepTimeout = -1;  // never sleep
    ConnectionTest();
}

void StartImagecontroller::Update() {
    // Restores the pause when other code resumes the game while consent is still pending, as the
    // OK of the no-internet panel does.
    if (consentHeld_ && eng::E().time.timeScale() != 0) eng::E().time.SetTimeScale(0);
}

void StartImagecontroller::ShowStartImage() {
    Show(PrivacyObj, false);
    Show(startimage, true);
    Show(AddLoder, true);
    Show(NativeBan, true);
    Trigger(startimage, "fadeout");
    // First due after 1 s, then every second; CancelInvoke stops it by this same name.
    InvokeRepeating(kPoll, 1, 1, &StartImagecontroller::Consentchk);
}

void StartImagecontroller::ConnectionTest() {
    auto& gate = *InternetCK_Handler::instance;
    if (!gate.isNetConnected()) gate.On_NoWifiCanvas();
}

void StartImagecontroller::On_NativeBanRun() {
    Show(NativeBan, true);
}

void StartImagecontroller::On_AgreeButton() {
    auto& prefs = eng::E().prefs;
    prefs.SetInt("Skip_Button", 0);
    prefs.SetInt("GDPRConsentAd", 1);
    ShowStartImage();
    // Two seconds later than at the first entry: this path skips NextImage1.
    Invoke("companyimagefadein", 6, &StartImagecontroller::companyimagefadein);
}

void StartImagecontroller::On_PrivacyButton() {
    eng::E().device.OpenURL(privacyUrl);
}

// --- consent ---

void StartImagecontroller::Consentchk() {
    // The end step is due in this frame as well and goes first, whichever was scheduled
    // earlier: a pause now would be left behind with this scene, and the menu paused for good.
    if (endStepDue_ >= 0 && eng::E().time.gameTicks() >= endStepDue_) return;
    // Any other status leaves the poll running, so a requirement reported later is still caught.
    if (sdk::Consent().status() != sdk::ConsentStatus::Required) return;
    // ConsentObt takes over the watching from here, so one hold does not start a second.
    CancelInvoke(kPoll);
    consentHeld_ = true;
    StartCoroutine(ConsentObt());
    if (Adscaller::instance && AdmobMedAdscaller::Instance &&
        AdmobMedAdscaller::Instance->checkisbanner1)
        AdmobMedAdscaller::Instance->hide_smartbanner1();
    eng::E().time.SetTimeScale(0);
}

eng::Routine StartImagecontroller::ConsentObt() {
    // Real time, because game time stands still during the hold and a wait on it would not end.
    // Without consent the routine starts itself again, so the status is tested about once a second
    // with no time limit.
    co_await eng::WaitForSecondsRealtime{1};
    if (sdk::Consent().status() == sdk::ConsentStatus::Obtained) {
        // Lowered before the time scale is raised, or Update would freeze the game again.
        consentHeld_ = false;
        // A no-internet panel raised in the frame of the pause still holds the game: its OK
        // resumes it.
        auto& gate = InternetCK_Handler::instance;
        if (!gate || !gate->NoWifiCanvasShown()) eng::E().time.SetTimeScale(1);
        AdVerbose("EndConsentObt");
        co_return;
    }
    StartCoroutine(ConsentObt());
}

// --- timeline ---

void StartImagecontroller::NextImage1() {
    Show(rend1, true);
    Trigger(rend1, "fadeout");
    ConnectionTest();
}

void StartImagecontroller::companyimagefadein() {
    Show(rend2, true);
    Trigger(rend2, "fadeout");
    Trigger(startimage, "fadeout");
    if (AdIDs::checkopen_ad) AppOpenAdManagerAdMob::Instance().LoadAd();
    Invoke("NextImage2", 2, &StartImagecontroller::NextImage2);
}

void StartImagecontroller::NextImage2() {
    Show(startimage, true);
    Show(rend1, false);
    Show(rend2, false);
    ConnectionTest();
    Invoke("NextImage3", 2, &StartImagecontroller::NextImage3);
}

void StartImagecontroller::NextImage3() {
    Show(rend2, false);
    Trigger(rend2, "fadein");
    Show(rend1, true);
    Trigger(rend1, "fadeout");
    Invoke("NextImage4", 3, &StartImagecontroller::NextImage4);
}

void StartImagecontroller::NextImage4() {
    Show(rend2, true);
    Show(startimage, false);
    Trigger(rend2, "fadeout");
    ConnectionTest();
    constexpr double kEndStepDelay = 3;
    // Uses the same delay as the Invoke below, so that Consentchk can recognise the frame in which
    // the end step falls. A negative value there means the step is not scheduled yet.
    endStepDue_ = eng::E().time.gameTicks() + eng::SecondsToTicks(kEndStepDelay);
    Invoke("NextImage5", kEndStepDelay, &StartImagecontroller::NextImage5);
}

void StartImagecontroller::NextImage5() {
    // A poll due later in this same frame must not run either (see Consentchk).
    CancelInvoke(kPoll);
    ConnectionTest();
    ArrangeBannersForMenus();
    eng::E().LoadScene(kMainMenuIndex);
}

void StartImagecontroller::ArrangeBannersForMenus() {
    // Without this caller nothing is rearranged, the banners of Adscaller included.
    if (!AdmobMedAdscaller::Instance) return;
    auto& second = *AdmobMedAdscaller::Instance;
    second.hide_smartbanner1();
    if (second.checkisbanner2) {
        AdVerbose("CheckisBanner2True");
        second.show_admob_smartbanner2();
    }
    if (Adscaller::instance && Adscaller::instance->checkisbanner) {
        AdVerbose("CheckisBannerTrue");
        Adscaller::instance->show_smartbanner();
    }
    // Both medium rectangles are hidden whatever the banner flags say.
    if (Adscaller::instance) Adscaller::instance->hide_admob_mediumrectangle();
    second.hide_admob_mediumrectangle1();
}
