/*
 * Builds an overlay in code that outlives scene changes: a button and a label under this object's
 * canvas. Awake creates both and stores them in the two references, which Update and the click
 * listener then rely on. Update copies the counter from GameManager's player data into the label
 * each frame, so AddChest only has to change that data.
 */
#include "core/ui/Tset.h"

#ifndef NDEBUG
#include "core/GameManager.h"
#include "core/services/PlayerChange.h"
#include "core/ui/ScreenFit.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace catcast {

namespace {
// A rectangle at (x, y) from the screen's top-left corner, in screen pixels.
engine::GameObject& Place(const char* name, engine::GameObject& parent, float x, float y, float w, float h) {
    auto& go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    auto& rect = *engine::RectOf(go);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // The anchor is the parent's top edge and y grows upwards, so a distance down is negated: y =
    // 100 becomes -100.
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({w, h});
    return go;
}
}  // namespace

void Tset::Awake() {
    engine::Application::SetVSync(false);
    engine::Application::SetTargetFrameRate(kFrameRate);
    engine::DontDestroyOnLoad(gameObject());
    // A canvas already on the object keeps its own sorting order.
    if (!GetComponent<engine::Canvas>()) gameObject().AddComponent<engine::Canvas>().sortingOrder = 1000;
    const engine::Vector2 screen = screenfit::Screen();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    auto& b = Place("Chest1", gameObject(), 10, 10, static_cast<float>(w), 100);
    b.AddComponent<engine::Image>().color = {0.9f, 0.9f, 0.9f, 0.8f};
    button = &b.AddComponent<engine::Button>();
    auto& bt = Place("Text", b, 0, 0, static_cast<float>(w), 100).AddComponent<engine::Text>();
    bt.text = kButtonText;
    bt.fontSize = 40;
    bt.color = {0, 0, 0, 1};
    button->onClick.AddListener([this] { AddChest(); });
    auto& l = Place("Label", gameObject(), 10, 100, static_cast<float>(w), static_cast<float>((2 * h) / 100)).AddComponent<engine::Text>();
    l.fontSize = (2 * h) / 50;
    l.alignment = engine::TextAnchor::UpperLeft;
    l.color = {1, 1, 1, 1};
    label = &l;
}

void Tset::Start() { engine::Log::Info(engine::Application::PersistentDataPath().string()); }

void Tset::Update() {
    auto gm = GameManager::Instance();
    // The label sits on a child object, so hiding it does not stop this Update, which shows it
    // again once a manager exists.
    label->gameObject().SetActive(static_cast<bool>(gm));
    if (gm) label->text = std::string(kLabel) + std::to_string(gm->playerData.Chest1);
}

void Tset::AddChest() {
    auto gm = GameManager::Instance();
    if (!gm) return;
    // Committed only when Earn reports success.
    if (PlayerData::Earn(gm->playerData.Chest1, 1, "Tset")) CommitPlayerChange(gm->playerData);
}

}  // namespace catcast
#endif
