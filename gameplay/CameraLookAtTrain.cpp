/*
 * Builds a list of cameras at the first frame, shows one of them and keeps turning this object
 * towards the vehicle. Start finds the vehicle, fills the list, connects the button and starts the
 * look-at loop, in that order. The button moves the shared index, and the loop reads it every
 * frame, idling while the vehicle or the current entry is missing.
 */
#include "gameplay/CameraLookAtTrain.h"

#include "gameplay/FindButton.h"
#include "platform/Engine.h"
#include "platform/Media.h"
#include "platform/Vehicle.h"

namespace {
// Below this the direction to the vehicle has no meaning (it stands on the camera).
constexpr float kMinLookDistanceSq = 1e-8f;
}  // namespace

eng::Ref<eng::Button> CameraLookAtTrain::FindButtonByName(const std::string& btnName) {
    return FindButton(btnName);
}

void CameraLookAtTrain::Start() {
    if (!train) {
        if (auto car = eng::E().FindObjectOfType<eng::CarController>())
            train = car->gameObject().ref();
    }
    eng::Ref<eng::Object> vehicleCamera;
    if (train) {
        if (auto cam = train->GetComponentInChildren<eng::Camera>())
            vehicleCamera = cam->gameObject().ref();
    }
    cameras = extraCameras;
    // The vehicle's camera goes in front so that index 0, shown first, is that one; without it the
    // first extra camera takes its place.
    if (vehicleCamera) cameras.insert(cameras.begin(), vehicleCamera);
    index = 0;
    SwitchCamera(0);
    nextBtn = FindButtonByName("NextCamera");
    auto me = self<CameraLookAtTrain>();
    if (nextBtn) nextBtn->onClick.AddListener(me, [me] { me->NextCamera(); });
    StartLookAt();
}

void CameraLookAtTrain::OnEnable() {
    // The first enable comes before Start, which starts the loop itself once the vehicle and the
    // cameras are known.
    if (started()) StartLookAt();
}

void CameraLookAtTrain::StartLookAt() {
    StopCoroutine(loop_);  // a loop that survived a disabled component is replaced, not doubled
    loop_ = StartCoroutine(LookAtLoop());
}

eng::Routine CameraLookAtTrain::LookAtLoop() {
    for (;;) {
        bool shown = !cameras.empty() && index < static_cast<int>(cameras.size()) && cameras[index];
        if (train && shown) {
            eng::Transform& me = transform();
            eng::Vec3 to = train->transform.position() - me.position();
            if (glm::dot(to, to) > kMinLookDistanceSq) {
                // The fraction of the remaining turn made this frame: speed 5 over 0.02 s closes a
                // tenth of it, so the turn slows as it nears the target.
                float t = speed * eng::E().time.deltaTime();
                me.SetRotation(eng::Slerp(me.rotation(), eng::LookRotation(to), t));
            }
        }
        co_await eng::NextFrame{};
    }
}

void CameraLookAtTrain::NextCamera() {
    if (cameras.empty()) return;
    // With three cameras the index runs 0, 1, 2 and then 0 again.
    index = index + 1 >= static_cast<int>(cameras.size()) ? 0 : index + 1;
    SwitchCamera(index);
}

void CameraLookAtTrain::SwitchCamera(int i) {
    for (size_t k = 0; k < cameras.size(); ++k)
        if (cameras[k]) cameras[k]->SetActive(static_cast<int>(k) == i);
}
