/*
 * Builds the advert canvas: the ad manager and the advert panel sit on the canvas itself, and the
 * visible parts hang under one full-size screen box. The panel's references are filled in at the
 * end, once the parts exist, and the caller gets both components back.
 */
#include "scenes/AdvertScreen.h"

#include "core/services/ADManager.h"
#include "core/services/LocalizationManager.h"
#include "core/platform/LocalAdNetwork.h"

namespace catcast::scenes {
using engine::Color;

namespace {
// Above the scene's screens, below the survivors' toast and fade (100).
constexpr int kAdvertOrder = 90;
constexpr Color kScreen{0.06f, 0.07f, 0.10f, 0.97f};
constexpr Color kArt{0.98f, 0.55f, 0.36f, 1};
constexpr Color kArtBand{0.99f, 0.80f, 0.38f, 1};
}  // namespace

AdvertScreen BuildAdvertScreen(UiBuilder& ui) {
    AdvertScreen out;
    auto canvas = ui.Canvas("Advert", kAdvertOrder);
    out.manager = &canvas.Add<ADManager>();
    auto& panel = canvas.Add<LocalAdvertPanel>();
    out.panel = &panel;

    // Takes every tap while an advert plays.
    auto screen = ui.Box("Screen", canvas, kScreen).Anchor(Anchor::Stretch);
    auto art = ui.Box("Art", screen, kArt).Anchor(Anchor::Center).Size(900, 1400).At(0, -40).NoRaycast();
    ui.Box("Band", art, kArtBand).Anchor(Anchor::StretchMiddle).Height(260).NoRaycast();
    auto title = ui.Text("Title", art, "", 96, palette::kTextLight).Anchor(Anchor::StretchMiddle).Height(240);
    auto hint = ui.Text("Hint", art, "", 44, palette::kTextLight).Anchor(Anchor::StretchBottom).Height(140).At(0, 60);
    hint.BestFit(22, 44);

    // The countdown and the close button share anchor and size. Their offsets differ by 160 and
    // each is 140 wide, which leaves a gap of 20.
    auto timer = ui.Box("Countdown", screen, palette::kPill).Anchor(Anchor::TopRight).Size(140, 140).At(-200, -80).NoRaycast();
    auto countdown = ui.Text("Text", timer, "0", 64, palette::kTextLight).Anchor(Anchor::Stretch);
    auto close = ui.ColorButton("Close", screen, {0.30f, 0.32f, 0.38f, 1}).Anchor(Anchor::TopRight).Size(140, 140).At(-40, -80);
    ui.Text("Text", close, "×", 80, palette::kTextLight).Anchor(Anchor::Stretch);

    // The panel component lives on the canvas, not on this box, so hiding the box leaves the
    // component's own object active. These fields must be set before the panel wakes, since waking
    // uses the screen.
    panel.screen = &screen.go();
    panel.title = title.RefTo<engine::Text>();
    panel.hint = hint.RefTo<engine::Text>();
    panel.countdown = countdown.RefTo<engine::Text>();
    panel.close = close.RefTo<engine::Button>();
    // LocalAdvertPanel hides the screen when it wakes.
    return out;
}

}  // namespace catcast::scenes
