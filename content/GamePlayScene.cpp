// The gameplay scene "GamePlay_": the controller and level manager with the level templates,
// the vehicle package's camera and controls, environments, lights and the UI (a HUD, the six
// panels and the mission offer panel under the Canvas). Buttons are named after the handler
// they are bound to; buttons whose handlers belong to free roam, the phone, the work tools or
// the camera switch are placed here and bound by those components.
#include <algorithm>
#include <string>

#include "ads/Banner1.h"
#include "content/Audio.h"
#include "content/Game.h"
#include "content/Levels.h"
#include "content/OpenWorldContent.h"
#include "core/AudioManager.h"
#include "core/GlobalValues.h"
#include "frontend/ads/Gameplayprefab.h"
#include "gameplay/ExplosionObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/emojidestruction.h"
#include "platform/Canvas.h"
#include "platform/Physics.h"
#include "platform/PointerTrigger.h"
#include "platform/Vehicle.h"

namespace qzcontent {

namespace {

using QZ::GameManager;

// The level-complete panel's button to free roam, shown after the last construction level.
class OpenWorldButton : public eng::Component {
  public:
    void GoToOpenWorld() {
        QZ::PlayClick();
        QZ::GlobalValues::SelectedMode = QZ::GameMode::OpenWorld;
        eng::E().LoadScene(kGamePlayScene);
    }
};

eng::Object& Obj(eng::Object& parent, const std::string& name, bool active = true) {
    eng::Object& o = parent.CreateChild(name);
    o.SetActive(active);
    return o;
}

eng::Object& Root(eng::Scene& s, const std::string& name, bool active = true) {
    eng::Object& o = s.Root(name);
    o.SetActive(active);
    return o;
}

eng::Button& AddButton(eng::Object& parent, const std::string& name, bool active = true) {
    eng::Object& o = Obj(parent, name, active);
    o.AddComponent<eng::Image>();
    return o.AddComponent<eng::Button>();
}

void Bind(eng::Object& parent, const std::string& name, GameManager& gm,
          void (GameManager::*handler)()) {
    AddButton(parent, name).onClick.Bind(gm.self<GameManager>(), handler);
}

eng::Ref<eng::Text> AddText(eng::Object& parent, const std::string& name,
                            const std::string& text = "") {
    auto& t = Obj(parent, name).AddComponent<eng::Text>();
    t.text = text;
    return t.self<eng::Text>();
}

void BuildLevelCompletePanel(eng::Object& panel, GameManager& gm) {
    // A cheer that pops up with the panel and hides itself 2 s later.
    Obj(panel, "EmojiPopup").AddComponent<emojidestruction>();
    auto& image = Obj(panel, "nextLevelImage").AddComponent<eng::Image>();
    gm.nextLevelImage = image.self<eng::Image>();
    gm.nextLevelText = AddText(panel, "nextLevelText");
    gm.Next_Text = AddText(panel, "Next_Text");
    Bind(panel, "Next_Level", gm, &GameManager::Next_Level);
    gm.Next_btn = panel.FindChild("Next_Level");
    auto& toOpenWorld = AddButton(panel, "GoToOpenWorld", false);
    auto& link = toOpenWorld.gameObject().AddComponent<OpenWorldButton>();
    toOpenWorld.onClick.Bind(link.self<OpenWorldButton>(), &OpenWorldButton::GoToOpenWorld);
    gm.Openworld_Btn = toOpenWorld.gameObject().ref();
    Bind(panel, "ReStart", gm, &GameManager::ReStart);
    Bind(panel, "Home", gm, &GameManager::Home);
}

void BuildPanels(eng::Object& canvas, GameManager& gm) {
    // Drawing order under the canvas (a later sibling covers an earlier one): the break panels
    // lie below the pause panel, which a pause pressed just before the break opens over them
    // with the game stopped, so Resume stays in reach; the transition overlay covers everything.
    gm.Panals.resize(6);
    for (int i : {0, 1, 4, 5, 2, 3})
        gm.Panals[i] = Obj(canvas, "Panals_" + std::to_string(i), false).ref();
    BuildLevelCompletePanel(*gm.Panals[0], gm);
    eng::Object& fail = *gm.Panals[1];
    Bind(fail, "ReStart", gm, &GameManager::ReStart);
    Bind(fail, "skip", gm, &GameManager::skip);
    Bind(fail, "Home", gm, &GameManager::Home);
    eng::Object& pause = *gm.Panals[2];
    Bind(pause, "Resume", gm, &GameManager::Resume);
    Bind(pause, "ReStart", gm, &GameManager::ReStart);
    Bind(pause, "Home", gm, &GameManager::Home);
    gm.Close_Btn = AddButton(*gm.Panals[4], "CloseBreakPanel", false).gameObject().ref();
    // Banner 1 stays up while the level-complete, fail or pause panel is open.
    for (int i : {0, 1, 2})
        gm.Panals[i]->AddComponent<Banner1>();
}

// A clod of earth: pushed up and forward once, removed 2 s later.
eng::ObjectPtr MakeDirtClod() {
    eng::ObjectPtr clod = eng::MakeObject("DirtClod");
    clod->AddComponent<eng::Rigidbody>().mass = 2;
    return clod;
}

void BuildHud(eng::Object& canvas, GameManager& gm, eng::Object& burstPoint) {
    eng::Object& hud = Obj(canvas, "HUD");
    Bind(hud, "pasue", gm, &GameManager::pasue);
    Bind(hud, "CntrlChnge", gm, &GameManager::CntrlChnge);
    Bind(hud, "Digger_Down", gm, &GameManager::Digger_Down);
    gm.Digger_Btn = hud.FindChild("Digger_Down");
    // The digger button also throws up earth just ahead of the vehicle.
    auto& burst = gm.Digger_Btn->AddComponent<ExplosionObject>();
    burst.Prefab = MakeDirtClod;
    burst.Force = {0, 400, 200};
    gm.Digger_Btn->GetComponent<eng::Button>()->onClick.BindArg(
        burst.self<ExplosionObject>(), &ExplosionObject::ExplodeObjectFun, burstPoint.ref());
    // One control that lowers the drag while held and raises it on release.
    auto& drag = Obj(hud, "Btn_Down").AddComponent<eng::PointerTrigger>();
    drag.onPointerDown.Bind(gm.self<GameManager>(), &GameManager::Btn_Down);
    drag.onPointerUp.Bind(gm.self<GameManager>(), &GameManager::Btn_up);
    for (const char* tool : {"Up", "Down", "Up1", "Down1", "Up2", "Down2", "NextCamera"})
        AddButton(hud, tool);
    gm.chanceText = AddText(hud, "chanceText");
    gm.parking_Image = Obj(hud, "parking_Image", false).ref();
    gm.Mission_ExitBtn = AddButton(hud, "Mission_abbord", false).gameObject().ref();
    gm.Moile_Btn = AddButton(hud, "Moile_Btn", false).gameObject().ref();
    gm.warningImage = Obj(hud, "warningImage", false).ref();
    AddButton(hud, "PlayerVehicleEnterExit", false);
    gm.FadeImg = Obj(hud, "FadeImg", false).ref();
}

void BuildMissionOffer(eng::Object& canvas, GameManager& gm) {
    eng::Object& offer = Obj(canvas, "LevelPanel", false);
    AddButton(offer, "AcceptMission");
    AddButton(offer, "DenyMission");
    gm.LevelPanel = offer.ref();
}

void BuildVehiclePackage(eng::Scene& s, GameManager& gm) {
    eng::Object& cam = Root(s, "Rcc_cam", false);
    cam.AddComponent<eng::VehicleCamera>();
    Obj(Obj(Obj(cam, "CoinFxRig"), "CoinFxPivot"), "CoinFx", false);
    // Above the ground just ahead of the followed vehicle: the camera stands 8 behind it and 2
    // up, looking down at it, so a point level with the camera would lie under the ground.
    Obj(cam, "DigBurstPoint").transform.localPosition = {0, 2.5f, 10};
    gm.Rcc_cam = cam.ref();
    eng::Object& controls = Root(s, "Rcc_Con", false);
    controls.AddComponent<eng::MobileControls>();
    gm.Rcc_Con = controls.ref();
}

void BuildWorld(eng::Scene& s, GameManager& gm) {
    gm.Eniverment = Root(s, "Eniverment", false).ref();
    gm.Parking_Eniverment = Root(s, "Parking_Eniverment", false).ref();
    gm.Glay = Root(s, "Glay", false).ref();
    eng::Object& light = Root(s, "D_l");
    light.AddComponent<eng::Light>().intensity = 1.0f;
    gm.D_l = light.ref();
    gm.Water_Effect = Root(s, "Water_Effect", false).ref();
    gm.Dumy_Vehicle = Root(s, "Dumy_Vehicle", false).ref();
    gm.Level_Point = Root(s, "Level_Point", false).ref();
    eng::Object& spawn = Root(s, "PlayerSpawnPoint");
    spawn.transform.localPosition = {0, 0, -10};
    gm.PlayerSpawnPoint = spawn.ref();
    eng::Object& tps = Root(s, "TPSplayer", false);
    eng::Object& human = Obj(tps, "Human");
    human.tag = "Player";
    gm.Human = human.ref();
    gm.HumanCam = Obj(tps, "HumanCam").ref();
    gm.TPSplayer = tps.ref();
    gm.Galy_pos = Obj(human, "Galy_pos").ref();
    gm.Dumy_pos = Obj(human, "Dumy_pos").ref();
    auto& crash = Root(s, "collisionAudio").AddComponent<eng::AudioSource>();
    crash.clip = {"crash"};
    gm.collisionAudio = crash.self<eng::AudioSource>();
}

// One preview per level index, shared by both modes: the picture and text of the level that
// follows the completed one.
void FillPreviews(GameManager& gm) {
    gm.RoadSkybox = "RoadSkybox";
    gm.NightSkybox = "NightSkybox";
    const int count = std::max(kConstructionLevelCount, kParkingLevelCount);
    for (int i = 0; i < count; ++i) {
        gm.missionSprites.push_back("preview_" + std::to_string(i + 2));
        gm.missionTexts.push_back(i + 1 < count ? "Up next: level " + std::to_string(i + 2)
                                                : "Every level done");
    }
}

}  // namespace

void BuildGamePlayScene(eng::Scene& s) {
    // First: the menus' memory is returned before anything of the level is made.
    Root(s, "Gameplayprefab").AddComponent<Gameplayprefab>();
    AddAudioManager(s);
    auto& levels = Root(s, "LevelManager").AddComponent<LevelManager>();
    levels.Relway = LevelTemplates(ConstructionLevels(), "Construction_");
    levels.Parking = LevelTemplates(ParkingLevels(), "Parking_");
    auto& gm = Root(s, "GameManager").AddComponent<GameManager>();
    gm.levelManager = levels.self<LevelManager>();
    BuildVehiclePackage(s, gm);
    BuildWorld(s, gm);
    eng::Object& canvas = Root(s, "Canvas");
    canvas.AddComponent<eng::Canvas>();
    BuildHud(canvas, gm, gm.Rcc_cam->FindChild("DigBurstPoint").deref());
    BuildPanels(canvas, gm);
    BuildMissionOffer(canvas, gm);
    FillPreviews(gm);
    BuildOpenWorld(s, gm, canvas);
}

}  // namespace qzcontent
