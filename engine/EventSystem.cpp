/*
 * Finds the UI object under each touch and turns the touch's phases into pointer, click and drag
 * events. A raycast walks the root canvases in drawing order and keeps the topmost graphic that
 * contains the point. Process feeds the result, finger by finger, into Press, Move and Release,
 * which share one record per finger, look up handlers on the hit object or its ancestors, and call
 * them through Execute. The pointer queries answer from the maps below, so they are as fresh as
 * the last Process run, while the raycasts walk the hierarchy anew on each call.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"

namespace engine {
namespace {

struct PointerState {
    PointerEventData data;
    bool active = false;   // the press was seen
};
// Keyed by finger id. Process holds references into this map while handlers run, which std::map
// allows because inserting other keys does not move its nodes.
std::map<int, PointerState> gPointers;
std::map<int, bool> gOver;   // this frame's touches: over a raycast target
std::map<int, std::vector<RaycastHit>> gPressHits;  // what lay under each finger as it went down

// ---------------------------------------------------------------- raycast

struct Walker {
    Vector2 point;
    std::vector<RaycastHit>* all = nullptr;
    bool found = false;
    RaycastHit best;
    // Runs on across all root canvases of one walk, so at equal sorting order a graphic on a later
    // canvas beats one on an earlier canvas.
    int index = 0;

    void Record(GameObject& go, Graphic* g, int order, int at) {
        RaycastHit h;
        h.gameObject = &go;
        h.graphic = g;
        h.layer = go.layer;
        h.sortingOrder = order;
        h.drawIndex = at;
        if (all) all->push_back(h);
        // Sorting order decides first, draw index second: order 5 at index 2 beats order 0 at
        // index 90. The copy for the full list is taken above, because h is moved from here.
        if (!found || order > best.sortingOrder || (order == best.sortingOrder && at > best.drawIndex)) {
            best = std::move(h);
            found = true;
        }
    }

    // Reads as little as it can per object, and skips the geometry of objects that can be
    // neither hit nor hold anything that can.
    void Visit(GameObject& go, const Affine2D& parent, int order, bool blocked) {
        if (go.destroyRequested() || !go.activeSelf()) return;
        const auto& kids = go.children();
        RectTransform* rt = RectOf(go);
        Graphic* target = nullptr;
        bool masked = false;
        if (rt) {
            const auto& l = rt->ui;
            if (l.extras) {
                if (l.group && l.group->enabled()) {
                    // A group that ignores its parents sets the flag from its own setting alone,
                    // so it can make a subtree hittable again below a blocking group. Other groups
                    // can only add blocking.
                    if (l.group->ignoreParentGroups) blocked = !l.group->blocksRaycasts;
                    else if (!l.group->blocksRaycasts) blocked = true;
                }
                // The new order applies to this object and everything below it, until a deeper
                // canvas overrides it again.
                if (l.canvas && l.canvas->overrideSorting && l.canvas->enabled()) order = l.canvas->sortingOrder;
                masked = l.mask && l.mask->enabled();
            }
            // Blocking drops only this object's graphic. The children are still visited, since a
            // group further down may lift the block.
            if (Graphic* g = l.graphic; g && !blocked && g->raycastTarget && g->enabled()) target = g;
        }
        // Counted before the early return and before the children, giving a parent a lower index
        // than its descendants and an earlier sibling a lower one than a later sibling.
        ++index;
        if (!target && kids.empty()) return;
        Affine2D m = parent * Affine2D::Local(go.transform());
        if (masked) {
            // Nothing below a mask can be hit outside it.
            Rect r = rt->rect();
            Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
            // Rotation or negative scale can put any corner at an extreme, so the box is taken
            // over all four. Failing the test also rules out the mask's own graphic.
            float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
            for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            if (!(point.x >= x0 && point.x <= x1 && point.y >= y0 && point.y <= y1)) return;
        }
        if (target && m.RectContains(rt->rect(), point)) Record(go, target, order, index - 1);
        for (auto& ch : kids) Visit(*ch, m, order, blocked);
    }
};

// Where an object stands in the drawing order of the scenes: the active scene, then the
// survivors, depth first.
std::vector<int> HierarchyKey(const GameObject& go) {
    // Built from the object up and then reversed, so the scene flag leads and the object's own
    // sibling index comes last. Child 1 of root 2 in the active scene gives {0, 2, 1}, which sorts
    // before {1, 0}, the first root elsewhere.
    std::vector<int> key;
    for (const GameObject* g = &go; g; g = g->parent()) key.push_back(g->transform().GetSiblingIndex());
    Scene* s = go.scene();
    key.push_back(s == SceneManager::GetActiveScene() ? 0 : 1);
    std::reverse(key.begin(), key.end());
    return key;
}

void Walk(Walker& w) {
    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (Canvas* c : Canvas::All())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.emplace_back(HierarchyKey(c->gameObject()), c);
    if (roots.size() > 1) std::sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [key, c] : roots) {
        GameObject& go = c->gameObject();
        Affine2D base;
        bool blocked = false;
        // The visit starts at the canvas itself, so the placement and group blocking of any
        // objects above it have to be gathered here.
        if (GameObject* p = go.parent()) {
            base = Affine2D::World(p->transform());
            blocked = !CanvasGroup::BlocksRaycastsOf(*p);
        }
        w.Visit(go, base, c->sortingOrder, blocked);
    }
}

// ---------------------------------------------------------------- event delivery

template <class H>
GameObject* GetEventHandler(GameObject* go) {
    // Events bubble: the nearest object, starting with go itself, that has an active and enabled
    // component implementing H takes the event. A destroyed object on the way up ends the search.
    for (GameObject* g = go; g; g = g->parent()) {
        if (!g->IsAlive()) return nullptr;
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
    }
    return nullptr;
}

template <class H, class F>
bool Execute(GameObject* target, F&& f) {
    Ref<GameObject> go(target);
    if (!go || !go->activeInHierarchy()) return false;
    // The receivers are fixed before the first call, so a component added by a handler does not
    // get this event. The path is also copied early, because the object may be gone when an error
    // is logged.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    std::string path = go->Path();
    bool any = false;
    for (auto& r : targets) {
        // A handler may destroy, disable or even free what comes after it.
        if (!r || !r->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(r.get());
        if (!h) continue;
        // Set before the call: a handler that throws still counts as having received the event,
        // and the remaining ones still run.
        any = true;
        try {
            f(*h);
        } catch (const std::exception& e) {
            Log::Errorf("UI event in {}: {}", path, e.what());
        } catch (...) {
            Log::Errorf("UI event in {}: unknown exception", path);
        }
    }
    return any;
}

void Press(PointerState& st, const Ref<GameObject>& over) {
    PointerEventData& d = st.data;
    d.pressPosition = d.position;
    d.delta = {};
    d.eligibleForClick = true;
    d.dragging = false;
    Ref<GameObject> pressed = GetEventHandler<IPointerDownHandler>(over.get());
    // The drag handler is found before any handler runs: they hold Refs from here on.
    d.pointerDrag = GetEventHandler<IDragHandler>(over.get());
    if (pressed) Execute<IPointerDownHandler>(pressed.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else pressed = GetEventHandler<IPointerClickHandler>(over.get());
    // Assigned after OnPointerDown has run, so those handlers still see pointerPress empty.
    // Without a down handler, the nearest click handler becomes the pressed object.
    d.pointerPress = pressed;
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    st.active = true;
}

void Move(PointerState& st) {
    PointerEventData& d = st.data;
    // With no drag handler the press stays eligible for a click however far the finger wanders.
    if (!d.pointerDrag) return;
    // Measured from the press position, not per frame, so slow movement adds up. With a threshold
    // of 10, a distance of exactly 10 starts the drag.
    if (!d.dragging && Vector2::Distance(d.position, d.pressPosition) >= EventSystem::dragThreshold) {
        Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        d.eligibleForClick = false;
        // A drag is not a tap: the press lets go without a click.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            Ref<GameObject> p = d.pointerPress;
            // Cleared before the call so that Release finds no press and cannot send a second
            // OnPointerUp.
            d.pointerPress.reset();
            Execute<IPointerUpHandler>(p.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        }
    }
    if (d.dragging && d.delta != Vector2() && d.pointerDrag)
        Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(PointerState& st, const Ref<GameObject>& over) {
    PointerEventData& d = st.data;
    Ref<GameObject> pressed = d.pointerPress;
    // Looked up before OnPointerUp runs, as that handler may rearrange the hierarchy.
    Ref<GameObject> clickTarget = GetEventHandler<IPointerClickHandler>(over.get());
    if (pressed) Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The click needs the same object at both ends. If a child took the press with a down handler
    // and only its parent handles clicks, the two differ and no click is sent.
    if (pressed && pressed == clickTarget && d.eligibleForClick)
        Execute<IPointerClickHandler>(pressed.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerPress.reset();
    d.pointerDrag.reset();
}

}  // namespace

std::optional<RaycastHit> EventSystem::Raycast(Vector2 screenPoint) {
    Walker w;
    w.point = screenPoint;
    Walk(w);
    if (!w.found) return std::nullopt;
    return w.best;
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastHit> hits;
    Walker w;
    w.point = screenPoint;
    w.all = &hits;
    Walk(w);
    // Front to back by the same rule as Record, so the first entry is the hit Raycast would
    // return.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.drawIndex > b.drawIndex;
    });
    return hits;
}

GameObject* EventSystem::ObjectUnder(Vector2 screenPoint) {
    auto h = Raycast(screenPoint);
    return h ? h->gameObject.get() : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    auto it = gOver.find(pointerId);
    return it != gOver.end() && it->second;
}

bool EventSystem::IsPointerOverUI() {
    for (auto& [id, over] : gOver)
        if (over) return true;
    return false;
}

GameObject* EventSystem::PressedObject(int pointerId) {
    auto it = gPointers.find(pointerId);
    return it == gPointers.end() ? nullptr : it->second.data.pointerPress.get();
}

// Returns a copy, still available in the frame the finger lifts; the entry goes at the next
// Process that no longer lists the finger.
std::vector<RaycastHit> EventSystem::PressHits(int pointerId) {
    auto it = gPressHits.find(pointerId);
    return it == gPressHits.end() ? std::vector<RaycastHit>{} : it->second;
}

void EventSystem::Process() {
    gOver.clear();
    int n = Input::touchCount();
    // A finger gone since the last frame takes its press record with it.
    std::erase_if(gPressHits, [n](const auto& entry) {
        for (int i = 0; i < n; ++i)
            if (Input::GetTouch(i).fingerId == entry.first) return false;
        return true;
    });
    for (int i = 0; i < n; ++i) {
        Touch t = Input::GetTouch(i);
        Ref<GameObject> over;
        if (t.phase == TouchPhase::Began) {
            // Recorded before any handler runs, whether or not the UI is listening.
            std::vector<RaycastHit> hits = RaycastAll(t.position);
            // The record outlives this frame, so it keeps the objects but not their graphics.
            for (RaycastHit& h : hits) h.graphic = nullptr;
            if (!hits.empty()) over = hits.front().gameObject;
            gPressHits[t.fingerId] = std::move(hits);
        } else if (auto hit = Raycast(t.position)) {
            over = hit->gameObject;
        }
        gOver[t.fingerId] = static_cast<bool>(over);
        // Turning the system off in mid-press drops the record without an up or end-drag event.
        // Over-UI state and press hits are still kept up to date.
        if (!enabled) {
            gPointers.erase(t.fingerId);
            continue;
        }
        PointerState& st = gPointers[t.fingerId];
        if (t.phase == TouchPhase::Began) st = PointerState{};
        PointerEventData& d = st.data;
        d.pointerId = t.fingerId;
        d.position = t.position;
        d.delta = t.deltaPosition;
        d.pointerEnter = over;
        if (t.phase == TouchPhase::Began) {
            Press(st, over);
            continue;
        }
        if (!st.active) {
            // Went down while the UI was not listening: ignored until released.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) gPointers.erase(t.fingerId);
            continue;
        }
        // Runs on the final frame too: a finger that lifts 12 units away, at threshold 10, begins
        // its drag here and then gets OnEndDrag instead of a click.
        Move(st);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // A cancelled touch passes no object, so there is no click target, yet OnPointerUp and
            // OnEndDrag still go out.
            Release(st, t.phase == TouchPhase::Ended ? over : Ref<GameObject>());
            gPointers.erase(t.fingerId);
        }
    }
}

void EventSystem::Reset() {
    gPointers.clear();
    gOver.clear();
    gPressHits.clear();
    enabled = true;
    dragThreshold = 10;
}

}  // namespace engine
