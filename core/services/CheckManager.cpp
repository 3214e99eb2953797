/*
 * Runs the tutorial hints and a watchdog that sends the player back to the start scene when the
 * network is gone. Each hint checks its Prefs key and Wired, places its panel or button, rocks a
 * pointing hand and binds a handler that ends the step. The key is written only when a lesson is
 * finished, so an interrupted one can appear again. Pieces shown over a scene are registered with
 * BindToScene, and Update closes them once that scene is replaced. The watchdog is a coroutine
 * started by the singleton's instance; it also saves and destroys the GameManager.
 */
#include "core/services/CheckManager.h"

#include <cmath>
#include <exception>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/save/SaveManager.h"
#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "core/services/MySceneManager.h"
#include "core/services/PlayerChange.h"
#include "core/services/TipsManager.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UITweens.h"

namespace catcast {
using engine::Log;
using engine::Prefs;
using engine::Ref;

namespace {
constexpr const char* kStartScene = "StartScene";

bool ReturningToStart() {
    auto pending = engine::SceneManager::PendingLoad();
    return pending && pending->sceneName == kStartScene;
}

// A key that was never written reads as 0, meaning not taught yet.
bool Taught(const std::string& key) { return Prefs::GetInt(key, 0) != 0; }

// An object of the active scene: it reads as gone once that scene is replaced.
Ref<engine::GameObject> ActiveSceneAnchor() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    // An empty anchor looks the same to Update as a replaced scene, so a piece bound without a
    // scene or without roots is closed at the next Update.
    if (!s || s->roots().empty()) return {};
    return Ref<engine::GameObject>(s->roots().front().get());
}

void Show(const Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class C>
void Show(const Ref<C>& c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void CheckManager::Awake() {
    Singleton<CheckManager>::Awake();
    if (Instance().get() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    if (!overlay) Log::Errorf("{}: CheckManager has no overlay", gameObject().Path());
    Wired();
}

void CheckManager::Start() {
    // Only the singleton's instance polls, so a duplicate cannot start a second return to the
    // start scene.
    if (Instance().get() == this) engine::Tasks::Run(CheckNetworkStatus(), *this);
}

void CheckManager::OnDestroy() {
    // The handlers bound to these buttons capture this, so they must not outlive the manager.
    for (auto* b : {&closeClickTeachPanel, &closeSlideTeachPanel, &closeLazyTeachPanel, &equipButton, &viewButton,
                    &talentButton, &staminaButton, &depthButton})
        if (*b) (*b)->onClick.RemoveAllListeners();
    // The game must not stay frozen without its hint.
    if (slideTeachPanel && slideTeachPanel->activeSelf()) engine::Time::timeScale = 1;
    slide_.Kill(false);
}

bool CheckManager::Wired() {
    // The widgets are checked once, from Awake, and the answer is kept. They must be assigned
    // before then, as a later assignment does not change the result.
    if (checked_) return wired_;
    checked_ = true;
    wired_ = RequireWidgets(*this, Widgets{{"clickTeachPanel", clickTeachPanel},
                                           {"clickTeachAnimation", clickTeachAnimation},
                                           {"closeClickTeachPanel", closeClickTeachPanel},
                                           {"slideTeachPanel", slideTeachPanel},
                                           {"slideTeachAnimation", slideTeachAnimation},
                                           {"closeSlideTeachPanel", closeSlideTeachPanel},
                                           {"equipTeachPanel", equipTeachPanel},
                                           {"equipmentImage", equipmentImage},
                                           {"viewButton", viewButton},
                                           {"viewTeachAnimation", viewTeachAnimation},
                                           {"equipButton", equipButton},
                                           {"equipTeachAnimation", equipTeachAnimation},
                                           {"talentTeachPanel", talentTeachPanel},
                                           {"talentButton", talentButton},
                                           {"talentTeachAnimation", talentTeachAnimation},
                                           {"staminaButton", staminaButton},
                                           {"depthButton", depthButton},
                                           {"staminaTeachAnimation", staminaTeachAnimation},
                                           {"depthTeachAnimation", depthTeachAnimation},
                                           {"upgradeTeachAnimation", upgradeTeachAnimation},
                                           {"lazyTeachPanel", lazyTeachPanel},
                                           {"lazyTeachAnimation", lazyTeachAnimation},
                                           {"closeLazyTeachPanel", closeLazyTeachPanel}});
    // CheckEquip shows and moves the view button through its parent, so a missing parent counts as
    // not wired. Testing wired_ first ensures that viewButton is set before it is followed.
    if (wired_ && !viewButton->transform().parent()) {
        Log::Errorf("{}: viewButton has no parent to move", gameObject().Path());
        wired_ = false;
    }
    return wired_;
}

// ------------------------------------------------------------------ watchdog

bool CheckManager::Lost() {
    // Returns true only when this call has started a return to the start scene. Being online,
    // having no active scene, or being in the start scene already all give false, and the watchdog
    // simply polls again.
    if (GameData::IsConnectedInternet()) return false;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->name() == kStartScene) return false;
    // The start scene is already on its way: one return at a time.
    if (ReturningToStart()) return false;
    ++returns_;
    if (auto tips = TipsManager::Instance()) tips->SendTips(LocKey("没有网络！"));
    if (overlay) overlay->SetActive(true);
    if (auto scenes = MySceneManager::Instance()) scenes->ChangeScene(kStartScene, false);
    else Log::Error("MySceneManager 不在，无法回到开始场景");
    return true;
}

engine::Task<void> CheckManager::CheckNetworkStatus() {
    while (true) {
        co_await engine::Delay(kPollMs);
        bool lost = false;
        // A failed check counts as not lost. Without the catch, the exception would leave the
        // coroutine and end the polling for good.
        try {
            lost = Lost();
        } catch (const std::exception& e) {
            Log::Errorf("网络检测出错：{}", e.what());
        }
        if (!lost) continue;
        co_await engine::Delay(kReturnWaitMs);
        try {
            // The manager is looked up after the wait, since it may have gone meanwhile. It is
            // destroyed last because both saves read from it.
            if (auto gm = GameManager::Instance()) {
                // What the player did since the last save is kept, not dropped with the manager.
                if (auto saves = SaveManager::Instance()) saves->Save(gm->playerData, GameManager::kSlot);
                gm->SaveDailyTasks();
                engine::Destroy(&gm->gameObject());
            }
        } catch (const std::exception& e) {
            Log::Errorf("网络检测出错：{}", e.what());
        }
        // Outside the try, so the overlay is removed even when saving threw.
        if (overlay) overlay->SetActive(false);
    }
}

// ------------------------------------------------------------------ hands and buttons

void CheckManager::StartRock(const Ref<engine::RectTransform>& hand) {
    if (!hand) return;
    hand->gameObject().SetActive(true);
    // A hand that is already rocking keeps its tween. Its localScale.y is then somewhere within a
    // nod, and taking that as the full height would leave the hand squashed after StopRock.
    for (const Rock& r : rocks_)
        if (r.hand.get() == hand.get() && r.tween.IsActive()) return;
    Ref<engine::Transform> t(&hand->transform());
    const float height = t->localScale.y;
    // A nod about the x axis; the canvas draws flat, so it shows as the height it would have
    // when tilted that far.
    engine::Tween tween = engine::Tweens::RotateLocal(t, {kRockAngle, 0, 0}, kRockSeconds)
                              .SetLoops(-1, engine::LoopType::Yoyo)
                              .OnUpdate([t, height] {
                                  // The scale follows the cosine of the tilt: with height 1, a
                                  // tilt of 60 degrees draws the hand at 0.5. The height is the
                                  // one captured before the tween began, so the shrinking does not
                                  // build up from frame to frame.
                                  if (t) t->localScale.y = height * std::cos(t->localEulerAngles.x * engine::Mathf::Deg2Rad);
                              });
    // Drops this hand's finished entry and those of destroyed hands, so each hand has at most one
    // entry; StopRock relies on that when it stops at the first match.
    std::erase_if(rocks_, [&](const Rock& r) { return r.hand.get() == hand.get() || !r.hand; });
    rocks_.push_back({hand, tween, height});
}

void CheckManager::StopRock(const Ref<engine::RectTransform>& hand) {
    if (!hand) return;
    for (auto it = rocks_.begin(); it != rocks_.end(); ++it) {
        if (it->hand.get() != hand.get()) continue;
        // The tween is killed before the angle and height are put back, otherwise its next update
        // would overwrite them.
        it->tween.Kill(false);
        hand->transform().localEulerAngles = {};
        hand->transform().localScale.y = it->height;
        rocks_.erase(it);
        break;
    }
    // Reached for a hand that was not rocking too, so StopRock also serves to hide a hand.
    hand->gameObject().SetActive(false);
}

bool CheckManager::Rocking(const engine::RectTransform* hand) const {
    for (const Rock& r : rocks_)
        if (r.hand.get() == hand && r.tween.IsActive()) return true;
    return false;
}

void CheckManager::Bind(const Ref<engine::Button>& button, std::function<void()> fn) {
    if (!button) return;
    // The same button is bound again each time its hint appears; clearing first keeps one click
    // from running several handlers. It also removes listeners added elsewhere.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(fn));
}

void CheckManager::BindToScene(const Ref<engine::GameObject>& piece, const Ref<engine::RectTransform>& hand) {
    if (!piece) return;
    // One entry per piece: showing it again ties it to the scene that is active now instead of the
    // earlier one.
    std::erase_if(sceneBound_, [&](const Bound& b) { return b.piece.get() == piece.get() || !b.piece; });
    sceneBound_.push_back({piece, ActiveSceneAnchor(), hand});
}

// A piece placed over a screen of a scene that is gone points at nothing: it goes with it.
void CheckManager::Update() {
    for (auto it = sceneBound_.begin(); it != sceneBound_.end();) {
        // A piece that was destroyed, or hidden by its own handler, needs no more watching.
        if (!it->piece || !it->piece->activeSelf()) {
            it = sceneBound_.erase(it);
            continue;
        }
        if (it->scene) {
            ++it;
            continue;
        }
        // A scene change under the swipe hint must not leave the game frozen.
        if (it->piece.get() == slideTeachPanel.get()) EndSlide();
        StopRock(it->hand);
        it->piece->SetActive(false);
        it = sceneBound_.erase(it);
    }
}

// ------------------------------------------------------------------ tap

bool CheckManager::CheckClickTeach() {
    // True means that no tap hint is on screen and the caller may go on; false means the panel has
    // just been opened.
    if (Taught(GameData::ClickTeach)) return true;
    // Without its panel the hint counts as done, so the scene shows its own.
    if (!Wired()) return true;
    clickTeachPanel->SetActive(true);
    BindToScene(clickTeachPanel, clickTeachAnimation);
    StartRock(clickTeachAnimation);
    Bind(closeClickTeachPanel, [this] {
        StopRock(clickTeachAnimation);
        // Written on closing, not on showing, so a panel that Update takes away with its scene
        // leaves the lesson open.
        Prefs::SetInt(GameData::ClickTeach, 1);
        Show(clickTeachPanel, false);
    });
    return false;
}

// ------------------------------------------------------------------ swipe

void CheckManager::CheckSlideTeach() {
    if (Taught(GameData::SlideTeach) || !Wired()) return;
    Bind(closeSlideTeachPanel, [this] { CloseSlide(); });
    // Calling this again restarts the delay instead of queueing a second ShowSlide.
    engine::Timer::Cancel(slideTimer_);
    slideTimer_ = engine::Timer::After(kSlideDelay, [this] { ShowSlide(); }, Ref<engine::Object>(this));
}

void CheckManager::ShowSlide() {
    slideTimer_ = 0;
    // Checked again because things may have changed during the delay. An open panel must be left
    // alone: running on would store a position from the middle of the swipe as slideStartX_.
    if (Taught(GameData::SlideTeach) || !slideTeachPanel || !slideTeachAnimation || slideTeachPanel->activeSelf()) return;
    slideTeachPanel->SetActive(true);
    BindToScene(slideTeachPanel, {});
    engine::Time::timeScale = 0;
    slideTeachAnimation->gameObject().SetActive(true);
    // Read before the tween moves the hand; EndSlide puts it back here, so the next showing starts
    // from the same place.
    slideStartX_ = slideTeachAnimation->anchoredPosition().x;
    // On real time, so it moves while the game stands still; it ends with its panel.
    slide_ = engine::Tweens::AnchorPosX(slideTeachAnimation, kSlideX, kSlideSeconds)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(true)
                 .SetLink(Ref<engine::Object>(slideTeachPanel.get()));
}

void CheckManager::CloseSlide() {
    Prefs::SetInt(GameData::SlideTeach, 1);
    EndSlide();
}

// The hint goes, its key untouched: the game gets its time back and the hand its place.
void CheckManager::EndSlide() {
    engine::Time::timeScale = 1;
    // Killed before the position is restored, so the endless tween cannot move the hand away
    // again. Only x is put back; y keeps its current value.
    slide_.Kill(false);
    slide_ = {};
    if (slideTeachAnimation) {
        engine::Vector2 at = slideTeachAnimation->anchoredPosition();
        slideTeachAnimation->SetAnchoredPosition({slideStartX_, at.y});
    }
    Show(slideTeachPanel, false);
}

// ------------------------------------------------------------------ equip

bool CheckManager::CheckEquip(engine::Vector3 pos) {
    // Returns true when a step of the equip lesson was put on screen, and false when the lesson is
    // done or cannot be shown. Each successful call moves one step on: the first shows the view
    // button, later ones the equip button.
    if (Taught(GameData::EquipTeach) || !Wired()) return false;
    auto gm = GameManager::Instance();
    if (!gm) {
        Log::Error("装备引导找不到 GameManager");
        return false;
    }
    PlayerData& p = gm->playerData;
    // The lesson needs an item to point at: the first entry of the bag, or kFirstItem added as a
    // gift when the bag is empty. If the table lacks that item, the method returns before
    // equipNumber rises, so the step is not used up.
    if (!p.Bag.empty()) {
        _equipment = p.Bag.begin()->second;
    } else {
        _equipment = gm->Equipments().Find(kFirstItem);
        if (!_equipment) {
            Log::Errorf("装备表里没有 {}，装备引导不显示", kFirstItem);
            return false;
        }
        p.AddItemToBag(_equipment, 1);
        // A gift: on disk at once.
        CommitPlayerChange(p);
    }
    ++equipNumber;
    equipTeachPanel->SetActive(true);
    BindToScene(equipTeachPanel, {});
    engine::GameObject& holder = viewButton->transform().parent()->gameObject();

    if (equipNumber == 1) {
        engine::SpritePtr icon;
        equipmentIcon(_equipment->Name, icon);
        equipmentImage->sprite = icon;
        holder.transform().SetPosition(pos);
        holder.SetActive(true);
        StartRock(viewTeachAnimation);
        Bind(viewButton, [this] {
            StopRock(viewTeachAnimation);
            // The local copy keeps the item alive through the broadcast, even if a listener calls
            // CheckEquip and _equipment is replaced. EquipTeach is not set here, as the second
            // step is still to come.
            std::shared_ptr<Equipment> e = _equipment;
            auto gm = GameManager::Instance();
            if (e) e->Status = 2;
            if (auto saves = SaveManager::Instance(); saves && gm) saves->Save(gm->playerData, GameManager::kSlot);
            engine::Audio::PlaySound(kViewSound);
            if (e) EventCenter::Broadcast(EventName::ViewEquipmentDetails, true, e, 0);
            if (viewButton) Show(Ref<engine::GameObject>(&viewButton->transform().parent()->gameObject()), false);
        });
        return true;
    }

    // Only one step's button at a time, whatever opened the details.
    StopRock(viewTeachAnimation);
    holder.SetActive(false);
    equipButton->transform().SetPosition(pos);
    Show(equipButton, true);
    StartRock(equipTeachAnimation);
    Bind(equipButton, [this] {
        std::shared_ptr<Equipment> e = _equipment;
        auto gm = GameManager::Instance();
        if (gm && e) {
            PlayerData& player = gm->playerData;
            // ChangeEquipment is announced only if the swap succeeded, while ChangePlayerDisplay
            // is sent and the player's data committed either way.
            if (player.ChangeEquipment(e->Type, e->ID, gm->Equipments()))
                EventCenter::Broadcast(EventName::ChangeEquipment, e, static_cast<int>(e->Type));
            EventCenter::Broadcast(EventName::ChangePlayerDisplay);
            CommitPlayerChange(player);
        }
        StopRock(equipTeachAnimation);
        Show(equipTeachPanel, false);
        // Called while the EquipTeach key is still unset, so code it reaches that tests the key
        // sees the lesson as unfinished.
        equipTaught();
        Prefs::SetInt(GameData::EquipTeach, 1);
    });
    return true;
}

// ------------------------------------------------------------------ talents

void CheckManager::CheckOpenTalent() {
    if (Taught(GameData::TalentTeach) || !Wired()) return;
    // WaitAnimation acts only while this count is exactly 1, so this method must run first, and a
    // second opening no longer brings up the talent button.
    ++openTalentNumber;
    talentTeachPanel->SetActive(true);
}

void CheckManager::WaitAnimation(engine::Vector3 pos) {
    if (Taught(GameData::TalentTeach) || openTalentNumber != 1 || !Wired()) return;
    talentButton->transform().SetPosition(pos);
    Show(talentButton, true);
    // The button is tied to the scene, not the panel. talentTeachPanel stays open after the click
    // and is closed by the third CheckUpgradeTalent call.
    BindToScene(Ref<engine::GameObject>(&talentButton->gameObject()), talentTeachAnimation);
    StartRock(talentTeachAnimation);
    Bind(talentButton, [this] {
        openTalentPanel();
        engine::Audio::StopAllSounds();
        if (auto scenes = MySceneManager::Instance()) scenes->ChangeScene("MainScene", false);
        else Log::Error("MySceneManager 不在，无法打开天赋");
        // Started one frame later, after StopAllSounds has run; a click sound played before that
        // call would be cut off.
        engine::Timer::AfterFrames(1, [] { engine::Audio::PlaySound(kClickSound); }, Ref<engine::Object>(this));
        StopRock(talentTeachAnimation);
        Show(talentButton, false);
    });
}

void CheckManager::ShowTalent(const Ref<engine::Button>& button, const Ref<engine::RectTransform>& hand, int talent,
                              engine::Vector3 pos) {
    button->transform().SetPosition(pos);
    Show(button, true);
    BindToScene(Ref<engine::GameObject>(&button->gameObject()), hand);
    StartRock(hand);
    // The arguments are captured by value because the click comes long after this call has
    // returned.
    Bind(button, [this, button, hand, talent, pos] {
        openTalentDetail(talent, pos);
        // The upgrade hand rocks on from the first talent; it shows while a pop-up is open.
        StartRock(upgradeTeachAnimation);
        // Needed for each talent: hiding the upgrade hand between the two makes Update drop its
        // entry.
        BindToScene(Ref<engine::GameObject>(&upgradeTeachAnimation->gameObject()), upgradeTeachAnimation);
        StopRock(hand);
        Show(button, false);
    });
}

void CheckManager::CheckUpgradeTalent(engine::Vector3 pos) {
    if (Taught(GameData::TalentTeach) || !Wired()) return;
    // Counts the steps: call 1 points at stamina, call 2 at depth, and call 3 closes the panel and
    // writes the key. The count is not stored in Prefs, so only the finished lesson is remembered
    // there.
    ++upgradeTalentNumber;
    talentTeachPanel->SetActive(true);
    if (upgradeTalentNumber == 1) {
        ShowTalent(staminaButton, staminaTeachAnimation, 1, pos);
    } else if (upgradeTalentNumber == 2) {
        // The pop-up it pointed at has closed.
        Show(upgradeTeachAnimation, false);
        ShowTalent(depthButton, depthTeachAnimation, 2, pos);
    } else {
        StopRock(upgradeTeachAnimation);
        talentTeachPanel->SetActive(false);
        Prefs::SetInt(GameData::TalentTeach, 1);
    }
}

// ------------------------------------------------------------------ sleeping cat

void CheckManager::TeachLazy(const engine::Camera* camera, engine::Vector3 pos) {
    // Waits until the talent lesson is finished, so the two do not overlap.
    if (Taught(GameData::LazyTeach) || !Taught(GameData::TalentTeach) || !Wired()) return;
    if (!camera) {
        Log::Warning("睡猫引导没有摄像机");
        return;
    }
    // The z of pos is ignored: (3, 2, 5) is projected as (3, 2, 0). The resulting screen x and y
    // are used directly as the hand's position, with z 0.
    engine::Vector3 screen = camera->WorldToScreenPoint({pos.x, pos.y, 0});
    lazyTeachPanel->SetActive(true);
    BindToScene(lazyTeachPanel, lazyTeachAnimation);
    lazyTeachAnimation->transform().SetPosition({screen.x, screen.y, 0});
    StartRock(lazyTeachAnimation);
    Bind(closeLazyTeachPanel, [this] {
        StopRock(lazyTeachAnimation);
        Prefs::SetInt(GameData::LazyTeach, 1);
        Show(lazyTeachPanel, false);
    });
}

}  // namespace catcast
