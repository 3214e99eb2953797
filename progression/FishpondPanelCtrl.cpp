/*
 * Runs the pond panel: the rate text, feeding, the boost countdown, the gold bubbles and the new
 * species pop-up. OnEnable queues the unviewed species, starts DisplayAccelerateTime and shows the
 * first of the queue. DisplayAccelerateTime opens bubbles for the time since the last harvest,
 * then counts the boost down. Feed writes a later AcceleratedEndTime, which a running countdown
 * picks up on its next pass. Closing the panel sets stop, which ends the countdown.
 */
#include "progression/FishpondPanelCtrl.h"

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/services/LocalizationManager.h"
#include "core/services/PlayerChange.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Timer.h"
#include "engine/Tween.h"
#include "progression/GoldBubbleCtrl.h"
#include "progression/PondTime.h"

namespace catcast {
using engine::Log;
using namespace std::chrono;

namespace {
constexpr const char* kClick = "resources://audio/通用按钮音效";
constexpr const char* kHit = "resources://audio/命中鱼用这个音效";
}  // namespace

int FishpondPanelCtrl::BubbleCount(seconds sinceHarvest) {
    if (sinceHarvest <= seconds{30}) return 0;
    const long long h = duration_cast<hours>(sinceHarvest).count();
    // 31 seconds give 1, 3 hours 59 minutes give 3, and 20 hours give 12.
    return static_cast<int>(std::clamp<long long>(h, 1, kMaxBubbles));
}

std::string FishpondPanelCtrl::Countdown(seconds left) {
    const long long s = left.count();
    auto d2 = [](long long v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); };
    // An hour and a half reads "01:30:00", 25 hours read "01:00:00", and a boost 5 seconds overdue
    // reads "00:00:-05".
    return d2(s / 3600 % 24) + ":" + d2(s / 60 % 60) + ":" + d2(s % 60);
}

bool FishpondPanelCtrl::Wired() {
    if (wired_) return true;
    std::string missing;
    if (!feed) missing += " feed";
    if (!text) missing += " text";
    if (!number) missing += " number";
    if (!accelerateTime) missing += " accelerateTime";
    if (!accelerate) missing += " accelerate";
    if (!bubbles) missing += " bubbles";
    if (!newFish) missing += " newFish";
    if (!newFishImage) missing += " newFishImage";
    if (!confirm) missing += " confirm";
    if (!missing.empty()) {
        Log::Errorf("{}: 缺少引用{}", gameObject().Path(), missing);
        return false;
    }
    wired_ = true;
    return true;
}

void FishpondPanelCtrl::Awake() { Wired(); }

void FishpondPanelCtrl::ShowRate(bool boosted) {
    auto gm = GameManager::Instance();
    const size_t n = gm ? gm->playerData.Fishpond.size() : 0;
    // One per species per minute, or two under a boost, which matches what
    // FishpondIncomeCtrl::Accrue credits: 5 species show 5 or 10.
    text->text = std::to_string(boosted ? 2 * n : n) + Loc(LocKey("/分钟"), text.get());
}

void FishpondPanelCtrl::OnEnable() {
    auto gm = GameManager::Instance();
    if (!Wired() || !gm) return;
    // The plain rate stands until the network time tells whether a boost is running.
    ShowRate(false);
    number->text = std::to_string(gm->playerData.FishFood);
    feed->onClick.AddListener([this] { OnClickFeed(); });
    confirm->onClick.AddListener([this] { DisplayNewFish(); });
    // Built afresh from the pond each time, so a species waits in it once.
    newFishQueue.clear();
    for (const auto& [id, status] : gm->playerData.Fishpond)
        if (!status.Viewed) newFishQueue.push_back(id);
    engine::Tasks::Run(DisplayAccelerateTime(), *this);
    DisplayNewFish();
}

void FishpondPanelCtrl::OnDisable() {
    // On a scene's end the widgets under the panel are gone first.
    if (feed) feed->onClick.RemoveAllListeners();
    if (confirm) confirm->onClick.RemoveAllListeners();
    // Passing false means no bubble is scheduled to return to a closed panel.
    CloseAllBubbles(false);
    stop = true;
}

engine::Task<> FishpondPanelCtrl::DisplayAccelerateTime() {
    DateTime now = co_await GameData::GetWebTime();
    auto gm = GameManager::Instance();
    // Closed while the time was on its way: the next opening starts its own.
    if (!gm || !gameObject().activeInHierarchy()) co_return;
    {
        PlayerData& player = gm->playerData;
        const DateTime harvest = pond::ReadStamp(player.LastHarvestTime, now, "LastHarvestTime");
        if (!player.Fishpond.empty()) {
            if (const int n = BubbleCount(now - harvest); n > 0) {
                co_await engine::Frames(3);
                // The panel can close during these frames, so it is checked again before the
                // bubbles open.
                if (!gameObject().activeInHierarchy()) co_return;
                OpenBubbles(n);
            }
        }
    }
    // Fetched anew because the manager may have gone during the frame wait.
    gm = GameManager::Instance();
    if (!gm) co_return;
    // Without a running boost there is nothing to count down, and the plain rate stays on show.
    if (now >= pond::ReadStamp(gm->playerData.AcceleratedEndTime, now, "AcceleratedEndTime")) co_return;
    accelerate->SetActive(true);
    ShowRate(true);
    stop = false;
    while (!stop) {
        now = co_await GameData::GetWebTime();
        gm = GameManager::Instance();
        if (!gm) co_return;
        // Read on each pass, so feeding during a boost lengthens the countdown without a second
        // loop.
        const DateTime end = pond::ReadStamp(gm->playerData.AcceleratedEndTime, now, "AcceleratedEndTime");
        accelerateTime->text = Countdown(end - now);
        if (now >= end) {
            stop = true;
            accelerate->SetActive(false);
            ShowRate(false);
            co_return;
        }
        co_await engine::Delay(1000);
    }
}

void FishpondPanelCtrl::OpenBubbles(int num) {
    if (!bubbles) return;
    int opened = 0;
    for (size_t i = 0; i < bubbles->childCount() && opened < num; ++i) {
        engine::GameObject& child = bubbles->GetChild(i)->gameObject();
        // Bubbles already showing are skipped without being counted, so num is how many more to
        // open. Fewer open if the area runs out of children.
        if (child.activeSelf()) continue;
        if (auto* bubble = child.GetComponent<GoldBubbleCtrl>()) bubble->Init();
        child.SetActive(true);
        ++opened;
    }
}

void FishpondPanelCtrl::CloseAllBubbles(bool open) {
    if (!bubbles) return;
    for (size_t i = 0; i < bubbles->childCount(); ++i) bubbles->GetChild(i)->gameObject().SetActive(false);
    auto gm = GameManager::Instance();
    if (!open || !gm || gm->playerData.Fishpond.empty()) return;
    // The timer holds its own reference and tests it, since the area may be gone when it fires.
    // One bubble comes back, the first child.
    engine::Ref<engine::Transform> area = bubbles;
    engine::Timer::After(kBubbleReturn, [area] {
        if (!area || area->childCount() == 0) return;
        engine::GameObject& first = area->GetChild(0)->gameObject();
        first.SetActive(true);
        if (auto* bubble = first.GetComponent<GoldBubbleCtrl>()) bubble->Init();
    }, engine::Ref<engine::Object>(this));
}

void FishpondPanelCtrl::AdjustTheSize(engine::Image& image, engine::RectTransform& rect) {
    if (image.sprite) rect.SetSizeDelta(image.sprite->size());
}

void FishpondPanelCtrl::DisplayNewFish() {
    if (!wired_) return;
    // Off until the pop-up has finished growing, so a quick second press cannot skip a species.
    confirm->interactable = false;
    newFish->gameObject().SetActive(true);
    auto gm = GameManager::Instance();
    // Loops past species without a record, and hides the pop-up once the queue is empty. Each
    // press on confirm runs this method again for the next species.
    while (true) {
        if (newFishQueue.empty() || !gm) {
            newFish->gameObject().SetActive(false);
            return;
        }
        const int32_t k = newFishQueue.front();
        newFishQueue.pop_front();
        // Ids count from 1: a k of 4 reads slot 3, and that record must carry the same ID.
        const Fish* record = k >= 1 && static_cast<size_t>(k) <= gm->fishList.size() ? &gm->fishList[k - 1] : nullptr;
        if (!record || record->ID != k) {
            Log::Warningf("鱼塘里的鱼 {} 没有记录，已跳过", k);
            continue;
        }
        engine::Timer::AfterFrames(2, [] { engine::Audio::PlaySound(kHit); }, engine::Ref<engine::Object>(this));
        newFish->localScale = {0.2f, 0.2f, 0.2f};
        newFishImage->sprite = engine::Resources::LoadSprite(record->sprite);
        const float s = k == 4 ? 2.0f : 1.0f;
        newFishImage->transform().localScale = {s, s, s};
        // Marked when shown, not when confirmed, so closing the panel early does not queue the
        // species again at the next opening.
        if (FishpondStatus* status = gm->playerData.Fishpond.find(k)) status->Viewed = true;
        newFishImage->SetNativeSize();
        if (auto* rect = engine::RectOf(newFishImage->gameObject())) AdjustTheSize(*newFishImage, *rect);
        engine::Ref<engine::Button> button = confirm;
        engine::Tweens::Scale(newFish, 1.0f, 0.5f).OnComplete([button] {
            if (button) button->interactable = true;
        });
        return;
    }
}

void FishpondPanelCtrl::OnClickFeed() { engine::Tasks::Run(Feed(), *this); }

engine::Task<> FishpondPanelCtrl::Feed() {
    auto gm = GameManager::Instance();
    if (!gm) co_return;
    // Without enough food only the click sound plays, and the boost is left as it was.
    if (!gm->playerData.CostFishfood(1)) {
        engine::Audio::PlaySound(kClick);
        co_return;
    }
    number->text = std::to_string(gm->playerData.FishFood);
    // The spending is on disk before the wait for the network time.
    CommitPlayerChange(gm->playerData);
    const DateTime now = co_await GameData::GetWebTime();
    // The wait may outlast the manager, so it and the player are looked up again rather than
    // reused.
    gm = GameManager::Instance();
    if (!gm) co_return;
    PlayerData& player = gm->playerData;
    const DateTime end = pond::ReadStamp(player.AcceleratedEndTime, now, "AcceleratedEndTime");
    // With now at 10:20, an end of 10:00 becomes 11:20, while an end of 10:50 becomes 11:50.
    if (now > end) {
        player.AcceleratedEndTime = DateTimeText::Format(now + hours{1});
        // The countdown stops when a boost ends, so a new one is started. The new end must be
        // stored first, because the task reads it.
        engine::Tasks::Run(DisplayAccelerateTime(), *this);
    } else {
        // A countdown under way rereads the end time, so none is started here.
        player.AcceleratedEndTime = DateTimeText::Format(end + hours{1});
    }
    accelerate->SetActive(true);
    pond::ProgressTask(kFeedTask, 1);
    engine::Audio::PlaySound(kHit);
    // The first commit covers the spent food; this one covers the new end time.
    CommitPlayerChange(player);
}

}  // namespace catcast
