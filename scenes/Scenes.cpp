/*
 * Fills the game's scenes from code: RegisterAllScenes hands the scene manager one builder per
 * scene name. The "MainScene" and "Level" builders start with EnsureSurvivors and pass parts of
 * the MainUi made by BuildMainUi to the screen builders, so that call has to come before them.
 * "Level" puts its camera, sky, sea and fishing objects in place before any UI. DebugOpen works
 * later on the built objects, finding most of them by path and activating them or firing their
 * buttons.
 */
#include "scenes/Scenes.h"

#include <cstdlib>
#include <string>

#include "hud/BottomNavigationBarCtrl.h"
#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "core/services/MySceneManager.h"
#include "hud/UIManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Timer.h"
#include "scenes/AdvertScreen.h"
#include "scenes/CatsScreen.h"
#include "scenes/DailyTaskScreen.h"
#include "scenes/LevelFishing.h"
#include "scenes/LotteryScreens.h"
#include "scenes/PondScreens.h"
#include "scenes/MainUi.h"
#include "scenes/SettingsScreen.h"
#include "scenes/SettlementScreen.h"
#include "scenes/TalentScreen.h"
#include "scenes/Survivors.h"
#include "scenes/UiBuilder.h"

namespace catcast {
using engine::Log;

namespace scenes {

// BuildStartScene: scenes/StartScreen.cpp.

void BuildMainScene() {
    EnsureSurvivors();
    UiBuilder ui;
    MainUi main = BuildMainUi(ui, {.showPanels = true});
    BuildLotteryScreens(ui, main.canvas, main.links);
    // The numbers are the panel indices listed in MainUi.h: 1 is cats, 5 talents and 0 fishing.
    BuildCatsScreen(ui, main.canvas, main.panelHosts[1], main.links);
    BuildTalentScreen(ui, main.panelHosts[5], main.links);
    BuildDailyTaskScreen(ui, main.canvas, main.links, &main.panelHosts[0].go());
    UiNode pondHost = main.panelHosts[UIManager::kFishpond];
    // A panel host is the content card, so its parent is the pond panel itself. The hall button is
    // found by the name BuildSelectPanel gives it, so that panel must be built by now and the name
    // kept.
    BuildPondScreens(ui, main.canvas, pondHost.transform().parent()->gameObject(), pondHost,
                     main.panelHosts[UIManager::kFishing].go().Find("ExhibitionHall"));
    BuildSettingsScreen(ui, main);
    BuildAdvertScreen(ui);
}

namespace {
engine::SpriteRenderer& WorldSprite(const std::string& name, engine::GameObject* parent, const char* sprite, engine::Vector3 at,
                                    engine::Vector2 size, engine::Color tint, int order) {
    auto& go = engine::GameObject::Create(name, parent);
    go.transform().localPosition = at;
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = UiBuilder::LoadSprite(sprite);
    // The scale stretches the picture to the size wanted, in world units.
    engine::Vector2 own = r.LocalSize();
    // Each axis is stretched by itself: a 4 x 2 picture wanted at 1.6 x 0.7 gets a scale of 0.4
    // and 0.35. Where the picture has no size, the wanted size itself becomes the scale, which
    // avoids dividing by zero.
    go.transform().localScale = {own.x > 0 ? size.x / own.x : size.x, own.y > 0 ? size.y / own.y : size.y, 1};
    r.color = tint;
    r.sortingOrder = order;
    return r;
}
}  // namespace

void BuildLevel() {
    EnsureSurvivors();

    // World y grows upward; the water line is y = 0.
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, -0.8f, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Half the height seen: around y = -0.8 the view opens on -6.3 to 4.7.
    camera.orthographicSize = 5.5f;
    camera.backgroundColor = {0.62f, 0.85f, 0.97f, 1};

    auto& sky = engine::GameObject::Create("Sky");
    WorldSprite("Cloud1", &sky, "Level/云朵", {1.3f, 2.2f, 0}, {1.6f, 0.7f}, {1, 1, 1, 0.55f}, -20);
    WorldSprite("Cloud2", &sky, "Level/云朵", {-1.2f, 1.2f, 0}, {1.1f, 0.5f}, {1, 1, 1, 0.45f}, -20);

    // The sea by depth: surface, sunlit shallows, twilight, midnight and the abyss.
    struct Layer {
        const char* name;
        const char* sprite;
        float top, bottom, shade;
    };
    const Layer layers[] = {
        {"Surface", "Level/海面", 0, -0.5f, 1},       {"Shallow", "Level/近海", -0.5f, -8, 0.95f},
        {"Twilight", "Level/暮光层", -8, -25, 0.75f}, {"Midnight", "Level/午夜层", -25, -50, 0.55f},
        {"Abyss", "Level/深渊", -50, -500, 0.4f},  // past the deepest hook on the squarest window
    };
    // Wider than any screen the camera may show, however it zooms.
    constexpr float kSeaWidth = 40;
    auto& sea = engine::GameObject::Create("Sea");
    // Counts down from -10 for the surface to -14 for the abyss, so each layer is drawn under the
    // one before it and the whole sea stays over the clouds at -20.
    int order = -10;
    // A sprite is placed by its middle: the shallows run from -0.5 to -8, so their centre is -4.25
    // and their height 7.5. Each layer's bottom is the next one's top, which leaves no gap.
    for (const Layer& l : layers)
        WorldSprite(l.name, &sea, l.sprite, {0, (l.top + l.bottom) / 2, 0}, {kSeaWidth, l.top - l.bottom},
                    {l.shade, l.shade, l.shade, 1}, order--);

    // The cat sits in its own boat (the cat figure, scenes/LevelFishing.cpp).
    BuildLevelFishing({.camera = &camera, .settlementStandIn = false});

    UiBuilder ui;
    MainUi main = BuildMainUi(ui, {.showPanels = false});
    BuildSettlementScreen(ui, main.canvas);
    BuildLotteryScreens(ui, main.canvas, main.links);
    BuildDailyTaskScreen(ui, main.canvas, main.links);
    BuildAdvertScreen(ui);
}

}  // namespace scenes

void RegisterAllScenes() {
    scenes::RegisterMainUiTemplates();
    engine::SceneManager::Register(scenes::kStartScene, [](engine::Scene&) { scenes::BuildStartScene(); });
    engine::SceneManager::Register(scenes::kMainScene, [](engine::Scene&) { scenes::BuildMainScene(); });
    engine::SceneManager::Register(scenes::kLevel, [](engine::Scene&) { scenes::BuildLevel(); });
}

void DebugOpen(const std::string& what) {
    auto tap = [](engine::Ref<engine::Button> b) {
        if (b) b->onClick.Invoke();
    };
    // `what` and `tap` are copied into the callback because it runs after DebugOpen has returned.
    engine::Timer::AfterFrames(5, [what, tap] {
        if (what.rfind("tab:", 0) == 0 || what == "income") {
            auto* bar = engine::GameObject::FindInScenes("Canvas/BottomNavigationBar");
            auto* nav = bar ? bar->GetComponent<BottomNavigationBarCtrl>() : nullptr;
            if (!nav) return Log::Warning("DebugOpen: no navigation bar");
            // In bar order, which differs from the panel indices: the fish pond is tab 0 but panel
            // 4.
            const engine::Ref<engine::Button> tabs[] = {nav->Fishpond, nav->Cats, nav->Fishing, nav->Store, nav->Talent};
            // Skips the four characters of "tab:". atoi gives 0 where no number follows, which is
            // the pond tab; "tab:7" fails the range check and taps nothing.
            int n = what == "income" ? 0 : std::atoi(what.c_str() + 4);
            if (n >= 0 && n < 5) tap(tabs[n]);
            if (what != "income") return;
            // The income panel is a child of the pond panel, so the tab is tapped first: an active
            // child of a hidden parent would not show.
            if (auto* panel = engine::GameObject::FindInScenes("Canvas/FishpondPanel/FishpondIncome")) panel->SetActive(true);
        } else if (what == "avatar" || what == "avatars") {
            if (auto* panel = engine::GameObject::FindInScenes("Canvas/AvatarPanel")) panel->SetActive(true);
            if (what == "avatar") EventCenter::Broadcast<int, int>(EventName::ChangeAvatar, 3, -1);
        } else if (what == "hall") {
            if (auto* panel = engine::GameObject::FindInScenes("Canvas/ExhibitionHallPanel")) panel->SetActive(true);
        } else if (what == "stamina") {
            if (auto ui = UIManager::Instance(); ui && ui->hypodynamiaPanel) ui->hypodynamiaPanel->SetActive(true);
        } else if (what.rfind("gift:", 0) == 0) {
            const char* gifts[] = {"Prefab/UI/DailyGift", "Prefab/UI/GetPrivilegeGift", "Prefab/UI/GetResourceGift"};
            int n = std::atoi(what.c_str() + 5);
            if (auto* managers = engine::GameObject::FindInScenes("Managers/GameManager"); managers && n >= 0 && n < 3)
                engine::Resources::Instantiate(gifts[n], managers);
        } else if (what == "settings") {
            if (auto* go = engine::GameObject::FindInScenes("Canvas/PlayerInfo/SettingsButton")) tap(go->GetComponent<engine::Button>());
        } else if (what == "level") {
            // These paths spell out the names given by the screen builders, such as "Card" and
            // "StartButton" in BuildSelectPanel; a rename there must be followed here.
            if (auto* go = engine::GameObject::FindInScenes("Canvas/FishingPanel/Card/StartButton")) tap(go->GetComponent<engine::Button>());
        } else {
            Log::Warningf("DebugOpen: nothing to open for \"{}\"", what);
        }
    });
}

}  // namespace catcast
