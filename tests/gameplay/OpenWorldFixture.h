#pragma once
// The gameplay scene in free roam, with the moves a player makes on foot.
#include "GameplaySceneFixture.h"
#include "ads/MainAdsManagerController.h"
#include "gameplay/PlayerInteractor.h"
#include "platform/Character.h"
#include "platform/Ui.h"

class OpenWorldTest : public GameplaySceneTest {
  protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        Load(QZ::GameMode::OpenWorld, 0);
    }
    eng::Object& Human() const { return *gm().Human; }
    eng::Object& Find(const std::string& name) const {
        return eng::E().FindIncludingInactive(name).deref();
    }
    // Puts the on-foot player at `at` as the phone does (controller off around the move) and
    // lets physics see the new place.
    void PlaceHuman(eng::Vec3 at) {
        auto cc = Human().GetComponent<eng::CharacterController>();
        cc->SetEnabled(false);
        Human().transform.SetPosition(at);
        cc->SetEnabled(true);
        AfterPhysicsStep();
    }
    // Frames until a physics step has seen the world (fewer steps while the game is slowed).
    void AfterPhysicsStep() {
        int before = eng::E().physics.stepCount();
        for (int i = 0; i < 60 && eng::E().physics.stepCount() == before; ++i)
            eng::E().Frame();
        eng::E().Frame();
    }
    void StandBy(const std::string& vehicle) {
        eng::Vec3 p = Find(vehicle).transform.position();
        PlaceHuman(p + eng::Vec3(0, 0, 2.5f));
    }
    // Presses the interact button and lets the fade reach its switch (1.3 s of game time).
    void PressInteract() {
        eng::Click("PlayerVehicleEnterExit");
        eng::E().RunFor(1.35);
    }
    void Reward() {
        eng::E().Op([] { MainAdsManagerController::give_Reward(); });
    }
    // Walks up to a parked vehicle, enters, and the reward creates the vehicle.
    void EnterWithReward(const std::string& vehicle) {
        StandBy(vehicle);
        PressInteract();
        Reward();
        eng::E().RunFor(0.55);
    }
    // Walks into a mission zone: the offer opens.
    void OfferAt(const std::string& zone) { PlaceHuman(Find(zone).transform.position()); }
    void TakeMission(const std::string& zone) {
        OfferAt(zone);
        eng::Click("AcceptMission");
        eng::E().Frame();
    }
    int CountNamed(const std::string& name) const {
        int n = 0;
        eng::E().ForEachObject([&](eng::Object& o) { n += o.name == name; });
        return n;
    }
    PlayerInteractor& interactor() const { return *PlayerInteractor::instance; }
};
