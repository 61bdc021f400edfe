#include "content/OpenWorldContent.h"

#include <string>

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

// Shows one object and hides another: the phone button's scene wiring.
class PanelSwitch : public eng::Component {
  public:
    eng::Ref<eng::Object> show, hide;
    void Apply() {
        if (show) show->SetActive(true);
        if (hide) hide->SetActive(false);
    }
};

template <class T>
eng::Object& AddButton(eng::Object& parent, const std::string& name, const eng::Ref<T>& target,
                       void (T::*handler)()) {
    eng::Object& o = parent.CreateChild(name);
    o.AddComponent<eng::Button>().onClick.Bind(target, handler);
    return o;
}

eng::Object& Hidden(eng::Object& parent, const std::string& name) {
    eng::Object& o = parent.CreateChild(name);
    o.SetActive(false);
    return o;
}

void Keep(eng::Ref<eng::Object>& field, eng::Object& o) {
    if (!field) field = o.ref();
}

eng::Object& Place(eng::Object& o, eng::Vec3 at, float yaw = 0) {
    o.transform.localPosition = at;
    o.transform.SetLocalEulerAngles({0, yaw, 0});
    return o;
}

// A vehicle body: 2 x 1.6 x 4 units, its box collider on the object itself.
void AddBody(eng::Object& o) {
    o.AddComponent<eng::BoxCollider>().size = {2, 1.6f, 4};
}

DrivableCar& AddDrivable(eng::Object& o, int index, int colour) {
    auto& d = o.AddComponent<DrivableCar>();
    d.Index = index;
    d.Colour = colour;
    return d;
}

// The on-foot player: the character package's pieces, the game's camera rotation and the
// interaction trigger. It is its own body (Human) as well.
eng::Object& BuildPlayer(eng::Scene& s, QZ::GameManager& gm, eng::Object& interactButton) {
    eng::Object& p = Place(s.Root("TPSplayer"), {0, 0, 0});
    p.tag = "Player";
    p.SetActive(false);  // the controller shows it when the scene starts in free roam
    eng::Object& target = Place(p.CreateChild("PlayerCameraRoot"), {0, 1.4f, 0});
    auto& cc = p.AddComponent<eng::CharacterController>();
    p.AddComponent<eng::CharacterInput>();
    p.AddComponent<eng::ThirdPersonController>().cameraTarget = target.ref();
    p.AddComponent<CameraRotation>().cameraTarget = target.ref();
    p.AddComponent<eng::Rigidbody>().isKinematic = true;
    auto& reach = p.AddComponent<eng::SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 1.5f;
    p.AddComponent<PlayerInteractor>().InteractBtn = interactButton.ref();

    eng::Object& cam = s.Root("HumanCam");
    cam.AddComponent<eng::FollowCamera>().target = target.ref();
    Keep(gm.TPSplayer, p);
    Keep(gm.Human, p);
    Keep(gm.HumanCam, cam);
    if (!gm.characterController) gm.characterController = cc.self<eng::CharacterController>();
    return p;
}

// Parked vehicles to walk up to: vehicle 0 carries its collider on its root, vehicle 1 on a
// "BodyCollider" three levels down. Each vehicle index also has a hidden parked copy.
void BuildParkedVehicles(eng::Scene& s, QZ::GameManager& gm) {
    eng::Object& v0 = Place(s.Root("ParkedVehicle0"), {8, 0, 0});
    AddBody(v0);
    AddDrivable(v0, 0, 1);

    eng::Object& v1 = Place(s.Root("ParkedVehicle1"), {-8, 0, 0}, 90);
    eng::Object& collider = v1.CreateChild("Body").CreateChild("Chassis").CreateChild("BodyCollider");
    AddBody(collider);
    AddDrivable(collider, 1, 2);

    if (!gm.DummyCars.empty()) return;
    for (int i = 0; i < kOpenWorldVehicleCount; ++i) {
        eng::Object& copy = s.Root("DummyCar" + std::to_string(i));
        copy.SetActive(false);
        AddBody(copy);
        AddDrivable(copy, i, 0);
        copy.AddComponent<eng::Rigidbody>().isKinematic = true;
        copy.AddComponent<eng::CarController>().SetEnabled(false);
        gm.DummyCars.push_back(copy.ref());
    }
}

// One zone per mission kind, under Level_Point so that a running mission hides them.
void BuildZones(eng::Object& levelPoint) {
    struct Zone {
        const char* name;
        eng::Vec3 at;
        bool construction, openWorld, parking;
    } zones[] = {
        {"ConstructionZone", {0, 0, 20}, true, false, false},
        {"RoadZone", {0, 0, -20}, false, true, false},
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
        phoneset.CreateChild("inputdial_" + digit)
            .AddComponent<eng::Button>()
            .onClick.BindArg(phone, &PhoneSetting::inputdial, digit);
    }
    AddButton(phoneset, "RemoveDigit", phone, &PhoneSetting::RemoveDigit);
}

// The phone: its button, the panel with the dial pad, the camera view and the destinations.
void BuildPhone(eng::Scene& s, QZ::GameManager& gm, eng::Object& canvas, eng::Object& player) {
    eng::Object& phoneset = Hidden(canvas, "phoneset");
    auto& ph = phoneset.AddComponent<PhoneSetting>();
    auto phone = ph.self<PhoneSetting>();
    eng::Object& openButton = Hidden(canvas, "Moile_Btn");
    auto& sw = openButton.AddComponent<PanelSwitch>();
    sw.show = phoneset.ref();
    sw.hide = openButton.ref();
    openButton.AddComponent<eng::Button>().onClick.Bind(sw.self<PanelSwitch>(), &PanelSwitch::Apply);
    Keep(gm.Moile_Btn, openButton);

    ph.displayText = phoneset.CreateChild("displayText").AddComponent<eng::Text>().self<eng::Text>();
    ph.callbtn = Hidden(phoneset, "callbtn").ref();
    AddDialPad(phoneset, phone);
    ph.phone = Hidden(phoneset, "phone").ref();
    ph.Homebtn = AddButton(phoneset, "homefun", phone, &PhoneSetting::homefun).ref();
    ph.Homebtn->SetActive(false);
    for (int i = 0; i < 25; ++i)
        ph.home.push_back(Hidden(*ph.phone, "Screen" + std::to_string(i)).ref());
    ph.displayImage =
        Hidden(phoneset, "displayImage").AddComponent<eng::RawImage>().self<eng::RawImage>();
    ph.cameraToDisplay = Hidden(s.Root("PhoneCamera"), "Camera").ref();
    AddButton(phoneset, "Cameraview", phone, &PhoneSetting::Cameraview);
    ph.phoneset = phoneset.ref();
    ph.btnmobile = openButton.ref();
    ph.playerHuman = player.ref();

    struct Destination {
        const char* name;
        const char* button;
        eng::Ref<eng::Object> PhoneSetting::*field;
        void (PhoneSetting::*go)();
        eng::Vec3 at;
        float yaw;
    } places[] = {
        {"beachPos", "GoTobeach", &PhoneSetting::beachPos, &PhoneSetting::GoTobeach, {100, 0, 100}, 45},
        {"ParkingPlaza", "GoToParkingPlaza", &PhoneSetting::ParkingPlaza,
         &PhoneSetting::GoToParkingPlaza, {-100, 0, 50}, 90},
        {"HomeDestination", "GoToHome", &PhoneSetting::Home, &PhoneSetting::GoToHome, {0, 0, -100}, 180},
        {"GasStation", "GoToGasStation", &PhoneSetting::GasStation, &PhoneSetting::GoToGasStation,
         {150, 0, -50}, 270},
        {"Dockyard", "GoToDockyard", &PhoneSetting::Dockyard, &PhoneSetting::GoToDockyard,
         {-150, 0, -150}, 0},
        {"RoofTop", "GoToRoofTop", &PhoneSetting::RoofTop, &PhoneSetting::GoToRoofTop, {50, 30, 50}, 135},
        {"Airport", "GoToAirport", &PhoneSetting::Airport, &PhoneSetting::GoToAirport, {300, 0, 0}, 90},
    };
    eng::Object& destinations = s.Root("Destinations");
    for (auto& d : places) {
        ph.*d.field = Place(destinations.CreateChild(d.name), d.at, d.yaw).ref();
        AddButton(phoneset, d.button, phone, d.go);
    }
    eng::Object& marker = Hidden(s.Root("DummyCarMarker"), "Marker");
    phoneset.CreateChild("TeleportDummyCar")
        .AddComponent<eng::Button>()
        .onClick.BindArg(phone, &PhoneSetting::TeleportDummyCar, marker.ref());
}


// The break panel (4) with its close button, the second break panel (5), the warning and the fade.
void BuildBreakPanels(QZ::GameManager& gm, eng::Object& canvas) {
    auto g = gm.self<QZ::GameManager>();
    if (gm.Panals.size() < 6) gm.Panals.resize(6);
    if (!gm.Panals[4]) {
        eng::Object& panel = Hidden(canvas, "BreakPanel");
        gm.Panals[4] = panel.ref();
        eng::Object& close = AddButton(panel, "CloseBreakPanel", g, &QZ::GameManager::CloseBreakPanel);
        close.SetActive(false);
        Keep(gm.Close_Btn, close);
    }
    if (!gm.Panals[5]) gm.Panals[5] = Hidden(canvas, "SecondBreakPanel").ref();
    for (auto [field, name] : {std::pair{&QZ::GameManager::warningImage, "warningImage"},
                               std::pair{&QZ::GameManager::FadeImg, "FadeImg"}}) {
        if (gm.*field) continue;
        eng::Object& o = Hidden(canvas, name);
        o.AddComponent<eng::Image>();
        gm.*field = o.ref();
    }
}

// The mission offer panel and the mission exit button.
void BuildMissionUi(QZ::GameManager& gm, eng::Object& canvas) {
    auto g = gm.self<QZ::GameManager>();
    if (!gm.LevelPanel) {
        eng::Object& offer = Hidden(canvas, "LevelPanel");
        AddButton(offer, "AcceptMission", g, &QZ::GameManager::AcceptMission);
        AddButton(offer, "DenyMission", g, &QZ::GameManager::DenyMission);
        gm.LevelPanel = offer.ref();
    }
    if (!gm.Mission_ExitBtn) {
        eng::Object& exit = AddButton(canvas, "Mission_abbord", g, &QZ::GameManager::Mission_abbord);
        exit.SetActive(false);
        gm.Mission_ExitBtn = exit.ref();
    }
}

// Scene objects the controller switches in free roam, when the scene has not made them.
void BuildFreeRoamObjects(eng::Scene& s, QZ::GameManager& gm) {
    for (auto [field, name] : {std::pair{&QZ::GameManager::Level_Point, "Level_Point"},
                               std::pair{&QZ::GameManager::Dumy_Vehicle, "Dumy_Vehicle"},
                               std::pair{&QZ::GameManager::Glay, "Glay"},
                               std::pair{&QZ::GameManager::Eniverment, "Eniverment"}}) {
        if (gm.*field) continue;
        eng::Object& o = s.Root(name);
        o.SetActive(false);  // shown by the scene start in free roam
        gm.*field = o.ref();
    }
    for (auto [field, name] : {std::pair{&QZ::GameManager::PlayerSpawnPoint, "PlayerSpawnPoint"},
                               std::pair{&QZ::GameManager::Galy_pos, "Galy_pos"},
                               std::pair{&QZ::GameManager::Dumy_pos, "Dumy_pos"}})
        if (!(gm.*field)) gm.*field = s.Root(name).ref();
    if (!gm.Rcc_cam) {
        eng::Object& cam = s.Root("Rcc_cam");
        cam.AddComponent<eng::VehicleCamera>();
        cam.SetActive(false);
        gm.Rcc_cam = cam.ref();
    }
    if (!gm.Rcc_Con) {
        eng::Object& con = s.Root("Rcc_Con");
        con.AddComponent<eng::MobileControls>();
        con.SetActive(false);
        gm.Rcc_Con = con.ref();
    }
}

}  // namespace

void BuildOpenWorld(eng::Scene& s, QZ::GameManager& gm, eng::Object& canvas) {
    if (gm.CarIn.empty()) gm.CarIn = "CarIn";
    if (gm.CarOut.empty()) gm.CarOut = "CarOut";
    eng::Object& interact =
        AddButton(canvas, "PlayerVehicleEnterExit", gm.self<QZ::GameManager>(),
                  &QZ::GameManager::PlayerVehicleEnterExit);
    interact.AddComponent<eng::Image>().sprite = gm.CarIn;
    interact.SetActive(false);
    canvas.CreateChild("DragArea").AddComponent<TouchCameraDrag>();

    BuildFreeRoamObjects(s, gm);
    eng::Object& player = BuildPlayer(s, gm, interact);
    BuildParkedVehicles(s, gm);
    BuildZones(*gm.Level_Point);
    BuildPhone(s, gm, canvas, player);
    BuildBreakPanels(gm, canvas);
    BuildMissionUi(gm, canvas);
}

void RegisterOpenWorldResources(eng::Resources& r) {
    for (int i = 0; i < kOpenWorldVehicleCount; ++i) {
        std::string name = "PlayerVehicle" + std::to_string(i);
        r.Register("Zintor/Vehicle" + std::to_string(i), [name] {
            auto v = eng::MakeObject(name);
            v->tag = "Player";
            AddBody(*v);
            v->AddComponent<eng::Rigidbody>().mass = 1200;
            v->AddComponent<eng::CarController>();
            v->AddComponent<eng::FallToGround>();
            return v;
        });
    }
}

}  // namespace qzcontent
