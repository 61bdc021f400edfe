// Walking the on-foot player and turning its camera from a script, through the same inputs the
// on-screen controls write: the character's move input, the drag area, the legacy axes.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/WalkCommands.h"

#include "app/DriveCommands.h"
#include "app/Host.h"
#include "app/Targets.h"
#include "platform/Character.h"
#include "platform/Engine.h"
#include "platform/InputAxes.h"
#include "platform/Ui.h"

namespace qzhost {
namespace {

eng::Ref<eng::ThirdPersonController> OnFootPlayer() {
    auto all = eng::E().FindObjectsOfType<eng::ThirdPersonController>(false);
    for (auto& c : all)
        if (c->enabled() && c->gameObject().GetComponent<eng::CharacterInput>()) return c;
    return {};
}

// The stick position that walks towards `to`: taken relative to the camera's yaw, as the
// character package reads it.
eng::Vec2 MoveTowards(const eng::ThirdPersonController& walker, eng::Vec3 to) {
    eng::Vec3 d = to - walker.transform().position();
    if (std::abs(d.x) + std::abs(d.z) < 1e-4f) return {0, 0};
    float reference = walker.mainCamera ? walker.mainCamera->transform.eulerAngles().y : 0;
    float yaw = glm::degrees(std::atan2(d.x, d.z)) - reference;
    return {std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw))};
}

// Frames until the physics has looked at the world once more (so trigger contacts land).
void AfterPhysicsStep() {
    int before = eng::E().physics.stepCount();
    for (int i = 0; i < 120 && eng::E().physics.stepCount() == before; ++i)
        eng::E().Frame();
}

}  // namespace

std::string WalkTo(const std::string& name, double limitSeconds) {
    auto walker = OnFootPlayer();
    if (!walker) return "no on-foot player is walking";
    auto input = walker->gameObject().GetComponent<eng::CharacterInput>();
    eng::Ref<eng::Object> player = walker->gameObject().ref();
    eng::Ref<eng::Object> target = NearestTarget(name, *player);
    if (!target) return "no active object named or tagged '" + name + "'";
    const double until = eng::E().time.realtimeSinceStartup() + limitSeconds;
    std::string error;
    while (true) {
        if (!player || !player->activeInHierarchy() || !walker || !walker->enabled()) {
            error = "the player stopped walking before it reached '" + name + "'";
            break;
        }
        if (!target || !target->activeInHierarchy() || Touching(*player, *target)) break;
        if (eng::E().time.realtimeSinceStartup() >= until) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", limitSeconds);
            error = "the player did not reach '" + name + "' within " + limit + " s";
            break;
        }
        input->MoveInput(MoveTowards(*walker, target->transform.position()));
        eng::E().Frame();
    }
    if (input) input->MoveInput({0, 0});
    if (error.empty()) AfterPhysicsStep();
    return error;
}

QZ_HOST_COMMAND("walk-to",
                "walk-to NAME [SECONDS]   walk the on-foot player to the nearest object NAME "
                "(name or tag), within SECONDS of real time (default 60, at most 3600)",
                1, 2, [](CommandArgs& a) {
                    double limit = DriveLimit(a);
                    std::string error = WalkTo(a.at(0), limit);
                    if (!error.empty()) throw ScriptError("walk-to " + a.at(0) + ": " + error);
                });

QZ_HOST_COMMAND("axis", "axis NAME VALUE   hold a legacy input axis (Horizontal, Vertical)", 2, 2,
                [](CommandArgs& a) {
                    eng::Input::SetAxis(a.at(0), static_cast<float>(a.number(1)));
                });

}  // namespace qzhost
