/*
 * Each overload hands To a getter and a setter over one colour field, so the tween reads and
 * writes the component directly.
 */
#include "engine/WorldTweens.h"

namespace engine::Tweens {

Tween Fade(Ref<SpriteRenderer> renderer, float endAlpha, float duration) {
    if (!renderer) return {};
    // The lambdas keep this raw pointer, so they must not run after the renderer is gone; passing
    // renderer as the target ties the tween to it.
    SpriteRenderer* r = renderer.get();
    return To<float>(
        renderer, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, endAlpha, duration);
}

// Writes alpha too, so running it alongside Fade on the same renderer makes both set color.a.
Tween Color(Ref<SpriteRenderer> renderer, engine::Color end, float duration) {
    if (!renderer) return {};
    SpriteRenderer* r = renderer.get();
    return To<engine::Color>(
        renderer, [r] { return r->color; }, [r](engine::Color c) { r->color = c; }, end, duration);
}

Tween Fade(Ref<SkeletonAnimation> figure, float endAlpha, float duration) {
    if (!figure) return {};
    SkeletonAnimation* f = figure.get();
    return To<float>(
        figure, [f] { return f->tint.a; }, [f](float a) { f->tint.a = a; }, endAlpha, duration);
}

Tween Color(Ref<SkeletonAnimation> figure, engine::Color end, float duration) {
    if (!figure) return {};
    SkeletonAnimation* f = figure.get();
    return To<engine::Color>(
        figure, [f] { return f->tint; }, [f](engine::Color c) { f->tint = c; }, end, duration);
}

}  // namespace engine::Tweens
