/*
 * Drives a cast as a small state machine stepped from LateUpdate, with isDropping and isRising as
 * its state. A touch leads through TryStartCast to Drop, which lowers hook and camera on a timed
 * curve, then to Rise, which brings the hook home under sideways steering. Arrival starts
 * SettleAnAccount, which empties the holder fish by fish and broadcasts the totals. The phases
 * measure from the rest positions recorded in Start, so it has to run before the first cast.
 */
#include "fishing/FishingRodCtrl.h"

#include <cstdint>

#include "core/services/EventCenter.h"
#include "core/data/EffectKind.h"
#include "core/data/PlayerData.h"
#include "core/services/PlayerChange.h"
#include "core/SafeMath.h"
#include "engine/AudioSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Timer.h"
#include "fishing/CameraCtrl.h"
#include "fishing/EvasionTipsManager.h"
#include "fishing/FishCtrl.h"
#include "fishing/FishingLinks.h"
#include "fishing/FishingMath.h"
#include "fishing/FishingSounds.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/LocalManager.h"

namespace catcast {

using namespace engine;

bool FishingRodCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"lineRenderer", lineRenderer},
                       {"begin", begin},
                       {"end", end},
                       {"boxCollider", boxCollider},
                       {"fishParent", fishParent}};
    });
}

void FishingRodCtrl::Awake() { Wired(); }

void FishingRodCtrl::Start() {
    if (!Wired()) return;
    lineRenderer->startWidth = width;
    lineRenderer->endWidth = width;
    lineRenderer->SetPositionCount(2);
    endInitialPosition = end->position();
    auto manager = LocalManager::Instance();
    if (manager && manager->cameraTransform) cameraInitialPosition = manager->cameraTransform->position();
    beginInitialPosition = begin->position();
    endInitialRotation = end->eulerAngles();
    beginInitialRotation = begin->eulerAngles();
    auto spawner = GenerateFishManager::Instance();
    // Only the height differs from the rest point, so the drop is vertical. The spawner's depth is
    // the y to reach, not a distance.
    endTargetPosition = {endInitialPosition.x, spawner ? spawner->depth : 0.f, endInitialPosition.z};
}

void FishingRodCtrl::LateUpdate() {
    if (!Wired()) return;
    FishByAndroid();
    // Set after the cast step, so the line joins the positions both ends have just been given.
    lineRenderer->SetPosition(0, begin->position());
    lineRenderer->SetPosition(1, end->position());
}

void FishingRodCtrl::Set() {
    if (Wired()) begin->SetPosition(beginInitialPosition);
}

namespace {
// A lifted finger is reported for one more frame; it presses nothing.
bool AFingerIsDown() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        TouchPhase phase = Input::GetTouch(i).phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
    }
    return false;
}
}  // namespace

void FishingRodCtrl::FishByAndroid() {
    auto manager = LocalManager::Instance();
    if (!manager || !Wired()) return;
    // A refused press stays refused until the finger lifts or a new first touch begins; otherwise
    // holding it would ask for the panel again every frame.
    if (Input::touchCount() == 0 || Input::GetTouch(0).phase == TouchPhase::Began) shortPress_ = false;
    if (AFingerIsDown() && !isDropping && !isRising && !shortPress_ && !FishingLinks::IsTouchOverUI() &&
        manager->canFish) {
        if (!TryStartCast(*manager)) return;
    }
    float dt = Time::deltaTime;
    // Two separate tests rather than an else: the frame that ends the drop also takes the first
    // step of the rise.
    if (isDropping) Drop(*manager, dt);
    if (isRising) Rise(*manager, dt);
}

bool FishingRodCtrl::TryStartCast(LocalManager& manager) {
    PlayerData* player = FishingLinks::Player();
    if (!player) return false;
    // Every N-th cast of the visit is free; N = 0 frees none.
    bool expend = true;
    // With N = 5 and four casts made, (4 + 1) % 5 is 0 and this cast is free. The sum is done in
    // 64 bits so that a count at its limit cannot overflow.
    if (const int32_t* every = player->ExtraTalent.find(Key(EffectKind::FreeCast)); every && *every != 0)
        expend = (int64_t{manager.fishNumber} + 1) % int64_t{*every} != 0;
    // Comes before the scene is changed, so a refused cast has no hook, counter or flag to put
    // back.
    if (!player->CalculateStaminaCost(expend)) {
        FishingLinks::OpenOutOfStaminaPanel();
        shortPress_ = true;
        return false;
    }
    Audio::PlaySound(Sound("钓鱼抛竿"));
    manager.tips->SetActive(false);
    riseSpeedMultiplication = 1;
    if (auto spawner = GenerateFishManager::Instance()) {
        spawner->GenerateChest();
        spawner->GenerateGoldFish();
    }
    FishingLinks::CheckSlideTeach();
    // Both ends leave the rod while the line is out, so its motion does not carry them; Rise hangs
    // them back.
    begin->SetParent(nullptr, true);
    end->SetParent(nullptr, true);
    begin->SetEulerAngles({0, 0, 0});
    end->SetEulerAngles({0, 0, 0});
    isDropping = true;
    manager.canFish = false;
    manager.fishNumber = SaturatingAdd(manager.fishNumber, 1);
    dropTimer = 0;
    // Off on the way down, so fish are caught while the hook rises; Drop turns it on at the
    // bottom.
    boxCollider->SetEnabled(false);
    Timer::After(0.1f, [] { Audio::PlaySound(Sound("水下音效循环效果")); }, Ref<Object>(this));
    playSound = true;
    CommitPlayerChange(*player);
    FishingLinks::MoveNavigationBar(true);
    return true;
}

void FishingRodCtrl::Drop(LocalManager& manager, float dt) {
    dropTimer += dt;
    float duration = manager.dropDuration;
    // A duration of zero or less goes straight to the end instead of being divided by.
    float t = duration > 0 ? ClampSafe(dropTimer / duration, 0.f, 1.f) : 1.f;
    // Eases in and out: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the way, and half
    // gives 0.5.
    float s = t * t * (3 - 2 * t);
    Vector3 hook = endInitialPosition + (endTargetPosition - endInitialPosition) * s;
    end->SetPosition(hook);
    manager.cameraTransform->SetPosition(
        {cameraInitialPosition.x, cameraInitialPosition.y - (endInitialPosition.y - hook.y), cameraInitialPosition.z});
    if (!(dropTimer < duration)) {
        isDropping = false;
        isRising = true;
        boxCollider->SetEnabled(true);
    }
}

void FishingRodCtrl::Rise(LocalManager& manager, float dt) {
    Vector3 hook = end->position();
    float d = Vector3::Distance(hook, endInitialPosition);
    float step = manager.riseSpeed * riseSpeedMultiplication * dt;
    // Far from home the hook comes straight up; once level with its rest point it heads for it
    // whatever the distance, or a hook steered far aside would never arrive.
    if (d < kStraightUpDistance || !(hook.y < endInitialPosition.y))
        hook = MoveTowards(hook, endInitialPosition, step);
    else
        hook = MoveTowards(hook, {hook.x, endInitialPosition.y, hook.z}, step);
    end->SetPosition(hook);

    Transform& cam = *manager.cameraTransform;
    Vector3 target{cameraInitialPosition.x, cameraInitialPosition.y - (endInitialPosition.y - hook.y), cameraInitialPosition.z};
    // Closes a share of the gap each frame, a tenth at dt 0.02. The clamp keeps a long frame from
    // overshooting the target.
    cam.SetPosition(Vector3::Lerp(cam.position(), target, ClampSafe(5 * dt, 0.f, 1.f)));

    if (Vector3::Distance(hook, endInitialPosition) < 0.01f) {
        // Cleared before the settlement starts, so that later frames do not settle the same cast
        // again.
        isRising = false;
        manager.PlayAnimation(LocalManager::kIdle, 0);
        manager.cameraCtrl->isFollowingRod = false;
        manager.cameraCtrl->StartCameraMovement(manager.cameraCtrl->startPosition);
        Tasks::Run(SettleAnAccount());  // bound to this component as its member
    }

    begin->SetPosition(beginInitialPosition);

    // Each cast sets playSound again, so this runs once per cast, when the hook comes above height
    // 0.
    if (end->position().y > 0 && playSound) {
        playSound = false;
        begin->SetParent(&transform(), true);
        end->SetParent(&transform(), true);
        begin->SetEulerAngles(beginInitialRotation);
        end->SetEulerAngles(endInitialRotation);
        Audio::PlaySound(Sound("掉满鱼后收回鱼线时候的修饰音"));
    }

    if (Input::touchCount() > 0) {
        Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Moved) {
            Vector3 p = end->position();
            // A drag of 30 with horizontalSpeed 2 and dt 0.02 asks for 30 * 0.1 * 2 * 0.02 = 0.12
            // sideways, kept within the limits. The next line applies 50 * dt of that: all of it
            // at 0.02, half at 0.01.
            float nx = ClampSafe(p.x + touch.deltaPosition.x * 0.1f * manager.horizontalSpeed * dt, manager.minX, manager.MaxX);
            p.x += (nx - p.x) * ClampSafe(50 * dt, 0.f, 1.f);
            end->SetPosition(p);
        }
    }
}

Task<void> FishingRodCtrl::SettleAnAccount() {
    Audio::StopAllSounds();
    HarvestMap fishes;
    int count = fishParent ? static_cast<int>(fishParent->childCount()) : 0;
    // Goes backwards because Revive takes the child out of the holder, which would shift the
    // indexes still to come in a forward loop.
    for (int i = count - 1; i >= 0; --i) {
        // The holder may go away or lose children during the wait below, so both are tested again
        // on each pass.
        if (!fishParent || static_cast<size_t>(i) >= fishParent->childCount()) continue;
        Transform* child = fishParent->GetChild(static_cast<size_t>(i));
        FishCtrl* fish = child ? child->GetComponent<FishCtrl>() : nullptr;
        if (!fish) {
            Log::Warningf("{} hangs on the hook without a fish", child ? child->gameObject().Path() : std::string("?"));
            continue;
        }
        // Catches are grouped by ID: 4, 4, 7 gives two of 4 and one of 7. The gold flag is that of
        // the first fish counted for its ID.
        if (FishData* entry = fishes.find(fish->ID)) entry->number = SaturatingAdd(entry->number, 1);
        else fishes.set(fish->ID, FishData{1, fish->gold});
        // Read first, since Revive is virtual and an override may change the price.
        int32_t price = fish->price;
        fish->Revive();
        if (auto tips = EvasionTipsManager::Instance()) tips->GetObjetcFromPool2(price);
        Audio::PlaySound(Sound("钓完鱼统计鱼的数量的时候每条鱼发一次这个声音"));
        co_await Delay(100);
    }
    // Also sent when nothing was caught, with an empty map.
    EventCenter::Broadcast<const HarvestMap&>(EventName::Harvest, fishes);
}

}  // namespace catcast
