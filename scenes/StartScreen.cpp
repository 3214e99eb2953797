/*
 * Builds the whole start scene on one canvas: backdrop, title, notices, start button, a hidden
 * progress bar and the privacy card. Widgets made later lie over earlier ones, so the backdrop
 * comes first and the privacy card last. StartSceneCtrl is added at the end, once everything it
 * refers to exists.
 */
#include "core/services/LocalizationManager.h"
#include "core/services/StartSceneCtrl.h"
#include "core/ui/CanvasScalerAdjuster.h"
#include "engine/Slider.h"
#include "scenes/Scenes.h"
#include "scenes/Survivors.h"
#include "scenes/UiBuilder.h"

namespace catcast::scenes {

namespace {
// Goes to Text and not to Label, so it is shown as written and is not looked up as a localisation
// key.
constexpr const char* kHealthNotice =
    "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";

void BuildPrivacyPanel(UiBuilder& ui, UiNode canvas) {
    // A card between the title and the start button: it asks, it does not block the start.
    auto panel = ui.Panel("PrivacyPolicyAndUserAgreementPanel", canvas);
    auto card = ui.TitledCard(panel, LocKey("用户协议与隐私政策"), 900, 560, 52);
    card.At(0, -140);
    ui.Label("Body", card, LocKey("请阅读并同意用户协议与隐私政策后开始游戏。我们只在本机保存你的游戏进度。"), 40)
        .Fill(50, 190, 50, 150)
        .BestFit(26, 40);
    // Found by name when the panel starts.
    ui.ColorButton("_BtnRefuse", panel, palette::kButtonBlue, LocKey("拒绝"), 46).Size(340, 120).At(-200, -140 - 280 + 100).Sound();
    // The buttons belong to the panel, so their height is worked out from the card: its centre is
    // at -140, half its height is 280, and 100 up from that bottom edge gives -320. At 340 wide
    // and 200 off centre, they leave 60 between them.
    ui.ColorButton("_BtnAgree", panel, palette::kButton, LocKey("同意"), 46).Size(340, 120).At(200, -140 - 280 + 100).Sound();
    // Added after both buttons, since it looks them up by name.
    panel.Add<PrivacyPolicyAndUserAgreementPanel>();
}
}  // namespace

void BuildStartScene() {
    EnsureSurvivors();
    UiBuilder ui;
    auto canvas = ui.Canvas("Canvas");
    // The canvas fits itself to the window; this only logs the window and the factor once.
    canvas.Add<CanvasScalerAdjuster>();
    ui.Box("Background", canvas, {0.36f, 0.68f, 0.88f, 1}).Anchor(Anchor::Stretch);
    ui.Box("Sea", canvas, palette::kSea).Anchor(Anchor::StretchBottom).Height(700);
    auto title = ui.Image("Title", canvas, "UI/标题/zh-Hans").Anchor(Anchor::Top).Size(900, 640).At(0, -260).NoRaycast();
    auto age = ui.Image("AgeTips", canvas, "UI/适龄提示").Anchor(Anchor::TopLeft).Size(150, 180).At(110, -110).NoRaycast();
    auto health = ui.Text("HealthTips", canvas, kHealthNotice, 30, palette::kTextLight)
                      .Anchor(Anchor::StretchBottom)
                      .Height(130)
                      .At(0, 90)
                      .Align(engine::TextAnchor::MiddleCenter)
                      .BestFit(18, 30)
                      .NoRaycast();
    // The start handler plays its own click.
    auto start = ui.ColorButton("StartButton", canvas, palette::kButton, LocKey("开始游戏"), 60)
                     .Anchor(Anchor::Bottom)
                     .Size(560, 160)
                     .At(0, 520);

    // The bar lies at the same height as the start button, so it stays hidden until it can take
    // that button's place.
    auto bar = ui.Box("Slider", canvas, palette::kPill).Anchor(Anchor::Bottom).Size(860, 48).At(0, 560).Hidden();
    auto fill = ui.Box("Fill", bar, palette::kButton).Anchor(Anchor::Stretch).NoRaycast();
    auto& slider = bar.Add<engine::Slider>();
    // The slider only displays progress; the player cannot drag it.
    slider.interactable = false;
    slider.fillRect = &fill.rect();
    auto counter = ui.Text("Counter", bar, "0/100", 40, palette::kTextLight)
                       .Anchor(Anchor::Top)
                       .Size(400, 60)
                       .At(0, 70)
                       .Align(engine::TextAnchor::MiddleCenter);

    BuildPrivacyPanel(ui, canvas);

    auto& ctrl = canvas.Add<StartSceneCtrl>();
    // Index 0 is the same picture the title was built with; the order is zh-Hans, then en.
    ctrl.sprites = {UiBuilder::LoadSprite("UI/标题/zh-Hans"), UiBuilder::LoadSprite("UI/标题/en")};
    ctrl.nameImage = title.RefTo<engine::Image>();
    ctrl.start = start.RefTo<engine::Button>();
    ctrl.slider = &slider;
    ctrl.counter = counter.RefTo<engine::Text>();
    ctrl.duration = 2;
    ctrl.healthTips = &health.go();
    ctrl.agehTips = &age.go();
}

}  // namespace catcast::scenes
