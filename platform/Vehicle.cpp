#include "platform/Vehicle.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/NewRun.h"

namespace eng {

MobileControllerType VehicleSettings::mobileController = MobileControllerType::TouchScreen;
int VehicleSettings::controllerChanges = 0;
static NewRunHook resetVehicleSettings([] {
    VehicleSettings::mobileController = MobileControllerType::TouchScreen;
    VehicleSettings::controllerChanges = 0;
});

namespace {
// Every controller and camera created in this run, in creation order (dead handles dropped on
// read), so finding the active one each frame does not walk the scene.
std::vector<Ref<CarController>> g_cars;
std::vector<Ref<VehicleCamera>> g_cameras;
NewRunHook resetRegistries([] {
    g_cars.clear();
    g_cameras.clear();
});

// The first enabled T on an active object in the engine's search order. With one candidate the
// registry answers; with several, the search decides, as the order it defines is the rule.
template <class T>
Ref<T> FirstActive(std::vector<Ref<T>>& all) {
    std::erase_if(all, [](const Ref<T>& r) { return !r; });
    Ref<T> only;
    int candidates = 0;
    for (auto& r : all)
        if (r->enabled() && r->gameObject().activeInHierarchy()) {
            only = r;
            if (++candidates > 1) break;
        }
    if (candidates == 0) return Ref<T>();
    if (candidates == 1 && only->gameObject().inWorld()) return only;
    for (auto& c : E().FindObjectsOfType<T>(false))
        if (c->enabled()) return c;
    return Ref<T>();
}
}  // namespace

CarController::CarController() {
    g_cars.push_back(self<CarController>());
}

VehicleCamera::VehicleCamera() {
    g_cameras.push_back(self<VehicleCamera>());
}

void VehicleSettings::SetMobileController(MobileControllerType type) {
    mobileController = type;
    ++controllerChanges;
    E().record.push_back(std::string("vehicle controls ") +
                         (type == MobileControllerType::TouchScreen ? "touch" : "wheel"));
}

void CarController::FixedUpdate() {
    auto body = gameObject().GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    float dt = E().time.fixedDeltaTime();
    float steer = std::clamp(steerInput, -1.0f, 1.0f);
    float throttle = std::clamp(throttleInput, -1.0f, 1.0f);
    if (steer != 0 && throttle != 0) transform().Rotate({0, steer * steerRate * dt, 0});
    body->velocity = transform().forward() * (throttle * maxSpeed);
    body->angularVelocity = Vec3(0);
}

void CarController::OnDisable() {
    if (auto body = gameObject().GetComponent<Rigidbody>()) {
        body->velocity = Vec3(0);
        body->angularVelocity = Vec3(0);
    }
}

Ref<CarController> CarController::Active() {
    return FirstActive(g_cars);
}

void VehicleCamera::LateUpdate() {
    auto car = CarController::Active();
    if (!car) return;
    Transform& target = car->transform();
    transform().SetPosition(target.position() - target.forward() * distance + kUp * height);
    transform().SetRotation(LookRotation(target.position() - transform().position()));
}

Ref<VehicleCamera> VehicleCamera::Active() {
    return FirstActive(g_cameras);
}

}  // namespace eng
