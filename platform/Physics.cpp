/*
 * Moves rigid bodies, finds which colliders overlap and reports the contacts to components. Each
 * step integrates the bodies first, then snapshots the present colliders with their bounds,
 * narrows them to candidate pairs by a sweep along x, and runs the exact shape test on those. The
 * surviving pairs are compared with the contacts of the previous step to produce enter, exit and
 * hit events. Handlers run only after the new contact list is stored, and events hold handles
 * instead of pointers because a handler may destroy what later events refer to.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

#include "platform/Engine.h"

namespace eng {

// --- bodies ---

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    // Force and Acceleration gather in force_ until Integrate divides by mass, so Acceleration
    // multiplies by it first: 3 on mass 2 is stored as 6 and comes out as 3. Impulse changes
    // velocity here: 10 on mass 2 adds 5.
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            force_ += f * mass;
            break;
        case ForceMode::Impulse:
            velocity += f / (mass > 0 ? mass : 1.0f);
            break;
        case ForceMode::VelocityChange:
            velocity += f;
            break;
    }
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    float m = mass > 0 ? mass : 1.0f;  // inertia taken as the mass: enough for thrown props
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            torque_ += t * m;
            break;
        case ForceMode::Impulse:
            angularVelocity += t / m;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += t;
            break;
    }
}

void Rigidbody::MovePosition(Vec3 p) {
    // Writes the transform at once and leaves velocity alone; contacts along the way are not
    // looked for, only those at the position the next step finds.
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(Quat q) {
    transform().SetRotation(q);
}

// --- colliders ---

Ref<Rigidbody> Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void BoxCollider::Bounds(Vec3& lo, Vec3& hi) const {
    Vec3 s = transform().lossyScale();
    Vec3 c = transform().TransformPoint(center);
    // The absolute value keeps lo below hi under a mirrored scale: size 2 at scale -3 gives a half
    // extent of 3.
    Vec3 half = glm::abs(size * s) * 0.5f;
    lo = c - half;
    hi = c + half;
}

void SphereCollider::Bounds(Vec3& lo, Vec3& hi) const {
    Vec3 s = glm::abs(transform().lossyScale());
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale
    // (1, 3, 2) becomes 1.5.
    float r = radius * std::max({s.x, s.y, s.z});
    Vec3 c = transform().TransformPoint(center);
    lo = c - Vec3(r);
    hi = c + Vec3(r);
}

namespace {
bool BoxesMeet(Vec3 alo, Vec3 ahi, Vec3 blo, Vec3 bhi) {
    // Boxes meet when their extents overlap on all three axes; the comparisons are inclusive, so
    // touching faces count.
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z &&
           blo.z <= ahi.z;
}

// Does a shape with these bounds meet the sphere (c, r)?
bool MeetsSphere(Collider::Shape shape, Vec3 lo, Vec3 hi, Vec3 c, float r) {
    if (shape == Collider::Shape::Sphere) {
        // Centre and radius are recovered from the enclosing cube, whose sides are equal, so x
        // alone gives the radius. Squared distances avoid a square root.
        Vec3 mine = (lo + hi) * 0.5f;
        float rr = (hi.x - lo.x) * 0.5f + r;
        return glm::dot(mine - c, mine - c) <= rr * rr;
    }
    // Clamping gives the point of the box nearest to the centre. For a box from 0 to 1 and a
    // centre at (3, 0.5, 0.5) that is (1, 0.5, 0.5), so a radius of 2 just touches: 4 <= 4.
    Vec3 p = glm::clamp(c, lo, hi);
    return glm::dot(p - c, p - c) <= r * r;
}

// The exact test of two shapes from their bounds (a sphere's bounds are its enclosing cube).
bool ShapesMeet(Collider::Shape as, Vec3 alo, Vec3 ahi, Collider::Shape bs, Vec3 blo, Vec3 bhi) {
    // Whichever shape is a sphere is passed as centre and radius, so a mixed pair gives the same
    // answer in either order.
    if (bs == Collider::Shape::Sphere)
        return MeetsSphere(as, alo, ahi, (blo + bhi) * 0.5f, (bhi.x - blo.x) * 0.5f);
    if (as == Collider::Shape::Sphere)
        return MeetsSphere(bs, blo, bhi, (alo + ahi) * 0.5f, (ahi.x - alo.x) * 0.5f);
    return BoxesMeet(alo, ahi, blo, bhi);
}
}  // namespace

bool Collider::OverlapsSphere(Vec3 c, float r) const {
    Vec3 lo, hi;
    Bounds(lo, hi);
    return MeetsSphere(shape_, lo, hi, c, r);
}

// Purely geometric: activity, layers and shared bodies are not considered here.
bool Collider::Overlaps(const Collider& o) const {
    Vec3 alo, ahi, blo, bhi;
    Bounds(alo, ahi);
    o.Bounds(blo, bhi);
    return ShapesMeet(shape_, alo, ahi, o.shape_, blo, bhi);
}

// --- world ---

namespace {
bool Present(const Collider* c) {
    // The null check comes first because callers pass the result of Ref::get(), which may be null.
    return c && c->enabled() && !c->gameObject().destroyPending() && c->gameObject().inWorld() &&
           c->gameObject().activeInHierarchy();
}

// Collision events go to the object carrying the body, so a collider on a child part reports to
// the whole; without a body its own object gets them.
Object& BodyObject(const Collider& c) {
    auto b = c.attachedRigidbody();
    return b ? b->gameObject() : c.gameObject();
}

void Deliver(Object& target, const std::function<void(Component&)>& call) {
    // Works on a snapshot of handles, since a handler may add or remove components; one destroyed
    // by an earlier handler reads null and is skipped.
    auto comps = target.ComponentRefs();
    for (auto& c : comps)
        if (c) E().Guard([&] { call(*c); });
}
}  // namespace

void PhysicsWorld::Register(Component& c) {
    // Registration order is kept from here on: it sets the order of query results, of contact
    // pairs and so of events.
    if (auto* col = dynamic_cast<Collider*>(&c)) colliders_.push_back(col->self<Collider>());
    if (auto* b = dynamic_cast<Rigidbody*>(&c)) bodies_.push_back(b->self<Rigidbody>());
}

void PhysicsWorld::Forget(uint64_t) {
    // Handles go null by themselves; dead entries are compacted at the next step.
}

void PhysicsWorld::Step(float dt) {
    ++steps_;
    // Integration comes first so that contacts are found at the positions the bodies have just
    // reached.
    Integrate(dt);
    DetectContacts();
}

void PhysicsWorld::Integrate(float dt) {
    std::erase_if(bodies_, [](auto& b) { return !b; });
    for (auto& br : std::vector<Ref<Rigidbody>>(bodies_)) {
        Rigidbody* b = br.get();
        if (!b || !b->gameObject().inWorld() || !b->gameObject().activeInHierarchy()) continue;
        if (b->isKinematic) {
            // Gathered force is dropped, so it cannot burst out later if the body stops being
            // kinematic.
            b->force_ = b->torque_ = Vec3(0);
            continue;
        }
        float m = b->mass > 0 ? b->mass : 1.0f;
        // Velocity is updated before position, so this step's force already moves the body. A
        // force of 10 on mass 2 over 0.02 s adds 0.1.
        b->velocity += b->force_ / m * dt;
        b->angularVelocity += b->torque_ / m * dt;
        b->force_ = b->torque_ = Vec3(0);
        // Dividing instead of subtracting means non-negative drag can never reverse the motion:
        // velocity 10 with drag 1 over 0.02 s becomes 10 / 1.02, about 9.8.
        b->velocity *= 1.0f / (1.0f + b->drag * dt);
        b->angularVelocity *= 1.0f / (1.0f + b->angularDrag * dt);
        Transform& t = b->transform();
        t.SetPosition(t.position() + b->velocity * dt);
        float w = glm::length(b->angularVelocity);
        // The axis is the angular velocity divided by its length, so a near-zero spin is skipped.
        // The step's rotation is multiplied on the left because the axis is in world space.
        if (w > 1e-6f)
            t.SetRotation(
                glm::normalize(glm::angleAxis(w * dt, b->angularVelocity / w) * t.rotation()));
    }
}

void PhysicsWorld::BroadPhase() {
    candidates_.clear();
    byLowX_.resize(present_.size());
    for (uint32_t i = 0; i < byLowX_.size(); ++i)
        byLowX_[i] = i;
    std::sort(byLowX_.begin(), byLowX_.end(), [&](uint32_t a, uint32_t b) {
        float la = present_[a].lo.x, lb = present_[b].lo.x;
        // Equal low x falls back to the index, which makes the sort order fully determined.
        return la != lb ? la < lb : a < b;
    });
    // The sweep holds the colliders whose x extent may still reach the current low x, those on a
    // body apart from static ones: two static colliders never meet, so a static one is tested
    // only against bodies, and the static list is pruned while a body walks it.
    sweepBodies_.clear();
    sweepStatic_.clear();
    auto test = [&](uint32_t i, uint32_t j) {
        const Live& p = present_[i];
        const Live& q = present_[j];
        // Unequal bodies rule out both two parts of one body and two static colliders, whose
        // bodies are both null.
        if (p.body != q.body && BoxesMeet(p.lo, p.hi, q.lo, q.hi))
            candidates_.push_back({std::min(i, j), std::max(i, j)});
    };
    for (uint32_t i : byLowX_) {
        float lowX = present_[i].lo.x;
        // Low x never decreases during the sweep, so a collider ending before it can be dropped
        // for good. With extents 0 to 2, 1 to 3 and 2.5 to 4, the third drops the first and is
        // tested against the second. The strict comparison keeps touching bounds, as BoxesMeet
        // does.
        auto gone = [&](uint32_t j) { return present_[j].hi.x < lowX; };
        std::erase_if(sweepBodies_, gone);
        for (uint32_t j : sweepBodies_)
            test(i, j);
        if (present_[i].body) {
            std::erase_if(sweepStatic_, gone);
            for (uint32_t j : sweepStatic_)
                test(i, j);
            sweepBodies_.push_back(i);
        } else {
            sweepStatic_.push_back(i);
        }
    }
    // Pairs were found in x order; sorting by index makes event order independent of where things
    // stand.
    std::sort(candidates_.begin(), candidates_.end());
}

// Relies on bodyOf_ having been rebuilt for this step; the nearest object up the tree with a body
// wins, as in attachedRigidbody.
Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
    for (const Object* o = &c.gameObject(); o; o = o->parentPtr())
        if (auto it = bodyOf_.find(o); it != bodyOf_.end()) return it->second;
    return nullptr;
}

void PhysicsWorld::DetectContacts() {
    std::erase_if(colliders_, [](auto& c) { return !c; });
    bodyOf_.clear();
    // emplace keeps the first entry for an object, so a second body on it is ignored here.
    for (auto& b : bodies_)  // registration order is each object's component order
        if (b) bodyOf_.emplace(&b->gameObject(), b.get());
    // Holds raw pointers, good only until events are delivered, because handlers may destroy
    // colliders or bodies.
    present_.clear();
    for (auto& c : colliders_)
        if (Present(c.get())) {
            Live p{c.get(), BodyOf(*c), {}, {}};
            c->Bounds(p.lo, p.hi);
            present_.push_back(p);
        }
    BroadPhase();
    struct Ev {
        Ref<Collider> a, b;
        enum { Enter, Exit, Hit } kind;
    };
    std::vector<Ev> events;
    std::vector<Pair> now;
    using Key = std::pair<uint64_t, uint64_t>;  // collider ids, in pair order
    struct KeyHash {
        size_t operator()(const Key& k) const {
            // Multiplying one half first makes the hash depend on order; a bare xor would give (1,
            // 2) and (2, 1) the same value.
            return std::hash<uint64_t>()(k.first * 0x9e37'79b9'7f4a'7c15u ^ k.second);
        }
    };
    auto key = [](uint64_t a, uint64_t b) { return Key{a, b}; };
    std::unordered_set<Key, KeyHash> before;
    // Keys match between steps because a pair is stored lower index first and removing dead
    // colliders keeps the order of the rest.
    for (auto& p : contacts_)
        if (p.a && p.b) before.insert(key(p.a.id(), p.b.id()));
    std::unordered_set<Key, KeyHash> nowKeys;
    for (auto [i, j] : candidates_) {
        const Live& pa = present_[i];
        const Live& pb = present_[j];
        Collider* a = pa.collider;
        Collider* b = pb.collider;
        Rigidbody* ba = pa.body;
        Rigidbody* bb = pb.body;
        if (!ba && !bb) continue;  // two static colliders never meet
        if (ba == bb) continue;    // parts of one body
        if (!ShapesMeet(a->shape(), pa.lo, pa.hi, b->shape(), pb.lo, pb.hi)) continue;
        bool trigger = a->isTrigger || b->isTrigger;
        // A solid contact needs at least one body that is not kinematic; triggers are exempt and
        // also report kinematic bodies.
        if (!trigger && !((ba && !ba->isKinematic) || (bb && !bb->isKinematic))) continue;
        Pair p{a->self<Collider>(), b->self<Collider>(), trigger};
        Key k = key(p.a.id(), p.b.id());
        nowKeys.insert(k);
        // Only a pair absent from the last step raises an event; one that goes on touching is just
        // carried over into now.
        if (!before.count(k)) events.push_back({p.a, p.b, trigger ? Ev::Enter : Ev::Hit});
        now.push_back(std::move(p));
    }
    for (auto& p : contacts_) {
        // Solid contacts end silently; only trigger pairs can produce an exit.
        if (!p.trigger || !p.a || !p.b) continue;
        if (nowKeys.count(key(p.a.id(), p.b.id()))) continue;
        // No exit for a collider that was deactivated, disabled or destroyed.
        if (Present(p.a.get()) && Present(p.b.get())) events.push_back({p.a, p.b, Ev::Exit});
    }
    // Stored before any handler runs, while events keeps its own handles, so delivery does not
    // depend on this list.
    contacts_ = std::move(now);

    for (auto& ev : events) {
        // Each event is told twice, once from each collider's point of view.
        for (int side = 0; side < 2; ++side) {
            Ref<Collider> self = side == 0 ? ev.a : ev.b;
            Ref<Collider> other = side == 0 ? ev.b : ev.a;
            // A handler for an earlier event or the other side may have destroyed either collider.
            if (!self || !other) continue;
            if (ev.kind == Ev::Hit) {
                Collision col;
                col.collider = other;
                col.gameObject = BodyObject(*other).ref();
                auto sb = self->attachedRigidbody();
                auto ob = other->attachedRigidbody();
                // Own velocity minus the other's, read at delivery: 5 against -3 gives 8 on one
                // side and -8 on the other. A missing body counts as standing still.
                col.relativeVelocity =
                    (sb ? sb->velocity : Vec3(0)) - (ob ? ob->velocity : Vec3(0));
                Deliver(BodyObject(*self), [&](Component& c) { c.OnCollisionEnter(col); });
                continue;
            }
            // Trigger events reach the collider's own object and then its body's object; when
            // these are the same it is told once.
            Object* targets[2] = {&self->gameObject(), &BodyObject(*self)};
            for (int t = 0; t < 2; ++t) {
                if (t == 1 && targets[1] == targets[0]) break;
                if (!self || !other) break;
                Ref<Object> tgt = targets[t]->ref();
                Deliver(*tgt, [&](Component& c) {
                    // Checked for each component, as the previous one's handler may have destroyed
                    // the other collider.
                    if (!other) return;
                    if (ev.kind == Ev::Enter)
                        c.OnTriggerEnter(*other);
                    else
                        c.OnTriggerExit(*other);
                });
            }
        }
    }
}

int PhysicsWorld::OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Ref<Collider>> results,
                                        int layerMask) const {
    int n = 0;
    for (auto& c : colliders_) {
        // Stops once the buffer is full, so further matches are dropped and an empty buffer
        // returns 0.
        if (n >= static_cast<int>(results.size())) break;
        if (!Present(c.get())) continue;
        // The layer number selects a bit: layer 3 tests bit value 8, so a mask of 9 accepts layers
        // 0 and 3.
        if (!((1 << c->gameObject().layer) & layerMask)) continue;
        // Bounds are computed from the current transforms, so moves made since the last step are
        // seen.
        if (c->OverlapsSphere(center, radius)) results[static_cast<size_t>(n++)] = c;
    }
    return n;
}

}  // namespace eng
