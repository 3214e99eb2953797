#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Render.h"

namespace engine {

class CanvasScaler;

// The root of a UI tree, drawn over the world in screen pixels. A root canvas sizes its own
// RectTransform to the screen in canvas units (screen / scaleFactor), centres it on the screen
// and scales it by scaleFactor, so the world units of everything under it are screen pixels
// (origin bottom-left, y up). A canvas under another canvas only matters for draw order when
// overrideSorting is set.
class Canvas : public Component {
public:
    Canvas() { wantsUpdate_ = false; }

    int sortingOrder = 0;
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100;

    bool isRootCanvas() const;
    // The scaler's factor (1 without a scaler).
    float scaleFactor() const;
    // The canvas that decides this one's draw order: itself when root or overriding.
    const Canvas& sortingCanvas() const;

    // Re-reads the screen size and the scaler and places the root rectangle. The frame does
    // this before input and before layout; call it after changing the scaler mid-frame.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    // Refreshes every enabled root canvas.
    static void RefreshAll();

private:
    float lastScale_ = -1;
    Vector2 lastScreen_{-1, -1};
};

// How a root canvas scales with the screen. ScaleWithScreenSize: the layout is made for
// referenceResolution; matchWidthOrHeight 0 follows the width, 1 the height, between them a
// logarithmic blend. ConstantPixelSize: scaleFactor as set.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() { wantsUpdate_ = false; }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 2340};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    // The factor in use for the current screen (Input::ScreenSize()).
    float scaleFactor() const;
    // The factor used in ConstantPixelSize mode; values not above zero are refused.
    void SetScaleFactor(float s);
    // The factor the current settings give for a screen of the given size.
    float ComputeScaleFactor(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float constantScale_ = 1;
    void Notify();
};

// Fades and gates a branch: alpha multiplies the colours of every graphic below; interactable
// false turns off the buttons below; blocksRaycasts false lets pointers pass through. Groups
// nest (alphas multiply) up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup() { wantsUpdate_ = false; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Awake() override;
    void OnDestroy() override;

    // Over the object and its parents, enabled groups only.
    static float AlphaOf(const GameObject& go);
    static bool InteractableOf(const GameObject& go);
    static bool BlocksRaycastsOf(const GameObject& go);
};

// Base of the drawable UI widgets (Image, Text): colour, raycast target and the shared
// drawing context (canvas order, group alpha, clipping).
class Graphic : public Component, public Renderable {
public:
    Graphic() { wantsUpdate_ = false; }

    Color color = Color::white();
    bool raycastTarget = true;

    // Set by a Button's colour transition; multiplies `color` when drawn.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // Nearest enabled canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;

    // Preferred size for layouts and size fitters; negative when the widget has no opinion.
    virtual Vector2 PreferredSize() const { return {-1, -1}; }

    void Awake() override;
    void OnDestroy() override;

protected:
    struct DrawContext {
        Affine2D toWorld;         // local (rect) space to screen pixels
        int sortingOrder = 0;
        Rect clip{};              // empty: no clipping
        bool clipped = false;
        float alpha = 1;          // product of the groups above
    };
    // False when there is nothing to draw: no root canvas above, or the rect lies wholly
    // outside its clip.
    bool BeginDraw(DrawContext& ctx) const;
    // color * tint * group alpha
    Color DrawColor(Color base, const DrawContext& ctx) const;
    RenderItem NewItem(const DrawContext& ctx) const;

private:
    Color tint_ = Color::white();
};

}  // namespace engine
