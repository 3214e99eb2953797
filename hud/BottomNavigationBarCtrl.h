#pragma once
#include <functional>

#include "core/Wiring.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/Tween.h"

namespace catcast {

// The five tabs at the bottom of the main screens. Each tab opens its panel, returns to
// "MainScene" and clicks; during a cast the bar slides away with its tabs switched off and
// comes back after the settlement. The builder sets the five tabs; without them the bar still
// slides but has no tabs to run.
class BottomNavigationBarCtrl : public engine::Component {
public:
    float duration = 0.3f;  // the slide
    float pos = -400;       // world y the bar slides away to
    engine::Ref<engine::Button> Store;
    engine::Ref<engine::Button> Cats;
    engine::Ref<engine::Button> Fishing;
    engine::Ref<engine::Button> Talent;
    engine::Ref<engine::Button> Fishpond;
    engine::Tween moveTween;

    static constexpr const char* kClick = "resources://audio/通用按钮音效";

    // What the bar tells the screens above it, which connect while they live; nothing may
    // listen. Asks the selection panel's decoration loop to stop.
    inline static engine::Signal<> stopDecorationLoop;
    // Asks whether the cats panel is showing by its own flag: its listener sets the answer.
    inline static engine::Signal<bool&> catsPanelShown;
    // The talent tab's world position once the bar is back (the talent tutorial).
    inline static engine::Signal<engine::Vector3> waitAnimation;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // true: slide away and switch the tabs off; false: slide back, then switch them on.
    void Move(bool forward);

    void OnClickFishing();
    void OnClickStore();
    void OnClickFishpond();
    void OnClickCats();
    void OnClickTalent();

private:
    bool Wired();
    void SetTabsInteractable(bool on);
    void ClickLater(int frames);
    Wiring wiring_;
};

}  // namespace catcast
