// Walking the on-foot player and turning its camera from a script, through the same inputs the
// on-screen controls write: the character's move input, the drag area, the legacy axes.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/WalkCommands.h"

#include "app/Host.h"
#include "platform/Character.h"
#include "platform/Engine.h"
#include "platform/Gesture.h"
#include "platform/InputAxes.h"

namespace qzhost {
namespace {

// Within this distance of a target without colliders, the player has arrived.
constexpr float kArrivalDistance = 1.5f;

bool Within(const eng::Object& o, const eng::Object& ancestor) {
    for (const eng::Object* p = &o; p; p = p->parentPtr())
        if (p == &ancestor) return true;
    return false;
}

eng::Ref<eng::ThirdPersonController> OnFootPlayer() {
    auto all = eng::E().FindObjectsOfType<eng::ThirdPersonController>(false);
    for (auto& c : all)
        if (c->enabled() && c->gameObject().GetComponent<eng::CharacterInput>()) return c;
    return {};
}

eng::Ref<eng::Object> NearestTarget(const std::string& name, const eng::Object& player) {
    eng::Ref<eng::Object> best;
    float bestDistance = std::numeric_limits<float>::max();
    eng::E().ForEachObject([&](eng::Object& o) {
        if (!o.activeInHierarchy() || (o.name != name && o.tag != name)) return;
        if (Within(o, player)) return;
        float d = eng::Distance(player.transform.position(), o.transform.position());
        if (d < bestDistance) {
            bestDistance = d;
            best = o.ref();
        }
    });
    return best;
}

bool Touching(const eng::Object& player, const eng::Object& target) {
    std::vector<eng::Ref<eng::Collider>> mine, theirs;
    player.GetComponentsInChildren(mine);
    target.GetComponentsInChildren(theirs);
    if (theirs.empty()) {
        eng::Vec3 d = target.transform.position() - player.transform.position();
        d.y = 0;
        return glm::length(d) < kArrivalDistance;
    }
    for (auto& a : mine)
        for (auto& b : theirs)
            if (a->enabled() && b->enabled() && a->Overlaps(*b)) return true;
    return false;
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
                "(name or tag), within SECONDS of real time (default 60)",
                1, 2, [](CommandArgs& a) {
                    double limit = a.args.size() > 1 ? a.number(1) : 60.0;
                    std::string error = WalkTo(a.at(0), limit);
                    if (!error.empty()) throw ScriptError("walk-to " + a.at(0) + ": " + error);
                });

QZ_HOST_COMMAND("drag-hold",
                "drag-hold DX DY FRAMES [NAME]   hold a drag on NAME (default DragArea) over "
                "FRAMES frames, moving DX DY pixels in all",
                3, 4, [](CommandArgs& a) {
                    int frames = a.integer(2);
                    if (frames < 1) throw ScriptError("drag-hold needs at least one frame");
                    std::string target = a.args.size() > 3 ? a.at(3) : "DragArea";
                    eng::Vec2 step{static_cast<float>(a.number(0) / frames),
                                   static_cast<float>(a.number(1) / frames)};
                    eng::BeginDrag(target);
                    for (int i = 0; i < frames; ++i) {
                        eng::DragBy(target, step);
                        eng::E().Frame();
                    }
                    eng::EndDrag(target);
                });

QZ_HOST_COMMAND("axis", "axis NAME VALUE   hold a legacy input axis (Horizontal, Vertical)", 2, 2,
                [](CommandArgs& a) {
                    eng::Input::SetAxis(a.at(0), static_cast<float>(a.number(1)));
                });

}  // namespace qzhost
