#pragma once
#include <optional>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace catcast {

class FlyEffect;
class HypodynamiaCtrl;

// Switches the full-screen panels, holds the three fly-to-counter effects and the
// out-of-stamina panel, and scrolls the store for the info bar's shortcuts. Lives and dies
// with its scene: "MainScene" and "Level" each build one.
//
// Panels by index: 0 fishing, 1 cats, 2 store, 3 shared background, 4 fish pond, 5 talents.
//
// Each scene builds its own panels, so the panel last opened (and a store position set by a
// shortcut) is remembered across a scene change: a tab tapped in "Level" opens its panel there
// and then changes to "MainScene", whose UIManager, with `restorePanels` set, opens the same
// panel when it starts (panel 0 with the background when nothing was remembered).
class UIManager : public Singleton<UIManager> {
public:
    engine::Ref<FlyEffect> diamondAnimation;
    engine::Ref<FlyEffect> coinAnimation;
    engine::Ref<FlyEffect> staminaAnimation;
    std::vector<engine::Ref<engine::GameObject>> panels;
    engine::Ref<HypodynamiaCtrl> hypodynamiaCtrl;           // set by the fishing screens' builder
    engine::Ref<engine::GameObject> hypodynamiaPanel;      // the out-of-stamina panel's host
    engine::Ref<engine::RectTransform> bg;
    engine::Ref<engine::RectTransform> up;
    engine::Ref<engine::RectTransform> down;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;
    std::vector<engine::Ref<engine::RectTransform>> items;
    engine::Ref<engine::ScrollRect> scrollRect2;
    engine::Ref<engine::RectTransform> content2;
    bool restorePanels = false;  // open the remembered panel when starting

    static constexpr int kFishing = 0, kCats = 1, kStore = 2, kBackground = 3, kFishpond = 4, kTalent = 5;

    // Asks whether a cast is under way or the cat asleep in the fishing scene: its manager,
    // while it lives, sets the answer to true when it may not fish. Unanswered: not busy.
    inline static engine::Signal<bool&> fishingBusy;

    void Start() override;
    void OnDestroy() override;

    void OpenPanel(int value, bool open, bool openBG);
    void CloseAllPanel();
    // 1: the diamond packs (the tenth tile at the top), 2: the gold packs (the bottom).
    void ScrollToItem(int type);
    void ScrollToItem2(int index);

    // What a scene change carries over (see above).
    struct Remembered {
        int panel = kFishing;
        bool background = true;
        std::optional<float> storePosition;
    };
    static Remembered remembered();
    static void Forget();

private:
    engine::Connection flyEffects_;  // the developer keys' fly effects
    static float TopPosition(engine::RectTransform& item, engine::RectTransform& list, engine::ScrollRect& view);
};

}  // namespace catcast
