#pragma once
// The start scene's controller: on the first entry of a run, a timeline of three images on game
// time (2, 4, 6, 8, 11, 14 s) with connection tests at 0, 2, 6, 11 and 14 s, the second
// network's app-open load at 4 s, a consent poll every second from 1 s that holds the game
// paused (time scale 0) while the consent SDK reads required, and at 14 s the banners arranged
// for the menus and build index 1 loaded. A later entry in the run loads build index 1 at once.
// Its object carries the tag "Player" so the ad-configuration reader can find it.
#include <string>

#include "ads/ReaderXMLController.h"
#include "frontend/Mainmenu.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Time.h"

class StartImagecontroller : public eng::Component, public NativeBanRunner {
  public:
    // Set on the scene object.
    eng::Ref<eng::Object> startimage;  // animator trigger "fadeout"
    eng::Ref<eng::Object> AddLoder;
    eng::Ref<eng::Object> PrivacyObj;
    eng::Ref<eng::Object> NativeBan;
    eng::Ref<eng::Object> rend1;  // animator trigger "fadeout"
    eng::Ref<eng::Object> rend2;  // animator triggers "fadeout" and "fadein"
    // Where the privacy button leads unless the scene sets another address.
    std::string privacyUrl = Mainmenu::kDefaultPrivacyUrl;

    // 1 once the start scene has been entered in this run; reset only by a new run.
    static int firstcount;

    void Awake() override;
    void Start() override;
    // Keeps a consent hold: while consent is awaited, a resume by anything else (the
    // no-internet panel's OK sets the time scale to 1) is undone in the same frame.
    void Update() override;

    // The reader, once the global ad configuration has been read.
    void On_NativeBanRun() override;
    // Buttons of the privacy panel.
    void On_AgreeButton();
    void On_PrivacyButton();

  private:
    // From the poll's pause until the status reads obtained.
    bool consentHeld_ = false;
    // Game time (ticks) at which the end step falls due once it is scheduled, else -1.
    eng::Ticks endStepDue_ = -1;

    // Images shown and the consent poll started, as at the first entry and after the agree.
    void ShowStartImage();
    void Consentchk();
    eng::Routine ConsentObt();
    void ConnectionTest();

    void NextImage1();
    void companyimagefadein();
    void NextImage2();
    void NextImage3();
    void NextImage4();
    void NextImage5();
    void ArrangeBannersForMenus();
};
