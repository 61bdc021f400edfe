/*
 * Instantiates a template, schedules the copy's removal and pushes it, all in one call.
 */
#include "gameplay/ExplosionObject.h"

#include "platform/Engine.h"

void ExplosionObject::ExplodeObjectFun(eng::Ref<eng::Object> pos) {
    if (!Prefab) return;
    eng::Object& spawned =
        eng::E().Instantiate(Prefab, pos->transform.position(), pos->transform.rotation());
    // Scheduled before the body check, so a copy without a rigid body is removed too.
    eng::E().Destroy(spawned, kLifeSeconds);
    auto body = spawned.GetComponent<eng::Rigidbody>();
    if (!body) {
        eng::LogError("ExplosionObject: '" + spawned.name + "' has no rigid body to push");
        return;
    }
    body->AddForce(Force, eng::Rigidbody::ForceMode::Force);
}
