/*
 * Keeps the tree of objects, delivers component callbacks as activity changes, and computes world
 * transforms. Each object is owned by its parent's child list or its scene's root list, so moving
 * one means moving its unique_ptr between lists. A change of activity, parent or scene ends in
 * Lifecycle::Sync, which updates the cached activeInHierarchy_ down the tree and lets
 * SyncComponent send Awake, OnEnable and OnDisable. Destruction has two steps: Destroy marks and
 * queues, and DestroyNow or DestroyComponentNow later runs the final callbacks. World matrices are
 * cached per transform and checked through stamps when read.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"
#include "engine/WorldState.h"

namespace engine {

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) Lifecycle::SyncComponent(*this);
}

// The source is made on first request. SyncComponent and DestroyComponentNow cancel it when the
// component goes disabled, and a later enable replaces it.
CancellationToken Component::EnableToken() {
    if (!enableCts_) {
        enableCts_ = std::make_unique<CancellationTokenSource>();
        // Asked for while disabled: hand out a token that is already cancelled.
        if (!isActiveAndEnabled()) enableCts_->Cancel();
    }
    return enableCts_->Token();
}

CancellationToken Component::DestroyToken() {
    if (!destroyCts_) {
        destroyCts_ = std::make_unique<CancellationTokenSource>();
        if (destroyRequested_) destroyCts_->Cancel();
    }
    return destroyCts_->Token();
}

// ---------------------------------------------------------------- Lifecycle

void Lifecycle::Invoke(Component& c, const char* what, void (Component::*fn)()) {
    // An exception from a callback ends here as a log entry, so the sync or teardown that called
    // it carries on with the other components.
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        Log::Errorf("{} in {}: {}", what, c.gameObject_ ? c.gameObject_->Path() : std::string("?"), e.what());
    } catch (...) {
        Log::Errorf("{} in {}: unknown exception", what, c.gameObject_ ? c.gameObject_->Path() : std::string("?"));
    }
}

// A root object has no parent to ask, so the live flag of its scene decides.
bool Lifecycle::ParentLive(const GameObject& go) {
    if (go.parent_) return go.parent_->activeInHierarchy_;
    return go.scene_ && go.scene_->live_;
}

void Lifecycle::SyncComponent(Component& c) {
    World& w = TheWorld();
    GameObject& go = *c.gameObject_;
    // During a build the object is only noted in pendingWake, so Awake does not run on a
    // half-built tree. An inactive object goes on, as it has nothing to wake.
    if (w.buildDepth > 0 && go.activeInHierarchy_) {
        w.pendingWake.emplace_back(&go);
        return;
    }
    // A component marked for destruction gets its last OnDisable from DestroyComponentNow, not
    // from here.
    if (c.destroyRequested_) return;
    if (go.activeInHierarchy_ && !c.awoken_) {
        // Raised before the call, so a sync started inside Awake does not run Awake again.
        c.awoken_ = true;
        Invoke(c, "Awake", &Component::Awake);
    }
    // Worked out after Awake, which may have disabled or destroyed this component or deactivated
    // its object.
    bool shouldBeEnabled = go.activeInHierarchy_ && c.enabled_ && !c.destroyRequested_ && c.awoken_;
    if (shouldBeEnabled && !c.enableDelivered_) {
        // Set before the callback: if OnEnable disables the component, the nested sync sees it as
        // enabled and sends the matching OnDisable.
        c.enableDelivered_ = true;
        // A cancelled source cannot be used again; dropping it makes the next EnableToken create a
        // new one for this enabled period.
        if (c.enableCts_ && c.enableCts_->IsCancellationRequested()) c.enableCts_.reset();
        Invoke(c, "OnEnable", &Component::OnEnable);
    } else if (!shouldBeEnabled && c.enableDelivered_) {
        c.enableDelivered_ = false;
        if (c.enableCts_) c.enableCts_->Cancel();
        Invoke(c, "OnDisable", &Component::OnDisable);
    }
}

// Recomputes the object's activity from its own flag and its parent's, then brings components and
// children into line. Parents are handled first because ParentLive reads the parent's already
// updated activeInHierarchy_.
void Lifecycle::Sync(GameObject& go) {
    World& w = TheWorld();
    bool now = go.activeSelf_ && !go.destroyRequested_ && ParentLive(go);
    bool changed = now != go.activeInHierarchy_;
    go.activeInHierarchy_ = now;
    if (w.buildDepth > 0) {
        if (now) w.pendingWake.emplace_back(&go);
    } else {
        // Index loops: callbacks may add components or children.
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            bool want = now && c.enabled_;
            // Components are also synced when the object's state did not change, so one that
            // missed its Awake or whose enabled flag disagrees with the last callback catches up.
            if (changed || (now && !c.awoken_) || want != c.enableDelivered_) SyncComponent(c);
            if (!go.IsAlive() && !go.destroyRequested_) return;
        }
    }
    // Copied because callbacks may add or move children while this runs. The parent_ test below
    // skips a child that has moved elsewhere.
    std::vector<GameObject*> kids;
    kids.reserve(go.children_.size());
    for (auto& ch : go.children_) kids.push_back(ch.get());
    for (GameObject* ch : kids)
        if (ch->parent_ == &go && (changed || ch->activeInHierarchy_ != (ch->activeSelf_ && now) || (now && w.buildDepth == 0)))
            Sync(*ch);
}

// Marks the whole subtree dead at once without running callbacks. An object already marked ends
// the walk, since its subtree was marked with it.
void Lifecycle::MarkDestroyed(GameObject& go) {
    if (go.destroyRequested_) return;
    go.destroyRequested_ = true;
    go.MarkDead();
    for (auto& c : go.components_) {
        c->destroyRequested_ = true;
        c->MarkDead();
    }
    for (auto& ch : go.children_) MarkDestroyed(*ch);
}

void Lifecycle::DestroyComponentNow(Component& c) {
    if (c.destroyDone_) return;
    // An object and one of its components can both be queued for destruction; this flag keeps the
    // callbacks from running twice.
    c.destroyDone_ = true;
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        if (c.enableCts_) c.enableCts_->Cancel();
        Invoke(c, "OnDisable", &Component::OnDisable);
    }
    c.destroyRequested_ = true;
    if (c.enableCts_) c.enableCts_->Cancel();
    if (c.destroyCts_) c.destroyCts_->Cancel();
    // A component that never woke gets no OnDestroy, so OnDestroy can rely on Awake having been
    // called.
    if (c.awoken_) Invoke(c, "OnDestroy", &Component::OnDestroy);
    RemoveFromComponentList(&c);
}

void Lifecycle::DestroyNow(GameObject& go) {
    // Children first.
    for (size_t i = go.children_.size(); i-- > 0;) {
        // Callbacks can shrink the list during the backward walk, so the index is checked again
        // before use.
        if (i < go.children_.size()) DestroyNow(*go.children_[i]);
    }
    go.activeInHierarchy_ = false;
    for (size_t i = go.components_.size(); i-- > 0;) {
        if (i < go.components_.size()) DestroyComponentNow(*go.components_[i]);
    }
}

void RemoveFromComponentList(Component* c) {
    World& w = TheWorld();
    if (c->listIndex_ < w.components.size() && w.components[c->listIndex_] == c) {
        // The slot is nulled, not erased, so the listIndex_ of the other components stays right
        // and a loop over the list does not shift. nullCount tracks the holes.
        w.components[c->listIndex_] = nullptr;
        ++w.nullCount;
    }
    c->listIndex_ = SIZE_MAX;
}

// ---------------------------------------------------------------- GameObject

GameObject::~GameObject() {
    children_.clear();
    // The world's list holds raw pointers, so they must be cleared before the components are
    // freed.
    for (auto& c : components_) RemoveFromComponentList(c.get());
    components_.clear();
}

GameObject& GameObject::Make(std::string name, GameObject* parent, std::unique_ptr<Transform> t) {
    World& w = TheWorld();
    std::unique_ptr<GameObject> go(new GameObject());
    go->name = std::move(name);
    GameObject& ref = *go;
    if (parent) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(go));
    } else {
        // A new root goes to the scene being built, else to the active one. With neither, a live
        // "Untitled" scene is made to own it.
        Scene* s = w.building ? w.building : w.active.get();
        if (!s) {
            if (!w.active) w.active = std::make_unique<Scene>("Untitled"), w.active->live_ = true;
            s = w.active.get();
        }
        ref.scene_ = s;
        s->roots_.push_back(std::move(go));
    }
    // Taken before Attach receives ownership, since t is empty afterwards.
    ref.transform_ = t.get();
    if (ref.scene_) ref.scene_->Restructured();
    // Set directly, without Sync: the object has no components or children yet. It must be right
    // before Attach, which decides from it whether to wake the Transform.
    ref.activeInHierarchy_ = ref.activeSelf_ && Lifecycle::ParentLive(ref);
    ref.Attach(std::move(t));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> c, bool drawable) {
    World& w = TheWorld();
    c->gameObject_ = this;
    c->drawable_ = drawable;
    if (drawable && scene_) scene_->Restructured();
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (raw->wantsUpdate_) {
        raw->listIndex_ = w.components.size();
        w.components.push_back(raw);
    }
    // A component added to an object already marked for destruction is dead from the start and is
    // not woken.
    if (destroyRequested_) {
        raw->destroyRequested_ = true;
        raw->MarkDead();
        return;
    }
    Lifecycle::SyncComponent(*raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Lifecycle::Sync(*this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ && (newParent || scene_)) return;
    // Walks up from the new parent; meeting this object there would close a loop and leave the
    // subtree owning itself.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: an object cannot become its own descendant");
            return;
        }
    World& w = TheWorld();
    // World values are derived through the parent chain, so they must be read before parent_
    // changes.
    Vector3 wp = transform_->position();
    Vector3 we = transform_->eulerAngles();
    Vector3 ws = transform_->lossyScale();
    // Take ownership out of the old container.
    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Holds ownership while the object is in neither list; erasing the slot without this
            // move would delete the object.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;
    if (scene_) scene_->Restructured();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* s = scene_ ? scene_ : w.active.get();
        s->roots_.push_back(std::move(self));
    }
    // Every descendant stores its own scene pointer, so the whole subtree is updated. An object
    // that becomes a root stays in its current scene.
    std::function<void(GameObject&, Scene*)> setScene = [&](GameObject& g, Scene* s) {
        g.scene_ = s;
        for (auto& ch : g.children_) setScene(*ch, s);
    };
    if (newParent) setScene(*this, newParent->scene_);
    if (scene_) scene_->Restructured();
    if (worldPositionStays) {
        transform_->SetPosition(wp);
        transform_->SetEulerAngles(we);
        Vector3 ps = newParent ? newParent->transform_->lossyScale() : Vector3(1, 1, 1);
        // Divides the parent's scale out: world scale 2 under a parent of scale 4 gives local 0.5.
        // On an axis where the parent's scale is 0, the world value is used as it is.
        transform_->localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    std::function<void(GameObject&)> notify = [&](GameObject& g) {
        g.transform_->OnParentChanged();
        for (auto& ch : g.children_) notify(*ch);
    };
    notify(*this);
    // Comes last, so callbacks it triggers see the new parent, scene and position.
    Lifecycle::Sync(*this);
}

// Follows the path one child name at a time: "a/b" takes the first living child "a", then its
// child "b". Inactive children are found too, and an empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->IsAlive() && ch->name == part) { next = ch.get(); break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindInScenes(std::string_view path) {
    World& w = TheWorld();
    for (Scene* s : {w.active.get(), w.survivors.get()})
        if (s)
            if (auto* g = s->Find(path)) return g;
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
    return p;
}

void Destroy(GameObject* obj) {
    if (!obj || obj->destroyRequested()) return;
    Lifecycle::MarkDestroyed(*obj);
    // Only the top object is queued, because DestroyNow walks down to its descendants itself.
    TheWorld().destroyQueue.push_back(obj);
}

void Destroy(Component* c) {
    if (!c || !c->IsAlive()) return;
    // transform_ is a raw pointer used without a check throughout, so the Transform must last as
    // long as its object.
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroy: a Transform cannot be removed from its object");
        return;
    }
    Lifecycle::RequestDestroy(*c);
}

void Lifecycle::RequestDestroy(Component& c) {
    c.destroyRequested_ = true;
    c.MarkDead();
    TheWorld().componentDestroyQueue.push_back(&c);
}

void DontDestroyOnLoad(GameObject& obj) {
    // A scene's list holds roots, so the whole tree containing the object is moved.
    GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    Lifecycle::MoveToSurvivors(*root);
}

void Lifecycle::MoveToSurvivors(GameObject& root) {
    Scene& surv = SceneManager::Survivors();
    Scene* from = root.scene_;
    if (from == &surv || !from) return;
    for (auto it = from->roots_.begin(); it != from->roots_.end(); ++it)
        if (it->get() == &root) {
            auto self = std::move(*it);
            from->roots_.erase(it);
            std::function<void(GameObject&)> setScene = [&](GameObject& g) {
                g.scene_ = &surv;
                for (auto& ch : g.children_) setScene(*ch);
            };
            setScene(*self);
            surv.roots_.push_back(std::move(self));
            from->Restructured();
            surv.Restructured();
            break;
        }
    // The two scenes may differ in being live, which changes whether the tree is active.
    Sync(root);
}

// ---------------------------------------------------------------- Transform

namespace {
// One counter for all transforms: each recomputed matrix gets a number no other has had, and 0
// means not computed yet.
uint64_t gWorldStamp = 0;
}  // namespace

Affine2D Affine2D::LocalRotated(const Transform& t) {
    float r = t.localEulerAngles.z * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // The x axis comes first, then the y axis, then the position. At 90 degrees with scale (2, 3)
    // the axes are about (0, 2) and (-3, 0). Only the z angle takes part.
    return {cs * t.localScale.x, sn * t.localScale.x, -sn * t.localScale.y, cs * t.localScale.y, t.localPosition.x, t.localPosition.y};
}

Affine2D Affine2D::World(const Transform& t) { return t.WorldMatrix(); }

const Affine2D& Transform::WorldMatrix() const {
    const GameObject* pg = gameObject().parent_;
    const Transform* p = pg ? pg->transform_ : nullptr;
    uint64_t ps = 0;
    if (p) {
        // Refreshes the ancestors first. If one of them moved, its stamp changes and so does each
        // stamp below it, so no transform has to tell its children.
        p->WorldMatrix();
        ps = p->cache_.stamp;
    }
    WorldCache& c = cache_;
    // Local fields are public and written directly, so they are compared with the values the
    // matrix was built from. A new parent shows up as a different stamp.
    if (c.stamp != 0 && c.parentStamp == ps && c.position == localPosition && c.angle == localEulerAngles.z &&
        c.scaleX == localScale.x && c.scaleY == localScale.y)
        return c.world;
    Affine2D l = Affine2D::Local(*this);
    c.world = p ? p->cache_.world * l : l;
    // Depth simply adds up along the chain; the parents' rotation and scale do not affect it.
    c.z = p ? p->cache_.z + localPosition.z : localPosition.z;
    c.position = localPosition;
    c.angle = localEulerAngles.z;
    c.scaleX = localScale.x;
    c.scaleY = localScale.y;
    c.stamp = ++gWorldStamp;
    c.parentStamp = ps;
    return c.world;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEulerAngles;
    // Angles are summed per axis and not wrapped: 200 under a parent at 200 reads as 400.
    // SetEulerAngles subtracts the same sum, so the two agree.
    for (Transform* p = parent(); p; p = p->parent()) e = e + p->localEulerAngles;
    return e;
}

void Transform::SetEulerAngles(Vector3 world) {
    Vector3 pe = parent() ? parent()->eulerAngles() : Vector3();
    localEulerAngles = world - pe;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // Multiplies scales axis by axis and ignores rotation between the levels.
    for (Transform* p = parent(); p; p = p->parent()) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 w = WorldMatrix().Apply(local);
    // cache_.z is current only because WorldMatrix ran just before.
    return {w.x, w.y, local.z + cache_.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 l = WorldMatrix().InverseApply(world);
    return {l.x, l.y, world.z - cache_.z};
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject().SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const { return gameObject().children().size(); }

Transform* Transform::GetChild(size_t i) const {
    auto& ch = gameObject().children();
    if (i >= ch.size()) {
        Log::Errorf("GetChild: index {} out of range ({} children) on {}", i, ch.size(), gameObject().Path());
        return nullptr;
    }
    return &ch[i]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = gameObject().Find(path);
    return g ? &g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject& g = gameObject();
    auto& sib = g.parent() ? g.parent()->children() : g.scene()->roots();
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &g) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& g = gameObject();
    auto& sib = g.parent_ ? g.parent_->children_ : g.scene_->roots_;
    int cur = GetSiblingIndex();
    if (sib.empty()) return;
    // Clamping lets SetAsLastSibling pass a huge index to mean the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == cur) return;
    auto self = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    // The index counts positions after the removal: moving A from 0 to 2 in A, B, C gives B, C, A.
    sib.insert(sib.begin() + index, std::move(self));
    if (g.scene_) g.scene_->Restructured();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace engine
