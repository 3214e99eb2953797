/*
 * Builds the talent rows once, works out which talents may be unlocked next and scrolls the view
 * to them. Init creates the rows, waits a frame, broadcasts the list and scrolls, and only then
 * sets `have`, which OnEnable and the items' tutorial wait for. The static helpers hold the ID and
 * scroll arithmetic and touch no panel state. `ready_` records whether the references were present
 * and guards the code that uses them.
 */
#include "progression/TalentPanelCtrl.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/data/TableLoader.h"
#include "core/services/EventCenter.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Timer.h"
#include "progression/RefCheck.h"
#include "progression/TalentDetailCtrl.h"

namespace catcast {
using engine::Log;

int TalentPanelCtrl::PositionOfChild(int childIndex) {
    // Children 1, 4, 6 and 7 carry positions 1 to 4; the rest, and an index out of range, give 0.
    static constexpr int kPositions[kRowChildren] = {0, 1, 0, 0, 2, 0, 3, 4};
    return childIndex >= 0 && childIndex < kRowChildren ? kPositions[childIndex] : 0;
}

std::vector<int> TalentPanelCtrl::NextTalents(const std::array<int32_t, Talent::kCount>& talents) {
    std::vector<int> list;
    // Multiples of 4 are side branches, so the main line skips them. With 1, 2 and 3 stored as 1
    // and the rest 0, this loop adds 5 and the next adds 4, giving {5, 4}.
    for (int id = 1; id <= Talent::kCount; ++id)
        if (id % 4 != 0 && talents[static_cast<size_t>(id - 1)] == 0) {
            list.push_back(id);
            break;
        }
    // ID `id` sits in slot id - 1, so id - 2 is the slot of position 3 in the same row. A row that
    // fails the test is passed over, not a reason to stop.
    for (int id = 4; id <= Talent::kCount; id += 4)
        if (talents[static_cast<size_t>(id - 1)] == 0 && talents[static_cast<size_t>(id - 2)] == 1) {
            list.push_back(id);
            break;
        }
    return list;
}

// {5, 4} gives 5 / 4 + 1 = 2, the row above talent 5, which itself is in row 1.
int TalentPanelCtrl::ScrollIndexFor(const std::vector<int>& list) { return list.empty() ? kRows : list.front() / 4 + 1; }

float TalentPanelCtrl::ScrollPosition(int index, float y, float contentHeight, float viewHeight) {
    if (index >= kRows) return 1;
    if (index <= 1) return 0;
    if (index == 2) return 0.008f;
    // 1 is the top of the content. With y = -4900, a content of 10000 and a view of 2000, this is
    // 1 - 4900 / 8000 + 0.005 = 0.3925. The two heights must differ, as their difference is the
    // divisor.
    return 1 - std::fabs(y) / (contentHeight - viewHeight) + 0.005f;
}

void TalentPanelCtrl::Awake() {
    ready_ = CheckRefs(*this, "TalentPanelCtrl",
                       {{"details", bool(details)}, {"content", bool(content)}, {"scrollRect", bool(scrollRect)}});
    toBeActived.clear();
    if (auto gm = GameManager::Instance(); gm && !gm->talentPanelCtrl) gm->talentPanelCtrl = engine::Ref<TalentPanelCtrl>(this);
}

void TalentPanelCtrl::Start() {
    if (ready_) engine::Tasks::Run(Init(), *this);
}

engine::Task<void> TalentPanelCtrl::Init() {
    talentDictionary = TableLoader::LoadTalents(tableResource);
    engine::GameObject* last = nullptr;
    for (int r = 0; r < kRows; ++r) {
        last = engine::Resources::Instantiate(rowTemplate, &content->gameObject());
        if (!last) {
            // Leaving here keeps `have` false, so OnEnable does not scroll.
            Log::Errorf("TalentPanelCtrl: no row template {}", rowTemplate);
            co_return;
        }
        // Row 0 at the bottom of the content, the last row at its top.
        if (auto* rt = engine::RectOf(*last)) rt->SetAnchoredPositionY(-static_cast<float>(kRows - 1 - r) * rt->sizeDelta().y);
        if (r % 2 == 1 && hitRateIcon && last->transform().childCount() > 7) {
            engine::Transform* item = last->transform().GetChild(7);
            if (item->childCount() > 1)
                if (auto* icon = item->GetChild(1)->gameObject().GetComponent<engine::Image>()) icon->sprite = hitRateIcon;
        }
    }
    if (last && last->transform().childCount() > 5) last->transform().GetChild(5)->gameObject().SetActive(false);
    co_await engine::NextFrame();  // the items start and subscribe
    GetToBeActivedList();
    ScrollToItem(ScrollIndexFor(toBeActived));
    // Set last, because whoever waits for it relies on the rows being placed and the view
    // scrolled.
    have = true;
}

void TalentPanelCtrl::GetToBeActivedList() {
    auto gm = GameManager::Instance();
    if (!gm) return;
    toBeActived = NextTalents(gm->playerData.Talents);
    std::vector<int> list = toBeActived;
    EventCenter::Broadcast(EventName::TalentUpgrade, list);
}

bool TalentPanelCtrl::IsToBeActived(int id) const {
    for (int v : toBeActived)
        if (v == id) return true;
    return false;
}

void TalentPanelCtrl::ScrollToItem(int index) {
    if (!ready_) return;
    // An index equal to the child count is let through: it is the "all unlocked" value 100, which
    // has no row and scrolls to the top with y left at 0.
    if (index < 0 || static_cast<size_t>(index) > content->transform().childCount()) {
        Log::Warning("索引超出范围");
        return;
    }
    float y = 0;
    if (static_cast<size_t>(index) < content->transform().childCount())
        if (auto* row = engine::RectOf(content->transform().GetChild(static_cast<size_t>(index))->gameObject())) y = row->anchoredPosition().y;
    float viewHeight = scrollRect->viewport ? scrollRect->viewport->rect().height : 0;
    scrollRect->SetVerticalNormalizedPosition(ScrollPosition(index, y, content->rect().height, viewHeight));
}

void TalentPanelCtrl::OnEnable() {
    // Before Init has finished there is nothing to scroll, and Init does the first scroll itself.
    if (!ready_ || !have) return;
    // Decided now, read a frame later.
    const bool empty = toBeActived.empty();
    engine::Timer::AfterFrames(1, [this, empty] { ScrollToItem(empty ? kRows : ScrollIndexFor(toBeActived)); },
                              engine::Ref<engine::Object>(this));
}

void TalentPanelCtrl::OnDisable() {
    if (details) details->gameObject().SetActive(false);
}

}  // namespace catcast
