/*
 * Implements the engine's rotation conventions and the small interpolation helpers on top of glm.
 * Angle reading and differences both go through Repeat360, and the interpolations clamp their
 * factor through Clamp01.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat Identity() {
    return Quat(1, 0, 0, 0);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to exactly 360
// when 360 is added, which the last test turns into 0.
float Repeat360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 EulerAngles(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: r(row, col) = m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto r = [&](int row, int col) { return m[col][row]; };
    float sx = Clamp(-r(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Near a pitch of 90 or -90 degrees, yaw and roll turn about the same axis and cannot be told
    // apart, so roll is reported as 0 and yaw takes the whole turn.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0;
    }
    auto deg = [](float rad) {
        float d = Repeat360(glm::degrees(rad));
        // Snap float noise around whole angles so 90 reads as 90, not 89.99999.
        float n = std::round(d);
        // Wrapped again because 359.9999 rounds to 360, which must read as 0.
        if (std::abs(d - n) < 1e-3f) d = Repeat360(n);
        return d;
    };
    return {deg(x), deg(y), deg(z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return Identity();
    forward = glm::normalize(forward);
    Vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f)
        right = glm::cross(kForward, forward);  // looking straight up/down
    right = glm::normalize(right);
    Vec3 upv = glm::cross(forward, right);
    glm::mat3 m(right, upv, forward);  // columns map +x, +y, +z
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}
// A straight blend of two unit quaternions is generally shorter than 1, hence the normalize.
Quat Lerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::lerp(a, b, Clamp01(t)));
}

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float LerpF(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the raw 340 becomes -20.
float DeltaAngle(float current, float target) {
    float d = Repeat360(target - current);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // Returning target here prevents overshoot; the second test avoids dividing by zero when
    // maxDelta is negative.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

}  // namespace eng
