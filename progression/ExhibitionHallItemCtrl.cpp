/*
 * Draws one species card and pays its first-catch reward. Init sets the look from the flags it is
 * given, while a tap looks up the player's record again by id, so the payout depends on the
 * current data and not on what the card shows.
 */
#include "progression/ExhibitionHallItemCtrl.h"

#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/services/PlayerChange.h"
#include "engine/Log.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"

namespace catcast {

void ExhibitionHallItemCtrl::OnEnable() {
    if (fishImage) rectTransform = engine::Ref<engine::RectTransform>(engine::RectOf(fishImage->gameObject()));
    if (diamond) diamond->onClick.AddListener([this] { OnClickDiamond(); });
}

void ExhibitionHallItemCtrl::OnDisable() {
    if (diamond) diamond->onClick.RemoveAllListeners();
}

void ExhibitionHallItemCtrl::Init(engine::SpritePtr fishSprite, bool isActived, bool displayDiamond, bool big,
                                  int32_t fishId) {
    id = fishId;
    if (!fishImage || !text || !redPoint || !diamond) {
        engine::Log::Errorf("{}: 图鉴卡片缺少引用", gameObject().Path());
        return;
    }
    fishImage->sprite = std::move(fishSprite);
    fishImage->SetNativeSize();
    float s = 1;
    // The scale multiplies the size set by AdjustTheSize, so a big species can exceed the limits:
    // a width of 305 at 1.5 shows as 457.5.
    if (big) s = id == 60 ? 1.2f : id == 4 ? 1.7f : 1.5f;
    fishImage->transform().localScale = {s, s, s};
    AdjustTheSize(*fishImage);
    if (isActived) {
        text->SetActive(false);
        fishImage->color = {1, 1, 1, 1};
        diamond->gameObject().SetActive(displayDiamond);
        redPoint->SetActive(displayDiamond);
    } else {
        text->SetActive(true);
        fishImage->color = {0, 0, 0, 1};
    }
}

void ExhibitionHallItemCtrl::AdjustTheSize(engine::Image& image) {
    auto* rect = engine::RectOf(image.gameObject());
    // The height test also prevents a division by zero below.
    if (!rect || !image.sprite || image.sprite->rect.height <= 0) return;
    // Fits the longer side and keeps the proportions: a 200 by 100 sprite becomes 305 by 152.5, a
    // 100 by 200 one 137.5 by 275. A square one takes maxHeight on both sides.
    const float a = image.sprite->rect.width / image.sprite->rect.height;
    if (a > 1) rect->SetSizeDelta({maxWidth, maxWidth / a});
    else rect->SetSizeDelta({maxHeight * a, maxHeight});
}

void ExhibitionHallItemCtrl::OnClickDiamond() {
    auto gm = GameManager::Instance();
    if (!gm) return;
    PlayerData& player = gm->playerData;
    FishpondStatus* status = player.Fishpond.find(id);
    if (!status || status->Claimed) {
        engine::Log::Info("图鉴奖励已领取");
        if (diamond) diamond->gameObject().SetActive(false);
        if (redPoint) redPoint->SetActive(false);
        return;
    }
    // The claim is marked before the commit, so the mark and the diamonds go into the same commit.
    status->Claimed = true;
    player.EarnDiamond(kReward);
    CommitPlayerChange(player);
    auto ui = UIManager::Instance();
    if (ui && ui->diamondAnimation) ui->diamondAnimation->PlayAnimation(false);
    if (diamond) diamond->gameObject().SetActive(false);
    if (redPoint) redPoint->SetActive(false);
}

}  // namespace catcast
