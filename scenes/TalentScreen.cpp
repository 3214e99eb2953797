/*
 * Builds the talent tree: a scrolling column sized for rows of four talents each, and the pop-up
 * that explains one talent. BuildTalentScreen registers the row template first, then lays out the
 * scroll view and gives TalentPanelCtrl the template's name, the content, the scroll view and the
 * sprites. No row is made here; the content is just given the height that kRows rows need. Details
 * builds the pop-up and fills TalentDetailCtrl's references, and the panel controller gets that
 * pop-up at the end.
 */
#include "scenes/TalentScreen.h"

#include <string>

#include "core/services/LocalizationManager.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "progression/TalentDetailCtrl.h"
#include "progression/TalentItemCtrl.h"
#include "progression/TalentPanelCtrl.h"
#include "scenes/GameManagerLinks.h"

namespace catcast::scenes {
using engine::Color;

namespace {
// An item is 150 tall in a row of 230, so items of neighbouring rows are 230 - 150 = 80 apart,
// which is the height of the Climb line. The content's height uses kRowH too, so rows and scroll
// range change together.
constexpr float kRowH = 230, kItem = 150;
constexpr int kRows = TalentPanelCtrl::kRows;
// Where the four positions sit across a row: the main line left to right, the side branch
// off to the right of position 3.
constexpr float kX[5] = {0, -330, -90, 150, 370};
constexpr Color kLine{0.55f, 0.42f, 0.26f, 1};
constexpr const char* kLocked = "UI/Button/灰";
constexpr const char* kLit[4] = {"UI/Button/红", "UI/Button/蓝", "UI/Button/绿", "UI/Button/橙"};
constexpr const char* kKinds[4] = {"UI/Talent/强壮", "UI/Talent/探索", "UI/Talent/容纳", "UI/Talent/运气"};

void Item(UiBuilder& ui, UiNode row, int position) {
    // No key is passed, so ui.Button adds no label child and the arrow really is child 0.
    auto item = ui.Button(std::string("Talent") + std::to_string(position), row, kLocked).Size(kItem, kItem);
    // kX has a filler at index 0, so `position` indexes it directly, while kKinds starts at 0 and
    // needs position - 1. `position` must be 1 to 4; a 5 would read past both arrays.
    item.At(kX[position], 0);
    // Child 0: the arrow that bounces over a talent on offer.
    ui.Image("Arrow", item, "UI/Teach/手指").Size(90, 90).At(60, 40).NoRaycast().Hidden();
    ui.Image("Icon", item, kKinds[position - 1]).Fill(22, 22, 22, 22).Preserve().NoRaycast();
    item.Add<TalentItemCtrl>();
}

// Eight children; 1, 4, 6 and 7 are the talents of positions 1 to 4.
engine::GameObject& BuildRow(engine::GameObject* parent) {
    UiBuilder ui;
    auto& go = UiBuilder::Node("TalentItem", parent);
    UiNode row(go);
    row.Anchor(Anchor::Top).Size(1000, kRowH);
    ui.Box("MainLine", row, kLine).Size(kX[3] - kX[1], 16).At((kX[1] + kX[3]) / 2, 0).NoRaycast();  // 0
    Item(ui, row, 1);                                                                               // 1
    ui.Box("SideLine", row, kLine).Size(kX[4] - kX[3], 10).At((kX[3] + kX[4]) / 2, 0).NoRaycast();  // 2
    ui.Box("Joint", row, kLine).Size(36, 36).At(kX[3], 0).NoRaycast();                             // 3
    Item(ui, row, 2);                                                                               // 4
    // 5: the main line's climb from position 3 to the next row's position 1 (none on the last).
    ui.Box("Climb", row, kLine).Size(16, kRowH - kItem).At(kX[1], kRowH / 2).NoRaycast();
    Item(ui, row, 3);  // 6
    Item(ui, row, 4);  // 7
    return go;
}

// Builds the pop-up card and returns it, with its controller in `out`. The controller sits on the
// card itself, and the cross hides that same card. The card is left active; the caller hides it.
UiNode Details(UiBuilder& ui, UiNode host, TalentDetailCtrl*& out) {
    auto card = ui.TitledCard(host, LocKey("天赋"), 640, 620);
    ui.CloseCross(card, card);
    auto& d = card.Add<TalentDetailCtrl>();
    auto title = ui.Text("Title", card, "", 48).Anchor(Anchor::Top).Size(560, 64).At(0, -150);
    auto attribute = ui.Text("Attribute", card, "", 38, {0.20f, 0.45f, 0.70f, 1}).Anchor(Anchor::Top).Size(560, 56).At(0, -222);
    auto description = ui.Text("Description", card, "", 34).Anchor(Anchor::Top).Size(560, 56).At(0, -286);
    description.BestFit(18, 34);
    ui.Image("Coin", card, "UI/Icon/金币").Anchor(Anchor::Top).Size(64, 64).At(-70, -370).NoRaycast();
    auto gold = ui.Text("Gold", card, "0", 40).Anchor(Anchor::Top).Size(220, 64).At(60, -370);
    auto unlock = ui.ColorButton("Unlock", card, palette::kButton, LocKey("解锁"), 44).Anchor(Anchor::Bottom).Size(300, 110).At(0, 36);
    // Shares the unlock button's place at the bottom of the card, so the two are meant to show in
    // turn; the button starts visible and this text hidden.
    auto condition = ui.Text("UnlockCondition", card, "", 34, {0.75f, 0.25f, 0.2f, 1}).Anchor(Anchor::Bottom).Size(580, 110).At(0, 36);
    condition.BestFit(18, 34).Hidden();
    auto mark = ui.Label("Unlocked", card, LocKey("已解锁"), 34, {0.25f, 0.6f, 0.3f, 1}).Anchor(Anchor::Top).Size(300, 50).At(0, -430).Hidden();
    d.title = title.RefTo<engine::Text>();
    d.attribute = attribute.RefTo<engine::Text>();
    d.description = description.RefTo<engine::Text>();
    d.gold = gold.RefTo<engine::Text>();
    d.unlock = unlock.RefTo<engine::Button>();
    d.unlockCondition = condition.RefTo<engine::Text>();
    d.unlocked = engine::Ref<engine::Image>(mark.go().GetComponent<engine::Image>());
    out = &d;
    return card;
}
}  // namespace

void RegisterTalentTemplates() { engine::Resources::RegisterTemplate(kTalentItem, BuildRow); }

TalentScreen BuildTalentScreen(UiBuilder& ui, UiNode host, GameManagerLinks* links) {
    RegisterTalentTemplates();
    TalentScreen out;
    auto view = ui.Panel("Scroll View", host).Fill(10, 16, 10, 136);
    // Almost clear, but still a graphic that takes touches, so a drag that starts between the
    // talents has something to hit.
    auto viewport = ui.Box("Viewport", view, {1, 1, 1, 0.001f}).Anchor(Anchor::Stretch);
    viewport.Add<engine::RectMask2D>();
    // Rows stack bottom up: row 0 at the bottom, the last row at the top.
    auto content = ui.Panel("Content", viewport).Anchor(Anchor::StretchTop).Height(kRows * kRowH);
    auto& scroll = view.Add<engine::ScrollRect>();
    scroll.viewport = &viewport.rect();
    scroll.content = &content.rect();

    auto& ctrl = view.Add<TalentPanelCtrl>();
    ctrl.rowTemplate = kTalentItem;
    ctrl.content = &content.rect();
    ctrl.scrollRect = &scroll;
    // The controller finds these by index, so the order of kLit matters.
    for (int i = 0; i < 4; ++i) ctrl.sprites[static_cast<size_t>(i)] = UiBuilder::LoadSprite(kLit[i]);
    ctrl.hitRateIcon = UiBuilder::LoadSprite("UI/Talent/技巧");
    out.ctrl = &ctrl;
    if (links) links->talentPanelCtrl = &ctrl;

    // Built after the scroll view in the same host, so the pop-up draws over the tree.
    TalentDetailCtrl* details = nullptr;
    auto card = Details(ui, host, details);
    card.Hidden();
    ctrl.details = details;
    out.details = details;
    return out;
}

}  // namespace catcast::scenes
