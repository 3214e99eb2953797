/*
 * Builds the widgets shown when a cast ends, all under one "Settlement" root. Four controllers sit
 * on that root, and each gets its own hidden, full-canvas shade holding a card. A helper for each
 * builds the widgets first and then stores references to them in its controller. The settlement
 * controller also receives pointers to the other three, so it can reach every pop-up, and it knows
 * its rows by the template key registered at the start.
 */
#include "scenes/SettlementScreen.h"

#include "core/services/LocalizationManager.h"
#include "engine/Canvas.h"
#include "fishing/CommentPopUp.h"
#include "fishing/DroppingsPopUp.h"
#include "fishing/SettlementInterface.h"
#include "fishing/SettlementInterfaceCtrl.h"
#include "fishing/StolenFishPopUp.h"
#include "scenes/LotteryScreens.h"

namespace catcast::scenes {
using engine::Color;
using engine::TextAnchor;

namespace {
// One cell size serves both the row template and the grid, so a row fills its cell. Four cells of
// 200, three gaps of 16 and 16 of padding on each side make 880, the width of the list view. Two
// rows fit its height: 2 x 240 + 16 + 2 x 12 = 520. Change a cell and the view has to be worked
// out again.
constexpr float kCellW = 200, kCellH = 240;
constexpr Color kRow{1, 0.98f, 0.93f, 1};
constexpr Color kNew{0.92f, 0.26f, 0.22f, 1};
constexpr Color kGoldText{0.86f, 0.55f, 0.05f, 1};

// Creation order matters, because the row's children are known by index: a widget added before the
// mark would shift the ones after it. The "New" label sits inside the mark, so it takes no index
// of its own and shows and hides with it.
void FillRow(UiBuilder& ui, UiNode row) {
    row.Color(kRow);
    // The code sizes the picture to its sprite inside a 200 x 190 box.
    ui.Image("Picture", row).Anchor(Anchor::Top).Size(190, 190).At(0, -6).NoRaycast();
    ui.Text("Count", row, "0", 40, palette::kText).Anchor(Anchor::StretchBottom).Height(52).At(0, 2);
    auto mark = ui.Box("New", row, kNew).Anchor(Anchor::TopRight).Size(76, 48).At(6, 6).NoRaycast().Hidden();
    ui.Label("Text", mark, LocKey("新"), 30, palette::kTextLight).Anchor(Anchor::Stretch);
}

void StealPopUp(UiBuilder& ui, UiNode root, StolenFishPopUp& ctrl) {
    auto shade = ui.Box("StealFish", root, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    auto card = ui.TitledCard(shade, LocKey("小猫偷吃了鱼！"), 820, 900, 52);
    ui.Image("Cat", card, "UI/偷吃").Anchor(Anchor::Top).Size(180, 180).At(-250, -150).NoRaycast();
    auto picture = ui.Image("Picture", card).Size(200, 190).At(0, 60).NoRaycast();
    // The box is wider than it is high, so a sprite of another shape would be stretched without
    // this.
    picture.Get<engine::Image>().preserveAspect = true;
    ui.Text("Times", card, "×", 64, palette::kText).Size(80, 100).At(-70, -130);
    auto number = ui.Text("Number", card, "0", 72, {0.85f, 0.2f, 0.15f, 1}).Size(200, 100).At(80, -130);
    // Aligned left so that the digits start right beside the multiplication sign, whether the
    // number is short or long.
    number.Align(TextAnchor::MiddleLeft);
    auto confirm = ui.ColorButton("Confirm", card, palette::kButton, LocKey("确定"), 52).Anchor(Anchor::Bottom).Size(420, 140).At(0, 60);
    // The controller gets the shade, not the card: showing or hiding it takes the dimming and the
    // whole card along.
    ctrl.stealFish = &shade.rect();
    ctrl.stealFishImage = picture.RefTo<engine::Image>();
    ctrl.stealNumber = number.RefTo<engine::Text>();
    ctrl.confirm = confirm.RefTo<engine::Button>();
}

void Droppings(UiBuilder& ui, UiNode root, DroppingsPopUp& ctrl) {
    auto shade = ui.Box("Shit", root, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    auto card = ui.TitledCard(shade, LocKey("小猫在甲板上拉了便便！"), 820, 900, 52);
    ui.Image("Droppings", card, "UI/便便").Size(300, 260).At(0, 90).NoRaycast();
    // The reward's icon and text share one parent, which is what the controller gets, so a single
    // call can show or hide both.
    auto diamond = ui.Panel("Diamond", card).Anchor(Anchor::Center).Size(300, 110).At(0, -140);
    ui.Image("Icon", diamond, "UI/Icon/钻石").Anchor(Anchor::Left).Size(100, 100).NoRaycast();
    ui.Label("Text", diamond, LocKey("打扫有奖励"), 40, palette::kText).Fill(110, 0, 0, 0).BestFit(20, 40);
    auto confirm = ui.ColorButton("Confirm", card, palette::kButton, LocKey("清理"), 52).Anchor(Anchor::Bottom).Size(420, 140).At(0, 60);
    ctrl.shit = &shade.rect();
    ctrl.shitConfirm = confirm.RefTo<engine::Button>();
    ctrl.diamond = &diamond.go();
}

void Panel(UiBuilder& ui, UiNode root, SettlementInterfaceCtrl& ctrl) {
    // The panel takes its name from the controller's own constant, so the two cannot drift apart.
    auto panel = ui.Box(SettlementInterfaceCtrl::kPanelPath, root, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    panel.Add<SettlementInterface>();
    auto card = ui.TitledCard(panel, LocKey("本次收获"), 960, 1560, 52);
    card.At(0, 20);

    // From here on the widgets are children of the panel, not of the card, so their positions do
    // not follow the card when it is moved.
    auto net = ui.Image("NetBag", panel, "Fishing/Net").Size(220, 220).At(0, 520).NoRaycast();
    net.Get<engine::Image>().preserveAspect = true;
    ctrl.netBag = net.RefTo<engine::Image>();

    auto list = ui.ScrollGrid(panel, {0.90f, 0.85f, 0.74f, 1}, {kCellW, kCellH}, {16, 16}, 4,
                              {.left = 16, .right = 16, .top = 12, .bottom = 12}, TextAnchor::UpperCenter);
    list.view.Anchor(Anchor::Center).Size(880, 520).At(0, 120);

    auto center = ui.Panel("Center", panel).Anchor(Anchor::Center).Size(640, 130).At(0, -250);
    ui.Image("Coin", center, "UI/Icon/金币").Anchor(Anchor::Left).Size(120, 120).At(60, 0).NoRaycast();
    auto price = ui.Text("Price", center, "0", 84, kGoldText).Fill(200, 0, 20, 0).BestFit(40, 84);
    price.Align(TextAnchor::MiddleLeft);
    ctrl.totalPrice = price.RefTo<engine::Text>();

    // The advert claim's label is set by the code (double or triple): a plain text, first in it.
    auto doubleGet = ui.ColorButton("DoubleGet", panel, palette::kButton).Size(520, 160).At(0, -440);
    // The text starts 130 from the left because the video icon takes 24 to 124. The icon is made
    // after it to keep the text the button's first child.
    auto doubleText = ui.Text("Text", doubleGet, "", 52, palette::kTextLight).Fill(130, 0, 24, 0).BestFit(24, 52);
    ui.Image("Video", doubleGet, "UI/Icon/视频").Anchor(Anchor::Left).Size(100, 100).At(24, 0).NoRaycast();

    auto get = ui.ColorButton("Get", panel, palette::kButtonBlue, LocKey("领取"), 44).Size(360, 120).At(0, -620);
    // A CanvasGroup acts on the button and its label together, so the controller can fade both
    // through one alpha.
    get.Add<engine::CanvasGroup>();

    ctrl.settlementInterface = engine::Ref<engine::GameObject>(&panel.go());
    // This is the grid's inner content, not the view around it; rows belong here to be laid out
    // and scrolled.
    ctrl.content = engine::Ref<engine::Transform>(&list.content.transform());
    ctrl.doubleGet = doubleGet.RefTo<engine::Button>();
    ctrl.doubleText = doubleText.RefTo<engine::Text>();
    ctrl.get = get.RefTo<engine::Button>();
    ctrl.getCanvasGroup = get.RefTo<engine::CanvasGroup>();
}

void RatingPrompt(UiBuilder& ui, UiNode root, CommentPopUp& ctrl) {
    auto shade = ui.Box("Comment", root, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    auto card = ui.TitledCard(shade, LocKey("喜欢这个游戏吗？"), 840, 820, 52);
    ui.Image("Stars", card, "UI/五星").Anchor(Anchor::Top).Size(520, 110).At(0, -160).NoRaycast();
    // The 200 is only wording: no amount is passed to the controller here, so a change of reward
    // needs this text changed as well.
    ui.Label("Text", card, LocKey("给我们一个好评吧！送你200钻石"), 44, palette::kText)
        .Anchor(Anchor::Top)
        .Size(720, 160)
        .At(0, -300)
        .BestFit(22, 44);
    ui.Image("Diamond", card, "UI/Icon/钻石").Anchor(Anchor::Top).Size(110, 110).At(0, -470).NoRaycast();
    auto confirm = ui.ColorButton("Confirm", card, palette::kButton, LocKey("去评价"), 52).Anchor(Anchor::Bottom).Size(420, 140).At(0, 50);
    // The close button's whole action is set here, on the scene.
    auto close = ui.CloseCross(card, shade, palette::kButtonBlue);
    ctrl.comment = &shade.rect();
    ctrl.commentClose = close.RefTo<engine::Button>();
    ctrl.commentConfirm = confirm.RefTo<engine::Button>();
}
}  // namespace

void RegisterSettlementTemplates() { UiBuilder::RegisterTemplate(kHarvestRow, "Harvest", kCellW, kCellH, FillRow); }

SettlementScreen BuildSettlementScreen(UiBuilder& ui, engine::GameObject& canvas) {
    // Registered before the controller is given the key, so the template is there by the time rows
    // are asked for.
    RegisterSettlementTemplates();
    SettlementScreen out;
    auto root = ui.Panel("Settlement", canvas);
    // This reference is still used after three more components are added to the same root, so Add
    // must not move the ones already there.
    auto& ctrl = root.Add<SettlementInterfaceCtrl>();
    ctrl.rowTemplate = kHarvestRow;
    // The picture box: small enough that a special species, drawn 1.5 times larger, stays in
    // its cell.
    ctrl.maxWidth = 130;
    // At 1.5 times, 130 x 124 becomes 195 x 186, which still fits the 200 x 190 picture box.
    ctrl.maxHeight = 124;
    Panel(ui, root, ctrl);
    auto& stolen = root.Add<StolenFishPopUp>();
    StealPopUp(ui, root, stolen);
    ctrl.stolenFishPopUp = &stolen;
    auto& droppings = root.Add<DroppingsPopUp>();
    Droppings(ui, root, droppings);
    ctrl.droppingsPopUp = &droppings;
    auto& rating = root.Add<CommentPopUp>();
    RatingPrompt(ui, root, rating);
    ctrl.commentPopUp = &rating;
    out.ctrl = &ctrl;
    // Both returned pointers are borrowed: the objects belong to the scene and are valid only
    // while the root exists.
    out.root = &root.go();
    // The root was just added to the canvas, so its place among the siblings has to be set by
    // hand. The lookup goes by name: renaming "CoinAnimation" means changing it here too.
    PlaceUnder(canvas, root.go(), "CoinAnimation");
    return out;
}

}  // namespace catcast::scenes
