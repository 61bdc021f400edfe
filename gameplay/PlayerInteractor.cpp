/*
 * Entering the trigger of a DrivableCar records the vehicle and its two indices and shows the
 * button, while leaving only hides the button.
 */
#include "gameplay/PlayerInteractor.h"

#include "gameplay/DrivableCar.h"
#include "platform/NewRun.h"

eng::Ref<PlayerInteractor> PlayerInteractor::instance;
static eng::NewRunHook resetInteractor([] { PlayerInteractor::instance = nullptr; });

namespace {
// A vehicle whose contact collider sits on a child named so is reached three levels up.
const char* const kBodyCollider = "BodyCollider";
constexpr int kBodyColliderDepth = 3;

// Any other name returns the object itself. Each parent on the way up is dereferenced, so a
// BodyCollider needs three ancestors.
eng::Object& VehicleOf(eng::Object& colliderObject) {
    if (colliderObject.name != kBodyCollider) return colliderObject;
    eng::Object* o = &colliderObject;
    for (int i = 0; i < kBodyColliderDepth; ++i)
        o = &o->parent().deref();
    return *o;
}
}  // namespace

void PlayerInteractor::Awake() {
    instance = self<PlayerInteractor>();
}

void PlayerInteractor::OnTriggerEnter(eng::Collider& other) {
    auto car = other.gameObject().GetComponent<DrivableCar>();
    if (!car) return;
    Temp = VehicleOf(other.gameObject()).ref();
    // The indices come from the DrivableCar beside the collider, even when Temp is its ancestor.
    Carindex = car->Index;
    ColourIndex = car->Colour;
    InteractBtn->SetActive(true);
}

void PlayerInteractor::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().GetComponent<DrivableCar>()) InteractBtn->SetActive(false);
}
