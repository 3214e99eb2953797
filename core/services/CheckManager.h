#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/Wiring.h"
#include "core/data/Equipment.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "engine/Timer.h"
#include "engine/Tween.h"

namespace catcast {

// The network watchdog and the first-time tutorials. The watchdog: the game runs only while
// the network is reachable; when it is lost outside the start scene the player is told, the
// screen covered, the game returned to "StartScene" and GameManager discarded, so the next
// start signs in and loads the saves again. The tutorials (tap, swipe, equip, talents,
// sleeping cat) each show a panel with a rocking hand, wait for one tap and are then done for
// good under their preference key; the screens call the entry points. Survives scene changes,
// with the tutorial panels under it (set by the builder).
class CheckManager : public Singleton<CheckManager> {
public:
    engine::Ref<engine::GameObject> overlay;  // shown from the loss until GameManager is gone

    // ---- tap
    engine::Ref<engine::GameObject> clickTeachPanel;
    engine::Ref<engine::RectTransform> clickTeachAnimation;
    engine::Ref<engine::Button> closeClickTeachPanel;
    // ---- swipe
    engine::Ref<engine::GameObject> slideTeachPanel;
    engine::Ref<engine::RectTransform> slideTeachAnimation;
    engine::Ref<engine::Button> closeSlideTeachPanel;
    // ---- equip
    engine::Ref<engine::GameObject> equipTeachPanel;
    engine::Ref<engine::Image> equipmentImage;
    engine::Ref<engine::Button> viewButton;  // its parent is what moves, shows and hides
    engine::Ref<engine::RectTransform> viewTeachAnimation;
    engine::Ref<engine::Button> equipButton;
    engine::Ref<engine::RectTransform> equipTeachAnimation;
    int equipNumber = 0;
    std::shared_ptr<Equipment> _equipment;
    // ---- talents
    engine::Ref<engine::GameObject> talentTeachPanel;
    engine::Ref<engine::Button> talentButton;
    engine::Ref<engine::RectTransform> talentTeachAnimation;
    engine::Ref<engine::Button> staminaButton, depthButton;
    engine::Ref<engine::RectTransform> staminaTeachAnimation, depthTeachAnimation;
    engine::Ref<engine::RectTransform> upgradeTeachAnimation;
    int openTalentNumber = 0;
    int upgradeTalentNumber = 0;
    // ---- sleeping cat
    engine::Ref<engine::GameObject> lazyTeachPanel;
    engine::Ref<engine::RectTransform> lazyTeachAnimation;
    engine::Ref<engine::Button> closeLazyTeachPanel;

    static constexpr int kPollMs = 5;
    static constexpr int kReturnWaitMs = 1000;
    static constexpr float kRockAngle = -25, kRockSeconds = 0.6f;
    static constexpr float kSlideX = -210, kSlideSeconds = 1, kSlideDelay = 0.5f;
    static constexpr int32_t kFirstItem = 3;  // the equipment row used when the bag is empty
    static constexpr int kTalentPanel = 5;
    static constexpr const char* kViewSound = "resources://audio/点击各种图标时的一个反馈音效";
    static constexpr const char* kClickSound = "resources://audio/通用按钮音效";

    // What the tutorials ask of the screens above core, which connect while they live.
    // The icon of an equipment by its Name (the lottery's icons).
    inline static engine::Signal<const std::string&, engine::SpritePtr&> equipmentIcon;
    // The equip step is done: the bag redraws and its details pop-up closes.
    inline static engine::Signal<> equipTaught;
    // Opens the talent panel with the shared background.
    inline static engine::Signal<> openTalentPanel;
    // Opens the talent pop-up for talent id at a world position.
    inline static engine::Signal<int, engine::Vector3> openTalentDetail;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The loop; never ends by itself.
    engine::Task<void> CheckNetworkStatus();
    int returns() const { return returns_; }

    // ---- the tutorials' entry points
    // True when the tap tutorial was done before (the caller then shows its own hint).
    bool CheckClickTeach();
    // At every cast: the swipe hint half a second in, with the game standing still.
    void CheckSlideTeach();
    // True while the equipment tutorial is not done: the first call of a run shows the view
    // step at pos, every later one the equip step.
    bool CheckEquip(engine::Vector3 pos);
    void CheckOpenTalent();
    // The navigation bar is back, its talent tab at pos.
    void WaitAnimation(engine::Vector3 pos);
    void CheckUpgradeTalent(engine::Vector3 pos);
    void TeachLazy(const engine::Camera* camera, engine::Vector3 pos);

    // Whether the hand rocks now (tests).
    bool Rocking(const engine::RectTransform* hand) const;

private:
    // One pass: true when the network was lost and the return was started.
    bool Lost();
    bool Wired();

    // The hand's nod about its x axis, endless, on game time; a second start does nothing.
    void StartRock(const engine::Ref<engine::RectTransform>& hand);
    void StopRock(const engine::Ref<engine::RectTransform>& hand);
    // The one tap handler of a tutorial button: a new showing replaces the last one's.
    void Bind(const engine::Ref<engine::Button>& button, std::function<void()> fn);
    // Remembers that piece (with its hand) is placed over the active scene's screens.
    void BindToScene(const engine::Ref<engine::GameObject>& piece, const engine::Ref<engine::RectTransform>& hand);
    void ShowSlide();
    void CloseSlide();
    void EndSlide();
    void ShowTalent(const engine::Ref<engine::Button>& button, const engine::Ref<engine::RectTransform>& hand, int talent,
                    engine::Vector3 pos);

    struct Rock {
        engine::Ref<engine::RectTransform> hand;
        engine::Tween tween;
        float height = 1;
    };
    std::vector<Rock> rocks_;
    struct Bound {
        engine::Ref<engine::GameObject> piece;
        engine::Ref<engine::GameObject> scene;  // an object of the scene it was shown over
        engine::Ref<engine::RectTransform> hand;
    };
    std::vector<Bound> sceneBound_;
    engine::Tween slide_;
    float slideStartX_ = 0;
    engine::Timer::Id slideTimer_ = 0;
    int returns_ = 0;
    bool checked_ = false, wired_ = false;
};

}  // namespace catcast
