/*
 * Fills the hall with cards over several frames and empties it on closing. Init takes a new build
 * number and checks it after its waits between batches; OnDisable or a newer Init changes the
 * number, which stops the older run before it adds more cards.
 */
#include "progression/ExhibitionHallICtrl.h"

#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progression/ExhibitionHallItemCtrl.h"

namespace catcast {
using engine::Log;

void ExhibitionHallICtrl::OnEnable() {
    if (!content || !scrollRect) {
        Log::Errorf("{}: 缺少引用{}{}", gameObject().Path(), content ? "" : " content", scrollRect ? "" : " scrollRect");
        return;
    }
    engine::Tasks::Run(Init(), *this);
}

void ExhibitionHallICtrl::OnDisable() {
    // Without this, a build waiting for its next frame could add cards to a closed hall.
    ++build_;
    if (onClosed) onClosed();
    if (!content) return;
    // Counting down keeps the remaining indexes valid even if a child leaves at once.
    for (size_t i = content->childCount(); i-- > 0;) engine::Destroy(&content->GetChild(i)->gameObject());
}

void ExhibitionHallICtrl::MakeCard(size_t index) {
    auto gm = GameManager::Instance();
    if (!gm || index >= gm->fishList.size()) return;
    const Fish& f = gm->fishList[index];
    // Entry 0 must hold ID 1, entry 1 ID 2, and so on; a mismatch makes no card.
    if (f.ID != static_cast<int32_t>(index) + 1) {
        Log::Warningf("图鉴: 第 {} 种鱼没有记录，已跳过", index + 1);
        return;
    }
    engine::GameObject* made = engine::Resources::Instantiate(itemTemplate, &content->gameObject());
    auto* card = made ? made->GetComponent<ExhibitionHallItemCtrl>() : nullptr;
    if (!card) {
        Log::Errorf("{}: 模板 \"{}\" 不是图鉴卡片", gameObject().Path(), itemTemplate);
        return;
    }
    // No record means not caught; a record not yet claimed also shows the reward.
    const FishpondStatus* status = gm->playerData.Fishpond.find(f.ID);
    card->Init(engine::Resources::LoadSprite(f.sprite), status != nullptr, status && !status->Claimed,
               f.Special == kSpecialMark, f.ID);
}

engine::Task<> ExhibitionHallICtrl::Init() {
    const uint64_t mine = ++build_;
    co_await engine::NextFrame();
    if (mine != build_) co_return;
    scrollRect->SetVerticalNormalizedPosition(0);
    auto gm = GameManager::Instance();
    const size_t count = gm ? gm->fishList.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        MakeCard(i);
        // With 14 species the build pauses after cards 6 and 12, then makes the last two.
        if ((i + 1) % kCardsPerFrame == 0) {
            co_await engine::NextFrame();
            if (mine != build_) co_return;
        }
    }
    co_await engine::NextFrame();
}

void ExhibitionHallICtrl::BuildAll() {
    auto gm = GameManager::Instance();
    for (size_t i = 0; gm && content && i < gm->fishList.size(); ++i) MakeCard(i);
}

}  // namespace catcast
