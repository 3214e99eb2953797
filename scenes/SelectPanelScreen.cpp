/*
 * Builds the panel on which the player picks a checkpoint, and fills the fields of its two
 * controllers, SelectPanelCtrl and LevelAnimationManager, with the nodes they drive.
 * BuildSelectPanel runs the helpers in drawing order: the checkpoint's picture, the decorations
 * over it, the title, arrows, chest, boat and buttons, then the gift pop-up, and last the block
 * that covers them. Texts that depend on the checkpoint start empty. Most buttons are only handed
 * to the controller; the click that opens the gift pop-up is bound here.
 */
#include "scenes/SelectPanelScreen.h"

#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/services/LocalizationManager.h"
#include "engine/SkeletonAnimation.h"
#include "fishing/LevelAnimationManager.h"
#include "fishing/LocalManager.h"
#include "fishing/SelectPanelCtrl.h"
#include "scenes/GameManagerLinks.h"

namespace catcast::scenes {
using engine::Color;
using engine::TextAnchor;

namespace {
// Strips left free above and below the card for the player-info bar and the navigation bar; they
// also enter the card height by which the decorations are placed.
constexpr float kTopBar = 330, kTabBar = 230;
constexpr Color kArrow{0.09f, 0.25f, 0.42f, 0.8f};
constexpr Color kRed{0.92f, 0.22f, 0.20f, 1};
constexpr Color kLocked{0.60f, 0.58f, 0.56f, 1};

// A square side button: icon over a label.
UiNode SideButton(UiBuilder& ui, UiNode parent, const char* name, const char* icon, std::string_view key, scenes::Anchor anchor,
                  float x, float y) {
    // Offsets count from the given corner, so buttons on the right take a negative x. Sound and
    // click are left to the caller, through the node returned.
    auto b = ui.ColorButton(name, parent, {0.13f, 0.36f, 0.58f, 0.85f}).Anchor(anchor).Size(170, 170).At(x, y);
    ui.Image("Icon", b, icon).Size(104, 104).At(0, 20).NoRaycast();
    ui.Label("Text", b, key, 30, palette::kTextLight).Anchor(Anchor::StretchBottom).Height(50).At(0, 4).BestFit(16, 30);
    return b;
}

void GiftPopUp(UiBuilder& ui, UiNode root, SelectPanelCtrl& ctrl) {
    auto panel = ui.Box("GiftPanel", root, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    auto card = ui.TitledCard(panel, LocKey("视频礼包"), 900, 1080);
    ui.CloseCross(card, panel);

    // The tile: what the gift holds and the button that asks for the videos.
    auto tile = ui.Box("Tile", card, {1, 0.97f, 0.88f, 1}).Anchor(Anchor::Top).Size(820, 860).At(0, -170);
    ui.Label("Hint", tile, LocKey("看完2个视频即可领取"), 40, palette::kText).Anchor(Anchor::Top).Size(760, 80).At(0, -30);
    struct Reward {
        const char* name;
        const char* icon;
        const char* amount;
    };
    // The amounts are plain label text and nothing is paid out here, so a change to the gift
    // itself has to be repeated in this table.
    const Reward rewards[] = {{"Equipment", "Equipment/墨镜", "×1"}, {"Gold", "UI/Icon/金币", "30000"}, {"Diamond", "UI/Icon/钻石", "300"}};
    for (int i = 0; i < 3; ++i) {
        auto r = ui.Box(rewards[i].name, tile, {0.93f, 0.86f, 0.70f, 1}).Anchor(Anchor::Top).Size(220, 260);
        // Offsets of -250, 0 and 250 set the 220 wide boxes 30 apart.
        r.At(static_cast<float>(i - 1) * 250, -150);
        ui.Image("Icon", r, rewards[i].icon).Size(150, 150).At(0, 30).NoRaycast();
        ui.Text("Amount", r, rewards[i].amount, 40, palette::kText).Anchor(Anchor::StretchBottom).Height(60).At(0, 8);
    }
    auto buttons = ui.Panel("Buttons", tile).Anchor(Anchor::Bottom).Size(820, 220).At(0, 30);
    auto watch = ui.ColorButton("TopupGiftButton", buttons, palette::kButton).Size(520, 160);
    ui.Image("Video", watch, "UI/Icon/视频").Anchor(Anchor::Left).Size(96, 96).At(24, 0).NoRaycast();
    ui.Label("Text", watch, LocKey("观看视频"), 44, palette::kTextLight).Fill(130, 60, 24, 0).BestFit(20, 44);
    // The margins split the 160 high button: the label keeps the 100 above its bottom margin of
    // 60, the counter the 70 below its top margin of 90. Both start at 130, past the icon that
    // ends at 24 + 96 = 120.
    auto counter = ui.Text("Counter", watch, "0/2", 40, palette::kTextLight).Fill(130, 0, 24, 90);

    ctrl.GiftPanel = &panel.go();
    ctrl.giftTile = &tile.go();
    ctrl.TopupGiftButton = watch.RefTo<engine::Button>();
    ctrl.TopupGiftButtonText = counter.RefTo<engine::Text>();
}

// The decorations over the checkpoint's picture, under everything else on the card. Heights
// are counted up from a line the scene picks per element (the anchor): birds and clouds from
// the horizon, boats and icebergs from far below it, so one range of heights puts them on the
// water.
constexpr float kCardHeight = 2340 - kTabBar - kTopBar;
constexpr float kHorizon = 1 - 0.42f;  // the pictures' horizon, up from the card's bottom

// Both anchors meet at one point on the line and the pivot is the bottom middle, so the anchored y
// is the height of the picture's foot above that line. The line is a fraction of the card's
// height: with `below` = 520 it is 0.58 - 520 / 1780, about 0.288.
engine::Ref<engine::RectTransform> Drifter(UiBuilder& ui, UiNode group, const std::string& name, const char* sprite, float w, float h,
                                           float below = 0) {
    auto node = ui.Image(name, group, sprite).Size(w, h).NoRaycast();
    const float line = kHorizon - below / kCardHeight;
    node.rect().SetAnchors({0.5f, line}, {0.5f, line});
    node.rect().SetPivot({0.5f, 0});
    return &node.rect();
}

UiNode DecorationGroup(UiBuilder& ui, UiNode root, const char* name) {
    return ui.Panel(name, root).Anchor(Anchor::Stretch).Hidden();
}

void Decorations(UiBuilder& ui, UiNode root, LevelAnimationManager& manager) {
    constexpr float kOnTheWater = 520;  // a boat's line under the horizon: heights 0..499 stay on the sea
    auto sunny = DecorationGroup(ui, root, "Level1");
    // Braced lists are evaluated from left to right, so the order here is also the order in which
    // the nodes are created and drawn.
    manager.level1 = {Drifter(ui, sunny, "Gull1", "Decoration/海鸥", 150, 75), Drifter(ui, sunny, "Gull2", "Decoration/海鸥", 110, 55),
                      Drifter(ui, sunny, "Boat", "Decoration/帆船", 180, 180, kOnTheWater)};

    auto sunset = DecorationGroup(ui, root, "Level2");
    manager.level2 = {Drifter(ui, sunset, "Boat", "Decoration/帆船", 200, 200, kOnTheWater),
                      Drifter(ui, sunset, "Gull1", "Decoration/海鸥", 140, 70), Drifter(ui, sunset, "Gull2", "Decoration/海鸥", 100, 50)};

    // Heights 200..499 here: the icebergs' line is further down.
    auto ice = DecorationGroup(ui, root, "Level3");
    auto eye = ui.Panel("Eye", ice).Anchor(Anchor::Center).Size(200, 110);
    // Replaces the centre anchor with a point 160 under the horizon, about 0.49 of the card's
    // height. The eye goes to the manager as an object of its own, not among the drifters.
    eye.rect().SetAnchors({0.72f, kHorizon - 160 / kCardHeight}, {0.72f, kHorizon - 160 / kCardHeight});
    ui.Image("Ripple", eye, "Decoration/Ripple_Level/1").Anchor(Anchor::Bottom).Size(200, 40).NoRaycast();
    ui.Image("Eye", eye, "Decoration/眼睛").Anchor(Anchor::Top).Size(110, 74).At(0, -10).NoRaycast();
    manager.level3Eye = &eye.go();
    // With 720 the iceberg's line is 312 up the card, so heights 200..499 put its foot between 512
    // and 811.
    manager.level3 = {Drifter(ui, ice, "Iceberg", "Decoration/冰山", 230, 180, 720), Drifter(ui, ice, "Cloud", "Decoration/雪云", 220, 143),
                      Drifter(ui, ice, "Gull", "Decoration/海鸥", 130, 65)};

    auto rainbow = DecorationGroup(ui, root, "Level4");
    manager.level4 = {Drifter(ui, rainbow, "Balloon", "Decoration/热气球", 130, 178), Drifter(ui, rainbow, "Gull1", "Decoration/海鸥", 140, 70),
                      Drifter(ui, rainbow, "Gull2", "Decoration/海鸥", 100, 50)};
    // The whale keeps the height it is given.
    auto whale = Drifter(ui, rainbow, "Whale", "Decoration/鲸鱼", 260, 156);
    // Its foot is 330 below the horizon and it is 156 high, so its top stays 174 under the
    // horizon.
    whale->SetAnchoredPosition({0, -330});
    // Hidden by itself as well as through its group, so showing the group does not show the whale.
    whale->gameObject().SetActive(false);
    manager.level4Object = whale;

    // The harbour's lighthouse and two hearts, still.
    auto harbour = ui.Panel("Level5", root).Anchor(Anchor::Stretch).Hidden();
    auto tower = ui.Panel("Lighthouse", harbour).Size(120, 300);
    tower.rect().SetAnchors({0.27f, kHorizon}, {0.27f, kHorizon});
    // 0.03 of the height of 300 is 9, so the tower's foot sinks 9 below the horizon.
    tower.rect().SetPivot({0.5f, 0.03f});
    ui.Image("Tower", tower, "Decoration/灯塔").Anchor(Anchor::Stretch).NoRaycast();
    ui.Image("Flag1", tower, "Decoration/Flag1_Level_Animatopn/0").Anchor(Anchor::TopLeft).Size(72, 40).At(62, -70).NoRaycast();
    ui.Image("Flag2", tower, "Decoration/Flag2_Level_Animation/0").Anchor(Anchor::TopLeft).Size(72, 40).At(62, -150).NoRaycast();
    ui.Image("Star", tower, "Decoration/StartAnimation_Level/2").Anchor(Anchor::Top).Size(60, 60).At(0, 20).NoRaycast();
    ui.Image("Heart1", harbour, "Decoration/爱心").Anchor(Anchor::Center).Size(110, 99).At(-60, 430).NoRaycast();
    ui.Image("Heart2", harbour, "Decoration/爱心").Anchor(Anchor::Center).Size(80, 72).At(140, 560).NoRaycast();
    manager.Level5 = &harbour.go();
}
}  // namespace

// Returns the card that holds the contents, not `panel`. The controllers and the block sit on
// `panel` itself.
UiNode BuildSelectPanel(UiBuilder& ui, engine::GameObject& panel, GameManagerLinks* links) {
    // Added first, so it is there when the panel starts its decorations on showing.
    auto& decorations = panel.AddComponent<LevelAnimationManager>();
    auto& ctrl = panel.AddComponent<SelectPanelCtrl>();
    // `links` may be null; the panel is then built without being registered there.
    if (links) links->selectPanelCtrl = &ctrl;
    ctrl.duration = 1.2f;
    // One picture per checkpoint in the order of the data, so an index into one fits the other.
    // The data must be filled before this runs, or the list stays empty, and each picture's path
    // ends in the checkpoint's `Name`.
    for (const auto& checkpoint : GameData::checkpointDatas) ctrl.BGSprites.push_back(UiBuilder::LoadSprite("UI/关卡/" + checkpoint.Name));

    auto root = ui.Panel("Card", panel).Fill(0, kTabBar, 0, kTopBar);
    auto bg = ui.Image("BG", root).Anchor(Anchor::Stretch).NoRaycast();
    ctrl.BG = bg.RefTo<engine::Image>();
    Decorations(ui, root, decorations);

    ui.Box("TitleBar", root, palette::kPill).Anchor(Anchor::Top).Size(660, 110).At(0, -20).NoRaycast();
    auto title = ui.Text("Title", root, "", 60, palette::kTextLight).Anchor(Anchor::Top).Size(640, 110).At(0, -20);
    title.BestFit(28, 60);
    auto number = ui.Text("Number", root, "", 44, palette::kTextLight).Anchor(Anchor::Top).Size(600, 70).At(0, -140);
    ctrl.title = title.RefTo<engine::Text>();
    ctrl.number = number.RefTo<engine::Text>();

    auto left = ui.ColorButton("Left", root, kArrow).Anchor(Anchor::Left).Size(120, 200).At(20, -80);
    ui.Text("Text", left, "<", 96, palette::kTextLight).Anchor(Anchor::Stretch);
    auto right = ui.ColorButton("Right", root, kArrow).Anchor(Anchor::Right).Size(120, 200).At(-20, -80);
    ui.Text("Text", right, ">", 96, palette::kTextLight).Anchor(Anchor::Stretch);
    ctrl.left = left.RefTo<engine::Button>();
    ctrl.right = right.RefTo<engine::Button>();

    // The level chest; the button over it pays the lowest chest earned.
    auto chest = ui.Panel("Chest", root).Anchor(Anchor::Center).Size(240, 220).At(170, 300);
    auto& chestFigure = chest.Add<engine::SkeletonAnimation>();
    chestFigure.skeletonName = "LevelChest";
    chestFigure.ui = true;
    chestFigure.tint = {0.98f, 0.72f, 0.28f, 0.8f};
    // Almost clear: the chest figure shows through, while the button covers its whole area to take
    // the tap.
    auto open = ui.ColorButton("OpenChest", chest, {1, 1, 1, 0.001f}).Anchor(Anchor::Stretch);
    ctrl.chest = &chestFigure;
    ctrl.openChest = open.RefTo<engine::Button>();

    // The cat on its boat; the start button sails it off to the right.
    auto boat = ui.Panel("Player", root).Anchor(Anchor::Center).Size(520, 380).At(0, -460);
    ui.Image("Boat", boat, "Level/船").Anchor(Anchor::Bottom).Size(520, 200).NoRaycast();
    auto cat = ui.Panel("Cat", boat).Anchor(Anchor::Bottom).Size(240, 240).At(-60, 150);
    auto& catFigure = cat.Add<engine::SkeletonAnimation>();
    catFigure.skeletonName = "Cat";
    cat.rect().localScale = {1.5f, 1.5f, 1};  // the figure's own size is the one on the fishing deck
    catFigure.ui = true;
    catFigure.startingAnimation = LocalManager::kIdle;
    // The boat picture and the cat are children of this node, so moving it carries both.
    ctrl.player = &boat.rect();
    ctrl.armatureComponent = &catFigure;

    auto startButton = ui.ColorButton("StartButton", root, palette::kButton, LocKey("开始钓鱼"), 60)
                           .Anchor(Anchor::Bottom)
                           .Size(560, 170)
                           .At(0, 60);
    auto challenge = ui.ColorButton("ChallengeButton", root, palette::kButtonBlue, LocKey("挑战"), 40)
                         .Anchor(Anchor::BottomRight)
                         .Size(220, 100)
                         .At(-20, 95);
    // The code paints these two with their normal or disabled colour, so no tint goes on top.
    auto paint = [](UiNode node, Color normal, Color disabled) {
        auto& button = node.Get<engine::Button>();
        button.transition = engine::Button::Transition::None;
        button.colors.normalColor = normal;
        button.colors.disabledColor = disabled;
    };
    paint(startButton, palette::kButton, kLocked);
    paint(challenge, palette::kButtonBlue, kLocked);
    ctrl.startButton = startButton.RefTo<engine::Button>();
    // With the button's own tint off, a disabled state shows only if the image is repainted, so
    // the controller gets the image along with the button.
    ctrl.startButtonImage = startButton.RefTo<engine::Image>();
    ctrl.challengeButton = challenge.RefTo<engine::Button>();
    ctrl.challengeButtonImage = challenge.RefTo<engine::Image>();

    auto gift = SideButton(ui, root, "GiftButton", "UI/Icon/礼包", LocKey("礼包"), Anchor::TopLeft, 24, -340);
    auto hall = SideButton(ui, root, "ExhibitionHall", "UI/Icon/图鉴", LocKey("图鉴"), Anchor::TopLeft, 24, -540);
    auto red = ui.Box("RedPoint", hall, kRed).Anchor(Anchor::TopRight).Size(44, 44).At(8, 8).NoRaycast().Hidden();
    auto web = SideButton(ui, root, "JumpToWebPage", "UI/Icon/更多", LocKey("更多游戏"), Anchor::TopRight, -24, -340);
    auto share = SideButton(ui, root, "ShareButton", "UI/Icon/分享", LocKey("分享"), Anchor::TopRight, -24, -540);
    // The hall button is left out because BuildPondScreens gives it both its sound and its click.
    gift.Sound();
    web.Sound();
    share.Sound();
    ctrl.giftButton = gift.RefTo<engine::Button>();
    ctrl.redPoint = &red.go();
    ctrl.jumpToWebPage = web.RefTo<engine::Button>();
    ctrl.shareButton = share.RefTo<engine::Button>();

    GiftPopUp(ui, root, ctrl);
    // Opening the gift's pop-up is the scene's binding; the code only refreshes its counter.
    engine::Ref<engine::GameObject> giftPanel = ctrl.GiftPanel;
    // The callback captures a copy of the Ref, not the controller, and tests it before use.
    // GiftPopUp has to run first, since it sets `GiftPanel`.
    gift.OnClick([giftPanel] { if (giftPanel) giftPanel->SetActive(true); });

    // Over everything while the boat sails off.
    auto block = ui.Box("Block", panel, {0, 0, 0, 0.001f}).Anchor(Anchor::Stretch).Hidden();
    // A child of the panel rather than of the card, and added last, so while shown it lies over
    // the whole card and takes the taps meant for it.
    ctrl.block = &block.go();
    return root;
}

}  // namespace catcast::scenes
