/*
 * Two helpers for the settlement screens: one sizes a rectangle to its picture, the other starts a
 * fly effect or, when none is set, raises the player change itself.
 */
#include "fishing/SettlementWidgets.h"

#include <string>

#include "core/services/PlayerChange.h"
#include "engine/Log.h"
#include "fishing/SettlementRules.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"

namespace catcast {

void FitPicture(engine::Image& image, engine::RectTransform& rectangle, float maxWidth, float maxHeight) {
    // A missing sprite and a size FittedSize refuses both end as nullopt, so one check covers them
    // and the rectangle keeps its old size.
    const auto size = image.sprite ? SettlementRules::FittedSize(image.sprite->rect, maxWidth, maxHeight) : std::nullopt;
    if (!size) {
        engine::Log::Warningf("{}: 图片没有可用的尺寸，无法适配", image.gameObject().Path());
        return;
    }
    rectangle.SetSizeDelta(*size);
}

void Fly(engine::Ref<FlyEffect> UIManager::*effect, bool other, PlayerData& player) {
    auto ui = UIManager::Instance();
    if (ui && ((*ui).*effect)) {
        ((*ui).*effect)->PlayAnimation(other);
        return;
    }
    RaisePlayerDataChange(player);
}

}  // namespace catcast
