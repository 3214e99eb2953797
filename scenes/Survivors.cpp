#include "scenes/Survivors.h"

#include "core/GameManager.h"
#include "core/services/CheckManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/MySceneManager.h"
#include "core/save/SaveManager.h"
#include "core/services/TipsManager.h"
#include "engine/Canvas.h"
#include "scenes/TutorialScreens.h"
#include "scenes/UiBuilder.h"

namespace catcast::scenes {

namespace {
void BuildTips(UiBuilder& ui, UiNode root, TipsManager& tips) {
    auto toast = ui.Box("Tips", root, {0.08f, 0.10f, 0.16f, 0.85f}).Size(860, 130).NoRaycast().Hidden();
    ui.Text("Text", toast, "", 44, palette::kTextLight).Fill(30, 10, 30, 10).BestFit(24, 44);
    tips.tips = &toast.rect();

    auto shortage = ui.Box("ResourceShortage", root, {0.08f, 0.10f, 0.16f, 0.85f}).Size(320, 320).NoRaycast().Hidden();
    ui.Image("Icon", shortage).Size(200, 200).NoRaycast();
    tips.resourceShortage = &shortage.rect();
    for (const char* path : {"UI/Icon/金币", "UI/Icon/钻石", "UI/Icon/鱼食"}) tips.sprites.push_back(UiBuilder::LoadSprite(path));
    tips.duration = 0.5f;

    // Kept for developers; players never see it.
    auto log = ui.Text("Log", root, "", 22, {1, 1, 0.6f, 1}).Anchor(Anchor::Stretch).Align(engine::TextAnchor::LowerLeft);
    log.Fill(20, 260, 20, 360).Hidden();
    tips.log = log.RefTo<engine::Text>();
}

void BuildFade(UiBuilder& ui, UiNode root, MySceneManager& scenes) {
    // Blocks taps while a change runs.
    auto cover = ui.Box("Fade", root, engine::Color::black()).Anchor(Anchor::Stretch).Hidden();
    auto& group = cover.Add<engine::CanvasGroup>();
    group.alpha = 0;
    scenes.fadeCanvasGroup = &group;
    scenes.fadeDuration = 1;
}
void BuildWatchdog(UiBuilder& ui, UiNode root, CheckManager& check) {
    // Covers the screen and swallows taps while the game goes back to sign-in.
    auto cover = ui.Box("NetworkOverlay", root, {0.02f, 0.04f, 0.08f, 0.7f}).Anchor(Anchor::Stretch).Hidden();
    check.overlay = &cover.go();
    BuildTutorials(ui, root, check);
}
}  // namespace

engine::GameObject* EnsureSurvivors() {
    const bool save = !SaveManager::Instance(), game = !GameManager::Instance(), loc = !LocalizationManager::Instance(),
               tips = !TipsManager::Instance(), scenes = !MySceneManager::Instance(), check = !CheckManager::Instance();
    if (!save && !game && !loc && !tips && !scenes && !check) return nullptr;

    UiBuilder ui;
    auto root = ui.Canvas("Managers", 100);
    if (save) root.Add<SaveManager>();
    if (loc) root.Add<LocalizationManager>();
    // On its own object: the watchdog discards it without the other managers.
    if (game) UiBuilder::Node("GameManager", &root.go()).AddComponent<GameManager>();
    // The cover sits under the toast, so a message can show during a change.
    if (scenes) BuildFade(ui, root, root.Add<MySceneManager>());
    if (check) BuildWatchdog(ui, root, root.Add<CheckManager>());
    if (tips) BuildTips(ui, root, root.Add<TipsManager>());
    return &root.go();
}

}  // namespace catcast::scenes
