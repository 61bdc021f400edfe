/*
 * Switches prepared overlay objects on and off and holds the game paused while the no-internet
 * canvas waits for an answer. On_NoWifiCanvas stops time; wifi_okbtn either resumes at once or
 * swaps in the alert panel and starts DelayCheckConectivity, which tests the connection again and
 * then resumes or puts the no-internet panel back for another press. Panels sit inside their
 * canvases, so both levels have to be on for a panel to be seen.
 */
#include "ads/InternetCK_Handler.h"

#include "platform/Engine.h"
#include "platform/NewRun.h"

eng::Ref<InternetCK_Handler> InternetCK_Handler::instance;
// Clears the static reference for a new run, so it does not go on naming the previous run's
// object.
static eng::NewRunHook resetGate([] { InternetCK_Handler::instance = nullptr; });

namespace {
// Re-check delay of the no-internet panel, real seconds (runs while the game is paused).
constexpr double kRecheckSeconds = 5.0;

// Values 1 and 2 count as portrait here, 3 and 4 as landscape below; a value such as 5 fails both
// tests.
bool IsPortrait() {
    int o = eng::E().device.orientation();
    return o == 1 || o == 2;
}
bool IsLandscape() {
    int o = eng::E().device.orientation();
    return o == 3 || o == 4;
}
// The reference is used without a test, so an overlay must be set on the scene object before a
// method switches it.
void Set(const eng::Ref<eng::Object>& o, bool on) {
    o->SetActive(on);
}
}  // namespace

void InternetCK_Handler::Awake() {
    instance = self<InternetCK_Handler>();
    eng::E().DontDestroyOnLoad(gameObject());
}

bool InternetCK_Handler::isNetConnected() {
    auto r = eng::E().device.internetReachability;
    return r == eng::Reachability::ViaLocalArea || r == eng::Reachability::ViaCarrier;
}

void InternetCK_Handler::On_NoWifiCanvas() {
    eng::E().time.SetTimeScale(0);
    if (IsPortrait()) {
        Set(WifiCanvasportrait, true);
        Set(PanelAlertWifiportait, false);
        Set(PanelNoWifiportrait, true);
    } else if (IsLandscape()) {
        Set(WifiCanvasLandscape, true);
        Set(PanelAlertWifiLandscape, false);
        Set(PanelNoWifiLandscape, true);
    }
}

void InternetCK_Handler::wifi_okbtn() {
    if (isNetConnected()) {
        eng::E().time.SetTimeScale(1);
        // The panels go back to their no-internet state inside the hidden canvas, so the next
        // On_NoWifiCanvas shows the no-internet panel at once.
        if (IsPortrait()) {
            Set(PanelAlertWifiportait, false);
            Set(PanelNoWifiportrait, true);
        } else if (IsLandscape()) {
            Set(PanelAlertWifiLandscape, false);
            Set(PanelNoWifiLandscape, true);
        } else {
            return;
        }
        Set(WifiCanvasportrait, false);
        Set(WifiCanvasLandscape, false);
        return;
    }
    if (!IsPortrait() && !IsLandscape()) return;
    // Both orientations are switched, so the alert is already in place if the device is turned
    // during the wait.
    Set(PanelAlertWifiportait, true);
    Set(PanelAlertWifiLandscape, true);
    Set(PanelNoWifiportrait, false);
    Set(PanelNoWifiLandscape, false);
    StartCoroutine(DelayCheckConectivity());
}

eng::Routine InternetCK_Handler::DelayCheckConectivity() {
    co_await eng::WaitForSecondsRealtime{kRecheckSeconds};
    if (isNetConnected()) {
        eng::E().time.SetTimeScale(1);
        if (!IsPortrait() && !IsLandscape()) co_return;
        Set(PanelAlertWifiportait, false);
        Set(PanelAlertWifiLandscape, false);
        Set(PanelNoWifiportrait, true);
        Set(PanelNoWifiLandscape, true);
        Set(WifiCanvasportrait, false);
        Set(WifiCanvasLandscape, false);
    } else if (IsPortrait()) {
        // Still offline: time stays stopped, and the canvas goes up for the orientation of this
        // moment while the other is hidden, since the device may have been turned during the wait.
        Set(PanelAlertWifiportait, false);
        Set(PanelNoWifiportrait, true);
        Set(WifiCanvasLandscape, false);
        Set(WifiCanvasportrait, true);
    } else if (IsLandscape()) {
        Set(PanelAlertWifiLandscape, false);
        Set(PanelNoWifiLandscape, true);
        Set(WifiCanvasLandscape, true);
        Set(WifiCanvasportrait, false);
    }
}

void InternetCK_Handler::NoAd_Panel() {
    if (IsLandscape())
        Set(PanelNoAdLandscape, true);
    else if (IsPortrait())
        Set(PanelNoAdPortrait, true);
}

void InternetCK_Handler::NoAd_okbtn() {
    // Closes both copies, so the press works even when the device was turned after the panel
    // opened.
    Set(PanelNoAdPortrait, false);
    Set(PanelNoAdLandscape, false);
}

void InternetCK_Handler::BlackScreenOn() {
    Set(BlackFScreen, true);
}
void InternetCK_Handler::BlackScreenOff() {
    Set(BlackFScreen, false);
}
void InternetCK_Handler::AdBreakOn() {
    Set(AdBreak, true);
}
void InternetCK_Handler::AdBreakOff() {
    Set(AdBreak, false);
}

bool InternetCK_Handler::NoWifiCanvasShown() const {
    // An unset reference counts as not shown, so the question can be asked before the canvases are
    // assigned.
    auto up = [](const eng::Ref<eng::Object>& canvas) { return canvas && canvas->activeSelf(); };
    return up(WifiCanvasportrait) || up(WifiCanvasLandscape);
}
