/*
 * Gives a talent item its ID from its place in the hierarchy and keeps its look in step with the
 * player's talents. Awake caches the button and arrow, and Start works out the ID before it
 * subscribes, because OnTalentUpgrade compares that ID with each broadcast list. A click hands the
 * ID and position to the panel's shared detail pop-up.
 */
#include "progression/TalentItemCtrl.h"

#include "core/GameManager.h"
#include "core/services/CheckManager.h"
#include "engine/AudioSystem.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Task.h"
#include "engine/UITweens.h"
#include "progression/TalentDetailCtrl.h"
#include "progression/TalentPanelCtrl.h"

namespace catcast {

void TalentItemCtrl::Awake() {
    button = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
    if (transform().childCount() > 0) arrow = engine::Ref<engine::RectTransform>(engine::RectOf(transform().GetChild(0)->gameObject()));
    if (arrow) origin = arrow->anchoredPosition();
}

void TalentItemCtrl::Start() {
    engine::Transform* row = transform().parent();
    const int rowIndex = row ? row->GetSiblingIndex() : 0;
    // The child's position plus four per row: child 4 of row 2 has position 2, so its ID is 2 + 4
    // * 2 = 10.
    myIndex = TalentPanelCtrl::PositionOfChild(transform().GetSiblingIndex()) + 4 * rowIndex;
    if (button) button->onClick.AddListener([this] { OnClick(); });
    if (myIndex == 1) engine::Tasks::Run(TeachFirst(), *this);
    upgrade_ = EventSubscription(EventName::TalentUpgrade, this, &TalentItemCtrl::OnTalentUpgrade);
}

// The talent tutorial points at the first talent once the panel has scrolled to it.
engine::Task<void> TalentItemCtrl::TeachFirst() {
    auto gm = GameManager::Instance();
    engine::Ref<TalentPanelCtrl> panel = gm ? gm->talentPanelCtrl : engine::Ref<TalentPanelCtrl>();
    while (panel && !panel->have) co_await engine::NextFrame();
    // The layout is rebuilt first so that the position read below is the settled one.
    if (panel)
        if (auto* rect = engine::RectOf(panel->gameObject())) engine::LayoutRebuilder::ForceRebuild(*rect);
    if (auto check = CheckManager::Instance()) check->CheckUpgradeTalent(transform().position());
}

void TalentItemCtrl::OnDestroy() {
    if (button) button->onClick.RemoveAllListeners();
    upgrade_.Reset();
}

void TalentItemCtrl::StopArrow() {
    bounce_.Kill(false);
    bounce_ = {};
    if (arrow) engine::Tweens::Kill(engine::Ref<engine::Object>(arrow.get()));
}

void TalentItemCtrl::OnTalentUpgrade(std::vector<int> list) {
    auto gm = GameManager::Instance();
    auto panel = gm ? gm->talentPanelCtrl : engine::Ref<TalentPanelCtrl>();
    // IDs start at 1 and the array at 0. ID 10 reads slot 9 and takes sprite 9 % 4 = 1, the look
    // of position 2.
    if (gm && panel && myIndex >= 1 && myIndex <= Talent::kCount && gm->playerData.Talents[static_cast<size_t>(myIndex - 1)] != 0)
        if (auto* image = gameObject().GetComponent<engine::Image>()) image->sprite = panel->sprites[static_cast<size_t>((myIndex - 1) % 4)];
    if (!arrow) return;
    if (list.empty()) {
        StopArrow();
        arrow->gameObject().SetActive(false);
        return;
    }
    // With {5, 4}, item 4 hides its arrow at 5 and shows it again at 4. Item 5 matches at once and
    // must break, or the 4 after it would hide the arrow again.
    for (int id : list) {
        StopArrow();
        if (id != myIndex) {
            arrow->gameObject().SetActive(false);
            continue;
        }
        arrow->gameObject().SetActive(true);
        // A stopped bounce can leave the arrow part of the way up, so it returns to its origin
        // before the next one starts.
        arrow->SetAnchoredPosition(origin);
        engine::Ref<engine::Transform> t(&arrow->transform());
        bounce_ = engine::Tweens::NewSequence();
        bounce_.Append(engine::Tweens::Scale(t, engine::Vector3{1, 1, 1}, 0.5f))
            .Join(engine::Tweens::AnchorPosY(arrow, origin.y + 20, 0.5f))
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
    }
}

void TalentItemCtrl::OnClick() {
    engine::Audio::PlaySound(kTapSound);
    auto gm = GameManager::Instance();
    auto panel = gm ? gm->talentPanelCtrl : engine::Ref<TalentPanelCtrl>();
    if (panel && panel->details) engine::Tasks::Run(panel->details->InitAsyns(myIndex, transform().position()));
}

}  // namespace catcast
