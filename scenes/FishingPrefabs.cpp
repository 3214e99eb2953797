/*
 * Builds the fish, the bubble and the two pop-ups in code and registers a builder for each under
 * its resource path. A builder creates a new object under the given parent, attaches its
 * components and returns the root, so copies share no components. Fish and bubbles are world
 * sprites layered by sortingOrder, while the pop-ups are UI nodes whose text goes through one
 * shared helper.
 */
#include "scenes/FishingPrefabs.h"

#include "scenes/LevelFishing.h"
#include "scenes/UiBuilder.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "fishing/BubbleCtrl.h"
#include "fishing/FishCtrl.h"

namespace catcast::scenes {

using namespace engine;

namespace {

// The body gets no sprite here. The controller receives the same renderer through two fields, so a
// change through either one shows on the same picture.
GameObject& Fish(GameObject* parent) {
    auto& fish = GameObject::Create("Fish", parent);
    fish.layer = LevelFishingLayout::kFishLayer;
    auto& body = fish.AddComponent<SpriteRenderer>();
    body.sortingOrder = 0;
    auto& ctrl = fish.AddComponent<FishCtrl>();
    ctrl.spriteRenderer = &body;
    ctrl.fishRenderer = &body;

    // The escape mark over a fish that got away.
    auto& mark = GameObject::Create("Evasion", &fish);
    // As a child the mark follows the fish, 0.75 units up in the fish's own scale. Its order of 11
    // draws it over fish bodies, which sit at 0.
    mark.transform().localPosition = {0, 0.75f, 0};
    auto& markSprite = mark.AddComponent<SpriteRenderer>();
    markSprite.sprite = Resources::LoadSprite("Fishing/Evasion");
    markSprite.sortingOrder = 11;
    mark.SetActive(false);
    ctrl.evasion = &mark;
    return fish;
}

GameObject& Bubble(GameObject* parent) {
    auto& bubble = GameObject::Create("Bubble", parent);
    bubble.transform().localScale = {0.7f, 0.7f, 1};
    auto& sprite = bubble.AddComponent<SpriteRenderer>();
    sprite.sprite = Resources::LoadSprite("Fishing/Bubble");
    sprite.color = {1, 1, 1, 0.55f};
    // One below the fish bodies at 0, so a bubble that crosses a fish is drawn behind it.
    sprite.sortingOrder = -1;
    bubble.AddComponent<BubbleCtrl>();
    return bubble;
}

// Pop-ups are shown over everything and never take a touch.
Text& Label(GameObject& go, const std::string& text, int size, Color color) {
    auto& label = go.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    // Overflow both ways lets a long price run past its box instead of being wrapped or cut off.
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    label.verticalOverflow = VerticalWrapMode::Overflow;
    label.raycastTarget = false;
    return label;
}

GameObject& MissTips(GameObject* parent) {
    auto& tips = UiBuilder::Node("EvasionTips", parent);
    RectOf(tips)->SetSizeDelta({220, 80});
    Label(tips, "MISS", 52, {1.f, 0.32f, 0.28f, 1});
    return tips;
}

GameObject& PriceTips(GameObject* parent) {
    auto& tips = UiBuilder::Node("PriceTips", parent);
    RectOf(tips)->SetSizeDelta({260, 80});
    auto& group = tips.AddComponent<CanvasGroup>();
    // Set on the root, this covers the coin and the price together.
    group.blocksRaycasts = false;
    group.interactable = false;

    auto& coin = UiBuilder::Node("Coin", &tips);
    RectOf(coin)->SetSizeDelta({64, 64});
    RectOf(coin)->SetAnchoredPosition({-70, 0});
    auto& coinImage = coin.AddComponent<Image>();
    coinImage.sprite = Resources::LoadSprite("Fishing/Coin");
    coinImage.color = {1.f, 0.85f, 0.3f, 1};
    coinImage.raycastTarget = false;

    auto& price = UiBuilder::Node("Price", &tips);
    RectOf(price)->SetSizeDelta({160, 80});
    RectOf(price)->SetAnchoredPosition({40, 0});
    Label(price, "0", 48, {1.f, 0.92f, 0.45f, 1});
    return tips;
}

}  // namespace

void RegisterFishingPrefabs() {
    // The lambdas capture nothing, so they stay valid after this function returns.
    Resources::RegisterTemplate("Prefab/Fish", [](GameObject* parent) -> GameObject& { return Fish(parent); });
    Resources::RegisterTemplate("Prefab/Bubble", [](GameObject* parent) -> GameObject& { return Bubble(parent); });
    Resources::RegisterTemplate("Prefab/EvasionTips", [](GameObject* parent) -> GameObject& { return MissTips(parent); });
    Resources::RegisterTemplate("Prefab/PriceTips", [](GameObject* parent) -> GameObject& { return PriceTips(parent); });
}

}  // namespace catcast::scenes
