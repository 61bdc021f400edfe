#pragma once
// The connectivity gate: answers whether the device can reach the internet and owns the
// full-screen overlays of the ad layer (no-internet canvas, no-ad panel, black cover, ad-break
// overlay). The no-internet canvas and the no-ad panel exist for portrait and for landscape;
// the orientation at the moment of a call picks the copy that is switched, and any other
// orientation value switches no panel. Kept across scene loads.
#include "platform/Component.h"
#include "platform/Object.h"

class InternetCK_Handler : public eng::Component {
  public:
    static eng::Ref<InternetCK_Handler> instance;

    // Set on the scene object.
    eng::Ref<eng::Object> WifiCanvasportrait;
    eng::Ref<eng::Object> WifiCanvasLandscape;
    eng::Ref<eng::Object> PanelNoWifiportrait;
    eng::Ref<eng::Object> PanelNoWifiLandscape;
    eng::Ref<eng::Object> PanelAlertWifiportait;
    eng::Ref<eng::Object> PanelAlertWifiLandscape;
    eng::Ref<eng::Object> BlackFScreen;
    eng::Ref<eng::Object> PanelNoAdPortrait;
    eng::Ref<eng::Object> PanelNoAdLandscape;
    eng::Ref<eng::Object> AdBreak;

    void Awake() override;

    // Reachable through local-area networking or carrier data, as the engine reports it.
    bool isNetConnected();
    // Pauses the game (time scale 0) and shows the no-internet panel.
    void On_NoWifiCanvas();
    // OK of the no-internet panel: online resumes the game; offline shows the alert panel and
    // checks again after 5 s of real time.
    void wifi_okbtn();
    // The no-internet canvas of either orientation is up: the game waits for its OK.
    bool NoWifiCanvasShown() const;
    // The no-ad panel; the game is not paused.
    void NoAd_Panel();
    void NoAd_okbtn();
    void BlackScreenOn();
    void BlackScreenOff();
    void AdBreakOn();
    void AdBreakOff();

  private:
    eng::Routine DelayCheckConectivity();
};
