/*
 * Builds the lottery's chest pop-up and the paw hint as UI nodes and links their controllers to
 * them; it holds layout and wiring only. BuildLotteryScreens hangs two chests, the result cards
 * and two buttons under one dark shade, and gives both chests the same cards and buttons. It ends
 * by sorting its holder below the fly effects, so those have to be on the canvas first. The
 * pointers it returns lead to objects that live in the scene.
 */
#include "scenes/LotteryScreens.h"

#include <string>

#include "core/services/LocalizationManager.h"
#include "engine/SkeletonAnimation.h"
#include "progression/ChestAnimation.h"
#include "progression/LotteryCtrl.h"
#include "progression/LotteryItemsCtrl.h"
#include "progression/TeachOpenChestCtrl.h"
#include "scenes/GameManagerLinks.h"

namespace catcast::scenes {
using engine::Color;
using engine::TextAnchor;

namespace {
constexpr float kChestY = -150;             // the chests sit a little below the middle
// The chests are placed from the screen's middle but the cards from its bottom edge. 1170 is half
// of a 2340-high screen, so 1170 - 150 = 1020 puts both at the same height there.
constexpr float kCardsStartY = 1170 + kChestY;  // the cards leave from the chest...
constexpr float kCardW = 240, kCardH = 300;
constexpr Color kGold{1, 0.84f, 0.30f, 1};

// Makes one chest, hidden, and returns the controller that sits on its node. Both chests share a
// skeleton, size and position and differ in name and tint, so they would cover each other if shown
// together.
ChestAnimation& Chest(UiBuilder& ui, UiNode popUp, const char* name, Color tint) {
    auto chest = ui.Panel(name, popUp).Anchor(Anchor::Center).Size(400, 400).At(0, kChestY);
    auto& skeleton = chest.Add<engine::SkeletonAnimation>();
    skeleton.skeletonName = "LotteryChest";
    skeleton.ui = true;
    skeleton.tint = tint;
    skeleton.startingAnimation = "stand";
    skeleton.startingLoop = false;
    auto& anim = chest.Add<ChestAnimation>();
    anim.skeletonGraphic = &skeleton;
    chest.Hidden();
    return anim;
}

struct Card {
    UiNode root, basemap, icon, title, description;
};

// A card: the framed icon, the title and the description.
Card MakeCard(UiBuilder& ui, UiNode parent, const char* name, float y) {
    Card c;
    // The card starts blank: the icon has no sprite and both texts are empty until they are filled
    // through the links set in BuildLotteryScreens.
    c.root = ui.Box(name, parent, palette::kPanel).Size(kCardW, kCardH).At(0, y).NoRaycast();
    c.basemap = ui.Image("Basemap", c.root).Size(200, 200).At(0, 36).NoRaycast();
    c.icon = ui.Image("Icon", c.basemap).Size(170, 170).NoRaycast();
    c.title = ui.Text("Title", c.root, "", 28).Anchor(Anchor::Bottom).Size(kCardW - 16, 56).At(0, 12).BestFit(14, 28);
    // Under the card; LotteryItemsCtrl widens it to suit the screen.
    c.description = ui.Text("Description", c.root, "", 20, palette::kTextLight).Anchor(Anchor::Bottom).Size(486, 44).At(0, -54);
    c.description.BestFit(12, 20);
    return c;
}
}  // namespace

// Later children are drawn over earlier ones, so the node is moved to the slot directly before the
// named child.
void PlaceUnder(engine::GameObject& canvas, engine::GameObject& node, const char* before) {
    engine::Transform& t = canvas.transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        if (t.GetChild(i)->gameObject().name != before) continue;
        int at = static_cast<int>(i);
        // Taking the node out of a lower slot shifts the target down by one. With the node at 2
        // and the target at 5, the node goes to 4 and the target stays at 5; with the node at 7
        // and the target at 3, it goes to 3 and pushes the target to 4.
        if (node.transform().GetSiblingIndex() < at) --at;
        node.transform().SetSiblingIndex(at);
        return;
    }
}

LotteryScreens BuildLotteryScreens(UiBuilder& ui, engine::GameObject& canvas, GameManagerLinks* links) {
    LotteryScreens out;
    auto holder = ui.Panel("Lottery", canvas);
    // The controller sits on the holder, not on the pop-up, so hiding the pop-up leaves it active.
    auto& lottery = holder.Add<LotteryCtrl>();
    out.lottery = &lottery;
    if (links) links->lotteryCtrl = &lottery;

    // Darker than other shades: the cards rise over the top bar and must stand out from it.
    auto popUp = ui.Box("ChestPopUp", holder, {0, 0, 0, 0.8f}).Anchor(Anchor::Stretch);
    out.popUp = &popUp.go();

    ChestAnimation& chest1 = Chest(ui, popUp, "Chest1", {0.95f, 0.62f, 0.25f, 1});
    ChestAnimation& chest2 = Chest(ui, popUp, "Chest2", {0.66f, 0.45f, 0.92f, 1});
    lottery.chest1Animation = &chest1;
    lottery.chest2Animation = &chest2;
    out.chest1 = &chest1;
    out.chest2 = &chest2;

    // The result cards: card 1 rises to the top and doubles, card 2 (a bonus) shows where the
    // chest was once it has gone, the bonus line between them.
    auto cards = ui.Panel("Cards", popUp).Anchor(Anchor::Bottom).Pivot(0.5f, 0.5f).Size(1000, 760).At(0, kCardsStartY);
    auto& items = cards.Add<LotteryItemsCtrl>();
    Card c1 = MakeCard(ui, cards, "Item1", 0);
    // Item2 hangs 720 below Item1, so it stands at the chest's height once the whole group has
    // been raised by 720.
    Card c2 = MakeCard(ui, cards, "Item2", -720);
    auto bonus = ui.Text("Bonus", cards, "", 46, kGold).Anchor(Anchor::Center).Size(1000, 70).At(0, -470).BestFit(22, 46);
    ui.Label("Congratulations", cards, LocKey("恭喜获得"), 44, palette::kTextLight)
        .Anchor(Anchor::Center)
        .Size(600, 64)
        .At(0, 340);
    auto cardsClose = ui.ColorButton("Close", cards, palette::kButton).Anchor(Anchor::Center).Size(90, 90).At(450, 330);
    ui.Text("Text", cardsClose, "×", 60, palette::kTextLight).Anchor(Anchor::Stretch);
    // The cross hides the whole pop-up, chests and buttons included, not just the cards. The
    // reference is tested on each click because the handler may outlive the object.
    engine::Ref<engine::GameObject> popUpRef(&popUp.go());
    cardsClose.Sound().OnClick([popUpRef] { if (popUpRef) popUpRef->SetActive(false); });
    items.item1 = &c1.root.rect();
    items.item1Image = c1.icon.RefTo<engine::Image>();
    items.item1Title = c1.title.RefTo<engine::Text>();
    items.item1description = c1.description.RefTo<engine::Text>();
    items.item1Basemap = c1.basemap.RefTo<engine::Image>();
    items.item2 = &c2.root.rect();
    items.item2Image = c2.icon.RefTo<engine::Image>();
    items.item2Title = c2.title.RefTo<engine::Text>();
    items.item2description = c2.description.RefTo<engine::Text>();
    items.item2Basemap = c2.basemap.RefTo<engine::Image>();
    items.rectTransform = &cards.rect();
    items.text = bonus.RefTo<engine::Text>();
    items.close = cardsClose.RefTo<engine::Button>();
    c1.root.Hidden();
    c2.root.Hidden();
    out.cards = &items;

    // Open again for 50 diamonds, or close; shown once a chest has opened.
    auto get = ui.ColorButton("Get", popUp, palette::kButton).Anchor(Anchor::Bottom).Size(460, 150).At(-250, 180);
    // The right margin of 170 keeps the label clear of the diamond icon and the price.
    ui.Label("Text", get, LocKey("再开一次"), 46, palette::kTextLight).Fill(20, 0, 170, 0).BestFit(20, 46);
    ui.Image("Icon", get, "UI/Icon/钻石").Anchor(Anchor::Right).Size(80, 80).At(-86, 0).NoRaycast();
    // The text is made from ChestAnimation's constant, so the button follows a change of price
    // there.
    ui.Text("Price", get, std::to_string(ChestAnimation::kOpenAgainPrice), 46, palette::kTextLight)
        .Anchor(Anchor::Right)
        .Size(80, 80)
        .At(-10, 0);
    get.Sound();
    auto close = ui.ColorButton("Close", popUp, palette::kButtonBlue, LocKey("关闭"), 48)
                     .Anchor(Anchor::Bottom)
                     .Size(360, 150)
                     .At(250, 180)
                     .Sound();
    get.Hidden();
    close.Hidden();
    // Both chests drive one set of cards and buttons, so a change to these nodes shows for either
    // chest.
    for (ChestAnimation* chest : {&chest1, &chest2}) {
        chest->lotteryItemsCtrl = &items;
        chest->get = get.RefTo<engine::Button>();
        chest->close = close.RefTo<engine::Button>();
    }

    popUp.Hidden();
    // Looks for the node that BuildMainUi names "CoinAnimation"; the two names must stay equal. It
    // is the first of the effects built there, so the lottery also ends up below the later ones.
    PlaceUnder(canvas, holder.go(), "CoinAnimation");
    return out;
}

// The hint can go under any parent. It is left visible, so showing and hiding it is up to the
// caller or the controller.
TeachOpenChestCtrl& BuildTeachOpenChest(UiBuilder& ui, engine::GameObject& parent) {
    auto hint = ui.Panel("TeachOpenChest", parent);
    auto& ctrl = hint.Add<TeachOpenChestCtrl>();
    // The paw nods from its wrist.
    auto paw = ui.Image("Paw", hint, "UI/Teach/猫爪").Anchor(Anchor::BottomRight).Size(140, 140).At(-20, 20).NoRaycast();
    paw.Pivot(0.5f, 0);
    ctrl.paw = paw.RefTo<engine::Image>();
    return ctrl;
}

}  // namespace catcast::scenes
