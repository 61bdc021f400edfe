#pragma once
// Vectors and rotations with the engine's conventions on top of glm: left-handed, y up, z forward.
// Euler angles are degrees and compose as roll (z), then pitch (x), then yaw (y): q = qy * qx * qz.
// Read-back angles lie in [0, 360). LookRotation maps +z to the direction. Slerp clamps its factor.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

Quat Identity();
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 e) {
    return Euler(e.x, e.y, e.z);
}
// Euler angles of q, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float LerpF(float a, float b, float t);
// Angle wrapped to [0, 360).
float Repeat360(float degrees);
// Shortest signed difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
// Interpolates along the shorter arc; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
float Distance(Vec3 a, Vec3 b);

}  // namespace eng
