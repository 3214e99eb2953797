/*
 * Builds the main screen's canvas: six panels, the out-of-stamina pop-up, the info bar, the
 * navigation bar, the fly effects and the avatar choice. The helpers create nodes, add a
 * controller and store references to the nodes in its fields; most of the behaviour then runs in
 * those controllers. BuildMainUi calls the helpers in drawing order, which is also the order their
 * data needs: the info bar yields the counter icons the effects aim at and the avatar button that
 * opens the list. UIManager collects the panels and effects, while MainUi carries the pointers
 * later builders need.
 */
#include "scenes/MainUi.h"

#include <algorithm>
#include <string>

#include "fishing/HypodynamiaCtrl.h"
#include "hud/AvatarItemCtrl.h"
#include "hud/BottomNavigationBarCtrl.h"
#include "hud/FlyEffect.h"
#include "core/services/LocalizationManager.h"
#include "core/services/MySceneManager.h"
#include "hud/PlayerInfoCtrl.h"
#include "hud/UIManager.h"
#include "engine/ScrollRect.h"
#include "engine/Timer.h"
#include "scenes/GameManagerLinks.h"
#include "scenes/SelectPanelScreen.h"
#include "scenes/StoreScreen.h"

namespace catcast::scenes {
using engine::Color;
using engine::TextAnchor;

namespace {
// The two bar heights also set the cards' margins in Card, so a taller bar shortens the cards
// instead of covering them.
constexpr float kTopBar = 330;     // height of the player-info bar
constexpr float kTabBar = 230;     // height of the navigation bar
constexpr float kMargin = 36;

// The layouts in AvatarChoice are fitted to these numbers: a grid of 3 by 2 avatars and one row of
// 5 frames. A larger count needs a new sprite for each index and a new layout.
constexpr int kAvatars = 6, kFrames = 5;

// Indices count from 0 but the sprite files from 1, so index 0 loads the picture numbered 1.
std::string AvatarSprite(int i) { return "Avatar/头像" + std::to_string(i + 1); }
std::string FrameSprite(int i) { return "Avatar/头像框" + std::to_string(i + 1); }

// ---------------------------------------------------------------- panels

// A full-screen panel with a titled card between the two bars; returns the card.
UiNode Card(UiBuilder& ui, UiNode panel, std::string_view titleKey) {
    // The size of 0 by 0 is only a filler, since Fill below sets the real edges. The panel colour
    // is kept but made slightly see-through.
    auto card = ui.TitledCard(panel, titleKey, 0, 0).Color({palette::kPanel.r, palette::kPanel.g, palette::kPanel.b, 0.94f});
    // The margins run left, bottom, right, top. On a 1080 x 2340 canvas the card is 1080 - 72 =
    // 1008 wide and 2340 - 254 - 354 = 1732 high.
    card.Fill(kMargin, kTabBar + 24, kMargin, kTopBar + 24);
    return card;
}

// Builds the backdrop shared by the panels that have none of their own. Up has its pivot on its
// top edge and Down on its bottom edge, so each keeps its outer edge in place when its height
// changes.
UiNode Background(UiBuilder& ui, UiNode canvas, UIManager& manager) {
    auto panel = ui.Panel("BGPanel", canvas);
    auto bg = ui.Box("BG", panel, {0.36f, 0.68f, 0.88f, 1}).Anchor(Anchor::Stretch).NoRaycast();
    // Sky and sand run the full width of any window; UIManager puts them at the edges.
    auto up = ui.Box("Up", panel, {0.62f, 0.85f, 0.97f, 1}).Anchor(Anchor::StretchMiddle).Height(520).Pivot(0.5f, 1).NoRaycast();
    auto down = ui.Box("Down", panel, {0.93f, 0.84f, 0.62f, 1}).Anchor(Anchor::StretchMiddle).Height(420).Pivot(0.5f, 0).NoRaycast();
    manager.bg = &bg.rect();
    manager.up = &up.rect();
    manager.down = &down.rect();
    return panel;
}

// Panel 0: the checkpoint selection.
UiNode FishingPanel(UiBuilder& ui, UiNode canvas, GameManagerLinks& links, UiNode& host) {
    // The select screen makes its own content node, which becomes the host here, so this panel
    // gets no titled card.
    auto panel = ui.Panel("FishingPanel", canvas);
    host = BuildSelectPanel(ui, panel, &links);
    return panel;
}

UiNode SimplePanel(UiBuilder& ui, UiNode canvas, const char* name, std::string_view titleKey, const Color* ownBackground,
                   UiNode& host) {
    // The background is added before the card so that it is drawn behind it. The colour is read
    // during this call only, so the caller may pass the address of a local.
    auto panel = ui.Panel(name, canvas);
    // Panels shown without the shared background bring their own.
    if (ownBackground) ui.Box("Background", panel, *ownBackground).Anchor(Anchor::Stretch);
    host = Card(ui, panel, titleKey);
    return panel;
}

UiNode StorePanel(UiBuilder& ui, UiNode canvas, UIManager& manager, UiNode& host) {
    auto panel = ui.Panel("StorePanel", canvas);
    host = Card(ui, panel, LocKey("商店"));
    // The store's tiles go into Content, top down (UIManager::items in list order).
    auto view = ui.Panel("Scroll View", host).Fill(20, 20, 20, 140);
    // Almost invisible, but still a graphic that takes touches, so a drag that starts between two
    // tiles can reach the scroll view.
    auto viewport = ui.Box("Viewport", view, {1, 1, 1, 0.001f}).Anchor(Anchor::Stretch);
    auto content = ui.Panel("Content", viewport).Anchor(Anchor::StretchTop).Height(0);
    auto& scroll = view.Add<engine::ScrollRect>();
    scroll.viewport = &viewport.rect();
    scroll.content = &content.rect();
    manager.scrollRect = &scroll;
    manager.content = &content.rect();
    // The tiles must exist before the width is measured below.
    BuildStoreTiles(ui, content, manager);
    // The grid keeps its width and stands in the middle of a card wider than the reference.
    float gridWidth = 0;
    // Finds the right edge of the widest row, reading a tile's x as its left edge: a tile at 500
    // that is 300 wide gives 800. Only direct children with a rect count, so a tile must not be
    // wrapped in a plain node.
    for (size_t i = 0; i < content.transform().childCount(); ++i)
        if (auto* tile = engine::RectOf(content.transform().GetChild(i)->gameObject()))
            gridWidth = std::max(gridWidth, tile->anchoredPosition().x + tile->sizeDelta().x);
    // Swaps the stretched width for a fixed one centred at the top. With no tiles the width is 0
    // and the content stays stretched.
    if (gridWidth > 0) content.Anchor(Anchor::Top).Width(gridWidth);
    return panel;
}

// The out-of-stamina panel: 20 stamina for 100 diamonds, or 10 for a video; the cross closes
// it without a refill.
UiNode OutOfStamina(UiBuilder& ui, UiNode canvas, UIManager& manager) {
    // The panel is hidden at once and filled afterwards. The controller added at the end sits on
    // this same panel and also gets it as the object to work on.
    auto panel = ui.Box("HypodynamiaPanel", canvas, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    auto card = ui.TitledCard(panel, LocKey("体力不足"), 900, 980);
    ui.CloseCross(card, panel);
    ui.Image("Icon", card, "UI/Icon/体力").Size(240, 240).At(0, 130).NoRaycast();

    // Each button: what it costs on the left, what it gives on the right.
    auto refill = [&](const char* name, Color colour, const char* costIcon, std::string_view costText, bool localised,
                      int32_t stamina, float x) {
        auto button = ui.ColorButton(name, card, colour).Anchor(Anchor::Bottom).Size(380, 220).At(x, 80);
        ui.Image("CostIcon", button, costIcon).Anchor(Anchor::Top).Size(90, 90).At(-110, -22).NoRaycast();
        // A localised cost is a key that Label looks up; a price is a plain number and goes to
        // Text as it is.
        auto cost = localised ? ui.Label("Cost", button, costText, 36, palette::kTextLight)
                              : ui.Text("Cost", button, costText, 44, palette::kTextLight);
        cost.Anchor(Anchor::Top).Size(240, 90).At(56, -22).BestFit(18, 44);
        ui.Image("StaminaIcon", button, "UI/Icon/体力").Anchor(Anchor::Bottom).Size(80, 80).At(-50, 20).NoRaycast();
        ui.Text("Gain", button, "+" + std::to_string(stamina), 48, palette::kTextLight).Anchor(Anchor::Bottom).Size(140, 80).At(50, 20);
        return button;
    };
    // The prices and gains come from HypodynamiaCtrl, so the buttons show the controller's own
    // numbers. At -205 and 205 the 380-wide buttons leave a gap of 30 between them.
    auto byDiamond = refill("RestoreByDiamond", palette::kButton, "UI/Icon/钻石", std::to_string(HypodynamiaCtrl::kDiamondPrice),
                            false, HypodynamiaCtrl::kDiamondStamina, -205);
    auto byVideo = refill("RestoreByVideo", palette::kButtonBlue, "UI/Icon/视频", LocKey("观看视频"), true,
                          HypodynamiaCtrl::kVideoStamina, 205);

    auto& ctrl = panel.Add<HypodynamiaCtrl>();
    ctrl.restoreStrengthByDiamond = byDiamond.RefTo<engine::Button>();
    ctrl.restoreStrengthByVedio = byVideo.RefTo<engine::Button>();
    ctrl.hypodynamia = &panel.go();
    manager.hypodynamiaCtrl = &ctrl;
    return panel;
}

// ---------------------------------------------------------------- info bar

// A counter: icon, value, and an optional "+" button.
struct Counter {
    UiNode icon, value, plus;
};

// Makes one pill-shaped counter. Without a plus button, c.plus stays an empty node that must not
// be used; InfoBar reads it for diamonds and gold only.
Counter MakeCounter(UiBuilder& ui, UiNode bar, const char* name, const char* icon, float x, bool plus) {
    auto pill = ui.Box(name, bar, palette::kPill).Anchor(Anchor::TopLeft).Size(324, 84).At(x, -212);
    Counter c;
    c.icon = ui.Image("Icon", pill, icon).Anchor(Anchor::Left).Size(100, 100).At(-14, 0).NoRaycast();
    // The right margin of 84 clears the 76-wide button and its offset of 4; without a button, 16
    // is enough.
    c.value = ui.Text("Value", pill, "0", 40, palette::kTextLight).Fill(92, 0, plus ? 84 : 16, 0).BestFit(22, 40);
    c.value.Align(TextAnchor::MiddleLeft);
    if (plus) {
        c.plus = ui.ColorButton("Add", pill, palette::kButton).Anchor(Anchor::Right).Size(76, 76).At(-4, 0);
        ui.Text("Text", c.plus, "+", 56, palette::kTextLight).Anchor(Anchor::Stretch);
    }
    return c;
}

// An avatar in its frame: "AvatarImage" with its child "Frame".
struct AvatarDisplay {
    UiNode root, image, frame;
};

// Builds the picture with its frame, used at size 170 in the bar and 240 in the list's preview.
// Both start on the first avatar and frame.
AvatarDisplay MakeAvatarDisplay(UiBuilder& ui, engine::GameObject& parent, const char* name, float size) {
    AvatarDisplay d;
    d.root = ui.Box(name, parent, palette::kBarDark).Size(size, size);
    d.image = ui.Image("AvatarImage", d.root, AvatarSprite(0)).Fill(8, 8, 8, 8).NoRaycast();
    // The frame is a ring a little larger than the picture.
    const float rim = size * 0.06f;
    // Negative margins push the frame outside the picture. At size 170 the picture is 170 - 16 =
    // 154 wide and the rim 10.2, so the frame is 174.4 wide and reaches just past the dark box.
    d.frame = ui.Image("Frame", d.image, FrameSprite(0)).Anchor(Anchor::Stretch).Fill(-rim, -rim, -rim, -rim);
    d.frame.NoRaycast();
    return d;
}

// The bar with what the later parts of the main screens aim at: the avatar that opens the list,
// and the counters' icons the effects fly to.
struct InfoBarParts {
    // The three icon nodes have the same type and InfoBar fills this struct by position, so a
    // changed order would compile and send the effects to the wrong counters.
    PlayerInfoCtrl* info = nullptr;
    UiNode avatar, staminaIcon, diamondIcon, goldIcon;
};

InfoBarParts InfoBar(UiBuilder& ui, UiNode canvas, MainUi& out) {
    auto bar = ui.Box("PlayerInfo", canvas, palette::kBar).Anchor(Anchor::StretchTop).Height(kTopBar);
    ui.Box("Edge", bar, palette::kBarDark).Anchor(Anchor::StretchBottom).Height(8).NoRaycast();
    auto& info = bar.Add<PlayerInfoCtrl>();

    AvatarDisplay avatar = MakeAvatarDisplay(ui, bar, "Avatar", 170);
    avatar.root.Anchor(Anchor::TopLeft).At(30, -24);
    // The button gets no click handler yet, because the list it opens is built later, in
    // AvatarChoice.
    avatar.root.Add<engine::Button>();
    avatar.root.Sound(false);
    info.avatar1 = &avatar.root.transform();
    info.avatar1Image = avatar.image.RefTo<engine::Image>();
    info.avatar1Frame = avatar.frame.RefTo<engine::Image>();

    auto name = ui.Text("Name", bar, "", 48, palette::kTextLight).Anchor(Anchor::TopLeft).Size(420, 64).At(230, -26);
    name.Align(TextAnchor::MiddleLeft).BestFit(24, 48);
    auto level = ui.Text("Level", bar, "Lv.0", 38, {1, 0.88f, 0.45f, 1}).Anchor(Anchor::TopLeft).Size(200, 56).At(230, -96);
    level.Align(TextAnchor::MiddleLeft);
    auto uid = ui.Text("UID", bar, "UID：", 30, {0.85f, 0.92f, 1, 1}).Anchor(Anchor::TopLeft).Size(400, 50).At(440, -100);
    uid.Align(TextAnchor::MiddleLeft);

    // The step is the pill's width of 324 plus a gap of 24. The pills start at 30, 378 and 726,
    // and the last ends at 1050, which leaves 30 on the right of a 1080-wide bar.
    const float x0 = 30, step = 324 + 24;
    Counter stamina = MakeCounter(ui, bar, "Stamina", "UI/Icon/体力", x0, false);
    Counter diamond = MakeCounter(ui, bar, "Diamond", "UI/Icon/钻石", x0 + step, true);
    Counter gold = MakeCounter(ui, bar, "Gold", "UI/Icon/金币", x0 + 2 * step, true);
    info.playerName = name.RefTo<engine::Text>();
    info.level = level.RefTo<engine::Text>();
    info.uid = uid.RefTo<engine::Text>();
    info.stamina = stamina.value.RefTo<engine::Text>();
    info.diamond = diamond.value.RefTo<engine::Text>();
    info.goldCoin = gold.value.RefTo<engine::Text>();
    info.diamondButton = diamond.plus.RefTo<engine::Button>();
    info.goldButton = gold.plus.RefTo<engine::Button>();

    // The sprites are stored in index order, the same order in which AvatarChoice builds its cells
    // and pop-up pictures. Keep these loops in step.
    for (int i = 0; i < kAvatars; ++i) info.avatarSprites.push_back(UiBuilder::LoadSprite(AvatarSprite(i)));
    for (int i = 0; i < kFrames; ++i) info.frameSprites.push_back(UiBuilder::LoadSprite(FrameSprite(i)));

    out.playerInfo = &info;
    return {&info, avatar.root, stamina.icon, diamond.icon, gold.icon};
}

// The avatar and frame list, opened from the bar's avatar, and the pop-up that sells a locked
// picture.
void AvatarChoice(UiBuilder& ui, UiNode canvas, const InfoBarParts& bar, MainUi& out) {
    // Needs the result of InfoBar: the controller there is filled further here, and the bar's
    // avatar button gets its click handler.
    PlayerInfoCtrl& info = *bar.info;
    auto panel = ui.Box("AvatarPanel", canvas, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    auto card = ui.TitledCard(panel, LocKey("头像"), 960, 1300);
    ui.CloseCross(card, panel);
    // The click handler keeps this reference, not the node, and tests it before showing the list.
    engine::Ref<engine::GameObject> panelRef(&panel.go());

    AvatarDisplay preview = MakeAvatarDisplay(ui, card, "Preview", 240);
    preview.root.Anchor(Anchor::Top).At(0, -150);
    info.avatar2 = &preview.root.transform();
    info.avatar2Image = preview.image.RefTo<engine::Image>();
    info.avatar2Frame = preview.frame.RefTo<engine::Image>();

    const float cell = 230, gap = 30;
    // Three cells of 230 and two gaps of 30 make 750 by 490. The block starts 430 down and ends at
    // 920, just above the frames' title at 960.
    auto avatars = ui.Panel("Avatars", card).Anchor(Anchor::Top).Size(3 * cell + 2 * gap, 2 * cell + gap).At(0, -430);
    for (int i = 0; i < kAvatars; ++i) {
        // Cells are placed from the grid's middle in steps of 260. Cell 4 is in column 1 of the
        // lower row, so it goes to x = 0, y = -130.
        float x = (i % 3) * (cell + gap) - (cell + gap), y = (i < 3 ? 1 : -1) * (cell + gap) * 0.5f;
        auto c = ui.ColorButton("Avatar" + std::to_string(i + 1), avatars, palette::kBarDark).Size(cell, cell).At(x, y);
        auto picture = ui.Image("Picture", c, AvatarSprite(i)).Fill(14, 14, 14, 14).NoRaycast();
        auto& item = c.Add<AvatarItemCtrl>();
        item.isAvatar = true;
        item.button = c.RefTo<engine::Button>();
        item.image = picture.RefTo<engine::Image>();
    }
    ui.Label("FramesTitle", card, LocKey("头像框"), 48).Anchor(Anchor::Top).Size(600, 70).At(0, -960);
    const float fcell = 160, fgap = 24;
    auto frames = ui.Panel("Frames", card).Anchor(Anchor::Top).Size(5 * fcell + 4 * fgap, fcell).At(0, -1060);
    for (int i = 0; i < kFrames; ++i) {
        // Index 2 is the middle frame, so the five centres run from -368 to 368 in steps of 184
        // and fill the row's width of 896 exactly.
        float x = (i - 2) * (fcell + fgap);
        auto c = ui.Button("Frame" + std::to_string(i + 1), frames, FrameSprite(i)).Size(fcell, fcell).At(x, 0);
        auto& item = c.Add<AvatarItemCtrl>();
        item.isAvatar = false;
        item.button = c.RefTo<engine::Button>();
        // A frame's cell is itself the picture, so button and image are on one node; an avatar's
        // picture is a child of its cell.
        item.image = c.RefTo<engine::Image>();
    }
    out.avatarPanel = panel;

    // Opening the list from the bar's avatar.
    bar.avatar.Get<engine::Button>().onClick.AddPersistentListener([panelRef] { if (panelRef) panelRef->SetActive(true); });

    // The pop-up offering one locked avatar or frame.
    // Over the list's own shade: a lighter one.
    auto popup = ui.Box("GetAvatar", canvas, {0, 0, 0, 0.3f}).Anchor(Anchor::Stretch).Hidden();
    auto pcard = ui.TitledCard(popup, LocKey("获取头像"), 760, 760, 52);
    ui.CloseCross(pcard, popup);

    // The avatars and the frames are stacked at the same spot, all active when built. The
    // controller gets both parents below, so that the one on offer can be picked out by its place
    // among the children.
    auto pa = ui.Panel("Avatars", pcard).Anchor(Anchor::Top).Size(300, 300).At(0, -170);
    for (int i = 0; i < kAvatars; ++i) ui.Image("Avatar" + std::to_string(i + 1), pa, AvatarSprite(i)).Anchor(Anchor::Stretch).NoRaycast();
    auto pf = ui.Panel("Frames", pcard).Anchor(Anchor::Top).Size(300, 300).At(0, -170);
    for (int i = 0; i < kFrames; ++i) ui.Image("Frame" + std::to_string(i + 1), pf, FrameSprite(i)).Anchor(Anchor::Stretch).NoRaycast();

    auto byDiamond = ui.ColorButton("GetAvatarByDiamond", pcard, palette::kButton).Anchor(Anchor::Bottom).Size(320, 130).At(-176, 70);
    ui.Image("Icon", byDiamond, "UI/Icon/钻石").Anchor(Anchor::Left).Size(96, 96).At(24, 0).NoRaycast();
    // The price text is made from PlayerInfoCtrl's constant, so it changes with it.
    ui.Text("Text", byDiamond, std::to_string(PlayerInfoCtrl::kAvatarPrice), 52, palette::kTextLight).Fill(120, 0, 20, 0);
    auto byLook = ui.ColorButton("GetAvatarByLook", pcard, palette::kButtonBlue).Anchor(Anchor::Bottom).Size(320, 130).At(176, 70);
    ui.Image("Icon", byLook, "UI/Icon/视频").Anchor(Anchor::Left).Size(96, 96).At(20, 0).NoRaycast();
    ui.Label("Text", byLook, LocKey("免费获取"), 44, palette::kTextLight).Fill(112, 0, 8, 0).BestFit(20, 44);

    info.getAvatar = engine::Ref<engine::GameObject>(&popup.go());
    info.popUpAvatar = &pa.transform();
    info.popUpFrame = &pf.transform();
    info.getAvatarByDiamond = byDiamond.RefTo<engine::Button>();
    info.getAvatarByLook = byLook.RefTo<engine::Button>();
}

// ---------------------------------------------------------------- navigation bar

BottomNavigationBarCtrl& NavigationBar(UiBuilder& ui, UiNode canvas) {
    // Builds the bar and its five tabs and stores each tab's button in the controller. Switching
    // panels is not wired here.
    auto bar = ui.Box("BottomNavigationBar", canvas, palette::kBar).Anchor(Anchor::StretchBottom).Height(kTabBar);
    ui.Box("Edge", bar, palette::kBarDark).Anchor(Anchor::StretchTop).Height(8).NoRaycast();
    auto& nav = bar.Add<BottomNavigationBarCtrl>();
    nav.duration = 0.3f;
    // Comes to -460, two bar heights below zero, and follows a change of the bar's height.
    nav.pos = -kTabBar * 2;

    // Each row carries the address of the controller field it fills, so one loop can set five
    // separately named fields. A new tab needs a row here and new fractions below.
    struct Tab {
        const char* name;
        const char* key;
        const char* icon;
        engine::Ref<engine::Button>* field;
    };
    const Tab tabs[] = {
        {"Fishpond", LocKey("鱼塘"), "UI/Tab/鱼塘", &nav.Fishpond}, {"Cats", LocKey("猫咪"), "UI/Tab/猫咪", &nav.Cats},
        {"Fishing", LocKey("钓鱼"), "UI/Tab/钓鱼", &nav.Fishing},   {"Store", LocKey("商店"), "UI/Tab/商店", &nav.Store},
        {"Talent", LocKey("天赋"), "UI/Tab/天赋", &nav.Talent},
    };
    // Each tab takes a fifth of the bar, however wide the window.
    for (int i = 0; i < 5; ++i) {
        const Tab& t = tabs[i];
        // The height leaves the top 8 units to the edge strip. The nearly invisible colour still
        // gives the button an area to touch.
        auto tab = ui.ColorButton(t.name, bar, {1, 1, 1, 0.001f}).Anchor(Anchor::StretchBottom).Height(kTabBar - 8);
        // The anchors replace the full-width ones set just above. Tab 2 spans 0.4 to 0.6 of the
        // bar, 216 units at a width of 1080. The casts matter: in whole numbers i / 5 would be 0
        // for the first four tabs.
        tab.rect().SetAnchors({static_cast<float>(i) / 5, 0}, {static_cast<float>(i + 1) / 5, 0});
        ui.Image("Icon", tab, t.icon).Anchor(Anchor::Top).Size(124, 124).At(0, -14).NoRaycast();
        ui.Label("Text", tab, t.key, 36, palette::kTextLight).Anchor(Anchor::StretchBottom).Height(70).At(0, 10);
        *t.field = tab.RefTo<engine::Button>();
    }
    return nav;
}

// ---------------------------------------------------------------- fly effects

FlyEffect& Effect(UiBuilder& ui, UiNode canvas, const char* name, const char* icon, int seed, UiNode target) {
    // The effect starts hidden. Its icon is the path of a template, not of a sprite, and has to
    // match one registered by RegisterMainUiTemplates.
    auto node = ui.Panel(name, canvas).Hidden();
    auto& fly = node.Add<FlyEffect>();
    fly.iconTemplate = icon;
    fly.seed = seed;
    // The target is held as the icon's transform, so the counter has to be built before the
    // effect.
    fly.targetPosition = &target.transform();
    return fly;
}

void RegisterIcon(const char* path, const char* sprite) {
    // The lambda captures the pointer and not the text, so the sprite name must live as long as
    // the template. The string literals passed below do.
    UiBuilder::RegisterTemplate(path, "Icon", 90, 90, [sprite](UiBuilder&, UiNode icon) { icon.Sprite(sprite); });
}
}  // namespace

// Registers the icons under the same path constants that BuildMainUi gives to the effects, along
// with the gift templates. Call it before an effect needs its icon.
void RegisterMainUiTemplates() {
    RegisterIcon(kFlyCoin, "UI/Icon/金币");
    RegisterIcon(kFlyDiamond, "UI/Icon/钻石");
    RegisterIcon(kFlyStamina, "UI/Icon/体力");
    RegisterGiftTemplates();
}

MainUi BuildMainUi(UiBuilder& ui, const MainUiOptions& options) {
    MainUi out;
    auto canvas = ui.Canvas("Canvas", 0);
    out.canvas = canvas;
    auto& manager = canvas.Add<UIManager>();
    auto& links = canvas.Add<GameManagerLinks>();
    // The same option also decides below which panels start active, so the first frame and
    // UIManager's start agree.
    manager.restorePanels = options.showPanels;
    out.uiManager = &manager;
    out.links = &links;

    // Drawn in this order: the background under every panel.
    const Color catsRoom{0.98f, 0.86f, 0.72f, 1}, pondWater{0.45f, 0.78f, 0.62f, 1};
    // The numbers are panel indices, not the building order: the background is number 3 but is
    // built first so that the others are drawn over it.
    UiNode p3 = Background(ui, canvas, manager);
    UiNode p0 = FishingPanel(ui, canvas, links, out.panelHosts[0]);
    UiNode p1 = SimplePanel(ui, canvas, "CatsPanel", LocKey("猫咪"), &catsRoom, out.panelHosts[1]);
    UiNode p2 = StorePanel(ui, canvas, manager, out.panelHosts[2]);
    UiNode p4 = SimplePanel(ui, canvas, "FishpondPanel", LocKey("鱼塘"), &pondWater, out.panelHosts[4]);
    // Talent passes no colour, so it relies on the shared background being shown behind it.
    UiNode p5 = SimplePanel(ui, canvas, "TalentPanel", LocKey("天赋"), nullptr, out.panelHosts[5]);
    // The background has no card, so its host is the panel itself.
    out.panelHosts[3] = p3;
    // The position in this array is the index UIManager knows a panel by, so the order must match
    // the panelHosts indices above.
    const UiNode panels[6] = {p0, p1, p2, p3, p4, p5};
    // The first frame already shows what UIManager will open when it starts.
    UIManager::Remembered shown = UIManager::remembered();
    for (int i = 0; i < 6; ++i) {
        manager.panels.emplace_back(&panels[i].go());
        // With panel 0 remembered and the background on, panels 0 and 3 start active. With
        // showPanels false, all six start hidden.
        bool active = options.showPanels && (i == shown.panel || (i == UIManager::kBackground && shown.background));
        panels[i].go().SetActive(active);
    }

    // Built after the panels but before the bars, so its shade covers the panels while both bars
    // are drawn over it.
    auto outOfStamina = OutOfStamina(ui, canvas, manager);
    manager.hypodynamiaPanel = &outOfStamina.go();

    // Must come before the effects and AvatarChoice, which both use the nodes it returns.
    InfoBarParts bar = InfoBar(ui, canvas, out);
    auto& nav = NavigationBar(ui, canvas);
    out.navigationBar = &nav;
    links.bottomNavigationBarCtrl = &nav;

    // The effects fly to the counters' icons.
    manager.coinAnimation = &Effect(ui, canvas, "CoinAnimation", kFlyCoin, 11, bar.goldIcon);
    manager.diamondAnimation = &Effect(ui, canvas, "DiamondAnimation", kFlyDiamond, 22, bar.diamondIcon);
    manager.staminaAnimation = &Effect(ui, canvas, "StaminaAnimation", kFlyStamina, 33, bar.staminaIcon);

    // Comes last so that the list and its pop-up are drawn over the bars and the effects.
    AvatarChoice(ui, canvas, bar, out);
    return out;
}

}  // namespace catcast::scenes
