#include "scenes/LevelFishing.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/data/Fish.h"
#include "core/data/TableLoader.h"
#include "core/ui/CanvasCtrl.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/FrameAnimation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "fishing/CameraCtrl.h"
#include "fishing/ChestCtrl.h"
#include "fishing/EvasionTipsManager.h"
#include "fishing/FishingRodCtrl.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/LevelAnimationCtrl.h"
#include "fishing/LocalManager.h"
#include "fishing/SettlementStandIn.h"
#include "fishing/WorldAnchorCtrl.h"
#include "core/data/EquipmentTable.h"
#include "progression/CharacterSwapper.h"
#include "progression/PlayeDisplay.h"
#include "scenes/FishingPrefabs.h"
#include "scenes/UiBuilder.h"

namespace catcast::scenes {

using namespace engine;

namespace {
using Layout = LevelFishingLayout;

// Depth markers of the bubble bands, top down, in world y (an odd number: 2 per band + 1).
constexpr float kBubbleMarks[] = {-1.5f, -10.f, -22.f, -40.f, -60.f, -100.f, -140.f, -185.f, -222.f};

Camera& FishingCamera(const LevelFishingParts& parts) {
    Camera* cam = parts.camera;
    if (!cam) {
        auto& go = GameObject::Create("Main Camera");
        go.tag = "MainCamera";
        cam = &go.AddComponent<Camera>();
        cam->backgroundColor = {0.13f, 0.42f, 0.62f, 1};
    }
    Vector3 at = cam->transform().localPosition;
    cam->transform().localPosition = {0, Layout::kCameraY, at.z != 0 ? at.z : -10};
    cam->orthographicSize = Layout::kCameraSize;
    return *cam;
}

// The sea: background, spawner with its depth markers, the fish holder and the two chests.
GenerateFishManager& Sea() {
    // On a window wider than the reference the picture grows from its top edge, the water
    // line, so the wider view stays covered down to the deepest hook.
    auto& fit = GameObject::Create("SeaBackgroundFit");
    fit.transform().localPosition = {0, 1, 0};
    fit.AddComponent<ImageAdjuster>();
    auto& background = GameObject::Create("SeaBackground", &fit);
    background.transform().localPosition = {0, -113, 0};
    auto& bg = background.AddComponent<SpriteRenderer>();
    bg.sortingOrder = -20;
    bg.color = {0.55f, 0.8f, 1.f, 0.35f};

    auto& fishes = GameObject::Create("Fishes");

    auto& spawnerObject = GameObject::Create("GenerateFishManager");
    auto& spawner = spawnerObject.AddComponent<GenerateFishManager>();
    for (int c = 0; c < 5; ++c) spawner.sprites.push_back(Resources::LoadSprite("Level/Sea" + std::to_string(c + 1)));
    // The five sea pictures share one size; the scale stretches it over the whole swim area.
    Vector2 seaSize = spawner.sprites[0]->size() / spawner.sprites[0]->pixelsPerUnit;
    background.transform().localScale = {(Layout::kSwimRight - Layout::kSwimLeft + 2) / seaSize.x, 226 / seaSize.y, 1};
    spawner.bg = &bg;
    spawner.fishParent = &fishes.transform();
    spawner.x1 = Layout::kSwimLeft;
    spawner.x2 = Layout::kSwimRight;
    int i = 0;
    for (float y : kBubbleMarks) {
        auto& mark = GameObject::Create("Depth" + std::to_string(i++), &spawnerObject);
        mark.transform().localPosition = {0, y, 0};
    }

    auto chest = [](const char* name, int32_t id) -> ChestCtrl& {
        auto& go = GameObject::Create(name);
        go.layer = Layout::kFishLayer;
        auto& figure = go.AddComponent<SkeletonAnimation>();
        figure.skeletonName = "FishingChest";
        figure.startingAnimation = "stand";
        figure.tint = id == Fish::kChest1 ? Color{0.95f, 0.7f, 0.3f, 1} : Color{0.7f, 0.55f, 0.95f, 1};
        figure.sortingOrder = 5;
        auto& box = go.AddComponent<BoxCollider2D>();
        box.isTrigger = true;
        box.size = {1.6f, 1.3f};
        auto& ctrl = go.AddComponent<ChestCtrl>();
        ctrl.ID = id;
        ctrl.skeletonAnimation = &figure;
        // The price shown when the chest is counted is the record's.
        if (auto text = Resources::LoadText("SO/" + std::to_string(id)))
            if (auto record = TableLoader::ParseFish(*text, "SO/" + std::to_string(id))) ctrl.price = record->price;
        go.SetActive(false);
        return ctrl;
    };
    spawner.chest1 = &chest("Chest1", Fish::kChest1);
    spawner.chest2 = &chest("Chest2", Fish::kChest2);
    return spawner;
}

// The rod on the deck: the line's start at the tip of the figure's rod, the hook with its
// trigger and the holder of the catch. The rod's own picture belongs to the cat figure.
FishingRodCtrl& Rod(Vector3 deck, Vector3 tip, SpriteRenderer*& hookPicture) {
    auto& rod = GameObject::Create("FishingRod");
    rod.transform().localPosition = deck + Vector3{0.6f, 0.3f, 0};
    auto& line = rod.AddComponent<LineRenderer>();
    line.startColor = line.endColor = {0.95f, 0.95f, 0.9f, 1};
    line.sortingOrder = 8;
    auto& ctrl = rod.AddComponent<FishingRodCtrl>();
    ctrl.width = 0.04f;
    ctrl.lineRenderer = &line;

    const Vector3 begin_at = tip - rod.transform().localPosition;
    auto& begin = GameObject::Create("Begin", &rod);
    begin.transform().localPosition = begin_at;
    auto& end = GameObject::Create("End", &rod);
    end.transform().localPosition = {begin_at.x, -0.6f, 0};
    end.transform().localScale = {0.5f, 0.5f, 1};

    auto& hook = GameObject::Create("Hook", &end);
    hook.tag = "Fishhook";
    auto& trigger = hook.AddComponent<BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = {1.6f, 1.6f};
    auto& holder = GameObject::Create("FishParent", &hook);
    // The worn hook's picture (the figure sets it), a little larger than the figure's own scale.
    auto& picture = GameObject::Create("HookPicture", &end);
    picture.transform().localPosition = {0, -0.6f, 0};
    picture.transform().localScale = {1.6f, 1.6f, 1};
    hookPicture = &picture.AddComponent<SpriteRenderer>();
    hookPicture->sortingOrder = 9;
    ctrl.begin = &begin.transform();
    ctrl.end = &end.transform();
    ctrl.boxCollider = &trigger;
    ctrl.fishParent = &holder.transform();
    return ctrl;
}

// The cat figure on the boat, laid out as on the cat screen (pixels / 100 = units, the body's
// centre at the origin), scaled to the sea. Drawn by PlayeDisplay from the current cat, its
// worn equipment and its boat; the skeleton stand-in keeps the animations' time and the figure
// shows their mood.
struct CatFigureParts {
    GameObject* cat = nullptr;
    SkeletonAnimation* armature = nullptr;
    PlayeDisplay* display = nullptr;
    Vector3 rodTip;  // world
};

CatFigureParts CatOnTheBoat(Vector3 at) {
    constexpr float kScale = 0.75f;
    auto& swapper = GameObject::Create("CharacterSwapper");
    swapper.AddComponent<CharacterSwapper>();

    CatFigureParts out;
    auto& cat = GameObject::Create("Cat");
    cat.transform().localPosition = at;
    cat.transform().localScale = {kScale, kScale, 1};
    auto& armature = cat.AddComponent<SkeletonAnimation>();
    armature.skeletonName = "Cat";
    armature.tint = {1, 1, 1, 0};  // the figure's parts draw the cat
    auto& d = cat.AddComponent<PlayeDisplay>();
    d.armature = &armature;
    auto& pose = GameObject::Create("Pose", &cat);
    d.pose = &pose.transform();
    d.hopHeight = 0.3f;

    auto part = [](const char* name, GameObject* parent, Vector2 pos, int order, Vector2 scale = {1, 1}) {
        auto& go = GameObject::Create(name, parent);
        go.transform().localPosition = {pos.x, pos.y, 0};
        go.transform().localScale = {scale.x, scale.y, 1};
        auto& r = go.AddComponent<SpriteRenderer>();
        r.sortingOrder = order;
        return Ref<SpriteRenderer>(&r);
    };
    // The boat's pictures are 300 px wide; on the figure the boat is 420.
    const Vector2 boatScale{1.4f, 1.4f};
    d.boat_back = part("BoatBack", &cat, {0, -0.7f}, 3, boatScale);
    d.hand_back = part("HandBack", &pose, {-0.78f, -0.4f}, 4);
    d.fishingRod = part("FishingRodPicture", &cat, {1.2f, 0.7f}, 5);
    d.body = part("Body", &pose, {0, 0}, 6);
    d.hand_front = part("HandFront", &pose, {0.7f, -0.4f}, 7);
    d.glasses = part("Glasses", &pose, {0, 0.38f}, 8);
    const EquipmentTable table = EquipmentTable::Load();
    for (const auto& e : table.allEquipments)
        if (e->Type == 6) d.accessory.push_back(part(e->Name.c_str(), &pose, {0, -0.42f}, 9));
    for (const auto& e : table.allEquipments)
        if (e->Type == 4) d.hat.push_back(part(e->Name.c_str(), &pose, {0, 1.18f}, 10));
    for (auto& r : d.accessory) r->gameObject().SetActive(false);
    for (auto& r : d.hat) r->gameObject().SetActive(false);
    d.boat_front = part("BoatFront", &cat, {0, -1.5f}, 11, boatScale);
    for (int i = 1; i <= 5; ++i) {
        d.boat_front_list.push_back(Resources::LoadSprite("Figure/船/前" + std::to_string(i)));
        d.boat_back_list.push_back(Resources::LoadSprite("Figure/船/后" + std::to_string(i)));
    }
    for (const auto& e : table.allEquipments)
        if (e->Type == 2) d.fishhookSpirtes.push_back(Resources::LoadSprite("Figure/鱼钩/" + e->Name));
    d.fishhookSpirtes.push_back(Resources::LoadSprite("Figure/鱼钩/小鱼钩"));

    auto sleep = part("SleepMark", &cat, {-1.3f, 1.4f}, 12);
    sleep->sprite = Resources::LoadSprite("Figure/呼噜");
    sleep->gameObject().SetActive(false);
    d.sleepMark = &sleep->gameObject();
    auto happy = part("HappyMark", &pose, {0, 1.3f}, 12);
    happy->sprite = Resources::LoadSprite("Figure/星星");
    happy->gameObject().SetActive(false);
    d.happyMark = &happy->gameObject();

    out.cat = &cat;
    out.armature = &armature;
    out.display = &d;
    // The tip of the rod's picture: its upper right, 0.96 units from the picture's centre.
    out.rodTip = at + Vector3{(1.2f + 0.96f) * kScale, (0.7f + 0.96f) * kScale, 0};
    return out;
}

// The sea's decorations. Their controller's object is the frame they slide in: 9 units under
// the water line at three quarters' scale, the heights the passes draw (12 on the water, 14 to
// 18 in the air) fall between the surface and the top of the sky in view.
constexpr int kDecorationOrder = -5;  // over the sea, under the boat, the cat and the fish
constexpr float kLarger = 1.4f;

void SeaDecorations() {
    auto& root = GameObject::Create("LevelAnimation");
    root.transform().localPosition = {0, -9, 0};
    root.transform().localScale = {0.75f, 0.75f, 1};
    auto& ctrl = root.AddComponent<LevelAnimationCtrl>();
    ctrl.x1 = -10.5f;  // past the view's edge, the whale too
    ctrl.x2 = 10.5f;
    ctrl.duration = 6;

    auto group = [&root](const char* name) -> GameObject& {
        auto& g = GameObject::Create(name, &root);
        g.SetActive(false);
        return g;
    };
    // The pieces are drawn larger than their pictures (kLarger), as the frame's scale shrinks them
    // with the heights; parts of a piece keep its size.
    auto piece = [](const char* name, GameObject& parent, const std::string& sprite, Vector3 at, float scale = kLarger,
                    int order = kDecorationOrder) -> Transform& {
        auto& go = GameObject::Create(name, &parent);
        go.transform().localPosition = at;
        go.transform().localScale = {scale, scale, 1};
        auto& r = go.AddComponent<SpriteRenderer>();
        r.sprite = Resources::LoadSprite(sprite);
        r.sortingOrder = order;
        return go.transform();
    };
    // A piece that flips through the frames of its animation, shown at the first until played.
    auto animated = [&piece](const char* name, GameObject& parent, const char* animation, Vector3 at, float fps,
                             float scale = kLarger) -> Transform& {
        Transform& t = piece(name, parent, std::string(LevelAnimationCtrl::kFrames) + animation + "/0", at, scale);
        auto& frames = t.gameObject().AddComponent<FrameAnimation>();
        frames.playOnAwake = false;
        frames.fps = fps;
        return t;
    };
    constexpr const char* kGull = "Decoration/海鸥";

    GameObject& sunny = group("Level1");
    ctrl.level1 = {&piece("Gull1", sunny, kGull, {}), &piece("Gull2", sunny, kGull, {}), &piece("Cloud", sunny, "Level/云朵", {})};
    GameObject& sunset = group("Level2");
    ctrl.level2 = {&piece("Gull1", sunset, kGull, {}), &piece("Cloud", sunset, "Level/云朵", {}), &piece("Gull2", sunset, kGull, {})};

    GameObject& ice = group("Level3");
    ctrl.level3 = {&piece("Gull", ice, kGull, {}), &piece("Cloud1", ice, "Decoration/雪云", {}), &piece("Cloud2", ice, "Decoration/雪云", {})};
    Transform& eye = animated("Eye", ice, "Eye_Level", {4.6f, 12 + 0.35f * kLarger, 0}, 6);
    animated("Ripple", eye.gameObject(), "Ripple_Level", {0, -0.4f, 0}, 4, 1);
    eye.gameObject().SetActive(false);
    ctrl.level3Eye = &eye.gameObject();

    GameObject& rainbow = group("Level4");
    ctrl.level4 = {&piece("Balloon", rainbow, "Decoration/热气球", {}), &piece("Gull1", rainbow, kGull, {}), &piece("Gull2", rainbow, kGull, {})};
    Transform& whale = animated("Whale", rainbow, "Level4", {}, 5);
    whale.gameObject().SetActive(false);
    ctrl.level4Object = &whale;

    // The harbour's lighthouse on the water line, its two flags and the star on its roof.
    Transform& tower = piece("Lighthouse", root, "Decoration/灯塔", {-5.2f, 12 + 1.5f * kLarger, 0}, kLarger, kDecorationOrder - 1);
    animated("Flag1", tower.gameObject(), "Flag1_Level_Animatopn", {0.62f, 0.95f, 0}, 8, 1);
    animated("Flag2", tower.gameObject(), "Flag2_Level_Animation", {0.62f, 0.15f, 0}, 7, 1);
    animated("Star", tower.gameObject(), "StartAnimation_Level", {0, 1.6f, 0}, 6, 1);
    tower.gameObject().SetActive(false);
    ctrl.leve54Object = &tower;
}

RectTransform& UiObject(const std::string& name, GameObject* parent, Vector2 size) {
    auto& go = UiBuilder::Node(name, parent);
    auto* rect = RectOf(go);
    rect->SetSizeDelta(size);
    return *rect;
}

}  // namespace

void BuildLevelFishing(const LevelFishingParts& parts) {
    RegisterFishingPrefabs();
    Collider2D::IgnoreLayerCollision(Layout::kFishLayer, Layout::kFishLayer);
    Camera& camera = FishingCamera(parts);
    auto& cameraCtrl = camera.gameObject().AddComponent<CameraCtrl>();
    cameraCtrl.mainCamera = &camera;

    Sea();
    SeaDecorations();

    // The cat on the deck, in its boat.
    CatFigureParts figure = CatOnTheBoat(parts.deck + Vector3{-0.5f, 0.3f, 0});
    GameObject& cat = *figure.cat;
    auto& lazyPoint = GameObject::Create("AwakeLazy", &cat);
    lazyPoint.transform().localPosition = {0, 0.9f, 0};
    auto& score = GameObject::Create("Score", &cat);
    score.transform().localPosition = {1.2f, 0.3f, 0};

    SpriteRenderer* hookPicture = nullptr;
    FishingRodCtrl& rod = Rod(parts.deck, figure.rodTip, hookPicture);
    figure.display->fishhook = hookPicture;

    // The fishing UI.
    auto& canvasObject = UiBuilder::Node("FishingCanvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.sortingOrder = -1;  // pop-ups over the sea, under the game's bars
    // Scaled like the game's own canvases, so the counter stays under the top bar on any window.
    canvasObject.AddComponent<CanvasScaler>().screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;

    // The free net slots: the net's picture and the count beside it.
    RectTransform& net = UiObject("NetCount", &canvasObject, {220, 100});
    net.SetAnchors({1, 1}, {1, 1});
    net.SetPivot({1, 1});
    net.SetAnchoredPosition({-30, -330});
    RectTransform& netIcon = UiObject("Net", &net.gameObject(), {100, 100});
    netIcon.SetAnchoredPosition({-55, 0});
    auto& netImage = netIcon.gameObject().AddComponent<Image>();
    netImage.sprite = Resources::LoadSprite("Fishing/Net");
    netImage.raycastTarget = false;
    RectTransform& netText = UiObject("Count", &net.gameObject(), {110, 100});
    netText.SetAnchoredPosition({55, 0});
    auto& count = netText.gameObject().AddComponent<Text>();
    count.fontSize = 60;
    count.alignment = TextAnchor::MiddleLeft;
    count.color = {1, 1, 1, 1};
    count.raycastTarget = false;

    // The hint that the sea may be tapped (a pointing hand, no words).
    RectTransform& tips = UiObject("Tips", &canvasObject, {120, 120});
    tips.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    tips.SetAnchoredPosition({160, -120});
    auto& hand = tips.gameObject().AddComponent<Image>();
    hand.sprite = Resources::LoadSprite("Fishing/TapHint");
    hand.raycastTarget = false;
    tips.gameObject().SetActive(false);

    // The tap area over the cat, kept over it while the camera moves.
    RectTransform& catButton = UiObject("AwakeCat", &canvasObject, {170, 170});
    auto& area = catButton.gameObject().AddComponent<Image>();
    area.color = {1, 1, 1, 0};
    auto& button = catButton.gameObject().AddComponent<Button>();
    button.transition = Button::Transition::None;
    auto& anchor = catButton.gameObject().AddComponent<WorldAnchorCtrl>();
    anchor.target = &cat.transform();
    anchor.worldCamera = &camera;

    RectTransform& popups = UiObject("EvasionTips", &canvasObject, {0, 0});
    popups.Stretch();
    auto& tipsManager = popups.gameObject().AddComponent<EvasionTipsManager>();
    tipsManager.score = &score.transform();

    // The scene's manager.
    auto& managerObject = GameObject::Create("LocalManager");
    auto& manager = managerObject.AddComponent<LocalManager>();
    manager.armatureComponent = figure.armature;
    manager.fishingRodCtrl = &rod;
    manager.pos = &cat.transform();
    manager._camera = &camera;
    manager.cameraTransform = &camera.transform();
    manager.cameraCtrl = &cameraCtrl;
    manager.netCount = &count;
    manager.minX = Layout::kSteerLeft;
    manager.MaxX = Layout::kSteerRight;
    manager.awakeCat = &button;
    manager.tips = &tips.gameObject();
    manager.awakeLazy = &lazyPoint.transform();
    rod.localManager = &manager;

    if (parts.settlementStandIn) GameObject::Create("SettlementStandIn").AddComponent<SettlementStandIn>();
}

}  // namespace catcast::scenes
