/*
 * Builds the ad layer's object trees and wires them together: buttons are bound to handlers on the
 * component that owns them, and panels are handed to the gate as refs in its fields. The Make
 * functions return a root the caller owns, while AddIconPanel adds to a parent that already exists
 * and returns a reference into it.
 */
#include "content/AdObjects.h"

#include "ads/AdIcon_Loader.h"
#include "ads/AdIcon_Shower.h"
#include "ads/AdmobMedAdscaller.h"
#include "ads/Adscaller.h"
#include "ads/AnalyticsHandler.h"
#include "ads/InternetCK_Handler.h"
#include "ads/MainAdsManagerController.h"
#include "ads/ReaderXMLController.h"
#include "ads/tweensadss.h"
#include "platform/Canvas.h"
#include "platform/Ui.h"

namespace qzcontent {

namespace {
eng::Object& Panel(eng::Object& parent, const std::string& name, bool active) {
    eng::Object& p = parent.CreateChild(name);
    p.SetActive(active);
    return p;
}

// T is deduced from both the ref and the handler, so the two must name the same class.
template <class T>
void AddButton(eng::Object& panel, const std::string& name, const eng::Ref<T>& owner,
               void (T::*handler)()) {
    auto& b = panel.CreateChild(name).AddComponent<eng::Button>();
    b.onClick.Bind(owner, handler);
}

// One orientation's no-internet canvas: the no-internet panel with its OK button, and the alert
// panel shown while a re-check is pending.
eng::Object& WifiCanvas(eng::Object& root, InternetCK_Handler& gate, const std::string& suffix,
                        eng::Ref<eng::Object>& canvas, eng::Ref<eng::Object>& noWifi,
                        eng::Ref<eng::Object>& alert, const std::string& alertName) {
    // The canvas starts hidden but its no-internet panel starts active, so showing the canvas
    // alone brings that panel up; the alert has to be switched on separately. With suffix
    // "portrait" the names are "WifiCanvasportrait" and "PanelNoWifiportrait".
    eng::Object& c = Panel(root, "WifiCanvas" + suffix, false);
    eng::Object& nw = Panel(c, "PanelNoWifi" + suffix, true);
    AddButton(nw, "wifi_okbtn", gate.self<InternetCK_Handler>(), &InternetCK_Handler::wifi_okbtn);
    // The alert's name is passed whole because the portrait one, "PanelAlertWifiportait", does not
    // end in the suffix.
    eng::Object& al = Panel(c, alertName, false);
    canvas = c.ref();
    noWifi = nw.ref();
    alert = al.ref();
    return c;
}
}  // namespace

eng::ObjectPtr MakeConnectivityGate() {
    auto root = eng::MakeObject("InternetCK_Handler");
    root->AddComponent<eng::Canvas>().sortingOrder = 100;
    auto& gate = root->AddComponent<InternetCK_Handler>();
    // The last three refs are the gate's own fields, filled in through the reference parameters,
    // so the returned canvas is not needed.
    WifiCanvas(*root, gate, "portrait", gate.WifiCanvasportrait, gate.PanelNoWifiportrait,
               gate.PanelAlertWifiportait, "PanelAlertWifiportait");
    WifiCanvas(*root, gate, "Landscape", gate.WifiCanvasLandscape, gate.PanelNoWifiLandscape,
               gate.PanelAlertWifiLandscape, "PanelAlertWifiLandscape");
    gate.BlackFScreen = Panel(*root, "BlackFScreen", false).ref();
    auto me = gate.self<InternetCK_Handler>();
    // Pairs each name with the address of the gate's field, so one loop body builds both panels
    // and stores each ref in its place; both OK buttons share one handler.
    for (auto [name, field] : {std::pair{"PanelNoAdPortrait", &gate.PanelNoAdPortrait},
                               std::pair{"PanelNoAdLandscape", &gate.PanelNoAdLandscape}}) {
        eng::Object& p = Panel(*root, name, false);
        AddButton(p, "NoAd_okbtn", me, &InternetCK_Handler::NoAd_okbtn);
        *field = p.ref();
    }
    gate.AdBreak = Panel(*root, "AdBreak", false).ref();
    return root;
}

eng::ObjectPtr MakeAdCaller() {
    auto root = eng::MakeObject("Adscaller");
    // Both callers on one object, so the second network exists whenever the facade does. Its
    // creation copies the network choice the configuration just set (AdIDs::AdmbOnlyNew), which
    // the facade reads at its start, after both have been created.
    root->AddComponent<AdmobMedAdscaller>();
    root->AddComponent<Adscaller>();
    return root;
}

eng::ObjectPtr MakeSecondNetworkCaller() {
    auto root = eng::MakeObject("AdmobMedAdscaller");
    root->AddComponent<AdmobMedAdscaller>();
    return root;
}

eng::ObjectPtr MakeRewardHandOff() {
    auto root = eng::MakeObject("MainAdsManagerController");
    root->AddComponent<MainAdsManagerController>();
    return root;
}

eng::ObjectPtr MakeIconLoader() {
    auto root = eng::MakeObject("AdIcon_Loader");
    root->AddComponent<AdIcon_Loader>();
    return root;
}

eng::Object& AddIconPanel(eng::Object& parent, const std::string& name) {
    eng::Object& panel = parent.CreateChild(name);
    panel.AddComponent<eng::RawImage>();
    // Before the shower, so a panel that hides itself at enable also puts its slide back.
    panel.AddComponent<tweensadss>().buttonTween = tweensadss::Tweenbuttons::slideToRightSide;
    // One ref serves both buttons, so a click on the panel and a click on its cross reach the same
    // shower.
    auto shower = panel.AddComponent<AdIcon_Shower>().self<AdIcon_Shower>();
    panel.AddComponent<eng::Button>().onClick.Bind(shower, &AdIcon_Shower::on_Icon_Click);
    // Created before the cross so that it is child 0; adding another child ahead of it would shift
    // the marker.
    panel.CreateChild(name + "_Next");
    AddButton(panel, "cross", shower, &AdIcon_Shower::OnCrossbtn);
    return panel;
}

namespace {
class KeepAcrossLoads : public eng::Component {
  public:
    // Done at Awake, not while building, since the root is still a loose object when
    // MakeAnalyticsStartUp returns it.
    void Awake() override { eng::E().DontDestroyOnLoad(gameObject()); }
};
}  // namespace

eng::ObjectPtr MakeAnalyticsStartUp() {
    auto root = eng::MakeObject("AnalyticsHandler");
    root->AddComponent<KeepAcrossLoads>();
    root->AddComponent<AnalyticsHandler>();
    return root;
}

eng::ObjectPtr MakeConfigurationReader() {
    auto root = eng::MakeObject("ReaderXMLController");
    auto& reader = root->AddComponent<ReaderXMLController>();
    // Both functions are assigned uncalled, so building the reader creates neither the ad caller
    // nor the icon loader.
    reader.AdsCaller = MakeAdCaller;
    reader.AdIcon_Loader = MakeIconLoader;
    return root;
}

}  // namespace qzcontent
