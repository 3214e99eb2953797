#include "scenes/CatsScreen.h"

#include <string>

#include "core/services/LocalizationManager.h"
#include "engine/LayoutGroup.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "core/data/EquipmentTable.h"
#include "progression/AttributeDetailsCtrl.h"
#include "progression/CharacterSwapper.h"
#include "progression/PlayeUIDisplay.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/EquipmentDetailsCtrl.h"
#include "progression/EquipmentSlotCtrl.h"
#include "progression/InventoryItemCtrl.h"
#include "scenes/GameManagerLinks.h"
#include "scenes/LotteryScreens.h"

namespace catcast::scenes {
using engine::Color;
using engine::TextAnchor;

namespace {
constexpr float kCell = 200, kCellGap = 22;
constexpr float kSlot = 150;
constexpr float kSlotsH = 3 * (kSlot + 60) - 10;
constexpr const char* kEmptyLook = "UI/Panel/格子";
constexpr Color kStrip{0.91f, 0.84f, 0.70f, 1};
constexpr Color kFrame{1.0f, 0.80f, 0.18f, 1};

// Slot order on screen follows EquipmentType: rod, hook, net, hat, glasses, ornament.
constexpr const char* kTypeKeys[6] = {"鱼竿", "鱼钩", "网兜", "帽子", "眼镜", "饰品"};

engine::GameObject& BuildCell(engine::GameObject* parent) {
    UiBuilder ui;
    auto& go = UiBuilder::Node("InventoryItem", parent);
    UiNode cell(go);
    cell.Size(kCell, kCell);
    auto& item = cell.Add<InventoryItemCtrl>();
    auto face = ui.Button("Basemap", cell, kEmptyLook).Anchor(Anchor::Stretch);
    auto icon = ui.Image("Icon", face, "").Fill(18, 18, 18, 18).Preserve().NoRaycast();
    auto count = ui.Text("Number", face, "1", 36, palette::kTextLight).Anchor(Anchor::BottomRight).Size(110, 50).At(-10, 6);
    count.Align(TextAnchor::LowerRight);
    auto dot = ui.Image("Point", face, "UI/Icon/红点").Anchor(Anchor::TopRight).Size(44, 44).At(-6, -6).NoRaycast();
    item.basemap = face.RefTo<engine::Image>();
    item.viewDetails = face.RefTo<engine::Button>();
    item.itemImage = icon.RefTo<engine::Image>();
    item.point = dot.RefTo<engine::Image>();
    item.number = count.RefTo<engine::Text>();
    return go;
}

UiNode Counter(UiBuilder& ui, UiNode parent, const char* name, const char* key, engine::Ref<engine::Text>& field) {
    auto box = ui.Image(name, parent, "UI/Panel/药丸").Size(220, 110);
    ui.Label("Label", box, key, 28, palette::kTextLight).Anchor(Anchor::StretchTop).Height(44).At(0, -6);
    auto value = ui.Text("Value", box, "0", 40, palette::kTextLight).Anchor(Anchor::StretchBottom).Height(56).At(0, 6);
    field = value.RefTo<engine::Text>();
    return box;
}

// The cat figure: boat behind, cat with paws, rod and hook, worn hat, glasses and ornament,
// boat front over the cat's lower half. Parts take their sprite's size when drawn.
void Figure(UiBuilder& ui, UiNode slots) {
    auto area = ui.Panel("Figure", slots).Anchor(Anchor::Top).Size(560, kSlotsH);
    area.Add<CharacterSwapper>();
    auto& d = area.Add<PlayeUIDisplay>();
    auto image = [&](const char* name, float x, float y, float w, float h) {
        auto n = ui.Image(name, area, "").Size(w, h).At(x, y).NoRaycast();
        return n.RefTo<engine::Image>();
    };
    const float cy = -30;  // the cat's centre
    d.boat_back = image("BoatBack", 0, cy - 70, 420, 280);
    d.hand_back = image("HandBack", -78, cy - 40, 60, 70);
    d.fishingRod = image("FishingRod", 120, cy + 70, 240, 240);
    d.fishhook = image("Fishhook", 236, cy - 60, 60, 90);
    d.body = image("Body", 0, cy, 220, 240);
    d.hand_front = image("HandFront", 70, cy - 40, 60, 70);
    d.glasses = image("Glasses", 0, cy + 38, 170, 80);
    const EquipmentTable table = EquipmentTable::Load();
    for (const auto& e : table.allEquipments) {
        if (e->Type == 6) {
            auto a = ui.Image(e->Name, area, "").Size(120, 120).At(0, cy - 42).NoRaycast().Hidden();
            d.accessory.push_back(a.RefTo<engine::Image>());
        }
    }
    for (const auto& e : table.allEquipments) {
        if (e->Type == 4) {
            auto h = ui.Image(e->Name, area, "").Size(200, 150).At(0, cy + 118).NoRaycast().Hidden();
            d.hat.push_back(h.RefTo<engine::Image>());
        }
    }
    d.boat_front = image("BoatFront", 0, cy - 150, 420, 196);
    for (int i = 1; i <= 5; ++i) {
        d.boat_front_list.push_back(UiBuilder::LoadSprite("Figure/船/前" + std::to_string(i)));
        d.boat_back_list.push_back(UiBuilder::LoadSprite("Figure/船/后" + std::to_string(i)));
    }
    for (const auto& e : table.allEquipments)
        if (e->Type == 2) d.fishhookSpirtes.push_back(UiBuilder::LoadSprite("Figure/鱼钩/" + e->Name));
    d.fishhookSpirtes.push_back(UiBuilder::LoadSprite("Figure/鱼钩/小鱼钩"));
}

UiNode Details(UiBuilder& ui, engine::GameObject& canvas, EquipmentDetailsCtrl*& out) {
    auto panel = ui.Box("EquipmentDetails", canvas, palette::kShade).Anchor(Anchor::Stretch);
    auto card = ui.TitledCard(panel, LocKey("装备"), 820, 900);
    ui.CloseCross(card, panel);
    auto& details = panel.Add<EquipmentDetailsCtrl>();
    auto plate = ui.Image("Plate", card, kEmptyLook).Anchor(Anchor::Top).Size(260, 260).At(0, -170);
    auto image = ui.Image("Image", plate, "").Fill(24, 24, 24, 24).Preserve().NoRaycast();
    auto name = ui.Text("Name", card, "", 52).Anchor(Anchor::Top).Size(740, 70).At(0, -450);
    auto quality = ui.Text("Quality", card, "", 36, {0.55f, 0.36f, 0.12f, 1}).Anchor(Anchor::Top).Size(740, 50).At(0, -525);
    auto description = ui.Text("Description", card, "", 34).Anchor(Anchor::Top).Size(700, 140).At(0, -590);
    description.BestFit(20, 34);
    auto sell = ui.ColorButton("SellButton", card, palette::kButtonBlue, LocKey("出售"), 44).Anchor(Anchor::Bottom).Size(300, 110).At(-180, 40);
    auto use = ui.ColorButton("UseButton", card, palette::kButton, LocKey("使用"), 44).Anchor(Anchor::Bottom).Size(300, 110).At(180, 40);
    details._image = image.RefTo<engine::Image>();
    details._name = name.RefTo<engine::Text>();
    details._quality = quality.RefTo<engine::Text>();
    details._description = description.RefTo<engine::Text>();
    details.sellButton = sell.RefTo<engine::Button>();
    details.useButton = use.RefTo<engine::Button>();
    out = &details;
    return panel;
}

UiNode Attributes(UiBuilder& ui, engine::GameObject& canvas, AttributeDetailsCtrl*& out) {
    auto panel = ui.Box("AttributeDetails", canvas, palette::kShade).Anchor(Anchor::Stretch);
    auto card = ui.TitledCard(panel, LocKey("属性"), 760, 860);
    ui.CloseCross(card, panel);
    auto& sheet = panel.Add<AttributeDetailsCtrl>();
    engine::Ref<engine::Text>* fields[7] = {&sheet.stamina, &sheet.depth, &sheet.capacity, &sheet.lucky,
                                             &sheet.hitRate, &sheet.lazyRate, &sheet.stealRate};
    const char* names[7] = {"Stamina", "Depth", "Capacity", "Lucky", "HitRate", "LazyRate", "StealRate"};
    for (int i = 0; i < 7; ++i) {
        auto t = ui.Text(names[i], card, "", 40).Anchor(Anchor::Top).Size(620, 80).At(0, -170 - 90.0f * static_cast<float>(i));
        t.Align(TextAnchor::MiddleLeft);
        *fields[i] = t.RefTo<engine::Text>();
    }
    out = &sheet;
    return panel;
}
}  // namespace

void RegisterCatsTemplates() { engine::Resources::RegisterTemplate(kInventoryItem, BuildCell); }

CatsScreen BuildCatsScreen(UiBuilder& ui, engine::GameObject& canvas, UiNode host, GameManagerLinks* links) {
    RegisterCatsTemplates();
    CatsScreen out;
    auto bag = ui.Panel("Bag", host).Fill(24, 24, 24, 140);
    auto& ctrl = bag.Add<CatsPanelCtrl>();
    ctrl.cellTemplate = kInventoryItem;
    out.ctrl = &ctrl;
    if (links) links->catsPanelCtrl = &ctrl;

    // The six worn slots in two columns, the cat figure between them.
    auto slots = ui.Panel("Equipments", bag).Anchor(Anchor::StretchTop).Height(kSlotsH);
    for (int i = 0; i < 6; ++i) {
        const bool left = i < 3;
        auto slot = ui.Panel(std::string("Slot") + std::to_string(i), slots).Anchor(left ? Anchor::TopLeft : Anchor::TopRight);
        slot.Size(kSlot, kSlot + 50).At(0, -static_cast<float>(i % 3) * (kSlot + 60));
        auto face = ui.Button("Basemap", slot, kEmptyLook).Anchor(Anchor::Top).Size(kSlot, kSlot);
        ui.Image("Icon", face, "").Fill(14, 14, 14, 14).Preserve().NoRaycast().Hidden();
        ui.Label("Type", slot, LocKey(kTypeKeys[i]), 28).Anchor(Anchor::StretchBottom).Height(44);
        slot.Add<EquipmentSlotCtrl>().equipmentType = i;
    }
    Figure(ui, slots);

    // The four figures and the filter.
    auto strip = ui.Box("Attributes", bag, kStrip).Anchor(Anchor::StretchTop).Height(140).At(0, -kSlotsH - 10);
    strip.NoRaycast();
    const float fx = 20;
    Counter(ui, strip, "Stamina", LocKey("体力"), ctrl.stamina).Anchor(Anchor::Left).At(fx, 0);
    Counter(ui, strip, "Depth", LocKey("水深"), ctrl.depth).Anchor(Anchor::Left).At(fx + 240, 0);
    Counter(ui, strip, "Number", LocKey("容量"), ctrl.number).Anchor(Anchor::Left).At(fx + 480, 0);
    Counter(ui, strip, "Lucky", LocKey("幸运"), ctrl.lucky).Anchor(Anchor::Left).At(fx + 720, 0);

    auto sort = ui.ColorButton("Sort", bag, palette::kButtonBlue, LocKey("筛选"), 36).Anchor(Anchor::TopRight).Size(200, 90);
    sort.At(0, -kSlotsH - 170);
    ctrl.sort = sort.RefTo<engine::Button>();

    // The bag grid under them.
    const float listTop = kSlotsH + 280;
    auto view = ui.Panel("Scroll View", bag).Fill(0, 0, 0, listTop);
    auto viewport = ui.Box("Viewport", view, {1, 1, 1, 0.001f}).Anchor(Anchor::Stretch);
    viewport.Add<engine::RectMask2D>();
    auto content = ui.Panel("Content", viewport).Anchor(Anchor::StretchTop).Height(0);
    auto& grid = content.Add<engine::GridLayoutGroup>();
    grid.cellSize = {kCell, kCell};
    grid.spacing = {kCellGap, kCellGap};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.padding.top = 10;
    grid.padding.left = 47;  // four columns centred in the card
    grid.padding.bottom = 10;
    content.Add<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.Add<engine::ScrollRect>();
    scroll.viewport = &viewport.rect();
    scroll.content = &content.rect();
    ctrl.content = &content.transform();

    // The frame over the cell whose details are open; it follows the cell it marks.
    auto frame = ui.Box("Select", viewport, {kFrame.r, kFrame.g, kFrame.b, 0.45f}).Size(kCell + 16, kCell + 16).NoRaycast().Hidden();
    ctrl.select = &frame.go();

    // Drawn over the grid: the filter box.
    auto box = ui.Image("SortBox", bag, "UI/Panel/卡片").Anchor(Anchor::TopRight).Size(260, 7 * 96 + 24).At(0, -kSlotsH - 270).Hidden();
    engine::Ref<CatsPanelCtrl> ref(&ctrl);
    for (int i = 0; i < 6; ++i) {
        auto b = ui.ColorButton(std::string("Type") + std::to_string(i), box, palette::kButton, LocKey(kTypeKeys[i]), 34)
                     .Anchor(Anchor::Top).Size(220, 84).At(0, -12 - 96.0f * static_cast<float>(i));
        b.OnClick([ref, i] { if (ref) ref->GetIndex(i); });
    }
    ctrl.sortBox = &box.go();

    auto info = ui.ColorButton("AttributeButton", bag, palette::kButtonBlue, LocKey("属性"), 36).Anchor(Anchor::TopLeft).Size(200, 90);
    info.At(0, -kSlotsH - 170).Sound();

    EquipmentDetailsCtrl* details = nullptr;
    auto pop = Details(ui, canvas, details);
    ctrl.equipmentDetails = details;
    out.details = &pop.go();
    AttributeDetailsCtrl* sheet = nullptr;
    auto sheetPanel = Attributes(ui, canvas, sheet);
    out.attributes = sheet;
    engine::Ref<engine::GameObject> sheetRef(&sheetPanel.go());
    info.OnClick([sheetRef] { if (sheetRef) sheetRef->SetActive(true); });
    pop.Hidden();
    sheetPanel.Hidden();
    PlaceUnder(canvas, pop.go(), "CoinAnimation");
    PlaceUnder(canvas, sheetPanel.go(), "CoinAnimation");
    return out;
}

}  // namespace catcast::scenes
