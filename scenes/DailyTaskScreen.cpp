#include "scenes/DailyTaskScreen.h"

#include "core/services/LocalizationManager.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollRect.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/DailyTaskItemCtrl.h"
#include "scenes/GameManagerLinks.h"
#include "scenes/LotteryScreens.h"

namespace catcast::scenes {
using engine::Color;
using engine::TextAnchor;

namespace {
constexpr float kRowW = 880, kRowH = 160, kRowGap = 12, kListPadding = 10;
// The player-info bar across the canvas top stays in sight above the panel, so the counter a
// reward flies to can be seen.
constexpr float kInfoBar = 330;
// The card holds the ten rows whole under its title (no row half cut by the list's edge), and
// between the info bar and the bottom of the shortest canvas (2340).
constexpr int kRows = 10;
constexpr float kListTop = 140, kListBottom = 30;
constexpr float kCardW = 960;
constexpr float kCardH = kListTop + kListBottom + 2 * kListPadding + kRows * kRowH + (kRows - 1) * kRowGap + 8;
static_assert(kInfoBar + 16 + kCardH <= 2340 - 16);
constexpr Color kTrack{0.80f, 0.74f, 0.62f, 1};
constexpr Color kFill{0.36f, 0.78f, 0.36f, 1};
constexpr Color kDone{0.30f, 0.66f, 0.34f, 1};

void FillRow(UiBuilder& ui, UiNode row) {
    row.Color({1, 0.98f, 0.93f, 1});
    auto& item = row.Add<DailyTaskItemCtrl>();

    auto diamond = ui.Image("Diamond", row, "UI/Icon/钻石").Anchor(Anchor::Left).Size(90, 90).At(35, 18).NoRaycast();
    ui.Text("Reward", row, "10", 30, palette::kText).Anchor(Anchor::Left).Size(100, 44).At(30, -52);
    auto description = ui.Text("Description", row, "", 38).Anchor(Anchor::TopLeft).Size(500, 70).At(150, -16);
    description.Align(TextAnchor::MiddleLeft).BestFit(20, 38);
    ui.Box("Track", row, kTrack).Anchor(Anchor::TopLeft).Size(340, 30).At(150, -106).NoRaycast();
    auto bar = ui.Box("ProgressBar", row, kFill).Anchor(Anchor::TopLeft).Size(340, 30).At(150, -106).NoRaycast();
    auto& fill = bar.Get<engine::Image>();
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    auto progress = ui.Text("Progress", row, "0/0", 30).Anchor(Anchor::TopLeft).Size(150, 44).At(506, -98);
    progress.Align(TextAnchor::MiddleLeft);

    // The labels get a box too low for two lines at a readable size, so a short label shrinks
    // onto one line rather than leaving its last character alone on a second.
    auto get = ui.ColorButton("Get", row, palette::kButton).Anchor(Anchor::Right).Size(190, 96).At(-24, 0);
    auto getText = ui.Text("Text", get, "", 40, palette::kTextLight).Fill(8, 18, 8, 18).BestFit(18, 40);
    auto complete = ui.Box("Complete", row, kDone).Anchor(Anchor::Right).Size(190, 96).At(-24, 0).NoRaycast().Hidden();
    ui.Label("Text", complete, LocKey("已领取"), 36, palette::kTextLight).Fill(8, 18, 8, 18).BestFit(16, 36);
    // Over the whole row once its reward is collected.
    auto shadow = ui.Box("Shadow", row, {0, 0, 0, 0.28f}).Anchor(Anchor::Stretch).NoRaycast().Hidden();

    item.shadow = &shadow.go();
    item.complete = &complete.go();
    item.progressBar = &fill;
    item.description = description.RefTo<engine::Text>();
    item.progress = progress.RefTo<engine::Text>();
    item.get = get.RefTo<engine::Button>();
    item.getText = getText.RefTo<engine::Text>();
    item.diamond = &diamond.rect();
}
}  // namespace

void RegisterDailyTaskTemplates() { UiBuilder::RegisterTemplate(kDailyTaskItem, "DailyTaskItem", kRowW, kRowH, FillRow); }

DailyTaskScreen BuildDailyTaskScreen(UiBuilder& ui, engine::GameObject& canvas, GameManagerLinks* links,
                                     engine::GameObject* buttonParent) {
    RegisterDailyTaskTemplates();
    DailyTaskScreen out;
    // The panel takes every tap; its shade leaves the info bar bright.
    auto panel = ui.Box("DailyTaskPanel", canvas, {0, 0, 0, 0}).Anchor(Anchor::Stretch);
    ui.Box("Shade", panel, palette::kShade).Fill(0, 0, 0, kInfoBar).NoRaycast();
    auto& ctrl = panel.Add<DailyTaskCtrl>();
    ctrl.rowTemplate = kDailyTaskItem;
    out.ctrl = &ctrl;
    out.panel = &panel.go();
    if (links) links->dailyTaskCtrl = &ctrl;

    auto card = ui.TitledCard(panel, LocKey("每日任务"), kCardW, kCardH).Anchor(Anchor::Top).At(0, -kInfoBar - 16);
    ui.CloseCross(card, panel);
    engine::Ref<engine::GameObject> panelRef(&panel.go());

    auto view = ui.Panel("Scroll View", card).Fill(20, kListBottom, 20, kListTop);
    auto viewport = ui.Box("Viewport", view, {1, 1, 1, 0.001f}).Anchor(Anchor::Stretch);
    viewport.Add<engine::RectMask2D>();
    auto content = ui.Panel("Content", viewport).Anchor(Anchor::StretchTop).Height(0);
    auto& layout = content.Add<engine::VerticalLayoutGroup>();
    layout.spacing = kRowGap;
    layout.padding.top = kListPadding;
    layout.padding.bottom = kListPadding;
    layout.childAlignment = TextAnchor::UpperCenter;
    content.Add<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.Add<engine::ScrollRect>();
    scroll.viewport = &viewport.rect();
    scroll.content = &content.rect();
    ctrl.content = &content.transform();

    if (buttonParent) {
        auto open = ui.ColorButton("DailyTaskButton", *buttonParent, palette::kButtonBlue)
                        .Anchor(Anchor::TopLeft)
                        .Size(170, 170)
                        .At(24, -140)
                        .Sound();
        // Two lines under the icon for a caption of two words; a caption without spaces shrinks
        // onto one.
        ui.Image("Icon", open, "UI/Icon/任务").Size(90, 90).At(0, 32).NoRaycast();
        ui.Label("Text", open, LocKey("每日任务"), 28, palette::kTextLight).Fill(6, 4, 6, 102).BestFit(14, 28);
        open.OnClick([panelRef] { if (panelRef) panelRef->SetActive(true); });
        out.openButton = &open.go();
    }

    panel.Hidden();
    PlaceUnder(canvas, panel.go(), "CoinAnimation");
    return out;
}

}  // namespace catcast::scenes
