/*
 * Each entry of an object tagged playerTag starts a coroutine that steps it towards targetPoint
 * once per frame, then sets the exact pose. The car controller is switched off first and not
 * switched on again here. Physics is suspended only for the glide, by a guard in the coroutine's
 * frame.
 */
#include "gameplay/MovePlayerToGreen.h"

#include "platform/Engine.h"
#include "platform/Vehicle.h"

namespace {
// Compared with a squared distance, which spares the square root: 0.01 * 0.01 = 0.0001.
constexpr float kArrivedDistanceSq = 0.0001f;  // 0.01 units

// Lives in the glide's frame: a glide that ends before arrival (the mover's object deactivated
// or destroyed) hands the body back to physics instead of leaving it frozen.
struct KinematicRelease {
    eng::Ref<eng::Rigidbody> body;
    KinematicRelease(const KinematicRelease&) = delete;
    KinematicRelease& operator=(const KinematicRelease&) = delete;
    explicit KinematicRelease(eng::Ref<eng::Rigidbody> b) : body(std::move(b)) {}
    ~KinematicRelease() {
        if (body) body->isKinematic = false;
    }
};
}  // namespace

void MovePlayerToGreen::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag != playerTag || !targetPoint) return;
    StartCoroutine(MovePlayer(other.gameObject().ref()));
}

eng::Routine MovePlayerToGreen::MovePlayer(eng::Ref<eng::Object> mover) {
    if (auto car = mover->GetComponent<eng::CarController>()) car->SetEnabled(false);
    KinematicRelease release(mover->GetComponent<eng::Rigidbody>());
    if (release.body) {
        release.body->velocity = eng::Vec3(0);
        release.body->angularVelocity = eng::Vec3(0);
        release.body->isKinematic = true;
    }
    for (;;) {
        // Tested again after every wait, because either object can disappear between frames.
        if (!mover || !targetPoint) co_return;
        eng::Transform& t = mover->transform;
        const eng::Transform& goal = targetPoint->transform;
        eng::Vec3 d = goal.position() - t.position();
        if (glm::dot(d, d) <= kArrivedDistanceSq) break;
        float dt = eng::E().time.deltaTime();
        t.SetPosition(eng::MoveTowards(t.position(), goal.position(), moveSpeed * dt));
        // At a rate of 5 and a 0.02 s frame the factor is 0.1, so the turn may be unfinished on
        // arrival; the final SetRotation completes it.
        t.SetRotation(eng::Slerp(t.rotation(), goal.rotation(), rotateSpeed * dt));
        co_await eng::NextFrame{};
    }
    mover->transform.SetPosition(targetPoint->transform.position());
    mover->transform.SetRotation(targetPoint->transform.rotation());
}
