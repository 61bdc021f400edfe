#include "gameplay/PhoneSetting.h"

#include "gameplay/GameManager.h"
#include "platform/Character.h"
#include "platform/Vehicle.h"

namespace {
// The number takes another digit while it has at most this many characters.
constexpr size_t kMaxDialledBeforeKey = 10;
constexpr int kCameraScreen = 24;
// Game seconds a teleported vehicle stands frozen before physics and control resume.
constexpr double kReleaseDelay = 0.6;

void Place(eng::Object& o, const eng::Object& target) {
    o.transform.SetPosition(target.transform.position());
    o.transform.SetRotation(target.transform.rotation());
}
}  // namespace

void PhoneSetting::inputdial(std::string digit) {
    callbtn->SetActive(true);
    if (dialpadtxt.size() > kMaxDialledBeforeKey) return;
    dialpadtxt += digit;
    displayText->text = dialpadtxt;
}

void PhoneSetting::RemoveDigit() {
    if (dialpadtxt.empty()) return;
    dialpadtxt.pop_back();
    displayText->text = dialpadtxt;
}

void PhoneSetting::Cameraview() {
    phone->SetActive(true);
    Homebtn->SetActive(true);
    if (static_cast<int>(home.size()) <= kCameraScreen)
        throw eng::IndexError("the phone has no camera screen (home[24])");
    home[kCameraScreen]->SetActive(true);
    displayImage->gameObject().SetActive(true);
    cameraToDisplay->SetActive(true);
}

void PhoneSetting::homefun() {
    cameraToDisplay->SetActive(false);
}

eng::Ref<eng::Object> PhoneSetting::MovedObject() const {
    auto& gm = QZ::GameManager::instance;
    // Driving is set from the reward on, the vehicle only half a second later; a hidden vehicle
    // is one the player has left. Either way the player is still on foot.
    if (gm && gm->Driving && gm->Player_Car && gm->Player_Car->activeInHierarchy())
        return gm->Player_Car;
    return playerHuman;
}

void PhoneSetting::GoTo(const eng::Ref<eng::Object>& destination) {
    TeleportPlayer(MovedObject().deref(), destination.deref());
}

void PhoneSetting::TeleportPlayer(eng::Object& player, eng::Object& target) {
    phoneset->SetActive(false);
    btnmobile->SetActive(true);
    if (auto cc = player.GetComponent<eng::CharacterController>()) {
        cc->SetEnabled(false);
        Place(player, target);
        cc->SetEnabled(true);
        return;
    }
    if (auto body = player.GetComponent<eng::Rigidbody>()) {
        rigidBody = body;
        DummyTarget = target.ref();
        if (auto car = player.GetComponent<eng::CarController>()) car->SetEnabled(false);
        body->isKinematic = true;
        Place(player, target);
        Invoke("RbRepostion", kReleaseDelay, &PhoneSetting::RbRepostion);
        return;
    }
    Place(player, target);
}

void PhoneSetting::RbRepostion() {
    // The vehicle may have been destroyed meanwhile (the end of a mission destroys it).
    if (!rigidBody) return;
    if (auto car = rigidBody->gameObject().GetComponent<eng::CarController>())
        car->SetEnabled(true);
    rigidBody->isKinematic = false;
}

void PhoneSetting::TeleportDummyCar(eng::Ref<eng::Object> Target) {
    auto& gm = QZ::GameManager::instance.deref();
    bool driving = gm.Driving;
    eng::Transform& cam = (driving ? gm.Rcc_cam : gm.HumanCam)->transform;
    eng::Vec3 f = cam.forward();
    eng::Vec3 p =
        cam.position() + f * (driving ? 20.0f : 12.0f) + eng::kUp * (driving ? 8.0f : 2.0f);
    Target->transform.SetPosition(p);
    Target->transform.SetRotation(eng::LookRotation(f, eng::kUp));
    Target->SetActive(true);
}
