/*
 * Builds the free-roam part of the gameplay scene around a GameManager: the walking player,
 * vehicles to enter, mission zones and the phone. BuildOpenWorld reads objects the manager must
 * already hold, such as Human, HumanCam, Level_Point and Moile_Btn, and stores what it makes back
 * into it, so the manager is the state the steps share. The interaction button comes first because
 * the player's trigger needs it. The vehicles that get spawned are separate:
 * RegisterOpenWorldResources registers factories for them by name.
 */
#include "content/OpenWorldContent.h"

#include <string>

#include "content/SceneExtras.h"
#include "gameplay/CameraRotation.h"
#include "gameplay/DrivableCar.h"
#include "gameplay/GameManager.h"
#include "gameplay/OpenWorldManager.h"
#include "gameplay/PhoneSetting.h"
#include "gameplay/PlayerInteractor.h"
#include "gameplay/TouchCameraDrag.h"
#include "platform/Character.h"
#include "platform/Ground.h"
#include "platform/Physics.h"
#include "platform/Ui.h"
#include "platform/Vehicle.h"

namespace qzcontent {
namespace {

using QZ::GameManager;

// Shows one object and hides another: the phone button's scene wiring.
class PanelSwitch : public eng::Component {
  public:
    eng::Ref<eng::Object> show, hide;
    // Either reference may be empty, and that half is then skipped.
    void Apply() {
        if (show) show->SetActive(true);
        if (hide) hide->SetActive(false);
    }
};

// The button named `name` under parent (made when the scene has none), bound to handler.
template <class T>
eng::Object& BindButton(eng::Object& parent, const std::string& name, const eng::Ref<T>& target,
                        void (T::*handler)()) {
    // Looking first lets a caller pass the name of a button the scene already has and bind that
    // one instead of a second. An object found without a Button component gets one.
    eng::Ref<eng::Object> o = parent.FindChild(name);
    if (!o) o = parent.CreateChild(name).ref();
    auto button = o->GetComponent<eng::Button>();
    if (!button) button = o->AddComponent<eng::Button>().template self<eng::Button>();
    button->onClick.Bind(target, handler);
    return *o;
}

// The object is returned after being switched off, so components a caller adds go onto an inactive
// object.
eng::Object& Hidden(eng::Object& parent, const std::string& name) {
    eng::Object& o = parent.CreateChild(name);
    o.SetActive(false);
    return o;
}

// The position is relative to the parent, and pitch and roll are set to 0. Returning the object
// lets creation and placing stand in one expression.
eng::Object& Place(eng::Object& o, eng::Vec3 at, float yaw = 0) {
    o.transform.localPosition = at;
    o.transform.SetLocalEulerAngles({0, yaw, 0});
    return o;
}

// A vehicle body of 2 x 1.6 x 4 units.
void AddBody(eng::Object& o) {
    // Parked vehicles, their hidden copies and the spawned vehicles all use this box, so a change
    // here resizes all three.
    o.AddComponent<eng::BoxCollider>().size = {2, 1.6f, 4};
}

// Goes on the object that holds the collider, which for vehicle 1 is BodyCollider and not the
// root.
void AddDrivable(eng::Object& o, int index, int colour) {
    auto& d = o.AddComponent<DrivableCar>();
    d.Index = index;
    d.Colour = colour;
}

// The package's pieces, the game's camera rotation and the interaction trigger go on the body
// (Human); the camera follows a target above its head.
void BuildPlayer(GameManager& gm, eng::Object& interactButton) {
    eng::Object& body = *gm.Human;
    // A child of the body, so it moves along with the player. CameraRotation and the follow camera
    // must be given this same target.
    eng::Object& target = Place(body.CreateChild("PlayerCameraRoot"), {0, 1.4f, 0});
    gm.characterController = body.AddComponent<eng::CharacterController>().self();
    body.AddComponent<eng::CharacterInput>();
    body.AddComponent<eng::ThirdPersonController>().mainCamera = gm.HumanCam;
    body.AddComponent<CameraRotation>().cameraTarget = target.ref();
    // Kinematic, so forces and collisions do not push the body while the character controller
    // moves it.
    body.AddComponent<eng::Rigidbody>().isKinematic = true;
    auto& reach = body.AddComponent<eng::SphereCollider>();
    // A trigger senses vehicles within 1.5 units without blocking the player's way.
    reach.isTrigger = true;
    reach.radius = 1.5f;
    body.AddComponent<PlayerInteractor>().InteractBtn = interactButton.ref();
    gm.HumanCam->AddComponent<eng::FollowCamera>().target = target.ref();
}

// Vehicles to walk up to: vehicle 0 carries its collider on its root, vehicle 1 on a
// "BodyCollider" three levels down. Each vehicle index has a parked copy, hidden until the
// player leaves a vehicle of that index.
void BuildParkedVehicles(eng::Scene& s, GameManager& gm) {
    eng::Object& v0 = Place(s.Root("ParkedVehicle0"), {8, 0, 0});
    AddBody(v0);
    AddDrivable(v0, 0, 1);

    // Only the root is placed and turned; the nested objects keep their default pose, so the
    // collider follows the root's 90 degrees.
    eng::Object& v1 = Place(s.Root("ParkedVehicle1"), {-8, 0, 0}, 90);
    eng::Object& collider =
        v1.CreateChild("Body").CreateChild("Chassis").CreateChild("BodyCollider");
    AddBody(collider);
    AddDrivable(collider, 1, 2);

    // Copies are appended in index order, so DummyCars[i] is the copy with Index i as long as the
    // list is empty on entry.
    for (int i = 0; i < kOpenWorldVehicleCount; ++i) {
        eng::Object& copy = s.Root("DummyCar" + std::to_string(i));
        copy.SetActive(false);
        AddBody(copy);
        AddDrivable(copy, i, 0);
        copy.AddComponent<eng::Rigidbody>().isKinematic = true;
        // With a kinematic body and its controller off, a copy stays where it is put once it is
        // shown.
        copy.AddComponent<eng::CarController>().SetEnabled(false);
        gm.DummyCars.push_back(copy.ref());
    }
}

// One zone per mission kind, under Level_Point so that a running mission hides them.
void BuildZones(eng::Object& levelPoint) {
    // Exactly one flag is true in each row; it tells the zone's OpenWorldManager which kind of
    // mission it stands for.
    struct Zone {
        const char* name;
        eng::Vec3 at;
        bool construction, openWorld, parking;
    } zones[] = {
        {"ConstructionZone", {0, 0, 20}, true, false, false},
        {"RoadZone", {-20, 0, 20}, false, true, false},
        {"ParkingZone", {20, 0, 20}, false, false, true},
    };
    for (auto& z : zones) {
        eng::Object& o = Place(levelPoint.CreateChild(z.name), z.at);
        auto& box = o.AddComponent<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 3, 4};
        auto& m = o.AddComponent<OpenWorldManager>();
        m.Construction = z.construction;
        m.OpenWorld = z.openWorld;
        m.Parking = z.parking;
    }
}

void AddDialPad(eng::Object& phoneset, const eng::Ref<PhoneSetting>& phone) {
    for (int d = 0; d <= 9; ++d) {
        std::string digit = std::to_string(d);
        // The digit is bound as an argument, so ten buttons share one handler: inputdial_7 calls
        // inputdial with "7".
        phoneset.CreateChild("inputdial_" + digit)
            .AddComponent<eng::Button>()
            .onClick.BindArg(phone, &PhoneSetting::inputdial, digit);
    }
    BindButton(phoneset, "RemoveDigit", phone, &PhoneSetting::RemoveDigit);
}

void AddCameraView(eng::Scene& s, eng::Object& phoneset, PhoneSetting& ph) {
    auto phone = ph.self<PhoneSetting>();
    ph.phone = Hidden(phoneset, "phone").ref();
    // The screens are off themselves and sit under a phone that is off too, so both must be
    // switched on before a screen shows.
    for (int i = 0; i < 25; ++i)
        ph.home.push_back(Hidden(*ph.phone, "Screen" + std::to_string(i)).ref());
    ph.Homebtn = BindButton(phoneset, "homefun", phone, &PhoneSetting::homefun).ref();
    // BindButton does not hide what it makes, so the home button is switched off here.
    ph.Homebtn->SetActive(false);
    ph.displayImage =
        Hidden(phoneset, "displayImage").AddComponent<eng::RawImage>().self<eng::RawImage>();
    // This object hangs under a root of its own, so closing the phone panel does not switch it
    // off.
    ph.cameraToDisplay = Hidden(s.Root("PhoneCamera"), "Camera").ref();
    BindButton(phoneset, "Cameraview", phone, &PhoneSetting::Cameraview);
}

void AddDestinations(eng::Scene& s, eng::Object& phoneset, PhoneSetting& ph) {
    // A row ties a place to the PhoneSetting field that holds it and to the handler that goes
    // there, so a new destination takes one row plus that field and method.
    struct Destination {
        const char* name;  // "Home" is the controller's menu button: its place is named apart
        const char* button;
        eng::Ref<eng::Object> PhoneSetting::*field;
        void (PhoneSetting::*go)();
        eng::Vec3 at;
        float yaw;
    } places[] = {
        {"beachPos",
         "GoTobeach",
         &PhoneSetting::beachPos,
         &PhoneSetting::GoTobeach,
         {100, 0, 100},
         45},
        {"ParkingPlaza",
         "GoToParkingPlaza",
         &PhoneSetting::ParkingPlaza,
         &PhoneSetting::GoToParkingPlaza,
         {-100, 0, 50},
         90},
        {"HomePlace", "GoToHome", &PhoneSetting::Home, &PhoneSetting::GoToHome, {0, 0, -100}, 180},
        {"GasStation",
         "GoToGasStation",
         &PhoneSetting::GasStation,
         &PhoneSetting::GoToGasStation,
         {150, 0, -50},
         270},
        {"Dockyard",
         "GoToDockyard",
         &PhoneSetting::Dockyard,
         &PhoneSetting::GoToDockyard,
         {-150, 0, -150},
         0},
        {"RoofTop",
         "GoToRoofTop",
         &PhoneSetting::RoofTop,
         &PhoneSetting::GoToRoofTop,
         {50, 30, 50},
         135},
        {"Airport",
         "GoToAirport",
         &PhoneSetting::Airport,
         &PhoneSetting::GoToAirport,
         {300, 0, 0},
         90},
    };
    eng::Object& destinations = s.Root("Destinations");
    auto phone = ph.self<PhoneSetting>();
    for (auto& d : places) {
        // For GasStation this makes an object at {150, 0, -50} turned by 270 degrees, stores it in
        // ph.GasStation and binds the button GoToGasStation.
        ph.*d.field = Place(destinations.CreateChild(d.name), d.at, d.yaw).ref();
        BindButton(phoneset, d.button, phone, d.go);
    }
    // TeleportDummyCar receives this marker as its argument. The marker is off at first, while its
    // root stays on.
    eng::Object& marker = Hidden(s.Root("DummyCarMarker"), "Marker");
    phoneset.CreateChild("TeleportDummyCar")
        .AddComponent<eng::Button>()
        .onClick.BindArg(phone, &PhoneSetting::TeleportDummyCar, marker.ref());
}

// The phone panel, opened by Moile_Btn; a teleport closes it again.
void BuildPhone(eng::Scene& s, GameManager& gm, eng::Object& canvas) {
    // The panel is off before its contents are added, so the buttons below it stay out of reach
    // until the phone is opened.
    eng::Object& phoneset = Hidden(canvas, "phoneset");
    auto& ph = phoneset.AddComponent<PhoneSetting>();
    ph.phoneset = phoneset.ref();
    ph.btnmobile = gm.Moile_Btn;
    ph.playerHuman = gm.Human;
    ph.displayText =
        phoneset.CreateChild("displayText").AddComponent<eng::Text>().self<eng::Text>();
    ph.callbtn = Hidden(phoneset, "callbtn").ref();
    AddDialPad(phoneset, ph.self<PhoneSetting>());
    AddCameraView(s, phoneset, ph);
    AddDestinations(s, phoneset, ph);

    // The switch sits on the very button it hides. PhoneSetting holds the same button in btnmobile
    // as well as the panel.
    auto& open = gm.Moile_Btn->AddComponent<PanelSwitch>();
    open.show = phoneset.ref();
    open.hide = gm.Moile_Btn;
    // The button is looked up by its own name under its parent, so it needs a parent, and a
    // sibling with the same name could be bound in its place.
    BindButton(*gm.Moile_Btn->parent(), gm.Moile_Btn->name, open.self<PanelSwitch>(),
               &PanelSwitch::Apply);
}

void BindFreeRoamButtons(GameManager& gm, eng::Object& canvas) {
    auto g = gm.self<GameManager>();
    // Accept and deny are made inside LevelPanel if it lacks them, while the exit and close
    // buttons already exist and are found again through their parents.
    BindButton(*gm.LevelPanel, "AcceptMission", g, &GameManager::AcceptMission);
    BindButton(*gm.LevelPanel, "DenyMission", g, &GameManager::DenyMission);
    BindButton(*gm.Mission_ExitBtn->parent(), gm.Mission_ExitBtn->name, g,
               &GameManager::Mission_abbord);
    BindButton(*gm.Close_Btn->parent(), gm.Close_Btn->name, g, &GameManager::CloseBreakPanel);
    (void)canvas;
}

}  // namespace

void BuildOpenWorld(eng::Scene& s, GameManager& gm, eng::Object& canvas) {
    // Must be set before the interaction button takes CarIn as its first picture below.
    gm.CarIn = "CarIn";
    gm.CarOut = "CarOut";
    eng::Object& interact = BindButton(canvas, "PlayerVehicleEnterExit", gm.self<GameManager>(),
                                       &GameManager::PlayerVehicleEnterExit);
    // A button that BindButton had to create has no Image unless one is added, so the picture is
    // set only where there is one.
    if (auto image = interact.GetComponent<eng::Image>()) image->sprite = gm.CarIn;
    canvas.CreateChild("DragArea").AddComponent<TouchCameraDrag>();
    BuildPlayer(gm, interact);
    BuildParkedVehicles(s, gm);
    BuildZones(*gm.Level_Point);
    BuildPhone(s, gm, canvas);
    BindFreeRoamButtons(gm, canvas);
    AddTargetMarkers(*gm.Eniverment);
}

void RegisterOpenWorldResources(eng::Resources& r) {
    for (int i = 0; i < kOpenWorldVehicleCount; ++i) {
        std::string name = "PlayerVehicle" + std::to_string(i);
        // The name is captured by value because the loop's string is gone by the time the factory
        // runs. Each call returns a new vehicle; "Zintor/Vehicle1" gives an object named
        // PlayerVehicle1.
        r.Register("Zintor/Vehicle" + std::to_string(i), [name] {
            auto v = eng::MakeObject(name);
            v->tag = "Player";
            AddBody(*v);
            // Unlike the parked copies, this body is not made kinematic and its controller stays
            // enabled, so it can be driven at once.
            v->AddComponent<eng::Rigidbody>().mass = 1200;
            v->AddComponent<eng::CarController>();
            v->AddComponent<eng::FallToGround>();
            return v;
        });
    }
}

}  // namespace qzcontent
