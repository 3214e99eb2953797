#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Talent.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Task.h"

namespace catcast {

class TalentDetailCtrl;

// The talent tree: 100 rows of four talents under `content`, row 0 at the bottom. Talents are
// unlocked in order along the main line (positions 1 to 3 of each row) with one side branch
// per row (position 4, offered once position 3 of its row holds exactly 1). The rows are made
// once at start; the list of talents that may be unlocked next is sent to every item through
// TalentUpgrade (6) at start and after each unlock.
class TalentPanelCtrl : public engine::Component {
public:
    std::array<engine::SpritePtr, 4> sprites{};  // lit look by position - 1
    // Position 4 is luck in even rows and hit rate in odd rows: the odd rows' kind icon (the
    // image of child 1 of the row's child 7); none keeps the template's.
    engine::SpritePtr hitRateIcon;
    engine::Ref<TalentDetailCtrl> details;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::string rowTemplate = "Prefab/TalentItem";
    std::string tableResource = "Talent";
    std::vector<int> toBeActived;
    TalentTable talentDictionary;
    bool have = false;

    static constexpr int kRows = 100;
    static constexpr int kRowChildren = 8;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Task<void> Init();
    void GetToBeActivedList();
    bool IsToBeActived(int id) const;
    void ScrollToItem(int index);

    // The talent position (1 to 4) of a row's child, 0 for a child without one.
    static int PositionOfChild(int childIndex);
    // The next talents: the first locked main-line ID, then the first locked side branch whose
    // predecessor stores exactly 1.
    static std::vector<int> NextTalents(const std::array<int32_t, Talent::kCount>& talents);
    // The row child the view scrolls to for a list: 100 when empty, else first / 4 + 1.
    static int ScrollIndexFor(const std::vector<int>& list);
    // The vertical normalised position that puts row child `index` near the top; y is its
    // anchored y, contentHeight and viewHeight the two heights.
    static float ScrollPosition(int index, float y, float contentHeight, float viewHeight);

private:
    void ScrollToList();
    bool ready_ = false;
};

}  // namespace catcast
