// Rotation conventions: left-handed, y up, z forward; Euler read-back in [0, 360).
#include <gtest/gtest.h>

#include "platform/Math.h"
#include "platform/Object.h"

namespace {

using eng::Quat;
using eng::Vec3;

// Holds the rotation, angle and transform helpers to hand-worked results. Degrees and vectors go
// in, and vector results are compared through this component-by-component check with an absolute
// tolerance. The first four tests are pure arithmetic; the last builds a parent and child to show
// the same conventions through the hierarchy, without booting an engine.
void ExpectVec(Vec3 got, Vec3 want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

TEST(Rotation, EulerReadBackLiesInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Pitch stays within a quarter turn of level, because steeper pitches have a second, equal set
    // of angles that could be read back instead.
    for (const Case& c : {Case{{350, 0, 0}, {350, 0, 0}}, Case{{-10, 0, 0}, {350, 0, 0}},
                          Case{{0, -90, 0}, {0, 270, 0}}, Case{{0, 450, 0}, {0, 90, 0}},
                          Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, 0, -45}, {0, 0, 315}},
                          Case{{30, 200, 100}, {30, 200, 100}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vec3 got = eng::EulerAngles(eng::Euler(c.in));
        ExpectVec(got, c.out, 2e-3f);
        // The tolerance alone would accept -0.001 for 0, so the half-open range is checked
        // separately.
        for (float a : {got.x, got.y, got.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Rotation, EulerComposesRollThenPitchThenYaw) {
    Quat q = eng::Euler(20, 30, 40);
    // The rightmost factor turns a vector first: roll about z, then pitch about x, then yaw about
    // y.
    Quat composed = eng::AngleAxis(30, eng::kUp) * eng::AngleAxis(20, eng::kRight) *
                    eng::AngleAxis(40, eng::kForward);
    // q and -q are the same rotation, so only the size of the dot product counts.
    EXPECT_NEAR(std::abs(glm::dot(q, composed)), 1.0f, 1e-6f);
    // Left-handed, y up: yaw 90 turns forward to +x, pitch 90 turns it down, roll 90 turns
    // right to up.
    ExpectVec(eng::Euler(0, 90, 0) * eng::kForward, {1, 0, 0});
    ExpectVec(eng::Euler(90, 0, 0) * eng::kForward, {0, -1, 0});
    ExpectVec(eng::Euler(0, 0, 90) * eng::kRight, {0, 1, 0});
}

TEST(Rotation, LookRotationMapsForwardToTheDirection) {
    for (Vec3 dir : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 1, 1}, Vec3{-3, 0.5f, 2}}) {
        Quat q = eng::LookRotation(dir);
        ExpectVec(q * eng::kForward, glm::normalize(dir));
        EXPECT_NEAR((q * eng::kRight).y, 0, 1e-5f) << "no roll: right stays level";
    }
    ExpectVec(eng::EulerAngles(eng::LookRotation({1, 0, 0})), {0, 90, 0});
    // Straight up is parallel to the up axis, which leaves the roll undefined, so only the forward
    // direction is checked.
    ExpectVec(eng::LookRotation({0, 1, 0}) * eng::kForward, {0, 1, 0});
    // A zero vector has no direction; the result must leave forward where it was.
    ExpectVec(eng::LookRotation({0, 0, 0}) * eng::kForward, eng::kForward);
}

TEST(Rotation, SlerpAndLerpClampTheirFactor) {
    Quat a = eng::Identity(), b = eng::Euler(0, 90, 0);
    struct Case {
        float t;
        float yaw;
    };
    // Unclamped, a factor of 3 would reach 270. One yaw column serves both functions because at
    // the midpoint a straight blend and an arc agree by symmetry.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 45}, Case{1, 90}, Case{3, 90}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(eng::EulerAngles(eng::Slerp(a, b, c.t)).y, c.yaw, 1e-3f);
        EXPECT_NEAR(eng::EulerAngles(eng::Lerp(a, b, c.t)).y, c.yaw, 1e-3f);
    }
}

TEST(Angles, RepeatDeltaAndLerpAngle) {
    struct Case {
        float a, b, repeat, delta;
    };
    // The delta is the short way round: 350 to 10 is +20, and an exact half turn comes out as
    // +180, not -180.
    for (Case c : {Case{350, 10, 350, 20}, Case{-10, 170, 350, 180}, Case{720, -90, 0, -90},
                   Case{10, 350, 10, -20}}) {
        EXPECT_FLOAT_EQ(eng::Repeat360(c.a), c.repeat);
        EXPECT_FLOAT_EQ(eng::DeltaAngle(c.a, c.b), c.delta);
    }
    // 350 plus half of the 20 degree delta is 360; the result is not wrapped to 0.
    EXPECT_FLOAT_EQ(eng::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(eng::LerpF(0, 10, 2), 10);
    ExpectVec(eng::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectVec(eng::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
}

TEST(TransformTest, ChildWorldPlacementFollowsTheParent) {
    eng::Object parent("P");
    auto child = std::make_unique<eng::Object>("C");
    // Moving the unique_ptr hands over ownership but not the address, so this reference stays
    // valid after AddChild.
    eng::Object& c = *child;
    parent.transform.localPosition = {10, 0, 0};
    parent.transform.localRotation = eng::Euler(0, 90, 0);
    parent.AddChild(std::move(child));
    c.transform.localPosition = {0, 0, 1};
    ExpectVec(c.transform.position(), {11, 0, 0});
    ExpectVec(c.transform.forward(), {1, 0, 0});
    // The offset from the parent is (0, 0, -2); undoing the parent's yaw of 90 turns it into the
    // local (2, 0, 0).
    c.transform.SetPosition({10, 0, -2});
    ExpectVec(c.transform.localPosition, {2, 0, 0});
    ExpectVec(c.transform.eulerAngles(), {0, 90, 0});
}

}  // namespace
