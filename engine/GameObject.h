#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Cancellation.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
class Renderable;

// A behaviour attached to a GameObject. The engine calls the virtuals below; an exception
// escaping one is logged with the object's name and the frame goes on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    template <class T> T* GetComponent() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Cancelled each time the component is disabled (and when it is destroyed); a fresh
    // token is handed out for every enabled period.
    CancellationToken EnableToken();
    // Cancelled when the component is destroyed.
    CancellationToken DestroyToken();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Set once when added through AddComponent: the renderer asks only these what they are,
    // and only when the hierarchy changed.
    bool drawable() const { return drawable_; }

protected:
    // Components that never need Update/LateUpdate (transforms, plain widgets) may opt out.
    bool wantsUpdate_ = true;

private:
    friend class GameObject;
    friend struct Lifecycle;
    friend class Runtime;
    friend void RemoveFromComponentList(Component* c);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
    bool destroyRequested_ = false;
    bool destroyDone_ = false;
    bool drawable_ = false;  // sits in the padding after the flags: no component grows
    size_t listIndex_ = SIZE_MAX;
    std::unique_ptr<CancellationTokenSource> enableCts_;
    std::unique_ptr<CancellationTokenSource> destroyCts_;
};

// 2D transform: position, z rotation in degrees (x and y angles are kept but not used for
// placement) and scale, relative to the parent object.
class Transform : public Component {
public:
    Transform() { wantsUpdate_ = false; }

    Vector3 localPosition{};
    Vector3 localEulerAngles{};
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;           // z is the world angle
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;
    void SetLocalPositionXY(float x, float y) { localPosition.x = x; localPosition.y = y; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Local to world (the 2D part), cached: made again only when a local value of this
    // transform or of one above it changed, or the parent changed.
    const Affine2D& WorldMatrix() const;
    float worldZ() const { return WorldMatrix(), cache_.z; }
    // Changes each time the world matrix is made again: caches of things derived from it
    // compare it.
    uint64_t worldStamp() const { return WorldMatrix(), cache_.stamp; }

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t i) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Called when the parent chain changes (RectTransform recomputes its layout).
    virtual void OnParentChanged() {}

private:
    // The locals are public fields written anywhere, so the cache remembers the values it was
    // made from and compares them on each read; a stamp unique to each making tells children
    // whether the matrix they were made against is still the current one.
    struct WorldCache {
        Vector3 position;
        float angle = 0, scaleX = 1, scaleY = 1;
        Affine2D world;
        float z = 0;
        uint64_t stamp = 0;        // 0: not made yet
        uint64_t parentStamp = 0;  // the parent's stamp when made; 0 for a root
    };
    mutable WorldCache cache_;
};

inline Affine2D Affine2D::Local(const Transform& t) {
    if (t.localEulerAngles.z == 0) return {t.localScale.x, 0, 0, t.localScale.y, t.localPosition.x, t.localPosition.y};
    return LocalRotated(t);
}

class GameObject : public Object {
public:
    ~GameObject() override;

    // New object with a Transform (or a subclass such as RectTransform) under `parent`, or a
    // root of the scene being built / the active scene.
    template <class TTransform = Transform>
    static GameObject& Create(std::string name, GameObject* parent = nullptr) {
        return Make(std::move(name), parent, std::make_unique<TTransform>());
    }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Setting the state it already has does nothing.
    void SetActive(bool on);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    Scene* scene() const { return scene_; }
    // "a/b/c" below this object.
    GameObject* Find(std::string_view path) const;
    // "Root/child/..." among the roots of the active scene and the survivors.
    static GameObject* FindInScenes(std::string_view path);
    std::string Path() const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c), std::is_base_of_v<Renderable, T>);
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyRequested_) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyRequested_) out.push_back(p);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (auto& ch : children_)
            if (ch->IsAlive())
                if (auto* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* p = g->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }

private:
    GameObject() = default;
    static GameObject& Make(std::string name, GameObject* parent, std::unique_ptr<Transform> t);
    void Attach(std::unique_ptr<Component> c, bool drawable = false);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyRequested_) out.push_back(p);
        for (auto& ch : children_)
            if (ch->IsAlive()) ch->CollectInChildren(out, includeInactive);
    }

    friend struct Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Transform;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }

// Marks at once (every Ref reads null from now on); the object and its children are removed
// at the end of the frame, children first, with OnDisable and OnDestroy. Twice is harmless.
void Destroy(GameObject* obj);
void Destroy(Component* c);
inline void Destroy(GameObject& obj) { Destroy(&obj); }
// Moves a root object (or the root of the given object) into the survivor scene.
void DontDestroyOnLoad(GameObject& obj);

}  // namespace engine
