#include "platform/Object.h"

#include <algorithm>
#include <functional>

#include "platform/Engine.h"

namespace eng {

// --- Transform ---

Vec3 Transform::position() const {
    Object* p = owner_->parentPtr();
    return p ? p->transform.TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    Object* p = owner_->parentPtr();
    localPosition = p ? p->transform.InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    Object* p = owner_->parentPtr();
    return p ? p->transform.rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    Object* p = owner_->parentPtr();
    localRotation = p ? glm::normalize(glm::inverse(p->transform.rotation()) * world) : world;
}

Vec3 Transform::lossyScale() const {
    Object* p = owner_->parentPtr();
    return p ? p->transform.lossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = glm::inverse(rotation()) * (world - position());
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// --- Object ---

Object::Object(std::string n) : name(std::move(n)), anchor_(std::make_shared<Anchor>()) {
    anchor_->object = this;
    anchor_->id = Engine::Running() ? E().NextId() : 0;
    transform.owner_ = this;
}

Object::~Object() {
    // Children and components go first, so their handles die before ours.
    children_.clear();
    for (auto& c : components_)
        c->anchor_->component = nullptr;
    components_.clear();
    anchor_->object = nullptr;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool value) {
    if (value == activeSelf_) return;
    bool before = activeInHierarchy();
    activeSelf_ = value;
    bool after = activeInHierarchy();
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
    return *children_[static_cast<size_t>(index)];
}

Object& Object::childAt(std::initializer_list<int> path) {
    Object* o = this;
    for (int i : path)
        o = &o->child(i);
    return *o;
}

Ref<Object> Object::FindChild(const std::string& childName) const {
    for (auto& c : children_) {
        if (c->name == childName) return c->ref();
        if (auto r = c->FindChild(childName)) return r;
    }
    return Ref<Object>();
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

Object& Object::AddChild(std::unique_ptr<Object> c) {
    Object& r = *c;
    c->parent_ = this;
    c->sceneId_ = sceneId_;
    children_.push_back(std::move(c));
    if (inWorld_) E().Op([&] { E().OnAttached(r); });
    return r;
}

Object& Object::CreateChild(std::string childName) {
    return AddChild(MakeObject(std::move(childName)));
}

std::unique_ptr<Object> Object::Detach(Object& c) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == &c; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        if (parent_) {  // same parent: still moves last, like any re-parent
            auto owned = parent_->Detach(*this);
            owned->parent_ = newParent;
            newParent->children_.push_back(std::move(owned));
        }
        return;
    }
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) throw UsageError("cannot parent '" + name + "' under its own descendant");
    Vec3 wp = transform.position();
    Quat wr = transform.rotation();
    bool before = activeInHierarchy();
    std::unique_ptr<Object> owned;
    if (parent_) {
        owned = parent_->Detach(*this);
    } else if (Scene* s = inWorld_ ? E().SceneById(sceneId_) : nullptr) {
        auto& roots = s->roots_;
        auto it =
            std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == this; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    if (!owned)
        throw UsageError("'" + name +
                         "' is not owned by a scene or parent and cannot be re-parented");
    int scene = sceneId_;
    if (newParent) {
        owned->parent_ = newParent;
        scene = newParent->sceneId_;
        newParent->children_.push_back(std::move(owned));
    } else {
        Scene* s = E().SceneById(sceneId_);
        if (!s) s = E().activeScene();
        if (s) scene = s->id;
        s->roots_.push_back(std::move(owned));
    }
    // The moved hierarchy belongs to its new parent's scene (kept objects stay kept).
    std::function<void(Object&)> mark = [&](Object& x) {
        x.sceneId_ = scene;
        for (auto& ch : x.children_)
            mark(*ch);
    };
    mark(*this);
    if (worldPositionStays) {
        transform.SetPosition(wp);
        transform.SetRotation(wr);
    }
    bool after = activeInHierarchy();
    if (inWorld_ && before != after) E().Op([&] { E().OnActiveChanged(*this, after); });
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component& r = *c;
    c->owner_ = this;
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
    for (auto& c : children_)
        v.push_back(c->ref());
    return v;
}

bool Object::IsDead(const Component& c) {
    return !c.anchor_->component;
}

}  // namespace eng
