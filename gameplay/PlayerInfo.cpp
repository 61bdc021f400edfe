/*
 * Turns what a level vehicle touches into level events. A trigger's tag is looked up in one table,
 * whose row gives a step to run at once and, for some, a second step after a wait. The steps
 * switch children of the trigger, the vehicle and the level, and use the shared camera, controls
 * and panels of GameManager. Children are addressed by index, so their order in the scene objects
 * must match the code. Collisions bypass the table: they cost a chance or knock traffic aside.
 */
#include "gameplay/PlayerInfo.h"

#include <array>

#include "gameplay/CurrentLevel.h"
#include "gameplay/DrivableCar.h"
#include "gameplay/DrumTruck.h"
#include "gameplay/ExcavtorHandle.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/VehicleChildAnimation.h"
#include "gameplay/blade.h"
#include "platform/Engine.h"

namespace {

QZ::GameManager& GM() {
    return QZ::GameManager::instance.deref();
}

// Enabling an animator starts its animation; nothing else is set on it.
void EnableAnimator(eng::Object& o) {
    o.GetComponent<eng::Animator>()->SetEnabled(true);
}

// Each index goes one level down: {3, 0, 0} is child 0 of child 0 of child 3.
void SetChild(eng::Object& o, std::initializer_list<int> path, bool active) {
    o.childAt(path).SetActive(active);
}

// A drag preset on the vehicles of the running level; outside a level there are none.
void LevelPreset(void (LevelInfo::*preset)()) {
    if (auto level = CurrentLevel()) (level.deref().*preset)();
}

// After the fail panel has opened, the level cannot be completed in this load any more.
bool FailPanelOpen() {
    // A missing list entry or an empty slot counts as not open, so a scene without this panel can
    // still be completed.
    auto& panels = GM().Panals;
    return panels.size() > 1 && panels[1] && panels[1]->activeSelf();
}

}  // namespace

void PlayerInfo::SetActiveState(bool state) {
    gameObject().SetActive(state);
}

std::span<const PlayerInfo::Contact> PlayerInfo::Contacts() {
    using P = PlayerInfo;
    // Static, because RunContact keeps a reference to its row across the wait. The array size must
    // follow the number of rows: a spare entry would have a null tag, which the string comparison
    // in OnTriggerEnter cannot take.
    static const std::array<Contact, 15> rows{{
        {"press", &P::Press, 2, &P::PressEnd},
        {"Dust_press", &P::DustPress, 0, nullptr},
        {"final_road", &P::FinalRoad, 0, nullptr},
        {"Bujri", &P::Bujri, 3.5, &P::BujriEnd},
        {"water", &P::Water, 0, nullptr},
        {"Tractor", &P::Tractor, 5, &P::HideChild1},
        {"DrumTruck", &P::DrumTruckRow, 5, &P::HideChild1},
        {"CAR", &P::Car, 0, nullptr},
        {"Coin", &P::Coin, 0, nullptr},
        {"Cam", &P::Cam, 5, &P::CamEnd},
        {"before_finish", &P::BeforeFinish, 0, nullptr},
        {"Car_Stand", &P::CarStand, 0, nullptr},
        {"Finish", &P::Finish, 0, nullptr},
        {"fill", &P::Fill, 0, nullptr},
        {"Fill_Water", &P::FillWater, 5, &P::FillWaterEnd},
    }};
    return rows;
}

// Built from the same table that OnTriggerEnter searches, so the two cannot drift apart.
std::vector<std::string> PlayerInfo::TriggerTags() {
    std::vector<std::string> tags;
    for (auto& row : Contacts())
        tags.push_back(row.tag);
    return tags;
}

void PlayerInfo::OnTriggerEnter(eng::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    for (auto& row : Contacts())
        if (tag == row.tag) {
            StartCoroutine(RunContact(row, other.gameObject().ref()));
            return;
        }
}

eng::Routine PlayerInfo::RunContact(const Contact& row, eng::Ref<eng::Object> trigger) {
    (this->*row.enter)(*trigger);
    // Rows without a second step end here and their wait of 0 is not used. "Coin" runs Coin and
    // stops; "press" runs Press, waits 2 seconds and runs PressEnd.
    if (!row.after) co_return;
    co_await eng::WaitForSeconds{row.wait};
    (this->*row.after)(*trigger);
}

// An index past the last child is ignored: with 4 children, 3 is switched and 4 does nothing.
void PlayerInfo::Enable_child() {
    if (childToEnable < gameObject().childCount())
        gameObject().child(childToEnable).SetActive(true);
}

void PlayerInfo::Disable_child() {
    if (childToEnable < gameObject().childCount())
        gameObject().child(childToEnable).SetActive(false);
}

void PlayerInfo::SetOwnDrag(float drag) {
    gameObject().GetComponent<eng::Rigidbody>()->drag = drag;
}

// --- trigger rows ---

void PlayerInfo::Press(eng::Object& t) {
    // Without an ExcavtorHandle instance only the fork animation is skipped; the drag preset and
    // the trigger's children still change.
    if (ExcavtorHandle::Instance) EnableAnimator(*ExcavtorHandle::Instance->fork);
    LevelPreset(&LevelInfo::TriggerDrag);
    SetChild(t, {0}, true);
    SetChild(t, {1}, true);
}

// Child 0, switched on by Press, stays on.
void PlayerInfo::PressEnd(eng::Object& t) {
    SetChild(t, {1}, false);
}

void PlayerInfo::DustPress(eng::Object& t) {
    LevelPreset(&LevelInfo::TriggerDrag);
    EnableAnimator(t.child(0));
}

void PlayerInfo::FinalRoad(eng::Object& t) {
    LevelPreset(&LevelInfo::TriggerDrag);
    EnableAnimator(t.child(0));
    SetChild(t, {0}, false);
}

void PlayerInfo::Bujri(eng::Object& t) {
    LevelPreset(&LevelInfo::TriggerDrag);
    SetChild(t, {2}, true);
    EnableAnimator(t.child(2));
}

// Runs 3.5 seconds after entry. Only now does the trigger's child 0 give way to the vehicle's
// childToEnable; Water does both at once.
void PlayerInfo::BujriEnd(eng::Object& t) {
    SetChild(t, {0}, false);
    Enable_child();
}

void PlayerInfo::Water(eng::Object& t) {
    LevelPreset(&LevelInfo::TriggerDrag);
    SetChild(t, {0}, false);
    SetChild(t, {2}, true);
    Enable_child();
}

void PlayerInfo::Tractor(eng::Object& t) {
    LevelPreset(&LevelInfo::TriggerDrag);
    if (blade::instance) {
        blade::instance->Break_Road->SetActive(true);
        EnableAnimator(*blade::instance->fork);
    }
    SetChild(t, {1}, true);
    SetChild(t, {0}, false);
    SetChild(t, {2}, true);
}

void PlayerInfo::DrumTruckRow(eng::Object& t) {
    LevelPreset(&LevelInfo::TriggerDrag);
    if (DrumTruck::instance) DrumTruck::instance->water->SetActive(true);
    if (VehicleChildAnimation::instance) VehicleChildAnimation::instance->child->SetEnabled(true);
    SetChild(t, {1}, true);
    SetChild(t, {2}, true);
}

// Shared second step of "Tractor" and "DrumTruck": child 1 shows for 5 seconds, while child 2
// stays on.
void PlayerInfo::HideChild1(eng::Object& t) {
    SetChild(t, {1}, false);
}

// Hiding the trigger does not stop the sequence, since its coroutines are started on the vehicle.
// The DragTen preset holds until Dlay_Animation applies DragZero 2 seconds later.
void PlayerInfo::Car(eng::Object& t) {
    t.SetActive(false);
    SetChild(gameObject(), {3, 0, 0}, true);
    LevelPreset(&LevelInfo::DragTen);
    if (VehicleChildAnimation::instance) VehicleChildAnimation::instance->child->SetEnabled(true);
    StartCoroutine(Dlay_Animation());
}

void PlayerInfo::Coin(eng::Object& t) {
    t.SetActive(false);
    SetChild(*GM().Rcc_cam, {0, 0, 0}, true);
    StartCoroutine(Dlay_Animation());
}

void PlayerInfo::Cam(eng::Object&) {
    GM().Rcc_cam->SetActive(false);
    SetChild(gameObject(), {3}, true);
}

void PlayerInfo::CamEnd(eng::Object&) {
    SetChild(gameObject(), {3}, false);
    GM().Rcc_cam->SetActive(true);
}

void PlayerInfo::BeforeFinish(eng::Object& t) {
    t.SetActive(false);
    SetChild(gameObject(), {3, 2}, true);
    SetChild(gameObject(), {3, 1}, false);
}

void PlayerInfo::CarStand(eng::Object& t) {
    SetChild(t, {0}, true);
    SetChild(t, {1}, false);
    // Only the renderer goes off: deactivating the whole object would also hide child 0, which has
    // just been switched on.
    t.GetComponent<eng::Renderer>()->SetEnabled(false);
    SetChild(gameObject(), {3, 0, 0}, false);
}

void PlayerInfo::Finish(eng::Object& t) {
    // Tested before anything changes, so a run that has already failed keeps its trigger, camera
    // and controls as they are.
    if (FailPanelOpen()) return;
    Disable_child();
    if (auto level = CurrentLevel()) level->AudioOffAll();
    GM().Rcc_cam->SetActive(false);
    GM().Rcc_Con->SetActive(false);
    SetOwnDrag(2);
    SetChild(gameObject(), {0}, true);
    SetChild(gameObject(), {2}, true);
    SetChild(gameObject(), {1}, false);
    t.SetActive(false);
    GM().LvlCom();
}

void PlayerInfo::Fill(eng::Object& t) {
    if (FailPanelOpen()) return;
    t.SetActive(false);
    // Switching the vehicle off cuts its pending waits, so this row has no second step and the
    // rest is done within this call.
    gameObject().SetActive(false);
    SetLevelChild(0, true);
    SetLevelChild(1, false);
    GM().Rcc_cam->SetActive(false);
    GM().Rcc_Con->SetActive(false);
    GM().LvlCom();
}

// The drag of 10 and level child 1 last for the 5 second wait; Dlay_wATER then sets the drag to 0
// and replaces child 1 with child 3. Level child 2 stays off.
void PlayerInfo::FillWater(eng::Object& t) {
    SetOwnDrag(10);
    t.SetActive(false);
    GM().Rcc_cam->SetActive(false);
    GM().Rcc_Con->SetActive(false);
    GM().Water_Effect->SetActive(true);
    SetLevelChild(1, true);
    SetLevelChild(2, false);
}

void PlayerInfo::FillWaterEnd(eng::Object&) {
    Dlay_wATER();
}

void PlayerInfo::Dlay_wATER() {
    SetOwnDrag(0);
    GM().Water_Effect->SetActive(false);
    SetLevelChild(3, true);
    SetLevelChild(1, false);
    GM().Rcc_Con->SetActive(true);
    GM().Rcc_cam->SetActive(true);
}

// Common ending of Car and Coin. It resets both the drag preset and the camera's child, whichever
// of the two started it.
eng::Routine PlayerInfo::Dlay_Animation() {
    co_await eng::WaitForSeconds{2};
    LevelPreset(&LevelInfo::DragZero);
    SetChild(*GM().Rcc_cam, {0, 0, 0}, false);
}

// --- collisions ---

void PlayerInfo::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    eng::Object& other = *collision.gameObject;
    if (other.tag == "Hardls") HitObstacle();
    if (other.tag == "Traffic") HitTraffic(other);
}

void PlayerInfo::HitObstacle() {
    eng::E().device.Vibrate();
    auto& gm = GM();
    if (gm.collisionAudio) gm.collisionAudio->Play();
    // With 1 chance left, a hit lowers it to 0 and opens the panel. Later hits stop here, so the
    // count cannot go negative and the panel is not opened again; they still vibrate and sound.
    if (gm.chances <= 0) return;
    --gm.chances;
    gm.UpdateChanceUI();
    if (gm.chances == 0) gm.Panel(1).SetActive(true);
}

void PlayerInfo::HitTraffic(eng::Object& traffic) {
    // Hidden before the vehicle is examined, so traffic disappears even when the vehicle has no
    // DrivableCar.
    traffic.SetActive(false);
    auto car = gameObject().GetComponent<DrivableCar>();
    if (!car) return;
    if (car->Blust_Paticle) {
        car->Blust_Paticle->SetActive(true);
        StartCoroutine(DisableParticle(car));
    }
    if (car->Prefab) {
        // Pos is read only when a Prefab is set, so a vehicle with a Prefab needs a Pos as well.
        eng::Transform& at = car->Pos->transform;
        eng::Object& prop = eng::E().Instantiate(car->Prefab, at.position(), at.rotation());
        if (auto body = prop.GetComponent<eng::Rigidbody>())
            body->AddForce(car->Force, eng::Rigidbody::ForceMode::Impulse);
        eng::E().Destroy(prop, kTrafficPropSeconds);
    }
}

eng::Routine PlayerInfo::DisableParticle(eng::Ref<DrivableCar> car) {
    co_await eng::WaitForSeconds{1};
    // The vehicle component or its particle may be gone after the second's wait, so both are
    // tested again.
    if (car && car->Blust_Paticle) car->Blust_Paticle->SetActive(false);
}
