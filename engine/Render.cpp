#include "engine/Render.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/WorldState.h"

namespace engine {
namespace {
RenderList gList;
RenderBackend* gBackend = nullptr;
bool gCollect = false;

// What can draw in one scene, in hierarchy order (an object's components, then its children),
// whether active or not: activity and enabling are read per frame, the hierarchy is walked
// again only when the scene's structure stamp moves. Objects with nothing drawable below them
// are left out; an inactive object's whole branch is skipped in one step.
struct Drawable {
    Component* component;
    Renderable* renderable;
};
struct Node {
    const GameObject* object;
    uint32_t first, count;  // its own drawables
    uint32_t end;           // the node after its branch
};
struct SceneDrawables {
    uint64_t stamp = 0;
    std::vector<Node> nodes;
    std::vector<Drawable> drawables;
};
SceneDrawables gDrawables[2];  // the active scene, the survivors

void Gather(const GameObject& go, SceneDrawables& out) {
    size_t me = out.nodes.size();
    auto first = static_cast<uint32_t>(out.drawables.size());
    for (auto& c : go.components())
        if (c->drawable())
            if (auto* r = dynamic_cast<Renderable*>(c.get())) out.drawables.push_back({c.get(), r});
    auto count = static_cast<uint32_t>(out.drawables.size()) - first;
    out.nodes.push_back({&go, first, count, 0});
    for (auto& ch : go.children()) Gather(*ch, out);
    if (count == 0 && out.nodes.size() == me + 1) {
        out.nodes.pop_back();
        return;
    }
    out.nodes[me].end = static_cast<uint32_t>(out.nodes.size());
}

void Collect(const Scene& scene, SceneDrawables& cache, RenderList& out) {
    if (cache.stamp != scene.structureStamp()) {
        cache.nodes.clear();
        cache.drawables.clear();
        for (auto& r : scene.roots()) Gather(*r, cache);
        cache.stamp = scene.structureStamp();
    }
    for (size_t i = 0; i < cache.nodes.size();) {
        const Node& n = cache.nodes[i];
        if (!n.object->activeInHierarchy()) {
            i = n.end;
            continue;
        }
        ++i;
        for (uint32_t k = n.first; k < n.first + n.count; ++k) {
            const Drawable& d = cache.drawables[k];
            // Destroyed components and objects wait in the hierarchy until the end of the frame.
            if (!d.component->isActiveAndEnabled()) continue;
            size_t before = out.items.size();
            try {
                d.renderable->Submit(out);
            } catch (const std::exception& e) {
                Log::Errorf("Submit in {}: {}", n.object->Path(), e.what());
                out.items.resize(before);
                continue;
            }
            for (size_t m = before; m < out.items.size(); ++m)
                if (!out.items[m].owner) out.items[m].owner = n.object;
        }
    }
}

// World first by (sorting layer, order), then the UI by canvas order; ties keep the order of
// submission (the hierarchy). Items are big: small keys are sorted and the items moved once.
struct SortKey {
    bool overlay;
    int layer, order;
    uint32_t index;
    bool operator<(const SortKey& o) const {
        if (overlay != o.overlay) return !overlay;
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return index < o.index;
    }
};
std::vector<SortKey> gKeys;
std::vector<RenderItem> gSorted;

void Sort(std::vector<RenderItem>& items) {
    gKeys.clear();
    bool sorted = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const RenderItem& it = items[i];
        gKeys.push_back({it.overlay, it.overlay ? 0 : it.sortingLayer, it.sortingOrder, static_cast<uint32_t>(i)});
        if (i > 0 && gKeys[i] < gKeys[i - 1]) sorted = false;
    }
    if (sorted) return;
    std::sort(gKeys.begin(), gKeys.end());
    gSorted.clear();
    for (const SortKey& k : gKeys) gSorted.push_back(std::move(items[k.index]));
    items.swap(gSorted);
    gSorted.clear();
}

bool Holds(const GameObject& go, const GameObject* target) {
    if (&go == target) return true;
    for (auto& ch : go.children())
        if (Holds(*ch, target)) return true;
    return false;
}

void Frame() {
    if (!gCollect && !gBackend) return;
    Renderer::CollectNow();
    if (gBackend) {
        try {
            gBackend->Draw(gList);
        } catch (const std::exception& e) {
            Log::Errorf("render backend: {}", e.what());
        }
    }
}

const bool gHooked = [] {
    Runtime::AddHook(Phase::Render, 0, [] { Frame(); });
    Runtime::AddResetHook([] {
        gList.Clear();
        gSorted.clear();
        for (auto& d : gDrawables) d = {};
        gCollect = false;
        gBackend = nullptr;
    });
    return true;
}();
}  // namespace

const RenderList& Renderer::LastFrame() { return gList; }

void Renderer::SetBackend(RenderBackend* backend) { gBackend = backend; }

void Renderer::SetCollect(bool on) { gCollect = on; }

void Renderer::CollectNow() {
    gList.Clear();
    Scene* scenes[2] = {TheWorld().active.get(), TheWorld().survivors.get()};
    for (int i = 0; i < 2; ++i)
        if (scenes[i]) Collect(*scenes[i], gDrawables[i], gList);
    Sort(gList.items);
}

std::string Renderer::OwnerPath(const RenderItem& item) {
    // Searched for rather than read: the item may outlive its object.
    for (Scene* s : {TheWorld().active.get(), TheWorld().survivors.get()})
        if (s)
            for (auto& r : s->roots())
                if (Holds(*r, item.owner)) return item.owner->Path();
    return "";
}

}  // namespace engine

