/*
 * Builds the fish pond and the exhibition hall as UI nodes and hands their controllers references
 * to the nodes they drive. BuildPondScreens registers the two templates, adds the pond's panel
 * controller, fills the card, then adds the income and new-fish pop-ups and last the hall. The
 * PondScreens result doubles as shared state on the way: the income panel takes the panel
 * controller from it, and the opening clicks take the income panel and the hall. Fish and hall
 * cards are not placed here; the controllers get template paths for them.
 */
#include "scenes/PondScreens.h"

#include <string>

#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "engine/Canvas.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "fishing/SelectPanelCtrl.h"
#include "progression/ExhibitionHallICtrl.h"
#include "progression/ExhibitionHallItemCtrl.h"
#include "progression/FishUICtrl.h"
#include "progression/FishpondCtrl.h"
#include "progression/FishpondIncomeCtrl.h"
#include "progression/FishpondPanelCtrl.h"
#include "progression/GoldBubbleCtrl.h"
#include "scenes/LotteryScreens.h"

namespace catcast::scenes {
using engine::Color;

namespace {
constexpr Color kWater{0.30f, 0.66f, 0.78f, 1};
constexpr Color kWaterDeep{0.22f, 0.52f, 0.68f, 1};
constexpr Color kCardBack{1, 0.98f, 0.93f, 1};
constexpr float kInfoBar = 330;
constexpr int kBubbles = FishpondPanelCtrl::kMaxBubbles;
// Used for the card template and for the grid cells alike. Three columns take 3 * 300 + 2 * 18 =
// 936, which with the left padding of 12 fits the 960 that the list's side margins leave of the
// 1000 wide card.
constexpr float kHallCardW = 300, kHallCardH = 360, kHallGap = 18;

// Template builder for one fish. Image and Button sit on the root, so the whole 160 x 100 area
// takes the tap; the controller is added last, once the picture, the button and the mark exist.
engine::GameObject& BuildFish(engine::GameObject* parent) {
    auto& go = UiBuilder::Node("FishUI", parent);
    go.AddComponent<engine::Image>();
    go.AddComponent<engine::Button>();
    UiNode fish(go);
    fish.Size(160, 100);
    // The tap mark is the first child.
    UiBuilder ui;
    // Ignores raycasts so that a tap on the mark still reaches the fish's button.
    ui.Image("Amazed", fish, "Decoration/爱心").Size(64, 64).NoRaycast().Hidden();
    go.AddComponent<FishUICtrl>();
    return go;
}

// Template builder for one species card. The locked label and the diamond button share the same
// spot at the foot and both start hidden, as does the red dot; the item controller gets references
// to them.
engine::GameObject& BuildHallCard(engine::GameObject* parent) {
    UiBuilder ui;
    auto& go = UiBuilder::Node("ExhibitionHallItem", parent);
    auto& back = go.AddComponent<engine::Image>();
    back.color = kCardBack;
    back.raycastTarget = false;
    UiNode card(go);
    card.Size(kHallCardW, kHallCardH);
    auto& item = card.Add<ExhibitionHallItemCtrl>();
    // At 1.7 times, 170 x 130 becomes 289 x 221: a little wider than the 280 frame, yet inside the
    // 300 wide card.
    item.maxWidth = 170;  // a special species is drawn up to 1.7 times this
    item.maxHeight = 130;
    ui.Box("Frame", card, kWater).Anchor(Anchor::Top).Size(280, 230).At(0, -10).NoRaycast();
    auto image = ui.Image("FishImage", card).Anchor(Anchor::Top).Size(170, 130).At(0, -60).NoRaycast();
    auto locked = ui.Label("Text", card, LocKey("未解锁"), 36, palette::kText).Anchor(Anchor::Bottom).Size(280, 90).At(0, 18);
    locked.Hidden();
    auto diamond = ui.ColorButton("Diamond", card, palette::kButtonBlue).Anchor(Anchor::Bottom).Size(200, 90).At(0, 18).Sound();
    ui.Image("Icon", diamond, "UI/Icon/钻石").Anchor(Anchor::Left).Size(64, 64).At(22, 0).NoRaycast();
    ui.Text("Text", diamond, "5", 44, palette::kTextLight).Fill(90, 0, 10, 0);
    diamond.Hidden();
    auto red = ui.Image("RedPoint", card, "UI/Icon/红点").Anchor(Anchor::Bottom).Size(44, 44).At(96, 96).NoRaycast().Hidden();
    item.text = &locked.go();
    item.redPoint = &red.go();
    item.diamond = diamond.RefTo<engine::Button>();
    item.fishImage = image.RefTo<engine::Image>();
    return go;
}

// `out.panel` must be set before the call, since the income controller keeps a reference to it;
// `out.income` is set on return. The controller lives on the hidden shade, so activating that one
// node brings up everything. DebugOpen finds it by the name "FishpondIncome".
void IncomePanel(UiBuilder& ui, engine::GameObject& pondPanel, PondScreens& out) {
    auto shade = ui.Box("FishpondIncome", pondPanel, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    auto card = ui.TitledCard(shade, LocKey("收获"), 820, 820);
    ui.CloseCross(card, shade);
    ui.Label("DurationTitle", card, LocKey("累计时间"), 40).Anchor(Anchor::Top).Size(600, 60).At(0, -160);
    auto duration = ui.Text("CumulativeDuration", card, "00:00:00", 72).Anchor(Anchor::Top).Size(600, 100).At(0, -230);
    auto pill = ui.Box("GoldPill", card, palette::kPill).Anchor(Anchor::Top).Size(520, 130).At(0, -380).NoRaycast();
    ui.Image("Icon", pill, "UI/Icon/金币").Anchor(Anchor::Left).Size(100, 100).At(20, 0).NoRaycast();
    auto gold = ui.Text("Gold", pill, "0", 64, palette::kTextLight).Fill(130, 0, 20, 0);
    auto get = ui.ColorButton("Get", card, palette::kButton, LocKey("领取"), 48).Anchor(Anchor::Bottom).Size(330, 140).At(-185, 70);
    auto& group = get.Add<engine::CanvasGroup>();
    auto doubleGet = ui.ColorButton("DoubleGet", card, palette::kButtonBlue).Anchor(Anchor::Bottom).Size(330, 140).At(185, 70);
    ui.Image("Icon", doubleGet, "UI/Icon/视频").Anchor(Anchor::Left).Size(90, 90).At(16, 0).NoRaycast();
    ui.Label("Text", doubleGet, LocKey("双倍领取"), 42, palette::kTextLight).Fill(110, 0, 10, 0).BestFit(18, 42);

    auto& income = shade.Add<FishpondIncomeCtrl>();
    income.get = get.RefTo<engine::Button>();
    income.doubleGet = doubleGet.RefTo<engine::Button>();
    income.cumulativeDuration = duration.RefTo<engine::Text>();
    income.gold = gold.RefTo<engine::Text>();
    income.getCanvasGroup = engine::Ref<engine::CanvasGroup>(&group);
    income.fishpondPanel = engine::Ref<FishpondPanelCtrl>(out.panel);
    out.income = &income;
}

// This card has no shade and no close cross; the confirm button is its only control. Nothing here
// shows or hides it later, so the panel controller gets its transform together with the picture
// and the button.
void NewFishPopUp(UiBuilder& ui, engine::GameObject& pondPanel, FishpondPanelCtrl& panel) {
    auto card = ui.TitledCard(pondPanel, LocKey("新鱼种"), 760, 760).Name("NewFish").Hidden();
    ui.Box("Frame", card, kWater).Anchor(Anchor::Top).Size(600, 380).At(0, -150).NoRaycast();
    auto image = ui.Image("FishImage", card).Anchor(Anchor::Top).Size(300, 200).At(0, -340).NoRaycast();
    auto confirm = ui.ColorButton("Confirm", card, palette::kButton, LocKey("确定"), 48).Anchor(Anchor::Bottom).Size(360, 130).At(0, 60);
    panel.newFish = &card.transform();
    panel.newFishImage = image.RefTo<engine::Image>();
    panel.confirm = confirm.RefTo<engine::Button>();
}

engine::GameObject& Hall(UiBuilder& ui, engine::GameObject& canvas, PondScreens& out) {
    auto panel = ui.Box("ExhibitionHallPanel", canvas, {0, 0, 0, 0}).Anchor(Anchor::Stretch);
    ui.Box("Shade", panel, palette::kShade).Fill(0, 0, 0, kInfoBar).NoRaycast();
    // 2340 - 330 - 48 = 1962. The card starts 330 + 16 = 346 from the top and so ends at 2308,
    // which leaves 32 free at the foot of a 2340 high canvas.
    const float h = 2340 - kInfoBar - 48;
    auto card = ui.TitledCard(panel, LocKey("图鉴"), 1000, h).Anchor(Anchor::Top).At(0, -kInfoBar - 16);
    ui.CloseCross(card, panel);
    auto list = ui.ScrollGrid(card, {1, 1, 1, 0.001f}, {kHallCardW, kHallCardH}, {kHallGap, kHallGap}, 3, {.left = 12, .top = 10});
    list.view.Fill(20, 20, 20, 140);

    auto& hall = panel.Add<ExhibitionHallICtrl>();
    hall.content = &list.content.transform();
    hall.scrollRect = engine::Ref<engine::ScrollRect>(&list.scroll);
    hall.itemTemplate = kExhibitionHallItem;
    // The game manager is looked up when the callback runs, not captured now; if it or the
    // selection panel is missing by then, the refresh of the red dot is skipped.
    hall.onClosed = [] {
        if (auto gm = GameManager::Instance(); gm && gm->selectPanelCtrl) gm->selectPanelCtrl->DisplayRedPoint();
    };
    out.hall = &hall;
    out.hallPanel = &panel.go();
    panel.Hidden();
    PlaceUnder(canvas, panel.go(), "CoinAnimation");
    return panel.go();
}
}  // namespace

void RegisterPondTemplates() {
    engine::Resources::RegisterTemplate(kFishUI, BuildFish);
    engine::Resources::RegisterTemplate(kExhibitionHallItem, BuildHallCard);
}

// `host` takes the card's contents, while the controller and the pop-ups go on `pondPanel`, where
// they come after the card and cover it. The pointers in the result do not own anything and hold
// only while the scene's objects live.
PondScreens BuildPondScreens(UiBuilder& ui, engine::GameObject& canvas, engine::GameObject& pondPanel, UiNode host,
                             engine::GameObject* hallButton) {
    RegisterPondTemplates();
    PondScreens out;
    auto& panel = pondPanel.AddComponent<FishpondPanelCtrl>();
    out.panel = &panel;

    // The rate and the fish food along the top of the card.
    auto rate = ui.Box("Rate", host, palette::kPill).Anchor(Anchor::TopLeft).Size(330, 100).At(30, -150).NoRaycast();
    ui.Image("Icon", rate, "UI/Icon/金币").Anchor(Anchor::Left).Size(80, 80).At(12, 0).NoRaycast();
    auto rateText = ui.Text("Text", rate, "0", 44, palette::kTextLight).Fill(100, 0, 10, 0).BestFit(20, 44);
    auto food = ui.Box("FishFood", host, palette::kPill).Anchor(Anchor::Top).Size(230, 100).At(30, -150).NoRaycast();
    ui.Image("Icon", food, "UI/Icon/鱼食").Anchor(Anchor::Left).Size(80, 80).At(12, 0).NoRaycast();
    auto foodText = ui.Text("Number", food, "0", 44, palette::kTextLight).Fill(100, 0, 10, 0);
    auto feed = ui.ColorButton("Feed", host, palette::kButton).Anchor(Anchor::TopRight).Size(250, 110).At(-30, -145);
    ui.Image("Icon", feed, "UI/Icon/喂食").Anchor(Anchor::Left).Size(84, 84).At(12, 0).NoRaycast();
    ui.Label("Text", feed, LocKey("喂食"), 40, palette::kTextLight).Fill(100, 0, 10, 0).BestFit(18, 40);

    // The boost badge and its countdown, under the rate.
    auto badge = ui.Box("Accelerate", host, palette::kButton).Anchor(Anchor::TopLeft).Size(330, 80).At(30, -262).NoRaycast();
    ui.Image("Icon", badge, "UI/Icon/喂食").Anchor(Anchor::Left).Size(64, 64).At(10, 0).NoRaycast();
    auto countdown = ui.Text("AccelerateTime", badge, "00:00:00", 40, palette::kTextLight).Fill(84, 0, 10, 0);
    badge.Hidden();

    // The water: the fish swim in it and the gold bubbles drift over it.
    auto water = ui.Box("Pond", host, kWater).Fill(30, 230, 30, 370).NoRaycast();
    ui.Box("Deep", water, kWaterDeep).Anchor(Anchor::StretchBottom).Height(260).NoRaycast();
    auto swim = ui.Panel("Fish", water).Anchor(Anchor::Stretch);
    auto& pond = swim.Add<FishpondCtrl>();
    pond.moveDuration = 1.0f;
    pond.x1 = -380;
    pond.x2 = 380;
    pond.y1 = -420;
    pond.y2 = 420;
    pond.fishTemplate = kFishUI;
    out.pond = &pond;

    auto bubbles = ui.Panel("Bubbles", water).Anchor(Anchor::Stretch);
    // The full set of bubbles is built once, hidden. The panel controller gets only their parent,
    // and the click wiring further down goes through every child of it, so nothing but bubbles
    // belongs under this node.
    for (int i = 0; i < kBubbles; ++i) {
        auto bubble = ui.Button("GoldBubble" + std::to_string(i + 1), bubbles, "Fishing/Bubble").Size(130, 130);
        ui.Image("Coin", bubble, "UI/Icon/金币").Size(70, 70).NoRaycast();
        auto& ctrl = bubble.Add<GoldBubbleCtrl>();
        ctrl.speed = 120;
        ctrl.margin = 80;
        bubble.Hidden();
    }

    // The water's margins leave room for the controls: this button reaches 50 + 150 = 200, under
    // the lower margin of 230, and the boost badge ends at 262 + 80 = 342, short of the upper
    // margin of 370.
    auto harvest = ui.ColorButton("Harvest", host, palette::kButton).Anchor(Anchor::Bottom).Size(440, 150).At(0, 50).Sound();
    ui.Image("Icon", harvest, "UI/Icon/收获").Anchor(Anchor::Left).Size(110, 110).At(20, 0).NoRaycast();
    ui.Label("Text", harvest, LocKey("收获"), 52, palette::kTextLight).Fill(130, 0, 20, 0).BestFit(20, 52);

    panel.feed = feed.RefTo<engine::Button>();
    panel.text = rateText.RefTo<engine::Text>();
    panel.number = foodText.RefTo<engine::Text>();
    panel.accelerateTime = countdown.RefTo<engine::Text>();
    panel.accelerate = &badge.go();
    panel.bubbles = &bubbles.transform();

    IncomePanel(ui, pondPanel, out);
    NewFishPopUp(ui, pondPanel, panel);
    // The income panel opens from the harvest button and from any bubble.
    engine::Ref<engine::GameObject> income(&out.income->gameObject());
    // One callback serves the harvest button and the bubbles. It holds a Ref and tests it, so a
    // click after the panel is gone does nothing.
    auto open = [income] { if (income) income->SetActive(true); };
    harvest.OnClick(open);
    for (size_t i = 0; i < bubbles.transform().childCount(); ++i)
        UiNode(bubbles.transform().GetChild(i)->gameObject()).Sound().OnClick(open);

    Hall(ui, canvas, out);
    // Without a hall button the hall is still built and returned; it just gets no click to open
    // it.
    if (hallButton) {
        engine::Ref<engine::GameObject> hall(out.hallPanel);
        UiNode(*hallButton).Sound().OnClick([hall] { if (hall) hall->SetActive(true); });
    }
    return out;
}

}  // namespace catcast::scenes
