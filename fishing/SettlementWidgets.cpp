#include "fishing/SettlementWidgets.h"

#include <string>

#include "core/services/PlayerChange.h"
#include "engine/Log.h"
#include "fishing/SettlementRules.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"

namespace catcast {

bool CheckWidgets(const engine::Component& owner, std::initializer_list<std::pair<const char*, bool>> widgets) {
    std::string missing;
    for (const auto& [name, set] : widgets) {
        if (set) continue;
        if (!missing.empty()) missing += ", ";
        missing += name;
    }
    if (missing.empty()) return true;
    engine::Log::Errorf("{}: 未设置 {}", owner.gameObject().Path(), missing);
    return false;
}

void FitPicture(engine::Image& image, engine::RectTransform& rectangle, float maxWidth, float maxHeight) {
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
