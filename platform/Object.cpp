/*
 * Keeps the object tree: who owns whom, in what sibling order, where each object sits in the world
 * and whether it is active. World placement is computed on demand from local values, while
 * activity is cached and pushed down the tree after each change of parent or switch. Ownership
 * moves as unique_ptr between OwnedObjects lists, and parent_, index_ and sceneId_ have to follow
 * it. The engine is told of a change only after the tree is consistent again.
 */
#include "platform/Object.h"

#include <algorithm>
#include <functional>

#include "platform/Engine.h"

namespace eng {

// --- Transform ---

namespace {
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// World placement in one walk up the parents (each level composes its parent's once), the same
// arithmetic as composing position, rotation and scale level by level.
Pose WorldPose(const Transform& t) {
    // The recursion ends at a root, whose local values are its world values. A child at local x 1
    // under a root at x 10 with scale 2 lands at 10 + 2 * 1 = 12.
    Object* p = t.gameObject().parentPtr();
    if (!p) return {t.localPosition, t.localRotation, t.localScale};
    Pose w = WorldPose(p->transform);
    return {w.position + w.rotation * (w.scale * t.localPosition), w.rotation * t.localRotation,
            w.scale * t.localScale};
}
}  // namespace

Vec3 Transform::position() const {
    return WorldPose(*this).position;
}

void Transform::SetPosition(Vec3 world) {
    Object* p = owner_->parentPtr();
    localPosition = p ? p->transform.InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return WorldPose(*this).rotation;
}

void Transform::SetRotation(Quat world) {
    Object* p = owner_->parentPtr();
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up
    // over repeated calls.
    localRotation = p ? glm::normalize(glm::inverse(p->transform.rotation()) * world) : world;
}

Vec3 Transform::lossyScale() const {
    return WorldPose(*this).scale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Pose w = WorldPose(*this);
    return w.position + w.rotation * (w.scale * local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Pose w = WorldPose(*this);
    Vec3 s = w.scale;
    Vec3 v = glm::inverse(w.rotation) * (world - w.position);
    // Undoes TransformPoint in reverse order: offset, rotation, then scale. An axis with zero
    // scale has no inverse and yields 0 instead of dividing by zero.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// --- OwnedObjects ---

OwnedObjects::~OwnedObjects() = default;

// Compaction may move slots, so a loop over this list must not remove from it and read it again;
// ChildRefs gives a copy for that.
const std::vector<std::unique_ptr<Object>>& OwnedObjects::view() const {
    if (dead_) Compact();
    return items_;
}

void OwnedObjects::Compact() const {
    size_t w = 0;
    for (auto& o : items_)
        if (o) {
            // The index is written before the move, which can leave o empty. From [A, hole, C], A
            // keeps slot 0 and C moves to slot 1. Before the first hole this is a self-move, which
            // unique_ptr survives.
            o->index_ = w;
            items_[w++] = std::move(o);
        }
    items_.resize(w);
    dead_ = 0;
}

void OwnedObjects::Add(std::unique_ptr<Object> o) {
    // The slot counts holes too, so index_ equals the sibling position only after a compaction.
    o->index_ = items_.size();
    items_.push_back(std::move(o));
}

std::unique_ptr<Object> OwnedObjects::Take(Object& o) {
    // index_ may refer to a slot in another list, so the pointer in the slot has to match before
    // anything is taken.
    if (o.index_ >= items_.size() || items_[o.index_].get() != &o) return nullptr;
    auto owned = std::move(items_[o.index_]);
    if (o.index_ + 1 == items_.size())
        items_.pop_back();
    else
        ++dead_;
    // Taking B from [A, B, C] leaves [A, hole, C] with dead_ 1; taking C then pops its slot and
    // this loop pops the hole, giving [A] with dead_ 0.
    while (!items_.empty() && !items_.back()) {  // trailing holes need no compaction
        items_.pop_back();
        --dead_;
    }
    return owned;
}

void OwnedObjects::clear() {
    items_.clear();
    dead_ = 0;
}

// --- Object ---

Object::Object(std::string n) : name(std::move(n)), anchor_(std::make_shared<Anchor>()) {
    // Handles share the anchor, not the object, so they can outlive it and read null once the
    // destructor clears this pointer.
    anchor_->object = this;
    anchor_->id = Engine::Running() ? E().NextId() : 0;
    transform.owner_ = this;
}

Object::~Object() {
    // Children and components go first, so their handles die before ours.
    children_.clear();
    // Every anchor is cleared before the first component is destroyed, so a component's destructor
    // already sees its siblings as dead.
    for (auto& c : components_)
        c->anchor_->component = nullptr;
    components_.clear();
    anchor_->object = nullptr;
}

void Object::RefreshActive() {
    // Reads the parent's cached flag, so a parent must be up to date before its children are
    // refreshed; setting our own flag before the recursion below ensures that.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // descendants already agree with us
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        c->ownerActive_ = now;
        c->Sync();
    }
    for (auto& ch : children_.view())
        ch->RefreshActive();
}

void Object::SetActive(bool value) {
    if (value == activeSelf_) return;
    bool before = activeInHierarchy();
    activeSelf_ = value;
    RefreshActive();
    bool after = activeInHierarchy();
    // Under an inactive parent activeSelf_ changes but the effective state does not, so nothing is
    // reported.
    if (inWorld_ && before != after) E().Op([&] { E().OnActiveChanged(*this, after); });
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

Object& Object::child(int index) const {
    if (index < 0 || index >= childCount())
        throw IndexError("child index " + std::to_string(index) + " out of range on '" + name +
                         "' (" + std::to_string(childCount()) + " children)");
    return *children_.view()[static_cast<size_t>(index)];
}

Object& Object::childAt(std::initializer_list<int> path) {
    Object* o = this;
    for (int i : path)
        o = &o->child(i);
    return *o;
}

Ref<Object> Object::FindChild(const std::string& childName) const {
    for (auto& c : children_.view()) {
        // A child is checked before its descendants, and its whole subtree before the next
        // sibling, so a deep match under the first child beats a direct second child.
        if (c->name == childName) return c->ref();
        if (auto r = c->FindChild(childName)) return r;
    }
    return Ref<Object>();
}

int Object::siblingIndex() const {
    // Every object without a parent reports 0, whatever its place among a scene's roots.
    if (!parent_) return 0;
    parent_->children_.view();  // closes the slots of removed siblings, so index_ is the position
    return static_cast<int>(index_);
}

Object& Object::AddChild(std::unique_ptr<Object> c) {
    Object& r = *c;
    c->parent_ = this;
    c->sceneId_ = sceneId_;
    children_.Add(std::move(c));
    // Activity is settled before the engine hears of the new child, so it sees the final state.
    r.RefreshActive();
    if (inWorld_) E().Op([&] { E().OnAttached(r); });
    return r;
}

Object& Object::CreateChild(std::string childName) {
    return AddChild(MakeObject(std::move(childName)));
}

std::unique_ptr<Object> Object::Detach(Object& c) {
    auto owned = children_.Take(c);
    if (owned) owned->parent_ = nullptr;
    return owned;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        if (parent_) {  // same parent: still moves last, like any re-parent
            auto owned = parent_->Detach(*this);
            owned->parent_ = newParent;
            newParent->children_.Add(std::move(owned));
        }
        return;
    }
    // The walk starts at newParent itself, so parenting an object to itself is refused too.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) throw UsageError("cannot parent '" + name + "' under its own descendant");
    // A new root goes to its own scene, else the active one; settled before anything moves.
    Scene* rootScene = nullptr;
    if (!newParent) {
        rootScene = E().SceneById(sceneId_);
        if (!rootScene) rootScene = E().activeScene();
        if (!rootScene) throw UsageError("'" + name + "' has no scene to become a root of");
    }
    // World placement is read while the old parent is still linked; after Detach the same calls
    // would return local values.
    Vec3 wp = transform.position();
    Quat wr = transform.rotation();
    bool before = activeInHierarchy();
    std::unique_ptr<Object> owned;
    if (parent_) {
        owned = parent_->Detach(*this);
    } else if (Scene* s = inWorld_ ? E().SceneById(sceneId_) : nullptr) {
        owned = s->roots_.Take(*this);
    }
    // Reached by a parentless object outside the world, or one its scene does not list. Nothing
    // has moved yet, so the throw leaves the tree as it was.
    if (!owned)
        throw UsageError("'" + name +
                         "' is not owned by a scene or parent and cannot be re-parented");
    int scene = sceneId_;
    if (newParent) {
        owned->parent_ = newParent;
        scene = newParent->sceneId_;
        newParent->children_.Add(std::move(owned));
    } else {
        scene = rootScene->id;
        rootScene->roots_.Add(std::move(owned));
    }
    RefreshActive();
    // The moved hierarchy belongs to its new parent's scene (kept objects stay kept).
    std::function<void(Object&)> mark = [&](Object& x) {
        x.sceneId_ = scene;
        for (auto& ch : x.children_.view())
            mark(*ch);
    };
    mark(*this);
    if (worldPositionStays) {
        // Local values are solved again against the new parent: world x 12 under a parent at x 10
        // with unit scale becomes local x 2. localScale is left alone, so world scale follows the
        // new parent.
        transform.SetPosition(wp);
        transform.SetRotation(wr);
    }
    bool after = activeInHierarchy();
    if (inWorld_ && before != after) E().Op([&] { E().OnActiveChanged(*this, after); });
}

void Object::Attach(std::unique_ptr<Component> c, unsigned hooks) {
    Component& r = *c;
    c->owner_ = this;
    c->hooks_ = hooks;
    c->ownerActive_ = activeInHierarchy_;
    c->Sync();
    // The component is in the list before the engine is notified, and r stays valid because only
    // the owning pointer moves.
    components_.push_back(std::move(c));
    if (Engine::Running()) E().OnComponentAdded(r);
}

std::vector<Ref<Component>> Object::ComponentRefs() const {
    std::vector<Ref<Component>> v;
    v.reserve(components_.size());
    for (auto& c : components_)
        v.push_back(c->self());
    return v;
}

std::vector<Ref<Object>> Object::ChildRefs() const {
    std::vector<Ref<Object>> v;
    v.reserve(children_.size());
    for (auto& c : children_.view())
        v.push_back(c->ref());
    return v;
}

bool Object::IsDead(const Component& c) {
    return !c.anchor_->component;
}

}  // namespace eng
