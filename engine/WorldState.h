#pragma once
// Internal to the engine: shared state of the object model and the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

struct Lifecycle {
    static void Sync(GameObject& go);                 // bring callbacks in line with state
    static void SyncComponent(Component& c);
    static void Invoke(Component& c, const char* what, void (Component::*fn)());
    static void DestroyNow(GameObject& go);           // OnDisable/OnDestroy, children first
    static void DestroyComponentNow(Component& c);
    static void MarkDestroyed(GameObject& go);
    static void RequestDestroy(Component& c);
    static void MoveToSurvivors(GameObject& root);
    static bool ParentLive(const GameObject& go);
    static void Compact(struct World& w);
};

struct World {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> survivors;
    Scene* building = nullptr;        // scene whose builder is running
    int buildDepth = 0;
    std::vector<Ref<GameObject>> pendingWake;
    std::vector<Component*> components;   // creation order; nulled on removal
    size_t nullCount = 0;
    // Raw pointers are safe here: nothing is freed except by the destroy pass itself.
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    struct Registered { std::string name; SceneBuilder builder; };
    std::vector<Registered> registry;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    std::unique_ptr<Scene> staged;
    int64_t stagedFrame = -1;
};

World& TheWorld();
void RemoveFromComponentList(Component* c);

}  // namespace engine
