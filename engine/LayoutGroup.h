#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Per-child layout overrides. Sizes below zero are unset.
class LayoutElement : public Component {
public:
    LayoutElement() { wantsUpdate_ = false; }
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

// Arranges the active children of its object (those not ignoring layout). Layouts are
// rebuilt in the frame's layout phase and before input is handled; LayoutRebuilder::
// ForceRebuild settles one branch at once, so positions read right after a change are current.
// A child placed by a layout is anchored to the group's top-left corner.
class LayoutGroup : public Component {
public:
    LayoutGroup() { wantsUpdate_ = false; }

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the group needs for its children (what a ContentSizeFitter applies).
    virtual Vector2 PreferredSize() const = 0;
    // Places (and, where the group controls them, sizes) the children.
    virtual void SetLayout() = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* Rect_() const { return RectOf(*this); }
    float AlignmentX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignmentY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }
    // Along axis 0 from the left edge, along axis 1 from the top edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
};

// Children in a row (Horizontal) or a column (Vertical), `spacing` apart. With the child's
// size not controlled (the default) each child keeps its own size; controlled, it takes its
// preferred size, or the whole room with force-expand.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vector2 PreferredSize() const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float ChildSize(RectTransform& c, int axis, float room) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of cellSize, filled along startAxis from startCorner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `n` children in the current width.
    void Grid(int n, int& columns, int& rows) const;

    Vector2 PreferredSize() const override;
    void SetLayout() override;
};

// Sizes its own rectangle to its preferred size: that of a layout group on the object, else
// of its Text or Image.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() { wantsUpdate_ = false; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    void OnEnable() override;
    void OnDisable() override;
};

class LayoutRebuilder {
public:
    // Settles the layouts in the branch under (and including) `rect` now: size fitters from
    // the deepest up, then groups from the top down.
    static void ForceRebuild(RectTransform& rect);
    // Every enabled layout (the frame does this before input and in the layout phase).
    static void RebuildAll();
    // The preferred size of an object: a LayoutElement's override, else its layout group's,
    // else its graphic's, else zero.
    static Vector2 PreferredSizeOf(const RectTransform& rt);
};

}  // namespace engine
