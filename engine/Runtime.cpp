/*
 * Runs the frame loop, deferred destruction and scene changes on one shared World. Step calls the
 * hook phases and the component callbacks in a fixed order, frees what was destroyed, then
 * advances at most one pending scene load and finally closes the gaps in the component list. New
 * objects collect in a wake list while a build scope is open and are synced when the outermost one
 * closes. Destroy requests wait in queues until FlushDestroys, so pointers held during a pass over
 * the components stay usable. Exceptions from hooks and scene builders are logged and do not stop
 * the frame.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WorldState.h"

namespace engine {
namespace {
struct Hook { int order; std::function<void()> fn; };
// Built on first use, so static initialisers in other files, such as the one in Resources.cpp, can
// add hooks whatever the initialisation order.
std::map<Phase, std::vector<Hook>>& Hooks() { static std::map<Phase, std::vector<Hook>> h; return h; }
std::vector<std::function<void()>>& ResetHooks() { static std::vector<std::function<void()>> h; return h; }

void RunPhase(Phase p) {
    auto it = Hooks().find(p);
    if (it == Hooks().end()) return;
    for (size_t i = 0; i < it->second.size(); ++i) {
        // The try sits inside the loop, so a hook that throws does not keep later hooks of the
        // phase from running.
        try {
            it->second[i].fn();
        } catch (const std::exception& e) {
            Log::Errorf("frame phase {}: {}", static_cast<int>(p), e.what());
        } catch (...) {
            Log::Errorf("frame phase {}: unknown exception", static_cast<int>(p));
        }
    }
}

void CompactComponents(World& w) { Lifecycle::Compact(w); }

// Removes one object from whatever owns it (its parent or its scene's roots), freeing it.
void Free(GameObject& g, std::vector<std::unique_ptr<GameObject>>& owner) {
    for (auto it = owner.begin(); it != owner.end(); ++it)
        if (it->get() == &g) {
            // Ownership is taken out before the erase, so the object's destructor runs when the
            // owner's list is already whole again.
            auto doomed = std::move(*it);
            owner.erase(it);
            return;  // doomed freed here
        }
}

void DestroyScene(World& w, std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // Handles earlier requests first, while the scene is still intact.
    Runtime::FlushDestroys();
    // All roots are marked before the first is torn down, so code run by the teardown already sees
    // its sibling roots as going.
    for (auto& r : scene->roots()) Lifecycle::MarkDestroyed(*r);
    // Walks from the back and checks the index again, because the list may shrink while a root is
    // being destroyed.
    for (size_t i = scene->roots().size(); i-- > 0;)
        if (i < scene->roots().size()) Lifecycle::DestroyNow(*scene->roots()[i]);
    // The queues hold raw pointers, so requests made during the teardown must be handled before
    // reset frees the objects.
    Runtime::FlushDestroys();
    if (w.building == scene.get()) w.building = nullptr;
    scene.reset();
}
}  // namespace

// Closes the gaps left by destroyed components and keeps the order: [A, null, B] becomes [A, B],
// and B's listIndex_ changes from 2 to 1. Since positions move, it must not run while a loop walks
// the list by index.
void Lifecycle::Compact(World& w) {
    if (w.nullCount == 0) return;
    size_t j = 0;
    for (size_t i = 0; i < w.components.size(); ++i) {
        Component* c = w.components[i];
        if (!c) continue;
        w.components[j] = c;
        c->listIndex_ = j++;
    }
    w.components.resize(j);
    w.nullCount = 0;
}

World& TheWorld() {
    static World w;
    return w;
}

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

// For "Canvas/Panel/Button" the first live root named "Canvas" is taken and "Panel/Button" is
// passed on to it. Without a slash the head is the whole path and the root itself is the result.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->IsAlive() && r->name == head)
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

// ---------------------------------------------------------------- hooks and build scopes

void Runtime::AddHook(Phase phase, int order, std::function<void()> fn) {
    auto& v = Hooks()[phase];
    v.push_back({order, std::move(fn)});
    // Lower orders run first. The stable sort keeps hooks of equal order in the sequence they were
    // added.
    std::stable_sort(v.begin(), v.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
}

void Runtime::AddResetHook(std::function<void()> fn) { ResetHooks().push_back(std::move(fn)); }

// Scopes nest: after two calls, the first EndBuild lowers the depth to 1 and wakes nothing, and
// the second reaches 0 and syncs the list.
void Runtime::BeginBuild() { ++TheWorld().buildDepth; }

void Runtime::EndBuild() {
    World& w = TheWorld();
    // An unmatched call is ignored; Reset, for instance, sets the depth to 0 while a scope may
    // still be open.
    if (w.buildDepth == 0) return;
    if (--w.buildDepth > 0) return;
    // The list is taken out first, so objects added while these are synced go into a separate list
    // and do not disturb the loop.
    auto pending = std::move(w.pendingWake);
    // A moved-from vector has an unspecified state, so it is emptied explicitly.
    w.pendingWake.clear();
    for (auto& r : pending)
        if (r) Lifecycle::Sync(*r);
}

bool Runtime::Building() { return TheWorld().buildDepth > 0; }

void Runtime::SendApplicationFocus(bool hasFocus) {
    World& w = TheWorld();
    // Handlers may create or destroy components, so the calls go over a snapshot of references,
    // and each is tested again before its turn.
    std::vector<Ref<Component>> live;
    live.reserve(w.components.size());
    for (Component* c : w.components)
        if (c && c->isActiveAndEnabled()) live.emplace_back(c);
    for (auto& r : live) {
        if (!r) continue;
        try {
            r->OnApplicationFocus(hasFocus);
        } catch (const std::exception& e) {
            Log::Errorf("OnApplicationFocus in {}: {}", r->gameObject().Path(), e.what());
        } catch (...) {
            Log::Errorf("OnApplicationFocus in {}: unknown exception", r->gameObject().Path());
        }
    }
}

void Runtime::FlushDestroys() {
    World& w = TheWorld();
    // Destroys requested from OnDestroy are handled in the same pass.
    while (!w.destroyQueue.empty() || !w.componentDestroyQueue.empty()) {
        // Taking the queue over leaves an empty one for requests made during this pass; the outer
        // loop picks those up. Components are handled before objects.
        auto comps = std::move(w.componentDestroyQueue);
        w.componentDestroyQueue.clear();
        for (Component* c : comps) {
            GameObject& g = c->gameObject();
            if (g.destroyRequested()) continue;  // goes with its object
            // The teardown runs while the object still owns the component; the erase below is what
            // frees it.
            Lifecycle::DestroyComponentNow(*c);
            auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(g.components());
            if (g.scene()) g.scene()->Restructured();
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(w.destroyQueue);
        w.destroyQueue.clear();
        for (GameObject* g : objs) Lifecycle::DestroyNow(*g);
        for (GameObject* g : objs) {
            bool ancestorGoing = false;
            for (GameObject* p = g->parent(); p; p = p->parent())
                if (p->destroyRequested()) { ancestorGoing = true; break; }
            if (ancestorGoing) continue;
            if (g->scene()) g->scene()->Restructured();
            if (g->parent())
                Free(*g, const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->parent()->children()));
            else if (g->scene())
                Free(*g, const_cast<std::vector<std::unique_ptr<GameObject>>&>(g->scene()->roots()));
        }
    }
}

// ---------------------------------------------------------------- frame

void Runtime::Step(float unscaledDelta) {
    World& w = TheWorld();
    Time::unscaledDeltaTime = unscaledDelta;
    // Scaled and unscaled time part here: with timeScale 0.5 a delta of 0.02 adds 0.01 to time and
    // 0.02 to unscaledTime. At 0 time stands still, but Update is still called.
    Time::deltaTime = unscaledDelta * Time::timeScale;
    Time::unscaledTime += unscaledDelta;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunPhase(Phase::Input);
    RunPhase(Phase::Posted);
    RunPhase(Phase::Triggers);

    // The count is fixed before the loop, so components added by a Start wait for the next frame's
    // Start pass. The second bound covers a list that has become shorter, and destroyed components
    // leave null slots.
    size_t n = w.components.size();
    for (size_t i = 0; i < n && i < w.components.size(); ++i) {
        Component* c = w.components[i];
        if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            // Set before the call, so a Start that throws or leads back into this code is not run
            // a second time.
            c->started_ = true;
            Lifecycle::Invoke(*c, "Start", &Component::Start);
        }
    }
    // The count is taken anew and may include components added during Start; the started_ test
    // keeps Update from reaching them before their own Start.
    n = w.components.size();
    for (size_t i = 0; i < n && i < w.components.size(); ++i) {
        Component* c = w.components[i];
        if (c && c->started_ && c->isActiveAndEnabled()) Lifecycle::Invoke(*c, "Update", &Component::Update);
    }
    RunPhase(Phase::Timers);
    n = w.components.size();
    for (size_t i = 0; i < n && i < w.components.size(); ++i) {
        Component* c = w.components[i];
        if (c && c->started_ && c->isActiveAndEnabled()) Lifecycle::Invoke(*c, "LateUpdate", &Component::LateUpdate);
    }
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Layout);
    RunPhase(Phase::Render);

    // Comes after Render, so objects destroyed during the frame are freed before the EndOfFrame
    // hooks run.
    FlushDestroys();
    RunPhase(Phase::EndOfFrame);

    // Scene loading: build the requested scene (not yet awake), then activate it once allowed.
    if (!w.pending.empty()) {
        // Just the front of the queue is worked on. The copied pointer keeps the operation alive
        // after it is erased below.
        auto op = w.pending.front();
        auto it = std::find_if(w.registry.begin(), w.registry.end(), [&](auto& r) { return r.name == op->sceneName; });
        if (!w.staged && it != w.registry.end()) {
            w.staged = std::make_unique<Scene>(op->sceneName);
            w.building = w.staged.get();
            Runtime::BeginBuild();
            try {
                it->builder(*w.staged);
            } catch (const std::exception& e) {
                Log::Errorf("building scene {}: {}", op->sceneName, e.what());
            } catch (...) {
                Log::Errorf("building scene {}: unknown exception", op->sceneName);
            }
            // Cleared even if the builder threw; whatever it had built by then stays in the staged
            // scene and is activated later.
            w.building = nullptr;
            Runtime::EndBuild();
            // Activation needs a higher frame count, so it comes one frame after the build at the
            // earliest. Until allowSceneActivation is set, progress stays at 0.9.
            w.stagedFrame = Time::frameCount;
            op->progress = 0.9f;
        } else if (w.staged && op->allowSceneActivation && Time::frameCount > w.stagedFrame) {
            // The old scene lives on until the new one is ready. The survivors scene is not
            // touched.
            DestroyScene(w, w.active);
            w.active = std::move(w.staged);
            // Must be set before the roots are synced, as they stayed asleep while their scene was
            // not live.
            w.active->live_ = true;
            // Copied because syncing can change the scene's own root list.
            std::vector<GameObject*> roots;
            for (auto& r : w.active->roots()) roots.push_back(r.get());
            for (GameObject* r : roots) Lifecycle::Sync(*r);
            op->progress = 1;
            op->isDone = true;
            // Removed before the callbacks run, so a callback that asks for the same scene gets a
            // new operation and not this finished one.
            w.pending.erase(w.pending.begin());
            // The callbacks are copied so that one of them may add to the operation's list during
            // the loop.
            auto cbs = op->completed;
            for (auto& cb : cbs) cb(*op);
        }
    }
    // Safe positions for moving components exist only outside the loops above, so this closes the
    // frame.
    CompactComponents(w);
}

void Runtime::Reset() {
    World& w = TheWorld();
    // Dropped first, so no queued load is left to start after the scenes are gone.
    w.pending.clear();
    DestroyScene(w, w.staged);
    DestroyScene(w, w.active);
    DestroyScene(w, w.survivors);
    // Teardown may have left wake entries or an open scope behind; both are dropped without waking
    // anything.
    w.pendingWake.clear();
    w.buildDepth = 0;
    w.building = nullptr;
    CompactComponents(w);
    // Hooks run after the scenes are destroyed, so teardown code can still use what they clear.
    // Hooks and registered scenes themselves are kept.
    for (auto& h : ResetHooks()) h();
    Time::Reset();
}

// ---------------------------------------------------------------- scenes

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    World& w = TheWorld();
    // A known name keeps its place and gets the new builder, which later loads will use.
    for (auto& r : w.registry)
        if (r.name == name) { r.builder = std::move(builder); return; }
    w.registry.push_back({name, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) {
    for (auto& r : TheWorld().registry)
        if (r.name == name) return true;
    return false;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& r : TheWorld().registry) out.push_back(r.name);
    return out;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    World& w = TheWorld();
    if (!IsRegistered(name)) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered", name);
        return nullptr;
    }
    // A scene already waiting is not queued twice; the callers share one operation.
    for (auto& op : w.pending)
        if (op->sceneName == name) return op;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    // Nothing is built here: Step takes loads in the order of request, and one that is not allowed
    // to activate holds back those behind it.
    w.pending.push_back(op);
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    World& w = TheWorld();
    auto it = std::find_if(w.registry.begin(), w.registry.end(), [&](auto& r) { return r.name == name; });
    if (it == w.registry.end()) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered", name);
        return false;
    }
    // Done after the name check, so an unknown name leaves the current scene running. While the
    // builder runs there is no active scene.
    DestroyScene(w, w.active);
    auto scene = std::make_unique<Scene>(name);
    w.building = scene.get();
    Runtime::BeginBuild();
    try {
        it->builder(*scene);
    } catch (const std::exception& e) {
        Log::Errorf("building scene {}: {}", name, e.what());
    } catch (...) {
        Log::Errorf("building scene {}: unknown exception", name);
    }
    w.building = nullptr;
    w.active = std::move(scene);
    // The scene is active and live before the build scope closes, unlike a staged one, so objects
    // waiting in the wake list find it ready.
    w.active->live_ = true;
    Runtime::EndBuild();
    // Syncs over a copy, as in Step, because the root list may change meanwhile.
    std::vector<GameObject*> roots;
    for (auto& r : w.active->roots()) roots.push_back(r.get());
    for (GameObject* r : roots) Lifecycle::Sync(*r);
    return true;
}

Scene* SceneManager::GetActiveScene() { return TheWorld().active.get(); }

// Created on first use and live at once. Scene loads leave it alone; Reset destroys it, and the
// next call makes a new one.
Scene& SceneManager::Survivors() {
    World& w = TheWorld();
    if (!w.survivors) {
        w.survivors = std::make_unique<Scene>("DontDestroyOnLoad");
        w.survivors->live_ = true;
    }
    return *w.survivors;
}

// The front operation is the one Step is staging or holding for activation; null when nothing
// waits.
std::shared_ptr<AsyncOperation> SceneManager::PendingLoad() {
    World& w = TheWorld();
    return w.pending.empty() ? nullptr : w.pending.front();
}

}  // namespace engine
