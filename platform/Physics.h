#pragma once
// Rigid bodies and colliders. Physics steps at fixed 0.02 s of game time (none at time scale 0):
// FixedUpdate of every component (run by the engine), then integration, then contact detection.
// Contacts are collected during a step and delivered after it. Bodies do not push each other apart:
// the engine reports contacts only. There is no gravity: the world is a flat plane the vehicles
// drive on.
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"

namespace eng {

class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f;  // velocity damping per second: v *= 1 / (1 + drag * dt)
    float angularDrag = 0.05f;
    bool isKinematic = false;  // kinematic bodies are moved by code only
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};  // radians per second, world axes

    enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
    // Impulse and VelocityChange act at once; Force and Acceleration over the next step.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

  private:
    friend class PhysicsWorld;
    Vec3 force_{0, 0, 0}, torque_{0, 0, 0};
};

class Collider : public Component {
  public:
    enum class Shape { Box, Sphere };
    bool isTrigger = false;
    Vec3 center{0, 0, 0};
    // Nearest body on this object or an ancestor.
    Ref<Rigidbody> attachedRigidbody() const;
    // World-space axis-aligned bounds (rotation is ignored; scale is applied).
    virtual void Bounds(Vec3& lo, Vec3& hi) const = 0;
    bool Overlaps(const Collider& o) const;
    bool OverlapsSphere(Vec3 c, float r) const;
    // Spheres test as spheres against everything; any other shape by its bounds.
    Shape shape() const { return shape_; }

  protected:
    Shape shape_ = Shape::Box;
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};
    void Bounds(Vec3& lo, Vec3& hi) const override;
};

class SphereCollider : public Collider {
  public:
    SphereCollider() { shape_ = Shape::Sphere; }
    float radius = 0.5f;
    void Bounds(Vec3& lo, Vec3& hi) const override;
};

// Layer mask with every layer.
inline constexpr int kAllLayers = ~0;

class PhysicsWorld {
  public:
    // Colliders of active objects overlapping the sphere, on layers in mask, written into the
    // caller's buffer in collider creation order; returns how many were written (at most size).
    int OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Ref<Collider>> results,
                              int layerMask = kAllLayers) const;
    int stepCount() const { return steps_; }

    void Register(Component& c);
    void Forget(uint64_t componentId);

  private:
    friend class Engine;
    void Step(float dt);
    void Integrate(float dt);
    void DetectContacts();
    // Candidate pairs of present colliders (indices in creation order, first < second) whose
    // bounds overlap, by sort and sweep along x, in the order a loop over all pairs meets them.
    void BroadPhase();
    std::vector<Ref<Collider>> colliders_;  // creation order

    struct Live {
        Collider* collider;
        Rigidbody* body;
        Vec3 lo, hi;
    };
    std::vector<Live> present_;
    std::vector<uint32_t> byLowX_, sweepBodies_, sweepStatic_;
    std::vector<std::pair<uint32_t, uint32_t>> candidates_;
    std::vector<Ref<Rigidbody>> bodies_;
    // The first live body of each object that has one, rebuilt at each step's contacts: a
    // collider's body is found by walking up to the first such object, not by a type test of
    // every component on the way.
    std::unordered_map<const Object*, Rigidbody*> bodyOf_;
    Rigidbody* BodyOf(const Collider& c) const;

    struct Pair {
        Ref<Collider> a, b;
        bool trigger;
    };
    std::vector<Pair> contacts_;  // overlapping pairs after the last step
    int steps_ = 0;
};

}  // namespace eng
