/*
 * Builds the cat page: worn slots around the cat figure, attribute counters, the filter and the
 * bag grid, plus three pop-ups on the canvas for equipment details, attributes and the choice of
 * cat. BuildCatsScreen registers the cell template, lays the page out from top to bottom with
 * offsets derived from the slot block's height, and passes each control to the controller that
 * drives it. The pop-up builders return their panel and hand their controller back through a
 * reference. All three pop-ups end up hidden, and the click handlers hold engine references to the
 * objects they use.
 */
#include "scenes/CatsScreen.h"

#include <string>

#include "core/services/LocalizationManager.h"
#include "engine/LayoutGroup.h"
#include "engine/Resources.h"
#include "core/data/EquipmentTable.h"
#include "progression/AttributeDetailsCtrl.h"
#include "progression/CharacterSwapper.h"
#include "progression/PlayeUIDisplay.h"
#include "progression/PlayerInterfaceCtrl.h"
#include "engine/AudioSystem.h"
#include "engine/SkeletonAnimation.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/ChangeCatsCtrl.h"
#include "progression/ClickToIndexCtrl.h"
#include "core/data/TableLoader.h"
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
// Three slots of height kSlot + 50 = 200 at a pitch of 210 take 2 * 210 + 200 = 620, so the last
// gap of 10 is taken off.
constexpr float kSlotsH = 3 * (kSlot + 60) - 10;
constexpr const char* kEmptyLook = "UI/Panel/格子";
constexpr Color kStrip{0.91f, 0.84f, 0.70f, 1};
constexpr Color kFrame{1.0f, 0.80f, 0.18f, 1};

// Slot order on screen follows EquipmentType: rod, hook, net, hat, glasses, ornament.
constexpr const char* kTypeKeys[6] = {"鱼竿", "鱼钩", "网兜", "帽子", "眼镜", "饰品"};

// Runs as a registered template that receives only the parent, so it makes a builder of its own.
// The plate is both the picture and the button of the cell; the icon and the dot over it ignore
// raycasts so that taps reach it.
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

// Writes the value text into the caller's field and returns the box unanchored, so the caller
// decides where it goes. The label is fixed by its key; the value starts at "0".
UiNode Counter(UiBuilder& ui, UiNode parent, const char* name, const char* key, engine::Ref<engine::Text>& field) {
    auto box = ui.Image(name, parent, "UI/Panel/药丸").Size(220, 110);
    ui.Label("Label", box, key, 28, palette::kTextLight).Anchor(Anchor::StretchTop).Height(44).At(0, -6);
    auto value = ui.Text("Value", box, "0", 40, palette::kTextLight).Anchor(Anchor::StretchBottom).Height(56).At(0, 6);
    field = value.RefTo<engine::Text>();
    return box;
}

// The four attribute counters in a row, the first at `x0` and each `step` further on; the
// bag and the cat choice space them a little differently and name the capacity each its way.
void AttributeCounters(UiBuilder& ui, UiNode strip, float x0, float step, const char* capacityName,
                       engine::Ref<engine::Text>& stamina, engine::Ref<engine::Text>& depth,
                       engine::Ref<engine::Text>& capacity, engine::Ref<engine::Text>& lucky) {
    // Boxes are 220 wide, so the step must be larger than that. The bag uses 20 and 240, giving
    // 20, 260, 500 and 740 with the last box ending at 960; the cat choice uses 30 and 235, and
    // ends at 735 + 220 = 955.
    Counter(ui, strip, "Stamina", LocKey("体力"), stamina).Anchor(Anchor::Left).At(x0, 0);
    Counter(ui, strip, "Depth", LocKey("水深"), depth).Anchor(Anchor::Left).At(x0 + step, 0);
    Counter(ui, strip, capacityName, LocKey("容量"), capacity).Anchor(Anchor::Left).At(x0 + 2 * step, 0);
    Counter(ui, strip, "Lucky", LocKey("幸运"), lucky).Anchor(Anchor::Left).At(x0 + 3 * step, 0);
}

// The cat figure: boat behind, cat with paws, rod and hook, worn hat, glasses and ornament,
// boat front over the cat's lower half. Parts take their sprite's size when drawn. The cat
// (everything but the boat) hops and breathes as its skeleton stand-in plays; a tap on it
// makes it react, and left alone it falls asleep.
void Figure(UiBuilder& ui, UiNode slots) {
    // Creation order is drawing order here: a part made later covers the earlier ones, so moving a
    // line in this function changes what hides what.
    auto area = ui.Panel("Figure", slots).Anchor(Anchor::Top).Size(560, kSlotsH);
    area.Add<CharacterSwapper>();
    auto& armature = area.Add<engine::SkeletonAnimation>();
    armature.skeletonName = "Cat";
    armature.ui = true;
    armature.tint = {1, 1, 1, 0};  // the figure's parts draw the cat
    auto& d = area.Add<PlayeUIDisplay>();
    // The same skeleton goes to the display here and to the tap controller at the end, so both
    // work with one animation state.
    d.armature = &armature;
    d.hopHeight = 26;
    // Makes an empty, untappable image and returns the reference the display keeps. Its size is
    // only a starting value.
    auto image = [&](const char* name, UiNode parent, float x, float y, float w, float h) {
        auto n = ui.Image(name, parent, "").Size(w, h).At(x, y).NoRaycast();
        return n.RefTo<engine::Image>();
    };
    const float cy = -30;  // the cat's centre
    d.boat_back = image("BoatBack", area, 0, cy - 70, 420, 280);
    // Everything that moves with the cat goes under this node. The boat parts and the sleep mark
    // are children of the area instead, so they stay still when the pose moves.
    auto pose = ui.Panel("Pose", area).Anchor(Anchor::Stretch);
    d.pose = &pose.transform();
    d.hand_back = image("HandBack", pose, -78, cy - 40, 60, 70);
    d.fishingRod = image("FishingRod", pose, 120, cy + 70, 240, 240);
    d.fishhook = image("Fishhook", pose, 236, cy - 60, 60, 90);
    d.body = image("Body", pose, 0, cy, 220, 240);
    d.hand_front = image("HandFront", pose, 70, cy - 40, 60, 70);
    d.glasses = image("Glasses", pose, 0, cy + 38, 170, 80);
    // The table decides how many ornaments, hats and hooks the figure has. Each ornament and hat
    // gets its own hidden image, and the lists keep the table's order, so entry n is the nth item
    // of that type.
    const EquipmentTable table = EquipmentTable::Load();
    for (const auto& e : table.allEquipments) {
        if (e->Type == 6) {
            auto a = ui.Image(e->Name, pose, "").Size(120, 120).At(0, cy - 42).NoRaycast().Hidden();
            d.accessory.push_back(a.RefTo<engine::Image>());
        }
    }
    // A second pass, not a branch of the first, so that every hat is made after every ornament and
    // draws above it whatever the table's order.
    for (const auto& e : table.allEquipments) {
        if (e->Type == 4) {
            auto h = ui.Image(e->Name, pose, "").Size(200, 150).At(0, cy + 118).NoRaycast().Hidden();
            d.hat.push_back(h.RefTo<engine::Image>());
        }
    }
    auto happy = ui.Image("HappyMark", pose, "Figure/星星").Size(300, 160).At(0, cy + 150).NoRaycast().Hidden();
    d.happyMark = &happy.go();
    d.boat_front = image("BoatFront", area, 0, cy - 150, 420, 196);
    auto sleep = ui.Image("SleepMark", area, "Figure/呼噜").Size(150, 130).At(-150, cy + 150).NoRaycast().Hidden();
    d.sleepMark = &sleep.go();
    // The files are numbered from 1 and the lists from 0, so boat i is entry i - 1 in both lists.
    // Front and back are added together to keep the two lists matched.
    for (int i = 1; i <= 5; ++i) {
        d.boat_front_list.push_back(UiBuilder::LoadSprite("Figure/船/前" + std::to_string(i)));
        d.boat_back_list.push_back(UiBuilder::LoadSprite("Figure/船/后" + std::to_string(i)));
    }
    for (const auto& e : table.allEquipments)
        if (e->Type == 2) d.fishhookSpirtes.push_back(UiBuilder::LoadSprite("Figure/鱼钩/" + e->Name));
    // Added after the table's hooks, so it is the last entry and does not shift the index of any
    // of them.
    d.fishhookSpirtes.push_back(UiBuilder::LoadSprite("Figure/鱼钩/小鱼钩"));

    // The tap area over the cat, and the sound it makes falling asleep (once per change).
    auto tap = ui.Box("Interface", area, {1, 1, 1, 0}).Size(280, 320).At(0, cy + 20);
    // The box is fully transparent but still receives taps, unlike the figure's images, which all
    // ignore raycasts.
    auto& button = tap.Add<engine::Button>();
    auto& snore = area.Add<engine::AudioSource>();
    snore.clip = "resources://audio/猫咪睡着时候循环播放";
    auto& cat = area.Add<PlayerInterfaceCtrl>();
    cat.interfaceButton = &button;
    cat.armature = &armature;
    cat.audioSource = &snore;
}

// The shade covers the whole canvas and carries the controller, while the card on it holds the
// controls. The panel is returned visible; BuildCatsScreen hides it after the wiring.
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
    // The two buttons are 300 wide and centred 180 to either side of the middle, which leaves 60
    // between them.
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
    // Pointers to the controller's fields, in the same order as `names`. The loop uses one index
    // for both, so a new attribute needs an entry in each array at the same place and a larger
    // count.
    engine::Ref<engine::Text>* fields[7] = {&sheet.stamina, &sheet.depth, &sheet.capacity, &sheet.lucky,
                                             &sheet.hitRate, &sheet.lazyRate, &sheet.stealRate};
    const char* names[7] = {"Stamina", "Depth", "Capacity", "Lucky", "HitRate", "LazyRate", "StealRate"};
    for (int i = 0; i < 7; ++i) {
        // Rows are 90 apart and 80 high: the first is at -170 and the seventh at -170 - 540 =
        // -710.
        auto t = ui.Text(names[i], card, "", 40).Anchor(Anchor::Top).Size(620, 80).At(0, -170 - 90.0f * static_cast<float>(i));
        t.Align(TextAnchor::MiddleLeft);
        *fields[i] = t.RefTo<engine::Text>();
    }
    out = &sheet;
    return panel;
}
// The cat choice, over the panels: the ten cells (child i is cat i + 1: its plate, picture,
// selection mark and name), the chosen cat's four figures and description, and the one button.
UiNode ChangeCats(UiBuilder& ui, engine::GameObject& canvas, ChangeCatsCtrl*& out) {
    auto panel = ui.Box("ChangeCats", canvas, palette::kShade).Anchor(Anchor::Stretch);
    auto card = ui.TitledCard(panel, LocKey("猫咪"), 980, 1240);
    ui.CloseCross(card, panel);
    auto& ctrl = panel.Add<ChangeCatsCtrl>();

    constexpr float kCatCell = 170, kCatGap = 14;
    // Two rows of 214 with a gap of 14 make 442. With five columns this has room for ten cells.
    auto content = ui.Panel("Content", card).Anchor(Anchor::StretchTop).Height(2 * (kCatCell + 44) + kCatGap).At(0, -150);
    auto& grid = content.Add<engine::GridLayoutGroup>();
    grid.cellSize = {kCatCell, kCatCell + 44};
    grid.spacing = {kCatGap, kCatGap};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 5;
    grid.padding.left = 33;  // five columns centred in the card
    const CatTable cats = TableLoader::LoadCats();
    // Cells must be made in ID order, because a cat is found by its place under `content`.
    for (int32_t id = 1; id <= kMaxCats; ++id) {
        auto cell = ui.Panel("Cat" + std::to_string(id), content);
        cell.Size(kCatCell, kCatCell + 44);
        ui.Button("Basemap", cell, kEmptyLook).Anchor(Anchor::Top).Size(kCatCell, kCatCell);
        ui.Image("Image", cell, "Cat/" + std::to_string(id)).Anchor(Anchor::Top).Size(kCatCell - 24, kCatCell - 24).At(0, -12).NoRaycast();
        // The mark is 12 larger than the plate and raised by 6, so it stands out 6 on every side.
        ui.Image("Selected", cell, "UI/Panel/选中框").Anchor(Anchor::Top).Size(kCatCell + 12, kCatCell + 12).At(0, 6).NoRaycast().Hidden();
        // A cat missing from the table still gets its cell, with an empty name, so the places of
        // the later cats do not shift.
        const Cat* cat = cats.find(id);
        ui.Label("Name", cell, cat ? cat->Name : std::string(), 30).Anchor(Anchor::StretchBottom).Height(44).BestFit(16, 30);
        cell.Add<ClickToIndexCtrl>();
    }
    ctrl.content = &content.transform();

    // Works out to -150 - 428 - 14 - 40 = -632, which is 40 under the second row. The description
    // is placed from it too, so a change of cell size moves both.
    const float figuresY = -150 - 2 * (kCatCell + 44) - kCatGap - 40;
    auto strip = ui.Box("Attributes", card, kStrip).Anchor(Anchor::StretchTop).Height(140).At(0, figuresY);
    strip.NoRaycast();
    AttributeCounters(ui, strip, 30, 235, "Capacity", ctrl.stamina, ctrl.depth, ctrl.capacity, ctrl.lucky);

    auto description = ui.Text("Description", card, "", 40).Anchor(Anchor::StretchTop).Height(160).At(0, figuresY - 170);
    description.BestFit(22, 40);
    ctrl.description = description.RefTo<engine::Text>();

    // The button and its four faces.
    auto button = ui.ColorButton("SelectButton", card, palette::kButton).Anchor(Anchor::Bottom).Size(440, 140).At(0, 60);
    // All four faces start hidden and share the button's area, so only one should be shown at a
    // time. The controller is given the button but not the faces, so take care when renaming or
    // reordering these children.
    ui.Label("Select", button, LocKey("使用"), 52, palette::kTextLight).Anchor(Anchor::Stretch).BestFit(20, 52).Hidden();
    auto price = ui.Panel("Price", button).Anchor(Anchor::Stretch).Hidden();
    ui.Image("Icon", price, "UI/Icon/钻石").Size(90, 90).At(-90, 0).NoRaycast();
    ui.Text("Text", price, "", 56, palette::kTextLight).Size(220, 100).At(70, 0).Align(TextAnchor::MiddleLeft);
    auto videos = ui.Panel("ADCount", button).Anchor(Anchor::Stretch).Hidden();
    ui.Image("Icon", videos, "UI/Icon/视频").Size(90, 90).At(-110, 0).NoRaycast();
    ui.Text("Number", videos, "0", 56, palette::kTextLight).Size(100, 100).At(-5, 0).Align(TextAnchor::MiddleRight);
    // The count ends on the right and this text begins on the left, so the two read as one figure
    // such as "0/0".
    ui.Text("Max", videos, "/0", 56, palette::kTextLight).Size(130, 100).At(110, 0).Align(TextAnchor::MiddleLeft);
    ui.Label("Selected", button, LocKey("使用中"), 52, palette::kTextLight).Anchor(Anchor::Stretch).BestFit(20, 52).Hidden();
    ctrl.select = button.RefTo<engine::Button>();
    out = &ctrl;
    return panel;
}
}  // namespace

// Binds the name the bag uses as its cell template to BuildCell, so it has to run before a cell is
// made by that name.
void RegisterCatsTemplates() { engine::Resources::RegisterTemplate(kInventoryItem, BuildCell); }

CatsScreen BuildCatsScreen(UiBuilder& ui, engine::GameObject& canvas, UiNode host, GameManagerLinks* links) {
    RegisterCatsTemplates();
    CatsScreen out;
    // The last inset is the top one, as with the list below, so the page starts 140 under the
    // host's top edge.
    auto bag = ui.Panel("Bag", host).Fill(24, 24, 24, 140);
    auto& ctrl = bag.Add<CatsPanelCtrl>();
    ctrl.cellTemplate = kInventoryItem;
    out.ctrl = &ctrl;
    // The links are optional: with null the page is still built, and the controller is reached
    // through the returned struct alone.
    if (links) links->catsPanelCtrl = &ctrl;

    // The six worn slots in two columns, the cat figure between them.
    auto slots = ui.Panel("Equipments", bag).Anchor(Anchor::StretchTop).Height(kSlotsH);
    for (int i = 0; i < 6; ++i) {
        const bool left = i < 3;
        auto slot = ui.Panel(std::string("Slot") + std::to_string(i), slots).Anchor(left ? Anchor::TopLeft : Anchor::TopRight);
        // Slots 0 to 2 fill the left column and 3 to 5 the right. Slot 4 is on the right in row 4
        // % 3 = 1, at y = -210.
        slot.Size(kSlot, kSlot + 50).At(0, -static_cast<float>(i % 3) * (kSlot + 60));
        auto face = ui.Button("Basemap", slot, kEmptyLook).Anchor(Anchor::Top).Size(kSlot, kSlot);
        ui.Image("Icon", face, "").Fill(14, 14, 14, 14).Preserve().NoRaycast().Hidden();
        ui.Label("Type", slot, LocKey(kTypeKeys[i]), 28).Anchor(Anchor::StretchBottom).Height(44);
        // Slot types count from 0, while the table's Type counts from 1: the hat is slot 3 here
        // and Type 4 in Figure.
        slot.Add<EquipmentSlotCtrl>().equipmentType = i;
    }
    Figure(ui, slots);

    // The four figures and the filter.
    auto strip = ui.Box("Attributes", bag, kStrip).Anchor(Anchor::StretchTop).Height(140).At(0, -kSlotsH - 10);
    strip.NoRaycast();
    AttributeCounters(ui, strip, 20, 240, "Number", ctrl.stamina, ctrl.depth, ctrl.number, ctrl.lucky);

    auto sort = ui.ColorButton("Sort", bag, palette::kButtonBlue, LocKey("筛选"), 36).Anchor(Anchor::TopRight).Size(200, 90);
    sort.At(0, -kSlotsH - 170);
    ctrl.sort = sort.RefTo<engine::Button>();

    // The bag grid under them; the left padding centres its four columns in the card.
    const float listTop = kSlotsH + 280;
    // Four cells of 200 and three gaps of 22 make 866; with 47 on both sides that is 960.
    auto list = ui.ScrollGrid(bag, {1, 1, 1, 0.001f}, {kCell, kCell}, {kCellGap, kCellGap}, 4, {.left = 47, .top = 10, .bottom = 10});
    list.view.Fill(0, 0, 0, listTop);
    ctrl.content = &list.content.transform();

    // The frame over the cell whose details are open; it follows the cell it marks.
    auto frame = ui.Box("Select", list.viewport, {kFrame.r, kFrame.g, kFrame.b, 0.45f}).Size(kCell + 16, kCell + 16).NoRaycast().Hidden();
    ctrl.select = &frame.go();

    // Drawn over the grid: the filter box.
    auto box = ui.Image("SortBox", bag, "UI/Panel/卡片").Anchor(Anchor::TopRight).Size(260, 7 * 96 + 24).At(0, -kSlotsH - 270).Hidden();
    // The handlers hold this reference and test it, so a click after the controller is gone does
    // nothing. Each one copies its own `i`, which counts types from 0 as the slots do.
    engine::Ref<CatsPanelCtrl> ref(&ctrl);
    for (int i = 0; i < 6; ++i) {
        auto b = ui.ColorButton(std::string("Type") + std::to_string(i), box, palette::kButton, LocKey(kTypeKeys[i]), 34)
                     .Anchor(Anchor::Top).Size(220, 84).At(0, -12 - 96.0f * static_cast<float>(i));
        b.OnClick([ref, i] { if (ref) ref->GetIndex(i); });
    }
    ctrl.sortBox = &box.go();

    // The cat choice opens from between the two.
    auto choose = ui.ColorButton("ChangeCatsButton", bag, palette::kButton, LocKey("猫咪"), 36).Anchor(Anchor::Top).Size(260, 90);
    choose.At(0, -kSlotsH - 170).Sound();

    auto info = ui.ColorButton("AttributeButton", bag, palette::kButtonBlue, LocKey("属性"), 36).Anchor(Anchor::TopLeft).Size(200, 90);
    info.At(0, -kSlotsH - 170).Sound();

    // Filled in by the builder through its reference parameter, so it is valid only after the call
    // on the next line.
    EquipmentDetailsCtrl* details = nullptr;
    auto pop = Details(ui, canvas, details);
    ctrl.equipmentDetails = details;
    out.details = &pop.go();
    AttributeDetailsCtrl* sheet = nullptr;
    auto sheetPanel = Attributes(ui, canvas, sheet);
    out.attributes = sheet;
    engine::Ref<engine::GameObject> sheetRef(&sheetPanel.go());
    info.OnClick([sheetRef] { if (sheetRef) sheetRef->SetActive(true); });
    ChangeCatsCtrl* changeCats = nullptr;
    auto catsPanel = ChangeCats(ui, canvas, changeCats);
    out.changeCats = changeCats;
    engine::Ref<engine::GameObject> catsRef(&catsPanel.go());
    choose.OnClick([catsRef] { if (catsRef) catsRef->SetActive(true); });
    // Hidden only after every reference and handler is in place. From here the attribute and cat
    // buttons show their panels by activating the same objects.
    pop.Hidden();
    sheetPanel.Hidden();
    catsPanel.Hidden();
    // All three are placed by the name "CoinAnimation", so that name must match the object on the
    // canvas.
    PlaceUnder(canvas, catsPanel.go(), "CoinAnimation");
    PlaceUnder(canvas, pop.go(), "CoinAnimation");
    PlaceUnder(canvas, sheetPanel.go(), "CoinAnimation");
    return out;
}

}  // namespace catcast::scenes
