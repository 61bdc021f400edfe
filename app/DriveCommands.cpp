/*
 * Drives the active vehicle by a feedback loop: each pass tests for arrival, failure and time-out,
 * then sets steering and throttle from the current angle to the target and advances the engine one
 * frame. Failures travel back as text, which the drive-to command turns into a ScriptError.
 */
#include "app/DriveCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "app/Host.h"
#include "app/Targets.h"
#include "platform/Engine.h"
#include "platform/Vehicle.h"

namespace qzhost {
namespace {

// Signed yaw in degrees from the vehicle's heading to the target, positive to the right.
float YawTo(const eng::Transform& from, eng::Vec3 to) {
    // Height is removed so slopes do not affect the angle. Heading along +z with the target along
    // +x gives +90; a target straight above or below gives 0.
    eng::Vec3 f = from.forward(), d = to - from.position();
    f.y = d.y = 0;
    if (glm::length(d) < 1e-4f || glm::length(f) < 1e-4f) return 0;
    f = glm::normalize(f);
    d = glm::normalize(d);
    return glm::degrees(std::atan2(glm::cross(f, d).y, glm::dot(f, d)));
}

// Steering is proportional up to 30 degrees: a yaw of 15 gives 0.5 at full throttle, 60 gives full
// lock at 0.3.
void Steer(eng::CarController& car, const eng::Object& target) {
    float yaw = YawTo(car.transform(), target.transform.position());
    car.steerInput = std::clamp(yaw / 30.0f, -1.0f, 1.0f);
    car.throttleInput = std::abs(yaw) < 45.0f ? 1.0f : 0.3f;  // tight turns slowly
}

// Accepts an empty reference, as the car may be gone by the time the drive ends.
void Stop(const eng::Ref<eng::CarController>& car) {
    if (!car) return;
    car->throttleInput = 0;
    car->steerInput = 0;
}

}  // namespace

double DriveLimit(CommandArgs& a, size_t at) {
    double limit = a.args.size() > at ? a.seconds(at, kMaxRunSeconds) : 60.0;
    a.host.CheckFrameSpan(limit);
    return limit;
}

// Arrival is tested before the clock, so a vehicle already touching the target succeeds even with
// a limit of 0.
std::string DriveTo(const std::string& name, double limitSeconds) {
    auto car = eng::CarController::Active();
    if (!car) return "no active vehicle to drive";
    eng::Ref<eng::Object> vehicle = car->gameObject().ref();
    eng::Ref<eng::Object> target = NearestTarget(name, *vehicle);
    if (!target) return "no active object named or tagged '" + name + "'";
    const double until = eng::E().time.realtimeSinceStartup() + limitSeconds;
    while (true) {
        // A trigger that fired may switch itself off: that is an arrival too.
        if (!target || !target->activeInHierarchy()) break;
        bool driving = vehicle && vehicle->activeInHierarchy() && car && car->enabled();
        if (driving && Touching(*vehicle, *target)) break;
        if (!driving) return "the vehicle stopped before it reached '" + name + "'";
        if (eng::E().time.realtimeSinceStartup() >= until) {
            Stop(car);
            std::ostringstream os;
            os << "the vehicle did not reach '" << name << "' within " << limitSeconds << " s";
            return os.str();
        }
        Steer(*car, *target);
        eng::E().Frame();
    }
    Stop(car);
    return "";
}

QZ_HOST_COMMAND("drive-to",
                "drive-to NAME [SECONDS]   drive the active vehicle to the nearest object NAME "
                "(name or tag), within SECONDS of real time (default 60, at most 3600)",
                1, 2, [](CommandArgs& a) {
                    double limit = DriveLimit(a);
                    std::string error = DriveTo(a.at(0), limit);
                    if (!error.empty()) throw ScriptError("drive-to " + a.at(0) + ": " + error);
                });

}  // namespace qzhost
