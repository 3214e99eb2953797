/*
 * Moves one fish between the two ends of a horizontal line and decides what happens when the
 * hook's trigger touches it. Init picks the line and the speed, Update swims and turns, and
 * OnTriggerEnter2D leads either to Hook, which stops the swimming and starts the wiggle, or to an
 * escape, which sets isEvasion until the fish next reaches an end. Revive undoes the hooked state
 * and calls Init again, so one object serves many catches. The net's free room is shared through
 * LocalManager's currentNumber.
 */
#include "fishing/FishCtrl.h"

#include <array>

#include "core/data/EffectKind.h"
#include "core/data/Fish.h"
#include "core/data/PlayerData.h"
#include "core/SafeMath.h"
#include "engine/AudioSystem.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "fishing/EvasionTipsManager.h"
#include "fishing/FishingLinks.h"
#include "fishing/FishingMath.h"
#include "fishing/FishingSounds.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/LocalManager.h"

namespace catcast {

using namespace engine;

namespace {
constexpr const char* kHookTag = "Fishhook";
constexpr const char* kMissSound = "鱼未命中时候播放这个";
constexpr const char* kRareSound = "勾到金鱼或者稀有鱼瞬间";
constexpr const char* kHitSound = "命中鱼用这个音效";
// Species drawn upright on their own: they wiggle round their swimming pose.
constexpr std::array<int32_t, 12> kUprightIds = {13, 30, 35, 44, 45, 57, 60, 65, 69, 100, 101, 102};

// Net slots a golden catch adds, or nothing.
const int32_t* GoldenSlots(PlayerData* player) {
    return player ? player->ExtraTalent.find(Key(EffectKind::GoldenNetRoom)) : nullptr;
}
}  // namespace

void FishCtrl::Init(SpritePtr sprite, float y1, float y2, float x1, float x2, float _scale, int32_t _price) {
    currentSwimSpeed = swimSpeed * Random::Range(0.8f, 1.2f);
    origin = {y1, y2, x1, x2};
    if (spriteRenderer) spriteRenderer->sprite = sprite;
    price = _price;
    // Revive calls Init again, so the old collider is replaced rather than joined by a second one.
    // The new box is fitted after the sprite has been set, because it takes its size from the
    // picture.
    if (auto* old = GetComponent<BoxCollider2D>()) Destroy(old);
    auto& box = gameObject().AddComponent<BoxCollider2D>();
    box.isTrigger = true;
    box.FitToSprite();
    scale = _scale;
    move = true;
    Transform& t = transform();
    float z = t.position().z;
    float y = Random::Range(y1, y2);
    leftPosition = {x1, y, z};
    rightPosition = {x2, y, z};
    float x = Random::Range(x1, x2);
    t.SetPosition({x, y, z});
    // Heads for the farther end, mirrored when going left. On a line from 0 to 10, a start at 7 is
    // past the middle at 5, so the fish swims left with a negative x scale.
    if (x > (x1 + x2) / 2) {
        targetPosition = leftPosition;
        t.localScale = {-scale, scale, scale};
    } else {
        targetPosition = rightPosition;
        t.localScale = {scale, scale, scale};
    }
}

void FishCtrl::Update() {
    float dt = Time::deltaTime;
    // SmoothAccelerate has already taken the step of its own frame; the frame test keeps that time
    // from counting twice.
    if (accel_.active && accel_.startFrame != Time::frameCount) StepAccelerate(dt);
    if (!move) return;
    UpdatePos();
    Transform& t = transform();
    Vector3 p = MoveTowards(t.position(), targetPosition, currentSwimSpeed * dt);
    t.SetPosition(p);
    if (evasion) {
        // Divides out the fish's scale so that a mark nested under the fish keeps one size: at
        // scale 2 it gets 0.3, and 0.3 * 2 is 0.6. A zero scale is kept out of the division.
        float s = scale != 0.f ? 0.6f / scale : 0.6f;
        evasion->transform().localScale = {s, s, s};
    }
    // Reaching an end also ends an escape: clearing isEvasion lets the hook catch the fish again.
    // The exact comparison below works because targetPosition is always a copy of one of the two
    // ends.
    if (Vector3::Distance(p, targetPosition) < 0.01f) {
        currentSwimSpeed = swimSpeed * Random::Range(0.8f, 1.2f);
        if (evasion) evasion->SetActive(false);
        text.reset();
        isEvasion = false;
        textPos = {};
        if (targetPosition == rightPosition) {
            targetPosition = leftPosition;
            t.localScale = {-scale, scale, scale};
        } else {
            targetPosition = rightPosition;
            t.localScale = {scale, scale, scale};
        }
    }
    targetCamera = Camera::main();
    if (fishRenderer) fishRenderer->SetEnabled(IsInFrustum(targetCamera.get(), fishRenderer.get()));
}

void FishCtrl::UpdatePos() {
    if (!text) return;
    auto manager = LocalManager::Instance();
    if (!manager || !manager->_camera) return;
    text->transform().SetPosition(manager->_camera->WorldToScreenPoint({textPos.x, textPos.y, 0}));
}

bool FishCtrl::IsInFrustum(const Camera* camera, const SpriteRenderer* renderer) {
    // Without a camera or a renderer the answer is "visible", so a fish is not hidden for lack of
    // something to test against.
    if (!camera || !renderer) return true;
    return camera->IsVisible(renderer->bounds());
}

void FishCtrl::OnDisable() {
    rotationSequence.Kill();
    accel_.active = false;
}

void FishCtrl::SmoothAccelerate(float targetSpeed) {
    accel_ = {true, currentSwimSpeed, targetSpeed, 0, Time::frameCount};
    // The first step belongs to the frame of the call.
    StepAccelerate(Time::deltaTime);
}

void FishCtrl::StepAccelerate(float dt) {
    accel_.elapsed += dt;
    if (accel_.elapsed >= 1.f) {
        currentSwimSpeed = accel_.to;
        accel_.active = false;
        return;
    }
    // Linear in time: going from 2 to 12, half a second gives 2 + 10 * 0.5 = 7.
    currentSwimSpeed = accel_.from + (accel_.to - accel_.from) * std::min(accel_.elapsed / 1.f, 1.f);
}

Transform* FishCtrl::HolderOf(Collider2D& hook) {
    Transform& t = hook.gameObject().transform();
    if (t.childCount() == 0) {
        Log::Errorf("{} has no holder for hooked fish", hook.gameObject().Path());
        return nullptr;
    }
    return t.GetChild(0);
}

// The cases are tried in order: full net, golden ordinary, golden special, special, ordinary. A
// golden ordinary fish is hooked without a draw; a golden special one needs only an entry in
// SpecialHitRate, whose value is not compared; the last two draw against their rate. A fish with
// no record counts as ordinary. The isEvasion test keeps a fish that has just escaped from being
// tried again before it turns.
void FishCtrl::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(kHookTag) || isEvasion) return;
    auto manager = LocalManager::Instance();
    if (!manager) return;
    PlayerData* player = FishingLinks::Player();
    if (!player) return;

    // Row 1: the net is full; even a golden fish gets away.
    if (manager->currentNumber <= 0) {
        Audio::PlaySound(Sound(kMissSound));
        MissPopUp();
        SmoothAccelerate(Random::Range(10.f, 12.5f));
        if (evasion) evasion->SetActive(true);
        return;
    }

    const Fish* record = nullptr;
    if (auto spawner = GenerateFishManager::Instance()) record = spawner->GetFishByID(ID);
    bool special = record && record->IsSpecial();
    const int32_t* rate = special ? player->SpecialHitRate.find(ID) : nullptr;

    if (gold && !special) {
        Audio::PlaySound(Sound(kRareSound));
        // Here the slots are added before Hook takes one, while the golden special case lets Hook
        // add them afterwards. From 1 with 3 extra slots both end at 3: 1 + 3 - 1 here, 1 - 1 + 3
        // there.
        if (const int32_t* slots = GoldenSlots(player)) manager->currentNumber = SaturatingAdd(manager->currentNumber, *slots);
        Hook(other, 0);
        return;
    }
    if (gold) {
        if (rate) {
            Audio::PlaySound(Sound(kRareSound));
            const int32_t* slots = GoldenSlots(player);
            Hook(other, slots ? *slots : 0);
        } else {
            Audio::PlaySound(Sound(kMissSound));
            Escape(true);
        }
        return;
    }
    if (special) {
        if (!rate) {
            Log::Info("你没有这个特殊鱼种的命中率！" + std::to_string(ID));
            Audio::PlaySound(Sound(kMissSound));
            Escape(true);
            return;
        }
        if (Random::Range(1, 100) <= *rate) {
            Audio::PlaySound(Sound(kRareSound));
            Hook(other, 0);
        } else {
            Audio::PlaySound(Sound(kMissSound));
            Escape(true);
        }
        return;
    }
    if (Random::Range(1, 100) <= player->HitRate) {
        Audio::PlaySound(Sound(kHitSound));
        Hook(other, 0);
    } else {
        Audio::PlaySound(Sound(kMissSound));
        Escape(false);
    }
}

// The caller must have checked LocalManager, since the instance is used here untested. If the hook
// has no holder, the fish swims on and takes no slot.
void FishCtrl::Hook(Collider2D& hook, int32_t slotsAfterDraw) {
    Transform* holder = HolderOf(hook);
    if (!holder) return;
    Transform& t = transform();
    t.SetParent(holder, true);
    t.localPosition = {0, 0, 0};
    // The positive x scale undoes the mirroring of a fish caught while swimming left.
    t.localScale = {scale, scale, scale};
    move = false;
    auto manager = LocalManager::Instance();
    manager->currentNumber = SaturatingSub(manager->currentNumber, 1);
    float draw = Random::Value();
    if (slotsAfterDraw != 0) manager->currentNumber = SaturatingAdd(manager->currentNumber, slotsAfterDraw);
    RotateOnZAxis(draw > 0.5f);
}

void FishCtrl::MissPopUp() {
    Vector3 at = transform().position();
    if (auto tips = EvasionTipsManager::Instance()) text = tips->GetObjetcFromPool(at);
    isEvasion = true;
    textPos = {at.x, at.y};
}

void FishCtrl::Escape(bool special) {
    MissPopUp();
    // A fast fish is sped up in proportion, while one with swimSpeed of 5 or less gets a new speed
    // outright: at the default 2 it jumps to between 6 and 8, or between 7 and 8 when special.
    if (swimSpeed > 5)
        currentSwimSpeed *= special ? Random::Range(1.3f, 1.7f) : Random::Range(1.2f, 1.8f);
    else
        currentSwimSpeed = special ? Random::Range(7.f, 8.f) : Random::Range(6.f, 8.f);
    if (evasion) evasion->SetActive(true);
}

bool FishCtrl::IsNormalFish() const {
    for (int32_t id : kUprightIds)
        if (id == ID) {
            Log::Info(std::to_string(ID));
            return false;
        }
    return true;
}

void FishCtrl::RotateOnZAxis(bool rotateToMaxFirst) {
    if (auto* animator = GetComponent<FrameAnimation>()) animator->SetEnabled(false);
    if (spriteRenderer) spriteRenderer->sortingOrder = 10;
    Transform& t = transform();
    float first, second;
    // Ordinary species are turned by 90 degrees and by default swing between 15 and 165, which is
    // 75 to either side; the upright ones swing 30 to either side of zero.
    if (IsNormalFish()) {
        t.SetEulerAngles({0, 0, 90});
        first = rotateToMaxFirst ? maxRotationZ : minRotationZ;
        second = rotateToMaxFirst ? minRotationZ : maxRotationZ;
    } else {
        first = rotateToMaxFirst ? 30.f : -30.f;
        second = -first;
    }
    rotationSequence.Kill();
    rotationSequence = Tweens::NewSequence();
    rotationSequence.Append(Tweens::Rotate(&t, {0, 0, first}, rotationDuration).SetEase(Ease::Linear))
        .Append(Tweens::Rotate(&t, {0, 0, second}, rotationDuration).SetEase(Ease::Linear));
    if (evasion) evasion->SetActive(false);
    // A fish on the hook must not set off the trigger again; it gets a fresh collider when Revive
    // reaches Init.
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    // Loops without end until OnDisable, Revive or a new call here kills it.
    rotationSequence.SetLoops(-1, LoopType::Yoyo);
}

void FishCtrl::Revive() {
    rotationSequence.Kill();
    Transform& t = transform();
    auto spawner = GenerateFishManager::Instance();
    // Takes the fish off the hook's holder, which the rod's count relies on. Without a spawner or
    // its parent object the fish is left with no parent.
    t.SetParent(spawner && spawner->fishParent ? spawner->fishParent.get() : nullptr, true);
    if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    t.SetEulerAngles({0, 0, 0});
    t.localScale = {1, 1, 1};
    if (spriteRenderer) spriteRenderer->sortingOrder = 0;
    if (auto* animator = GetComponent<FrameAnimation>()) animator->SetEnabled(true);
    text.reset();
    isEvasion = false;
    textPos = {};
    // The band is passed by value, so Init can overwrite origin while using it. It draws a new
    // line and start inside the same band and sets move again.
    Init(spriteRenderer ? spriteRenderer->sprite : SpritePtr{}, origin.y1, origin.y2, origin.x1, origin.x2, scale, price);
}

}  // namespace catcast
