#pragma once
// Scene objects. An object owns its children (sibling order = insertion order; a child added or
// re-parented at run time goes last) and its components. A scene owns its root objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace eng {

class Object;
class Component;
class Engine;
class Scene;

// The objects a parent or a scene owns, in sibling order. Removing one leaves an empty slot that
// the next read closes, so taking many siblings out in one flush costs O(1) each, not a search.
class OwnedObjects {
  public:
    OwnedObjects() = default;
    OwnedObjects(const OwnedObjects&) = delete;
    OwnedObjects& operator=(const OwnedObjects&) = delete;
    ~OwnedObjects();
    // The live objects, in order (closes the slots left by removals first).
    const std::vector<std::unique_ptr<Object>>& view() const;
    size_t size() const { return items_.size() - dead_; }
    void Add(std::unique_ptr<Object> o);
    // Takes o out in O(1); null when o is not in this list.
    std::unique_ptr<Object> Take(Object& o);
    void clear();

  private:
    void Compact() const;
    mutable std::vector<std::unique_ptr<Object>> items_;
    mutable size_t dead_ = 0;
};

// Position, rotation and scale of an object relative to its parent (world for roots).
class Transform {
  public:
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(Vec3 e) { SetRotation(Euler(e)); }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Euler(e); }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(Vec3 eulerDegrees) { localRotation = localRotation * Euler(eulerDegrees); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 lossyScale() const;

    Object& gameObject() const { return *owner_; }

  private:
    friend class Object;
    Object* owner_ = nullptr;
};

class Object {
  public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    Ref<Object> ref() const { return Ref<Object>(anchor_); }
    uint64_t id() const { return anchor_->id; }

    bool activeSelf() const { return activeSelf_; }
    // Cached on the object; kept up to date when it or an ancestor is switched or re-parented.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: Awake/OnEnable or OnDisable run inside this call.
    void SetActive(bool value);
    // Part of a loaded scene (false while a builder is still putting it together).
    bool inWorld() const { return inWorld_; }
    bool destroyPending() const { return destroyPending_; }

    Ref<Object> parent() const { return parent_ ? parent_->ref() : Ref<Object>(); }
    Object* parentPtr() const { return parent_; }
    Object& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // Child by index; throws IndexError when out of range.
    Object& child(int index) const;
    Ref<Object> GetChild(int index) const { return child(index).ref(); }
    // Follows a path of child indices ({3, 1, 0} is child 0 of child 1 of child 3).
    Object& childAt(std::initializer_list<int> path);
    // First descendant (depth first, self excluded) with this name, or null.
    Ref<Object> FindChild(const std::string& childName) const;
    int siblingIndex() const;

    // Appends a child. Objects added to a live object awake inside this call when active.
    Object& AddChild(std::unique_ptr<Object> child);
    Object& CreateChild(std::string childName);
    // Moves this object under newParent (null: to the scene root), appended last.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    void SetParent(const Ref<Object>& newParent, bool worldPositionStays = true) {
        SetParent(newParent.get(), worldPositionStays);
    }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& r = *c;
        Attach(std::move(c), T::template HooksOf<T>());
        return r;
    }
    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDead(*c)) return RefOf<T>(*t);
        return Ref<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDead(*c)) out.push_back(RefOf<T>(*t));
        return out;
    }
    // Self first, then descendants depth first.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return Ref<T>();
        if (auto r = GetComponent<T>()) return r;
        for (auto& ch : children_.view())
            if (auto r = ch->GetComponentInChildren<T>(includeInactive)) return r;
        return Ref<T>();
    }
    template <class T>
    void GetComponentsInChildren(std::vector<Ref<T>>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& r : GetComponents<T>())
            out.push_back(r);
        for (auto& ch : children_.view())
            ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto r = o->GetComponent<T>()) return r;
        return Ref<T>();
    }

    // Snapshots to walk while the walk's own calls may add, remove or destroy.
    std::vector<Ref<Component>> ComponentRefs() const;
    std::vector<Ref<Object>> ChildRefs() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_.view(); }

  private:
    friend class Engine;
    friend class Component;
    friend class Scene;
    friend class OwnedObjects;
    void Attach(std::unique_ptr<Component> c, unsigned hooks);
    // Recomputes the cached activity of this object and, where it changed, of its descendants.
    void RefreshActive();
    static bool IsDead(const Component& c);
    template <class T>
    static Ref<T> RefOf(T& c);
    std::unique_ptr<Object> Detach(Object& child);

    std::shared_ptr<Anchor> anchor_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inWorld_ = false;
    bool destroyPending_ = false;
    int sceneId_ = -1;
    Object* parent_ = nullptr;
    size_t index_ = 0;  // slot in the owning OwnedObjects
    OwnedObjects children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A detached hierarchy, not yet in any scene.
using ObjectPtr = std::unique_ptr<Object>;
inline ObjectPtr MakeObject(std::string name) {
    return std::make_unique<Object>(std::move(name));
}

}  // namespace eng

#include "platform/Component.h"

namespace eng {
template <class T>
Ref<T> Object::RefOf(T& c) {
    return c.template self<T>();
}
}  // namespace eng
