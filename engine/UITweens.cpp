/*
 * Each function here turns a UI property into a pooled tween by handing To a getter, a setter and
 * an end value. The start value is read through the getter once the tween starts, not when the
 * function is called, so changes made during a delay count.
 */
#include "engine/UITweens.h"

namespace engine::Tweens {

Tween AnchorPos(Ref<RectTransform> rect, Vector2 end, float duration) {
    // Without this check, To would bind a null target to nothing and the lambdas would dereference
    // null.
    if (!rect) return {};
    // The lambdas can hold a raw pointer because the tween dies with its target, which is the same
    // object.
    RectTransform* r = rect.get();
    return To<Vector2>(
        rect, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end, duration);
}

Tween AnchorPosX(Ref<RectTransform> rect, float endX, float duration) {
    if (!rect) return {};
    RectTransform* r = rect.get();
    return To<float>(
        rect, [r] { return r->anchoredPosition().x; }, [r](float x) { r->SetAnchoredPositionX(x); }, endX, duration);
}

Tween AnchorPosY(Ref<RectTransform> rect, float endY, float duration) {
    if (!rect) return {};
    RectTransform* r = rect.get();
    return To<float>(
        rect, [r] { return r->anchoredPosition().y; }, [r](float y) { r->SetAnchoredPositionY(y); }, endY, duration);
}

Tween SizeDelta(Ref<RectTransform> rect, Vector2 end, float duration) {
    if (!rect) return {};
    RectTransform* r = rect.get();
    return To<Vector2>(
        rect, [r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, end, duration);
}

Tween Fade(Ref<Graphic> graphic, float endAlpha, float duration) {
    if (!graphic) return {};
    Graphic* g = graphic.get();
    // Writes alpha alone, so colour changes made by other code during the fade are kept.
    return To<float>(
        graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

Tween Fade(Ref<CanvasGroup> group, float endAlpha, float duration) {
    if (!group) return {};
    CanvasGroup* cg = group.get();
    return To<float>(
        group, [cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, endAlpha, duration);
}

// The type needs its engine:: prefix because this function hides the name Color inside Tweens.
Tween Color(Ref<Graphic> graphic, engine::Color end, float duration) {
    if (!graphic) return {};
    Graphic* g = graphic.get();
    // Writes all four channels, so a Fade running on the same graphic would compete for alpha.
    return To<engine::Color>(
        graphic, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, end, duration);
}

}  // namespace engine::Tweens
