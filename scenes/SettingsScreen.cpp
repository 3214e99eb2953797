/*
 * Builds the settings panel as a hidden shade over the whole canvas with a card on it, then hands
 * the card's two switches and its join button to the SettingsCtrl on that same panel. The gear on
 * the player-info bar is made last, and its click shows the panel again. The bar must therefore
 * already exist in `main` when this runs.
 */
#include "scenes/SettingsScreen.h"

#include "core/services/LocalizationManager.h"
#include "hud/PlayerInfoCtrl.h"
#include "hud/SettingsCtrl.h"

namespace catcast::scenes {

namespace {
// One row of the card: a round icon switch and its label.
UiNode SwitchRow(UiBuilder& ui, UiNode card, const char* name, const char* key, const char* icon, float y) {
    // Rows are 170 high and the caller steps them by 190 (-170, then -360), which leaves a gap of
    // 20.
    auto row = ui.Panel(name, card).Anchor(Anchor::Top).Size(700, 170).At(0, y);
    ui.Label("Label", row, key, 52).Anchor(Anchor::Left).Size(420, 120).At(20, 0).Align(engine::TextAnchor::MiddleLeft);
    // The switch plays no click of its own.
    return ui.Button("Switch", row, icon).Anchor(Anchor::Right).Size(150, 150).At(-20, 0);
}
}  // namespace

engine::GameObject& BuildSettingsScreen(UiBuilder& ui, MainUi& main) {
    auto panel = ui.Box("SettingsPanel", main.canvas, palette::kShade).Anchor(Anchor::Stretch).Hidden();
    auto card = ui.TitledCard(panel, LocKey("设置"), 860, 800);
    ui.CloseCross(card, panel);
    auto sound = SwitchRow(ui, card, "Sound", LocKey("音效"), "UI/Icon/声音开", -170);
    auto music = SwitchRow(ui, card, "Music", LocKey("音乐"), "UI/Icon/音乐开", -360);
    auto join = ui.ColorButton("QuicklyJoin", card, palette::kButtonBlue).Anchor(Anchor::Bottom).Size(560, 130).At(0, 70).Sound();
    auto joinText = ui.Label("Text", join, LocKey("加入玩家群"), 46, palette::kTextLight).Anchor(Anchor::Stretch).BestFit(24, 46);

    auto& ctrl = panel.Add<SettingsCtrl>();
    // Both sprite lists share one order, sound at index 0 and music at index 1; swap one and the
    // other must follow.
    ctrl.enableSprite = {UiBuilder::LoadSprite("UI/Icon/声音开"), UiBuilder::LoadSprite("UI/Icon/音乐开")};
    ctrl.disableSprite = {UiBuilder::LoadSprite("UI/Icon/声音关"), UiBuilder::LoadSprite("UI/Icon/音乐关")};
    ctrl.originColor = palette::kTextLight;
    // Grey, yet dark enough to read on the faded button.
    ctrl.color = {0.34f, 0.38f, 0.44f, 1};
    ctrl.sound = sound.RefTo<engine::Button>();
    ctrl.music = music.RefTo<engine::Button>();
    ctrl.quicklyJoin = join.RefTo<engine::Button>();
    ctrl.quicklyText = joinText.RefTo<engine::Text>();

    ui.Button("SettingsButton", main.playerInfo->gameObject(), "UI/Icon/设置")
        .Anchor(Anchor::TopRight)
        .Size(110, 110)
        .At(-24, -24)
        .Sound()
        .OnClick([p = engine::Ref<engine::GameObject>(&panel.go())] {
            // The handler holds a Ref, not a plain reference, so a click after the panel is gone
            // does nothing.
            if (p) p->SetActive(true);
        });
    return panel.go();
}

}  // namespace catcast::scenes
