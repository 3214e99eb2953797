/*
 * Sizes and places rectangles from their content: fitters set a rectangle's own size, groups
 * arrange their children. Enabled components register in two global lists, and LayoutRebuilder
 * runs Rebuild over the whole lists or over those under one rectangle. PreferredSizeOf is the
 * shared measure: it may ask a group, which asks it about each controlled child, so sizes are
 * gathered up the tree. Placement goes the other way, as SetLayout writes to the children's
 * rectangles through SetChildAlongAxis.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {
// Plain pointers that own nothing: OnEnable adds a component, and OnDisable must take it out
// before it goes away.
std::vector<LayoutGroup*> gGroups;
std::vector<ContentSizeFitter*> gFitters;

const bool gHooked = [] {
    Runtime::AddResetHook([] {
        gGroups.clear();
        gFitters.clear();
    });
    return true;
}();

int Depth(const GameObject& go) {
    int d = 0;
    for (const GameObject* p = go.parent(); p; p = p->parent()) ++d;
    return d;
}

// The root counts as under itself, so ForceRebuild includes components on the very object it is
// given.
bool Under(const GameObject& go, const GameObject& root) {
    for (const GameObject* g = &go; g; g = g->parent())
        if (g == &root) return true;
    return false;
}

template <class T>
void Guarded(T* c, const char* what, void (*fn)(T*)) {
    // An exception from one component is logged with its path and the rest of the pass goes on.
    // Only types derived from std::exception are caught.
    try {
        fn(c);
    } catch (const std::exception& e) {
        Log::Errorf("{} in {}: {}", what, c->gameObject().Path(), e.what());
    }
}

// Fitters deepest first (a parent's size may come from its children's), then groups from the
// top down (a group may resize a child whose own group then places the grandchildren).
void Rebuild(std::vector<ContentSizeFitter*> fitters, std::vector<LayoutGroup*> groups) {
    // Depths are worked out once, before sorting, instead of walking the parents at each
    // comparison. Since these are separate lists, a component that registers or leaves during the
    // pass does not upset the loops. The stable sorts keep registration order among equals.
    std::vector<std::pair<int, ContentSizeFitter*>> fs;
    fs.reserve(fitters.size());
    for (auto* f : fitters) fs.emplace_back(Depth(f->gameObject()), f);
    std::stable_sort(fs.begin(), fs.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::pair<int, LayoutGroup*>> gs;
    gs.reserve(groups.size());
    for (auto* g : groups) gs.emplace_back(Depth(g->gameObject()), g);
    std::stable_sort(gs.begin(), gs.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, f] : fs) Guarded<ContentSizeFitter>(f, "ContentSizeFitter", [](ContentSizeFitter* x) { x->Fit(); });
    for (auto& [d, g] : gs) Guarded<LayoutGroup>(g, "LayoutGroup", [](LayoutGroup* x) { x->SetLayout(); });
}
}  // namespace

// ---------------------------------------------------------------- LayoutRebuilder

void LayoutRebuilder::RebuildAll() {
    if (gGroups.empty() && gFitters.empty()) return;
    Rebuild(gFitters, gGroups);
}

void LayoutRebuilder::ForceRebuild(RectTransform& rect) {
    std::vector<ContentSizeFitter*> fs;
    std::vector<LayoutGroup*> gs;
    const GameObject& root = rect.gameObject();
    for (auto* f : gFitters)
        if (Under(f->gameObject(), root)) fs.push_back(f);
    for (auto* g : gGroups)
        if (Under(g->gameObject(), root)) gs.push_back(g);
    Rebuild(std::move(fs), std::move(gs));
}

// An enabled group on the object decides ahead of its graphic. An enabled LayoutElement then
// overrides each axis by itself, with a negative value meaning not set: a 120 x 40 graphic with
// preferred width -1 and height 60 measures 120 x 60. With none of these the size is zero.
Vector2 LayoutRebuilder::PreferredSizeOf(const RectTransform& rt) {
    const GameObject& go = rt.gameObject();
    Vector2 s{0, 0};
    if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) {
        s = g->PreferredSize();
    } else if (rt.ui.graphic && rt.ui.graphic->enabled()) {
        Vector2 p = rt.ui.graphic->PreferredSize();
        s = {std::max(0.f, p.x), std::max(0.f, p.y)};
    }
    if (auto* le = go.GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

// ---------------------------------------------------------------- LayoutGroup

void LayoutGroup::OnEnable() {
    // Enabling twice must not list the group twice, or it would be laid out twice in each pass.
    if (std::find(gGroups.begin(), gGroups.end(), this) == gGroups.end()) gGroups.push_back(this);
}
void LayoutGroup::OnDisable() { std::erase(gGroups, this); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& ch : gameObject().children()) {
        // Children left out here take no slot and no spacing, and their rectangles are not
        // touched. Measuring and placing both use this list, so they agree on which children
        // count.
        if (!ch->IsAlive() || !ch->activeSelf()) continue;
        RectTransform* rt = RectOf(*ch);
        if (!rt) continue;
        if (auto* le = ch->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Vertical positions are measured down from the parent's top edge, so callers can add up offsets
// the same way on both axes without turning y round.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (axis == 0) child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, pos, size);
    else child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, pos, size);
}

// ---------------------------------------------------------------- Horizontal / Vertical

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& c, int axis, float room) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    // A size the group does not control is read as it stands, so the child's own size still counts
    // towards the total.
    if (!control) return axis == 0 ? c.rect().width : c.rect().height;
    int main = vertical_ ? 1 : 0;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Vector2 p = LayoutRebuilder::PreferredSizeOf(c);
    float pref = axis == 0 ? p.x : p.y;
    // Across the flow, an expanding child takes the whole room; along it, expansion is shared
    // out in SetLayout.
    if (axis != main && expand) return std::max(pref, room);
    return pref;
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto kids = LayoutChildren();
    int main = vertical_ ? 1 : 0;
    float along = 0, across = 0;
    for (auto* c : kids) {
        // Room is passed as 0 so that expansion adds nothing to the measure. Three children 50
        // long with spacing 10 and padding 5 at both ends come to 150 + 20 + 10 = 180.
        along += ChildSize(*c, main, 0);
        across = std::max(across, ChildSize(*c, 1 - main, 0));
    }
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    Vector2 s = vertical_ ? Vector2{across, along} : Vector2{along, across};
    return {s.x + padding.horizontal(), s.y + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = Rect_();
    if (!rt) return;
    auto kids = LayoutChildren();
    // The spacing sum below uses size() - 1, which would wrap round for an empty list.
    if (kids.empty()) return;
    Rect r = rt->rect();
    int main = vertical_ ? 1 : 0;
    float roomMain = (main == 0 ? r.width - padding.horizontal() : r.height - padding.vertical());
    float roomCross = (main == 0 ? r.height - padding.vertical() : r.width - padding.horizontal());
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;

    std::vector<float> sizes;
    sizes.reserve(kids.size());
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (auto* c : kids) {
        sizes.push_back(ChildSize(*c, main, roomMain));
        total += sizes.back();
    }
    float extra = roomMain - total;
    // Spare room is split evenly. In 300 units without padding, two children of 100 with spacing
    // 10 leave 90, so each slot grows by 45 to 145 and the second starts at 155.
    float slotExtra = (expandMain && extra > 0) ? extra / static_cast<float>(kids.size()) : 0.f;
    float alignMain = main == 0 ? AlignmentX() : AlignmentY();
    float alignCross = main == 0 ? AlignmentY() : AlignmentX();
    // When slots grow they fill the room, so the row starts at the padding. Otherwise the whole
    // row is aligned; extra may be negative, so with -40 and an alignment of 0.5 it starts 20
    // before the padding edge and overflows both ends equally.
    float pos = (main == 0 ? padding.left : padding.top) + (slotExtra > 0 ? 0.f : extra * alignMain);
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform& c = *kids[i];
        float size = sizes[i];
        float slot = size + slotExtra;
        float drawn = controlMain ? slot : size;
        // A controlled child is stretched over its slot. An uncontrolled one keeps its size and is
        // aligned inside: 100 in a slot of 145 at 0.5 is moved by 22.5.
        float inSlot = controlMain ? 0.f : (slot - size) * alignMain;
        float cross = ChildSize(c, 1 - main, roomCross);
        float crossPos = (main == 0 ? padding.top : padding.left) + (roomCross - cross) * alignCross;
        SetChildAlongAxis(c, main, pos + inSlot, drawn);
        SetChildAlongAxis(c, 1 - main, crossPos, cross);
        pos += slot + spacing;
    }
}

// ---------------------------------------------------------------- Grid

void GridLayoutGroup::Grid(int n, int& columns, int& rows) const {
    columns = rows = 0;
    if (n <= 0) return;
    RectTransform* rt = Rect_();
    float width = rt ? rt->rect().width : 0;
    float height = rt ? rt->rect().height : 0;
    // One gap is added to the room because n cells have only n - 1 gaps between them: room 320
    // with cells of 100 and gap 10 gives 330 / 110 = 3. The small 0.001 keeps an exact fit from
    // being rounded down to one fewer.
    auto fitCount = [](float room, float cell, float gap) {
        float step = cell + gap;
        // A step that is not positive would make the division meaningless; the large count is cut
        // to n by the callers' std::min.
        if (!(step > 0)) return 1 << 20;
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / step)));
    };
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Rounds up, so a part-filled last row counts: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        columns = std::min(n, fitCount(width - padding.horizontal(), cellSize.x, spacing.x));
        rows = (n + columns - 1) / columns;
    } else {
        rows = std::min(n, fitCount(height - padding.vertical(), cellSize.y, spacing.y));
        columns = (n + rows - 1) / rows;
    }
    // Fewer children than the fixed column count do not leave empty columns in the measure: 2
    // children with a count of 5 give 2 columns.
    columns = std::min(columns, n);
    rows = std::max(1, rows);
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    int cols, rows;
    // Without a fixed count, the grid shape comes from the rectangle's current size, so this
    // answer can change when the rectangle is resized. The children's own preferred sizes play no
    // part.
    Grid(n, cols, rows);
    auto span = [](int k, float cell, float gap) { return k > 0 ? static_cast<float>(k) * cell + static_cast<float>(k - 1) * gap : 0.f; };
    return {padding.horizontal() + span(cols, cellSize.x, spacing.x), padding.vertical() + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = Rect_();
    if (!rt) return;
    auto kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cols, rows;
    Grid(n, cols, rows);
    Rect r = rt->rect();
    float needX = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    float needY = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // The grid is aligned as one block, by its full columns and rows; a short last row is not
    // aligned separately.
    float startX = padding.left + (r.width - padding.horizontal() - needX) * AlignmentX();
    float startY = padding.top + (r.height - padding.vertical() - needY) * AlignmentY();
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        // The start axis fills first. With 3 columns, child 3 goes to x 0, y 1; filling downward
        // with 3 rows, it goes to x 1, y 0.
        if (startAxis == Axis::Horizontal) x = i % cols, y = i / cols;
        else y = i % rows, x = i / rows;
        // Other corners mirror the cell index, not the position: in 3 columns, x 0 becomes 2. The
        // fill order stays the same.
        if (fromRight) x = cols - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        RectTransform& c = *kids[static_cast<size_t>(i)];
        SetChildAlongAxis(c, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(c, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

// ---------------------------------------------------------------- ContentSizeFitter

void ContentSizeFitter::OnEnable() {
    if (std::find(gFitters.begin(), gFitters.end(), this) == gFitters.end()) gFitters.push_back(this);
}
void ContentSizeFitter::OnDisable() { std::erase(gFitters, this); }

void ContentSizeFitter::Fit() {
    RectTransform* rt = RectOf(*this);
    if (!rt) return;
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    // Each mode other than Unconstrained takes the preferred size. An unconstrained axis keeps the
    // size it has.
    if (horizontalFit != FitMode::Unconstrained) {
        Vector2 p = LayoutRebuilder::PreferredSizeOf(*rt);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, p.x);
    }
    if (verticalFit != FitMode::Unconstrained) {
        // A text's height depends on the width just set.
        Vector2 p = LayoutRebuilder::PreferredSizeOf(*rt);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, p.y);
    }
}

}  // namespace engine
