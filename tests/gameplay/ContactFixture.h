/*
 * Assembles by hand the object graph that contact handling reads and switches, then lets a test
 * call the vehicle's trigger and collision handlers directly, with no bodies moved through
 * physics. SetUp works in dependency order: the level is linked into the manager, the vehicle is
 * registered in the level, and the tools come last. Tests act through Enter and Hit and then look
 * at active states, enabled flags and the saved score.
 */
#pragma once
// A gameplay controller with its camera, controls, water effect and panels, a running level with
// children 0..3, the six tool buttons, one level vehicle with the child paths the contacts switch,
// and the tools whose static instances the contacts reach. Nothing of the controller's own scene
// start runs.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/DrivableCar.h"
#include "gameplay/DrumTruck.h"
#include "gameplay/ExcavtorHandle.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/VehicleChildAnimation.h"
#include "gameplay/blade.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

class ContactFixture : public ::testing::Test {
  protected:
    static constexpr int kToolEffectChild = 4;  // the vehicle's childToEnable

    // These pointers do not own anything. The objects belong to the engine once spawned, so the
    // pointers must not be used after TearDown.
    QZ::GameManager* gm = nullptr;
    LevelInfo* level = nullptr;
    PlayerInfo* vehicle = nullptr;
    eng::Rigidbody* body = nullptr;
    blade* dozer = nullptr;
    DrumTruck* drum = nullptr;
    ExcavtorHandle* arm = nullptr;
    VehicleChildAnimation* part = nullptr;

    void SetUp() override {
        eng::Engine::Boot();
        eng::E().AddToBuild(0, "Contacts", [](eng::Scene&) {});
        eng::E().LoadSceneNow("Contacts");
        // The order matters: SpawnLevel writes to gm, and SpawnVehicle writes to level.
        SpawnManager();
        SpawnLevel();
        SpawnVehicle();
        SpawnTools();
        eng::E().Frame();  // tools start and set their instances
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    eng::Object& Spawn(const std::string& name) { return eng::E().Spawn(eng::MakeObject(name)); }

    // A trigger volume with children 0..2 (each with a disabled animator) and a mesh renderer;
    // `start` gives the children's initial states, '1' on.
    eng::Object& SpawnTrigger(const std::string& tag, const std::string& start = "000") {
        auto t = eng::MakeObject("Trigger_" + tag);
        t->tag = tag;
        t->AddComponent<eng::BoxCollider>().isTrigger = true;
        t->AddComponent<eng::Renderer>();
        for (int i = 0; i < 3; ++i) {
            auto& c = t->CreateChild("T" + std::to_string(i));
            c.AddComponent<eng::Animator>().SetEnabled(false);
            // A string shorter than three leaves the remaining children off: "01" switches on T1
            // alone.
            c.SetActive(start.size() > size_t(i) && start[i] == '1');
        }
        return eng::E().Spawn(std::move(t));
    }

    // The vehicle enters the trigger, as the physics step reports it.
    void Enter(eng::Object& trigger) {
        eng::E().Op([&] { vehicle->OnTriggerEnter(*trigger.GetComponent<eng::Collider>()); });
    }
    // Just the object and its collider are filled in; the other fields of the collision keep their
    // defaults, so a handler that depends on them cannot be tested through this helper.
    void Hit(eng::Object& other) {
        eng::Collision c;
        c.gameObject = other.ref();
        c.collider = other.GetComponent<eng::Collider>();
        eng::E().Op([&] { vehicle->OnCollisionEnter(c); });
    }

    // Reads the stored value, with 0 standing for a score that was never written.
    int Score() const { return eng::E().prefs.GetInt("LevelScore", 0); }

  private:
    void SpawnManager() {
        auto& o = Spawn("GameManager");
        gm = &o.AddComponent<QZ::GameManager>();
        gm->SetEnabled(false);  // its scene start is not under test here
        // The instance is set by hand because the manager is disabled and its own start is not
        // relied on.
        QZ::GameManager::instance = gm->self<QZ::GameManager>();
        auto& cam = Spawn("Rcc_cam");
        // CoinCam sits three levels down, as the first child at each step, and starts off so that
        // a contact switching it on can be seen.
        cam.CreateChild("Rig").CreateChild("Pivot").CreateChild("CoinCam").SetActive(false);
        gm->Rcc_cam = cam.ref();
        gm->Rcc_Con = Spawn("Rcc_Con").ref();
        auto& water = Spawn("Water_Effect");
        water.SetActive(false);
        gm->Water_Effect = water.ref();
        gm->collisionAudio =
            Spawn("Crash").AddComponent<eng::AudioSource>().self<eng::AudioSource>();
        gm->chanceText = Spawn("chanceText").AddComponent<eng::Text>().self<eng::Text>();
        gm->Next_Text = Spawn("Next_Text").AddComponent<eng::Text>().self<eng::Text>();
        gm->nextLevelText = Spawn("nextLevelText").AddComponent<eng::Text>().self<eng::Text>();
        gm->nextLevelImage = Spawn("nextLevelImage").AddComponent<eng::Image>().self<eng::Image>();
        auto& canvas = Spawn("Canvas");
        // Tools such as the blade look their buttons up by name when they start, so these must
        // exist before the last frame of SetUp.
        for (const char* n : {"Up", "Down", "Up1", "Down1", "Up2", "Down2"})
            canvas.CreateChild(n).AddComponent<eng::Button>();
        // A panel's number in its name equals its index in the list, and the panels start hidden
        // so that an opened one stands out.
        for (int i = 0; i < 6; ++i) {
            auto& p = canvas.CreateChild("Panel" + std::to_string(i));
            p.SetActive(false);
            gm->Panals.push_back(p.ref());
        }
    }

    void SpawnLevel() {
        auto& mo = Spawn("LevelManager");
        auto& lm = mo.AddComponent<LevelManager>();
        gm->levelManager = lm.self<LevelManager>();
        auto root = eng::MakeObject("Level");
        // Taken before the spawn and used after it: Spawn receives the owning handle, while the
        // component stays where it is.
        level = &root->AddComponent<LevelInfo>();
        for (int i = 0; i < 4; ++i)
            root->CreateChild("L" + std::to_string(i)).SetActive(false);
        eng::E().Spawn(std::move(root));
        lm.currentLevel = level->self<LevelInfo>();
    }

    void SpawnVehicle() {
        auto v = eng::MakeObject("Vehicle");
        v->tag = "Player";
        vehicle = &v->AddComponent<PlayerInfo>();
        vehicle->childToEnable = kToolEffectChild;
        body = &v->AddComponent<eng::Rigidbody>();
        v->AddComponent<eng::BoxCollider>();
        v->AddComponent<eng::AudioSource>();
        v->AddComponent<DrivableCar>();
        for (int i = 0; i < 5; ++i)
            v->CreateChild("V" + std::to_string(i)).SetActive(i == 1);
        // The grandchildren start in mixed states: V300 and V32 off, V31 and V310 left on. V3
        // itself is off, so a test should read their own flags, not whether they are active in the
        // hierarchy.
        auto& v3 = v->child(3);
        v3.CreateChild("V30").CreateChild("V300").SetActive(false);
        v3.CreateChild("V31").CreateChild("V310");
        v3.CreateChild("V32").SetActive(false);
        eng::E().Spawn(std::move(v));
        // The slot ties the vehicle to the level and marks it active. It is added after the spawn
        // and before the first frame.
        VehicleData slot;
        slot.isActive = true;
        slot.playerInstance = vehicle->self<PlayerInfo>();
        level->vehicles.push_back(slot);
    }

    // T needs a fork member that takes an object ref. The fork is assigned before any frame runs,
    // so it is in place when the tool starts. Its animator begins disabled, which makes a contact
    // that enables it visible.
    template <class T>
    T& Tool(const std::string& name) {
        auto& o = Spawn(name);
        auto& fork = o.CreateChild("Fork");
        fork.AddComponent<eng::Animator>().SetEnabled(false);
        auto& t = o.AddComponent<T>();
        t.fork = fork.ref();
        return t;
    }

    void SpawnTools() {
        dozer = &Tool<blade>("Dozer");
        auto& road = Spawn("Break_Road");
        // The road and the drum's water start off for the same reason as the animators: the change
        // made by a contact is what gets checked.
        road.SetActive(false);
        dozer->Break_Road = road.ref();
        drum = &Tool<DrumTruck>("Drum");
        auto& water = Spawn("DrumWater");
        water.SetActive(false);
        drum->water = water.ref();
        arm = &Tool<ExcavtorHandle>("Arm");
        auto& po = Spawn("Part");
        part = &po.AddComponent<VehicleChildAnimation>();
        part->child = po.CreateChild("Bucket").AddComponent<eng::Animator>().self<eng::Animator>();
        part->child->SetEnabled(false);
    }
};
