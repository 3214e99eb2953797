/*
 * Places root canvases over the screen, works out their scale, and gathers what a graphic inherits
 * from its parents: sort order, clip and group alpha. Canvases, groups and graphics enter
 * themselves in the ui slots of their RectTransform in Awake, and the walks up the parents read
 * those slots instead of searching for components. Frame hooks drive the refreshes, and enabling a
 * canvas or changing its scaler refreshes it at once.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ScrollRect.h"

namespace engine {
namespace {
std::vector<Canvas*> gCanvases;

// The UI's part of the frame: canvases follow the screen, layouts settle, then the pointers
// are raycast against what is current (after Input::BeginFrame at -100). Layout runs again
// late in the frame so what Render draws and what the next tap reads agree.
const bool gHooked = [] {
    Runtime::AddHook(Phase::Input, -60, [] { Canvas::RefreshAll(); });
    Runtime::AddHook(Phase::Input, -50, [] { LayoutRebuilder::RebuildAll(); });
    Runtime::AddHook(Phase::Input, 0, [] { EventSystem::Process(); });
    Runtime::AddHook(Phase::Layout, -20, [] { Canvas::RefreshAll(); });
    Runtime::AddHook(Phase::Layout, 0, [] { LayoutRebuilder::RebuildAll(); });
    Runtime::AddResetHook([] {
        gCanvases.clear();
        EventSystem::Reset();
    });
    return true;
}();

// Rectangles that do not meet give a width or height of 0, never a negative one; BeginDraw takes
// that as nothing to draw.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

// ---------------------------------------------------------------- Canvas

const std::vector<Canvas*>& Canvas::All() { return gCanvases; }

void Canvas::RefreshAll() {
    // A refresh may wake objects that enable canvases, so walk a copy; the scratch list is
    // kept so a steady frame allocates nothing.
    static std::vector<Canvas*> scratch;
    // Should a refresh lead back into this function, the inner call uses its own list, because
    // reassigning scratch would change the list the outer loop is walking.
    static bool running = false;
    std::vector<Canvas*> nested;
    std::vector<Canvas*>& list = running ? nested : scratch;
    bool outer = !running;
    running = true;
    list.assign(gCanvases.begin(), gCanvases.end());
    for (size_t i = 0; i < list.size(); ++i) {
        Canvas* c = list[i];
        // An earlier refresh in this loop may have disabled or destroyed a canvas in the copy, so
        // the pointer is looked up in the live list before it is used.
        if (std::find(gCanvases.begin(), gCanvases.end(), c) != gCanvases.end() && c->isRootCanvas()) c->Refresh();
    }
    if (outer) running = false;
}

// A disabled canvas above does not count, so switching it off turns the enabled canvases directly
// nested in it into roots, if no other enabled canvas is above.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (RectTransform* r = RectOf(*p); r && r->ui.canvas && r->ui.canvas->enabled()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    auto* s = GetComponent<CanvasScaler>();
    return s && s->enabled() ? s->scaleFactor() : 1.f;
}

// The nearest overriding canvas wins, starting with this one; without any, it is the topmost
// enabled canvas, so a plain nested canvas sorts with its root.
const Canvas& Canvas::sortingCanvas() const {
    const Canvas* top = this;
    if (overrideSorting) return *this;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (RectTransform* r = RectOf(*p); r && r->ui.canvas && r->ui.canvas->enabled()) {
            if (r->ui.canvas->overrideSorting) return *r->ui.canvas;
            top = r->ui.canvas;
        }
    return *top;
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    RectTransform* rt = RectOf(*this);
    if (!rt) {
        Log::Warningf("Canvas on {} has no RectTransform", gameObject().Path());
        return;
    }
    Vector2 screen = Input::ScreenSize();
    float s = scaleFactor();
    // Written as a negated test so that NaN, which fails every comparison, also falls back to 1.
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    // A 1080 x 2340 screen at scale 2 gives a root of 540 x 1170 canvas units.
    Vector2 size{std::max(0.f, screen.x) / s, std::max(0.f, screen.y) / s};
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({screen.x * 0.5f, screen.y * 0.5f});
    rt->localScale = {s, s, 1};
    rt->localEulerAngles = {};
    if (GameObject* p = gameObject().parent()) {
        // Over the screen whatever the objects above it do.
        Vector3 ps = p->transform().lossyScale();
        // Divides out the parents' scale so that the world scale comes to s: with s = 2 under a
        // parent scaled by 4, the local scale is 0.5. A parent scale of zero cannot be divided
        // out, so s is used as it is.
        rt->localScale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1};
        rt->SetEulerAngles({});
        rt->SetPosition({screen.x * 0.5f, screen.y * 0.5f, rt->position().z});
    }
    lastScale_ = s;
    lastScreen_ = screen;
}

void Canvas::Awake() {
    // The slot stays filled while the canvas is disabled, which is why its readers also test
    // enabled().
    if (RectTransform* rt = RectOf(*this)) rt->ui.SetCanvas(this);
}

void Canvas::OnEnable() {
    if (std::find(gCanvases.begin(), gCanvases.end(), this) == gCanvases.end()) gCanvases.push_back(this);
    Refresh();
}

void Canvas::OnDisable() { std::erase(gCanvases, this); }

void Canvas::OnDestroy() {
    std::erase(gCanvases, this);
    // A slot that another canvas has taken since is left alone.
    if (RectTransform* rt = RectOf(*this); rt && rt->ui.canvas == this) rt->ui.SetCanvas(nullptr);
}

// ---------------------------------------------------------------- CanvasScaler

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScale_;
    Vector2 ref = referenceResolution;
    // Keeps zero, negative and NaN sizes out of the divisions and logarithms below.
    if (!(ref.x > 0) || !(ref.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    float rx = screen.x / ref.x, ry = screen.y / ref.y;
    switch (screenMatchMode) {
        // With a 1080 x 2340 reference on a 2160 x 2340 screen the ratios are 2 and 1. Expand
        // takes 1, so the canvas is at least the reference size on both axes; Shrink takes 2, so
        // it is at most that size.
        case ScreenMatchMode::Expand: return std::min(rx, ry);
        case ScreenMatchMode::Shrink: return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float w = Mathf::Clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.f);
            float logW = std::log2(rx), logH = std::log2(ry);
            // Blending the logarithms makes opposite ratios cancel: 2 and 0.5 with a match of 0.5
            // give exp2(1 + (-1 - 1) * 0.5) = 1, where a plain average would give 1.25.
            return std::exp2(logW + (logH - logW) * w);
        }
    }
}

float CanvasScaler::scaleFactor() const { return ComputeScaleFactor(Input::ScreenSize()); }

void CanvasScaler::SetScaleFactor(float s) {
    if (!(s > 0) || !std::isfinite(s)) {
        Log::Warningf("CanvasScaler.scaleFactor {} refused", s);
        return;
    }
    constantScale_ = s;
    Notify();
}

void CanvasScaler::Notify() {
    // Nothing is lost by skipping an inactive object, since the canvas refreshes itself when it is
    // enabled.
    if (!gameObject().activeInHierarchy()) return;
    if (auto* c = GetComponent<Canvas>(); c && c->isActiveAndEnabled()) c->Refresh();
}

void CanvasScaler::OnEnable() { Notify(); }
void CanvasScaler::OnDisable() {
    if (auto* c = GetComponent<Canvas>(); c && c->isActiveAndEnabled()) c->Refresh();
}

// ---------------------------------------------------------------- CanvasGroup

void CanvasGroup::Awake() {
    if (RectTransform* rt = RectOf(*this)) rt->ui.SetGroup(this);
}

void CanvasGroup::OnDestroy() {
    if (RectTransform* rt = RectOf(*this); rt && rt->ui.group == this) rt->ui.SetGroup(nullptr);
}

namespace {
// Calls f on the enabled groups from the object upwards, until f returns false or a group ignores
// its parents. That last group still counts itself.
template <class F>
void ForGroups(const GameObject& go, F&& f) {
    for (const GameObject* g = &go; g; g = g->parent()) {
        RectTransform* r = RectOf(*g);
        CanvasGroup* cg = r ? r->ui.group : nullptr;
        if (!cg || !cg->enabled()) continue;
        if (!f(*cg) || cg->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& go) {
    float a = 1;
    ForGroups(go, [&](CanvasGroup& g) { a *= g.alpha; return true; });
    return a;
}

bool CanvasGroup::InteractableOf(const GameObject& go) {
    bool on = true;
    // Returning the flag ends the walk at the first group that says no; groups further up cannot
    // turn it on again.
    ForGroups(go, [&](CanvasGroup& g) { on = g.interactable; return on; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& go) {
    bool on = true;
    ForGroups(go, [&](CanvasGroup& g) { on = g.blocksRaycasts; return on; });
    return on;
}

// ---------------------------------------------------------------- Graphic

RectTransform* Graphic::rectTransform() const { return RectOf(gameObject()); }

Canvas* Graphic::canvas() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (RectTransform* r = RectOf(*g); r && r->ui.canvas && r->ui.canvas->enabled()) return r->ui.canvas;
    return nullptr;
}

void Graphic::Awake() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Warningf("a UI graphic on {} needs a RectTransform; it will not be drawn", gameObject().Path());
        return;
    }
    // The first graphic to wake on an object keeps the slot.
    if (!rt->ui.graphic) rt->ui.graphic = this;
}

void Graphic::OnDestroy() {
    if (RectTransform* rt = rectTransform(); rt && rt->ui.graphic == this) rt->ui.graphic = nullptr;
}

// Gathers alpha, clip and sort order in one climb to the top. Alpha and clip build on what ctx
// already holds, so pass a fresh DrawContext for each graphic.
bool Graphic::BeginDraw(DrawContext& ctx) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Canvas* top = nullptr;
    const Canvas* overriding = nullptr;
    bool groupsDone = false;
    for (const GameObject* g = &gameObject(); g; g = g->parent()) {
        RectTransform* r = RectOf(*g);
        if (!r) continue;
        const auto& l = r->ui;
        if (!groupsDone && l.group && l.group->enabled()) {
            ctx.alpha *= l.group->alpha;
            // Ends only the alpha product; the climb goes on, because masks and canvases further
            // up still apply.
            groupsDone = l.group->ignoreParentGroups;
        }
        if (l.mask && l.mask->enabled()) {
            Rect mr = r->WorldRect();
            // The first mask sets the clip and the ones above can only shrink it: 0 .. 100 and 50
            // .. 200 leave 50 .. 100.
            ctx.clip = ctx.clipped ? Intersect(ctx.clip, mr) : mr;
            ctx.clipped = true;
        }
        if (l.canvas && l.canvas->enabled()) {
            // Climbing upwards, the first override found is the nearest, while top is overwritten
            // until it holds the outermost enabled canvas.
            if (!overriding && l.canvas->overrideSorting) overriding = l.canvas;
            top = l.canvas;
        }
    }
    if (!top) return false;
    ctx.sortingOrder = overriding ? overriding->sortingOrder : top->sortingOrder;
    // The flag tells masks that leave no area from having no mask, where the clip is empty too but
    // the graphic is drawn.
    if (ctx.clipped && (ctx.clip.width <= 0 || ctx.clip.height <= 0)) return false;
    ctx.toWorld = Affine2D::World(*rt);
    return true;
}

Color Graphic::DrawColor(Color base, const DrawContext& ctx) const {
    return {base.r * tint_.r, base.g * tint_.g, base.b * tint_.b, base.a * tint_.a * ctx.alpha};
}

RenderItem Graphic::NewItem(const DrawContext& ctx) const {
    RenderItem it;
    it.overlay = true;
    it.sortingOrder = ctx.sortingOrder;
    if (ctx.clipped) it.clip = ctx.clip;
    return it;
}

}  // namespace engine
