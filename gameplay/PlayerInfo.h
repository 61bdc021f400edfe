#pragma once
// The component at the root of every level vehicle. Trigger volumes of the level are told apart
// by their tags (exact, case-sensitive); each entry runs its own timed sequence on the vehicle,
// on game time, and a wait cut short by the vehicle being switched off skips what follows.
// Collisions with obstacles ("Hardls") cost a chance; traffic ("Traffic") is knocked aside.
#include <span>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Routine.h"

class DrivableCar;

class PlayerInfo : public eng::Component {
  public:
    std::string playerName;  // label; nothing reads it
    // Index of the vehicle child switched on by "water" and after "Bujri", off by "Finish".
    int childToEnable = 0;

    // Activates or deactivates the vehicle's object.
    void SetActiveState(bool state);
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    // The end of the "Fill_Water" contact: water off, level child 3 on, controls back.
    void Dlay_wATER();

    // The trigger tags this vehicle answers.
    static std::vector<std::string> TriggerTags();
    static constexpr double kTrafficPropSeconds = 10;

  private:
    // One row of the trigger-tag table.
    struct Contact {
        const char* tag;
        void (PlayerInfo::*enter)(eng::Object& trigger);
        double wait;  // seconds of game time before `after`
        void (PlayerInfo::*after)(eng::Object& trigger);
    };
    static std::span<const Contact> Contacts();
    eng::Routine RunContact(const Contact& row, eng::Ref<eng::Object> trigger);
    void Enable_child();
    void Disable_child();
    eng::Routine Dlay_Animation();
    eng::Routine DisableParticle(eng::Ref<DrivableCar> car);
    void HitObstacle();
    void HitTraffic(eng::Object& traffic);
    void SetOwnDrag(float drag);

    // Trigger rows: what happens at entry and, for rows with a wait, after it.
    void Press(eng::Object& t);
    void PressEnd(eng::Object& t);
    void DustPress(eng::Object& t);
    void FinalRoad(eng::Object& t);
    void Bujri(eng::Object& t);
    void BujriEnd(eng::Object& t);
    void Water(eng::Object& t);
    void Tractor(eng::Object& t);
    void DrumTruckRow(eng::Object& t);
    void HideChild1(eng::Object& t);
    void Car(eng::Object& t);
    void Coin(eng::Object& t);
    void Cam(eng::Object& t);
    void CamEnd(eng::Object& t);
    void BeforeFinish(eng::Object& t);
    void CarStand(eng::Object& t);
    void Finish(eng::Object& t);
    void Fill(eng::Object& t);
    void FillWater(eng::Object& t);
    void FillWaterEnd(eng::Object& t);
};
