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
#include "fishing/LocalManager.h"
#include "fishing/SettlementStandIn.h"
#include "fishing/WorldAnchorCtrl.h"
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

// The rod on the deck: the line's start, the hook with its trigger and the holder of the catch.
FishingRodCtrl& Rod(Vector3 deck) {
    auto& rod = GameObject::Create("FishingRod");
    rod.transform().localPosition = deck + Vector3{0.6f, 0.3f, 0};
    auto& line = rod.AddComponent<LineRenderer>();
    line.startColor = line.endColor = {0.95f, 0.95f, 0.9f, 1};
    line.sortingOrder = 8;
    auto& ctrl = rod.AddComponent<FishingRodCtrl>();
    ctrl.width = 0.04f;
    ctrl.lineRenderer = &line;

    auto& begin = GameObject::Create("Begin", &rod);
    begin.transform().localPosition = {1.2f, 1.3f, 0};
    auto& end = GameObject::Create("End", &rod);
    end.transform().localPosition = {1.2f, -0.6f, 0};
    auto& hookSprite = end.AddComponent<SpriteRenderer>();
    hookSprite.sprite = Resources::LoadSprite("Fishing/Hook");
    hookSprite.sortingOrder = 9;
    end.transform().localScale = {0.5f, 0.5f, 1};

    auto& hook = GameObject::Create("Hook", &end);
    hook.tag = "Fishhook";
    auto& trigger = hook.AddComponent<BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = {1.6f, 1.6f};
    auto& holder = GameObject::Create("FishParent", &hook);
    ctrl.begin = &begin.transform();
    ctrl.end = &end.transform();
    ctrl.boxCollider = &trigger;
    ctrl.fishParent = &holder.transform();
    // The pole, from the cat's paws to where the line starts; after the line's two ends, which
    // the rod finds as its first children.
    const Vector2 paw{-0.7f, 0.5f}, tip{1.2f, 1.3f};
    auto& pole = GameObject::Create("Pole", &rod);
    pole.transform().localPosition = {paw.x, paw.y, 0};
    pole.transform().localEulerAngles = {0, 0, std::atan2(tip.y - paw.y, tip.x - paw.x) * Mathf::Rad2Deg};
    auto& poleSprite = pole.AddComponent<SpriteRenderer>();
    poleSprite.sprite = Resources::LoadSprite("Fishing/Rod");
    poleSprite.sortingOrder = 7;
    if (float w = poleSprite.LocalSize().x; w > 0) {
        float s = Vector2::Distance(paw, tip) / w;
        pole.transform().localScale = {s, s, 1};
    }
    return ctrl;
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

    // The cat on the deck.
    auto& cat = GameObject::Create("Cat");
    cat.transform().localPosition = parts.deck + Vector3{-0.5f, 0.8f, 0};
    auto& figure = cat.AddComponent<SkeletonAnimation>();
    figure.skeletonName = "Cat";
    figure.sortingOrder = 6;
    auto& lazyPoint = GameObject::Create("AwakeLazy", &cat);
    lazyPoint.transform().localPosition = {0, 0.7f, 0};
    auto& score = GameObject::Create("Score", &cat);
    score.transform().localPosition = {0.9f, 0.2f, 0};

    FishingRodCtrl& rod = Rod(parts.deck);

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
    manager.armatureComponent = &figure;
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
