/*
 * Builds the store from a table. Tiles() lists the eighteen offers, BuildStoreTiles sets them out
 * in a grid, and Tile turns each one into widgets with a StoreCtrl that is wired only to the
 * buttons that offer has. Every tile is also entered in the UIManager's item list, in table order.
 * Apart from that, the three gift pop-ups are registered as templates that share one layout,
 * filled in by FillGift.
 */
#include "scenes/StoreScreen.h"

#include <string>

#include "core/data/StoreEventType.h"
#include "core/services/LocalizationManager.h"
#include "hud/UIManager.h"
#include "progression/GetGiftCtrl.h"
#include "progression/StoreCtrl.h"

namespace catcast::scenes {
using engine::Color;

namespace {
// Three columns of six rows: the whole store fits the list on the reference screen.
constexpr int kColumns = 3;
// Three columns take 3 x 312 + 2 x 16 = 968 in width, and six rows take 6 x 248 + 5 x 12 = 1548 in
// height.
constexpr float kTileW = 312, kTileH = 248, kGapX = 16, kGapY = 12;
constexpr Color kTile{1, 0.98f, 0.93f, 1};
constexpr Color kReceived{0.30f, 0.66f, 0.34f, 1};
constexpr Color kOwned{0.45f, 0.52f, 0.62f, 1};

enum class Pay { None, Money, Diamond, Gold };

// The authored values of a tile: what it is called and shows, its prices and advert target.
struct TileSpec {
    StoreEventType type;
    const char* titleKey;    // a localisation key, or null for `titleText`
    std::string titleText;   // shown as given (pack sizes)
    // Null for the diamond and gold packs, whose path Picture() works out from the type.
    const char* picture;
    Pay pay;
    // Must not be null, because Tile reads its first character to decide on the buy button.
    const char* price;       // the buy label, "" without a buy button
    bool advert;             // an advert button
    bool counter;            // the advert button counts (else it reads "免费获取")
    int32_t advTarget;
    // Last and with a default, so the other entries can leave it out.
    const char* gold = "";   // a gold pack's "Box/Text"
};

std::vector<TileSpec> Tiles() {
    using T = StoreEventType;
    // The order here is the order on screen, left to right and then down.
    std::vector<TileSpec> t = {
        {T::PrivilegeGift, LocKey("特权礼包"), "", "UI/Icon/特权礼包", Pay::Money, "¥30", true, true, 100},
        {T::ResourceGift, LocKey("资源礼包"), "", "UI/Icon/资源礼包", Pay::Money, "¥12", true, true, 20},
        {T::Chest1, LocKey("渔具宝箱"), "", "Store/宝箱1", Pay::Diamond, "300", true, false, 1},
        {T::Chest2, LocKey("饰品宝箱"), "", "Store/宝箱2", Pay::Diamond, "300", true, false, 1},
        {T::Boat1, LocKey("小渔船"), "", "Store/船1", Pay::Gold, "0", false, false, 1},
        {T::Boat2, LocKey("探险家号"), "", "Store/船2", Pay::Gold, "20,000", false, false, 1},
        {T::Boat3, LocKey("珍珠号"), "", "Store/船3", Pay::Gold, "80,000", false, false, 1},
        {T::Boat4, LocKey("梦想号"), "", "Store/船4", Pay::Gold, "300,000", false, false, 1},
        {T::Boat5, LocKey("喵星人号"), "", "Store/船5", Pay::Gold, "1,000,000", false, false, 1},
    };
    const char* money[] = {"¥6", "¥30", "¥68", "¥128", "¥328", "¥648"};
    const int32_t targets[] = {3, 5, 8, 12, 20, 30};
    // The arrays run in step with StoreCtrl::kDiamondGifts, and the six DiamondGift values must
    // follow one another in the enum. For k = 2 the tile is DiamondGift1 + 2, priced "¥68", with
    // an advert target of 8.
    for (int k = 0; k < 6; ++k)
        t.push_back({static_cast<T>(static_cast<int>(T::DiamondGift1) + k), nullptr,
                     std::to_string(StoreCtrl::kDiamondGifts[static_cast<size_t>(k)]), nullptr, Pay::Money, money[k], true,
                     true, targets[k]});
    const char* costs[] = {"100", "500", "1,000"};
    // Plain digits without separators, unlike the costs, because this text is read back as the
    // amount when the pack is bought.
    const char* golds[] = {"10000", "60000", "130000"};
    for (int k = 0; k < 3; ++k)
        t.push_back({static_cast<T>(static_cast<int>(T::GoldGift1) + k), nullptr, "", nullptr, Pay::Diamond, costs[k], false,
                     false, 1, golds[k]});
    return t;
}

// A picture given in the table wins. Otherwise packs are numbered from 1, so the diamond pack with
// index 2 gets "Store/钻石3". Whatever is left is taken for a gold pack, so an offer of any other
// type needs its own picture.
std::string Picture(const TileSpec& s) {
    if (s.picture) return s.picture;
    if (IsDiamondGift(s.type)) return "Store/钻石" + std::to_string(DiamondGiftIndex(s.type) + 1);
    return "Store/金币" + std::to_string(static_cast<int>(s.type) - static_cast<int>(StoreEventType::GoldGift1) + 1);
}

// Null means no icon. Money prices need none, as their text already carries the currency sign.
const char* PayIcon(Pay p) {
    switch (p) {
        case Pay::Diamond: return "UI/Icon/钻石";
        case Pay::Gold: return "UI/Icon/金币";
        default: return nullptr;
    }
}

// A mark laid over a button: child 1 (received) or child 2 (a boat owned, not in use).
UiNode Mark(UiBuilder& ui, UiNode button, const char* name, std::string_view key, Color colour) {
    auto mark = ui.Box(name, button, colour).Anchor(Anchor::Stretch).NoRaycast().Hidden();
    ui.Label("Text", mark, key, 30, palette::kTextLight).Fill(6, 4, 6, 4).BestFit(14, 30);
    return mark;
}

void Tile(UiBuilder& ui, UiNode content, const TileSpec& s, int index, UIManager& manager) {
    // Index 7 gives column 1, row 2, so the tile's top-left corner is at x = 328, y = -520. The
    // pivot (0, 1) makes the position refer to that corner, and y is negative because rows run
    // downwards.
    const int col = index % kColumns, row = index / kColumns;
    auto tile = ui.Box("Tile" + std::to_string(static_cast<int>(s.type)), content, kTile)
                    .Anchor(Anchor::TopLeft)
                    .Pivot(0, 1)
                    .Size(kTileW, kTileH)
                    .At(col * (kTileW + kGapX), -row * (kTileH + kGapY));
    auto& ctrl = tile.Add<StoreCtrl>();
    ctrl.storeEventType = s.type;
    ctrl.advTargetNum = s.advTarget;

    // Gold packs have neither a key nor a text, so their title stays empty and the gold box below
    // takes the same strip.
    auto title = s.titleKey ? ui.Label("Title", tile, s.titleKey, 32) : ui.Text("Title", tile, s.titleText, 36);
    title.Anchor(Anchor::StretchTop).Height(48).At(0, -6).BestFit(16, 36);
    if (IsDiamondGift(s.type)) ui.Image("TitleIcon", tile, "UI/Icon/钻石").Anchor(Anchor::TopLeft).Size(46, 46).At(60, -6).NoRaycast();
    ui.Image("Picture", tile, Picture(s)).Size(130, 100).At(0, 12).Preserve().NoRaycast();
    if (IsGoldGift(s.type)) {
        // The gold a pack gives, read back when it is bought.
        auto box = ui.Box("Box", tile, palette::kPill).Anchor(Anchor::StretchTop).Height(48).At(0, -6).NoRaycast();
        auto amount = ui.Text("Text", box, s.gold, 34, {1, 0.88f, 0.45f, 1}).Fill(60, 0, 10, 0).BestFit(16, 34);
        ui.Image("Icon", box, "UI/Icon/金币").Anchor(Anchor::Left).Size(44, 44).At(14, 0).NoRaycast();
        ctrl.content = amount.RefTo<engine::Text>();
    }

    // A lone button is 280 wide and centred. With two, each is 142 wide and 75 off centre,
    // spanning 4 to 146 on its side, which leaves 8 between them.
    const bool buy = *s.price != '\0', both = buy && s.advert;
    const float w = both ? 142 : 280, h = 72;
    if (s.advert) {
        auto adv = ui.ColorButton("AdvButton", tile, palette::kButtonBlue).Anchor(Anchor::Bottom).Size(w, h).At(both ? -75 : 0, 12);
        auto text = s.counter ? ui.Text("Text", adv, "0/0", 30, palette::kTextLight)
                              : ui.Label("Text", adv, LocKey("免费获取"), 28, palette::kTextLight);
        text.Fill(46, 4, 6, 4).BestFit(14, 30);
        // Made straight after the text so that it becomes child 1; the icon must not come between
        // them as a child of the button.
        auto received = Mark(ui, adv, "Received", LocKey("已领取"), kReceived);
        // The icon goes with its text, under the received mark.
        ui.Image("Icon", text, "UI/Icon/视频").Anchor(Anchor::Left).Size(44, 44).At(-40, 0).NoRaycast();
        ctrl.advButton = adv.RefTo<engine::Button>();
        // Only a counting label goes to the controller. The fixed "免费获取" label is not handed over,
        // and advText stays unset.
        if (s.counter) ctrl.advText = text.RefTo<engine::Text>();
        ctrl.advReceived = &received.go();
    }
    if (buy) {
        auto button = ui.ColorButton("BuyButton", tile, palette::kButton).Anchor(Anchor::Bottom).Size(w, h).At(both ? 75 : 0, 12);
        const char* icon = PayIcon(s.pay);
        auto label = ui.Text("Text", button, s.price, 30, palette::kTextLight).Fill(icon ? 50 : 6, 4, 6, 4).BestFit(14, 30);
        // On a boat the same mark reads "in use" instead of "received", and a second mark, child
        // 2, stands for a boat that is owned but not in use. For other offers boatOwned stays
        // unset.
        auto received = Mark(ui, button, "Received", IsBoat(s.type) ? LocKey("使用中") : LocKey("已领取"), kReceived);
        if (IsBoat(s.type)) ctrl.boatOwned = &Mark(ui, button, "Owned", LocKey("已拥有"), kOwned).go();
        // The label starts at 50 and the icon 44 to its left, so the icon fills 6 to 50 on the
        // button. As the label's child it stays beneath the marks although it is made after them.
        if (icon) ui.Image("Icon", label, icon).Anchor(Anchor::Left).Size(44, 44).At(-44, 0).NoRaycast();
        ctrl.buyButton = button.RefTo<engine::Button>();
        ctrl.price = label.RefTo<engine::Text>();
        ctrl.buyReceived = &received.go();
    }
    manager.items.emplace_back(&tile.rect());
}

// A gift pop-up: what it gives and two ways to take it.
void FillGift(UiBuilder& ui, UiNode root, int type, std::string_view title, const char* picture, std::string_view what) {
    root.Color(palette::kShade).Anchor(Anchor::Stretch);
    // The shade has to catch touches itself, or they would reach the store behind the pop-up.
    root.Get<engine::Image>().raycastTarget = true;
    auto card = ui.TitledCard(root, title, 860, 900);
    ui.Image("Picture", card, picture).Size(300, 300).At(0, 120).Preserve().NoRaycast();
    ui.Label("What", card, what, 40).Size(760, 130).At(0, -130).BestFit(20, 40);
    auto get = ui.ColorButton("Get", card, palette::kButton, LocKey("领取"), 48).Anchor(Anchor::Bottom).Size(420, 130).At(0, 70);
    auto close = ui.ColorButton("Close", card, palette::kButton).Anchor(Anchor::TopRight).Size(100, 100).At(-10, -10);
    ui.Text("Text", close, "×", 64, palette::kTextLight).Anchor(Anchor::Stretch);
    auto& ctrl = root.Add<GetGiftCtrl>();
    // The layout is the same for every gift; this value tells the controller which one it is
    // handing out. The texts passed in are for display only.
    ctrl.type = type;
    ctrl.get = get.RefTo<engine::Button>();
    ctrl.close = close.RefTo<engine::Button>();
}
}  // namespace

void BuildStoreTiles(UiBuilder& ui, UiNode content, UIManager& manager) {
    const auto tiles = Tiles();
    // Emptied first, so that building again does not leave entries from the earlier tiles in the
    // list.
    manager.items.clear();
    for (size_t i = 0; i < tiles.size(); ++i) Tile(ui, content, tiles[i], static_cast<int>(i), manager);
    // Division rounded up: 18 tiles give 6 rows, and a nineteenth would open a seventh.
    const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
    // There is one gap fewer than there are rows, so no empty strip follows the last one. With no
    // tiles at all this would come out at -12.
    content.Height(rows * kTileH + (rows - 1) * kGapY);
}

// Each template pairs a StoreCtrl key with the matching GetGiftCtrl type, and the two must agree
// or the pop-up would show one gift and handle another. The lambdas capture nothing, so they can
// be kept and run at any later time.
void RegisterGiftTemplates() {
    UiBuilder::RegisterTemplate(StoreCtrl::kDailyGift, "DailyGift", 1080, 2340, [](UiBuilder& ui, UiNode root) {
        FillGift(ui, root, GetGiftCtrl::kDaily, LocKey("每日礼包"), "UI/Icon/礼包", LocKey("20钻石和1鱼食"));
    });
    UiBuilder::RegisterTemplate(StoreCtrl::kPrivilegeGift, "GetPrivilegeGift", 1080, 2340, [](UiBuilder& ui, UiNode root) {
        FillGift(ui, root, GetGiftCtrl::kPrivilege, LocKey("特权礼包"), "UI/Icon/特权礼包", LocKey("免广告，体力上限+40"));
    });
    UiBuilder::RegisterTemplate(StoreCtrl::kResourceGift, "GetResourceGift", 1080, 2340, [](UiBuilder& ui, UiNode root) {
        FillGift(ui, root, GetGiftCtrl::kResource, LocKey("资源礼包"), "UI/Icon/资源礼包", LocKey("300钻石，每天再送20钻石和1鱼食"));
    });
}

}  // namespace catcast::scenes
