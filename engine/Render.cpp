#include "engine/Render.h"

#include <algorithm>
#include <exception>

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

void Collect(GameObject& go, RenderList& out) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component* c = go.components()[i].get();
        if (!c->IsAlive() || !c->enabled()) continue;
        auto* r = dynamic_cast<Renderable*>(c);
        if (!r) continue;
        size_t first = out.items.size();
        try {
            r->Submit(out);
        } catch (const std::exception& e) {
            Log::Errorf("Submit in {}: {}", go.Path(), e.what());
            out.items.resize(first);
            continue;
        }
        if (out.items.size() > first) {
            std::string path = go.Path();
            for (size_t k = first; k < out.items.size(); ++k)
                if (out.items[k].owner.empty()) out.items[k].owner = path;
        }
    }
    for (size_t i = 0; i < go.children().size(); ++i) Collect(*go.children()[i], out);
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
    for (Scene* s : scenes) {
        if (!s) continue;
        for (size_t i = 0; i < s->roots().size(); ++i) Collect(*s->roots()[i], gList);
    }
    // World first by (sorting layer, order), then the UI by canvas order; ties keep the
    // order of submission (the hierarchy).
    std::stable_sort(gList.items.begin(), gList.items.end(), [](const RenderItem& a, const RenderItem& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (!a.overlay && a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        return a.sortingOrder < b.sortingOrder;
    });
}

}  // namespace engine
