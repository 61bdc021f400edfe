/*
 * Builds the two opening scenes: one with a controller, logo images and privacy panel, the other
 * with a controller that holds pictures and a progress bar. Both add the audio manager first, then
 * create the canvas objects and store references to them in the controller. In the start sequence
 * the caller's callback fills the two ad objects between the creation of the canvas and that of
 * the controller, and that order has to stay.
 */
#include "content/AdObjects.h"
#include "content/Audio.h"
#include "content/StartSequence.h"
#include "frontend/SplashScreenController.h"
#include "frontend/StartImagecontroller.h"
#include "platform/Canvas.h"
#include "platform/Media.h"
#include "platform/Ui.h"

namespace qzcontent {

namespace {

// Components added by the caller afterwards land on an object that is already off.
eng::Object& Hidden(eng::Object& parent, const std::string& name) {
    eng::Object& o = parent.CreateChild(name);
    o.SetActive(false);
    return o;
}

// A logo image whose fades are animator states driven by triggers.
eng::Ref<eng::Object> AnimatedImage(eng::Object& canvas, const std::string& name) {
    eng::Object& o = Hidden(canvas, name);
    o.AddComponent<eng::Image>();
    o.AddComponent<eng::Animator>();
    return o.ref();
}

// Binds a member function without arguments; T is deduced from the target, so one helper serves
// any controller type.
template <class T>
void AddButton(eng::Object& parent, const std::string& name, const eng::Ref<T>& target,
               void (T::*handler)()) {
    parent.CreateChild(name).AddComponent<eng::Button>().onClick.Bind(target, handler);
}

// Returns the canvas group rather than the object, since that is the type the splash controller's
// picture fields take.
eng::Ref<eng::CanvasGroup> Picture(eng::Object& canvas, const std::string& name) {
    eng::Object& o = canvas.CreateChild(name);
    o.AddComponent<eng::Image>();
    return o.AddComponent<eng::CanvasGroup>().self<eng::CanvasGroup>();
}

}  // namespace

StartImagecontroller& AddStartSequence(eng::Scene& s, const StartAdComponents& addAdComponents) {
    AddAudioManager(s);
    s.Add(MakeConnectivityGate());

    eng::Object& controllerObject = s.Root("StartImagecontroller");
    controllerObject.tag = "Player";

    eng::Object& canvas = s.Root("StartCanvas");
    canvas.AddComponent<eng::Canvas>();
    auto startimage = AnimatedImage(canvas, "startimage");
    auto rend1 = AnimatedImage(canvas, "rend1");
    auto rend2 = AnimatedImage(canvas, "rend2");
    // The privacy panel is created active, unlike the three images and the two ad objects.
    eng::Object& privacy = canvas.CreateChild("PrivacyObj");
    // Switched on by the controller; the scene puts its ad components onto these.
    eng::Object& adLoader = Hidden(canvas, "AddLoder");
    eng::Object& nativeBan = Hidden(canvas, "NativeBan");
    // The callback may be empty, as in BuildStartSequenceScene, and calling an empty std::function
    // would throw. Without it both ad objects exist but carry no components.
    if (addAdComponents) addAdComponents(adLoader, nativeBan);

    auto& controller = controllerObject.AddComponent<StartImagecontroller>();
    auto c = controller.self<StartImagecontroller>();
    controller.startimage = startimage;
    controller.rend1 = rend1;
    controller.rend2 = rend2;
    // The buttons need a reference to the controller, so they are added only now, although their
    // panel was created earlier.
    AddButton(privacy, "AgreeButton", c, &StartImagecontroller::On_AgreeButton);
    AddButton(privacy, "PrivacyButton", c, &StartImagecontroller::On_PrivacyButton);
    controller.PrivacyObj = privacy.ref();
    controller.AddLoder = adLoader.ref();
    controller.NativeBan = nativeBan.ref();
    return controller;
}

// Passes no callback, so the ad-loader and native-banner objects stay bare.
void BuildStartSequenceScene(eng::Scene& s) {
    AddStartSequence(s);
}

void BuildSplashScene(eng::Scene& s) {
    AddAudioManager(s);
    eng::Object& canvas = s.Root("SplashCanvas");
    canvas.AddComponent<eng::Canvas>();
    auto& splash = s.Root("SplashScreenController").AddComponent<SplashScreenController>();
    // The canvas groups are added to active objects; no starting opacity is set here.
    splash.blackBackground = Picture(canvas, "blackBackground");
    splash.render1 = Picture(canvas, "render1");
    splash.render2 = Picture(canvas, "render2");
    splash.render3 = Picture(canvas, "render3");
    eng::Object& bar = canvas.CreateChild("progressBarFill");
    splash.progressBarFill = bar.AddComponent<eng::Image>().self<eng::Image>();
    // The banner object is a plain active child without components, whereas NativeBan in the start
    // sequence starts hidden.
    splash.nativebanner = canvas.CreateChild("nativebanner").ref();
}

}  // namespace qzcontent
