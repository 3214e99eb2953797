/*
 * Adds pond income to the player's Harvest about once a second while the panel is open, and pays
 * it out as gold on a collect. OnEnable starts CalculateHarvest, which calls Accrue until stop is
 * set. Both buttons and the reward event lead to Collect, which stops that loop, pays, empties
 * Harvest and then restarts both time stamps from the network time. collecting_ and videoPending_
 * together decide whether the buttons respond.
 */
#include "progression/FishpondIncomeCtrl.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/services/ADManager.h"
#include "core/services/PlayerChange.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Timer.h"
#include "engine/UITweens.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"
#include "progression/FishpondPanelCtrl.h"
#include "progression/PondTime.h"

namespace catcast {
using engine::Log;
using namespace std::chrono;

namespace {
// The sign is added outside the padding, so -5 becomes "-05" with two full digits.
std::string D2(long long v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }
}  // namespace

std::string FishpondIncomeCtrl::Duration(seconds span) {
    // 45296 seconds give "12:34:56". Division and remainder keep the sign, so -65 seconds give
    // "00:-01:-05".
    const long long s = span.count();
    return D2(s / 3600 % 24) + ":" + D2(s / 60 % 60) + ":" + D2(s % 60);
}

FishpondIncomeCtrl::Tick FishpondIncomeCtrl::Accrue(PlayerData& player, DateTime now) {
    Tick tick;
    const DateTime harvest = pond::ReadStamp(player.LastHarvestTime, now, "LastHarvestTime");
    const DateTime cap = harvest + kWindow;
    // Time past the window earns nothing: once t stands at cap, LastAddGoldTime catches up with it
    // and e stays under a minute.
    const DateTime t = now < cap ? now : cap;
    tick.duration = Duration(t - harvest);
    const DateTime added = pond::ReadStamp(player.LastAddGoldTime, now, "LastAddGoldTime");
    const seconds e = t - added;
    if (e >= minutes{1}) {
        const long long m = duration_cast<minutes>(e).count();
        const bool boost = now < pond::ReadStamp(player.AcceleratedEndTime, now, "AcceleratedEndTime");
        const long long n = static_cast<long long>(player.Fishpond.size());
        // Multiplied in 64 bits and capped afterwards. Three fish, 150 seconds and a boost give 3
        // * 2 * 2 = 12.
        const long long amount = n * m * (boost ? 2 : 1);
        tick.credited = static_cast<int32_t>(std::min<long long>(amount, INT32_MAX));
        player.Earn(player.Harvest, tick.credited, "pond income");
        // Moves the stamp by the credited minutes only: after 150 seconds it advances by 120, and
        // the other 30 count toward the next minute.
        player.LastAddGoldTime = DateTimeText::Format(added + minutes{m});
    }
    return tick;
}

int32_t FishpondIncomeCtrl::CollectAmount(const PlayerData& player, bool doubled) {
    float b = 1.0f;
    if (const int32_t* v = player.ExtraTalent.find(kBonusKey)) b = static_cast<float>(*v) / 100.0f + 1.0f;
    int32_t harvest = player.Harvest;
    // Doubling comes before the bonus and the truncation: 103 with a bonus of 25 pays 257, not
    // twice 128. A product that would overflow is held at INT32_MAX.
    if (doubled) harvest = harvest > INT32_MAX / 2 ? INT32_MAX : harvest * 2;
    const float pay = std::trunc(b * static_cast<float>(harvest));
    if (!(pay > 0)) return 0;  // also NaN
    // The limit is the largest float below 2^31. A larger value does not fit int32_t, and casting
    // it would be undefined behaviour.
    return pay >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(pay);
}

bool FishpondIncomeCtrl::Wired() {
    if (wired_) return true;
    // Gathers the names first, so one log line lists all that is missing. Success is remembered,
    // while a failure is checked again on the next call.
    std::string missing;
    if (!get) missing += " get";
    if (!doubleGet) missing += " doubleGet";
    if (!cumulativeDuration) missing += " cumulativeDuration";
    if (!gold) missing += " gold";
    if (!getCanvasGroup) missing += " getCanvasGroup";
    if (!missing.empty()) {
        Log::Errorf("{}: 缺少引用{}", gameObject().Path(), missing);
        return false;
    }
    wired_ = true;
    return true;
}

void FishpondIncomeCtrl::Awake() { Wired(); }

void FishpondIncomeCtrl::OnEnable() {
    if (!Wired()) return;
    // A collect still waiting for the network time keeps the buttons off.
    videoPending_ = false;
    get->onClick.AddListener([this] { OnClickGet(); });
    doubleGet->onClick.AddListener([this] { OnClickDoubleGet(); });
    RefreshButtons();
    get->gameObject().SetActive(false);
    engine::Ref<engine::CanvasGroup> group = getCanvasGroup;
    engine::Ref<engine::Button> button = get;
    // Holds the button back, then fades it in. The references are tested when the timer fires,
    // because the widgets may be gone by then.
    engine::Timer::After(1.0f, [group, button] {
        if (button) button->gameObject().SetActive(true);
        if (!group) return;
        group->alpha = 0;
        engine::Tweens::Fade(group, 1, 1);
    }, engine::Ref<engine::Object>(this));
    engine::Tasks::Run(CalculateHarvest(), *this);
    reword_ = EventSubscription(EventName::GetInterstitialAdReword, this, &FishpondIncomeCtrl::GetDoubleReword);
}

void FishpondIncomeCtrl::OnDisable() {
    if (get) get->onClick.RemoveAllListeners();
    if (doubleGet) doubleGet->onClick.RemoveAllListeners();
    // CalculateHarvest notices this after its current delay.
    stop = true;
    reword_.Reset();
}

void FishpondIncomeCtrl::Update() {
    // The video closed without paying: the buttons are usable again.
    if (videoPending_ && !ADManager::IsRewardedVideoPending()) {
        videoPending_ = false;
        RefreshButtons();
    }
}

void FishpondIncomeCtrl::RefreshButtons() {
    if (!wired_) return;
    get->interactable = !busy();
    doubleGet->interactable = !busy();
}

engine::Task<> FishpondIncomeCtrl::CalculateHarvest() {
    auto gm = GameManager::Instance();
    if (!gm) co_return;
    if (gm->playerData.Fishpond.empty()) {
        cumulativeDuration->text = "00:00:00";
        co_return;
    }
    stop = false;
    while (!stop) {
        // Looked up on each pass, since the manager may have gone during the delay.
        gm = GameManager::Instance();
        if (!gm) co_return;
        PlayerData& player = gm->playerData;
        const Tick tick = Accrue(player, DateTimeText::LocalNow());
        cumulativeDuration->text = tick.duration;
        // Commits only when minutes were credited, not on each pass.
        if (tick.credited > 0) CommitPlayerChange(player);
        gold->text = std::to_string(player.Harvest);
        co_await engine::Delay(1000);
    }
}

void FishpondIncomeCtrl::OnClickGet() {
    if (busy()) return;
    engine::Tasks::Run(Collect(false), *this);
}

void FishpondIncomeCtrl::OnClickDoubleGet() {
    if (busy()) return;
    auto gm = GameManager::Instance();
    if (!gm) return;
    if (gm->playerData.AdFree) {
        GetDoubleReword(RewordType::PondDoubleCollect);
        return;
    }
    // Set before the request, so that a callback running inside it can clear the flag.
    videoPending_ = true;
    RefreshButtons();
    ADManager::RequestRewardedVideo(engine::Ref<engine::Object>(this), [this] {
        videoPending_ = false;
        GetDoubleReword(RewordType::PondDoubleCollect);
    });
    // If nothing is pending once the request returns, there is no video to wait for and the
    // buttons come back at once.
    if (!ADManager::IsRewardedVideoPending()) {
        videoPending_ = false;
        RefreshButtons();
    }
}

void FishpondIncomeCtrl::GetDoubleReword(RewordType rewordType) {
    // Tests collecting_ rather than busy(), so a videoPending_ that is still set cannot block an
    // earned reward.
    if (rewordType != RewordType::PondDoubleCollect || collecting_) return;
    engine::Tasks::Run(Collect(true), *this);
}

engine::Task<> FishpondIncomeCtrl::Collect(bool doubled) {
    auto gm = GameManager::Instance();
    if (!gm || collecting_) co_return;
    collecting_ = true;
    RefreshButtons();
    // Paid and saved before the wait for the network time, so nothing can pay it twice.
    stop = true;
    PlayerData& player = gm->playerData;
    // Read before the reset below, because an empty harvest does not count toward the task.
    const int32_t had = player.Harvest;
    player.EarnGold(CollectAmount(player, doubled));
    player.Harvest = 0;
    CommitPlayerChange(player);
    if (had > 0) pond::ProgressTask(kHarvestTask, 1);

    const DateTime w = co_await GameData::GetWebTime();
    gm = GameManager::Instance();
    if (!gm) co_return;
    const std::string text = DateTimeText::Format(w);
    // Both stamps get the same moment, so the 12-hour window and the minute count restart
    // together.
    gm->playerData.LastHarvestTime = text;
    gm->playerData.LastAddGoldTime = text;
    CommitPlayerChange(gm->playerData);
    gold->text = "0";
    cumulativeDuration->text = "00:00:00";
    // Cleared before the panel hides; the next OnEnable then finds it false and turns the buttons
    // back on.
    collecting_ = false;
    gameObject().SetActive(false);

    auto ui = UIManager::Instance();
    if (ui && ui->coinAnimation) ui->coinAnimation->PlayAnimation(false);
    if (fishpondPanel) fishpondPanel->CloseAllBubbles(true);

    engine::Random::InitState(pond::ClockMillisecond());
    const float v = engine::Random::Value();
    // Four clips share the range equally; 0.3 picks the second.
    const char* sound = v < 0.25f   ? "钓鱼和鱼塘结算界面50%概率播放另一个"
                        : v < 0.5f  ? "钓鱼和鱼塘结算界面50%概率播放这个"
                        : v < 0.75f ? "猫咪界面点击猫咪概率50%播放"
                                    : "猫咪界面点击猫咪概率50%播放另一个";
    engine::Audio::PlaySound(std::string("resources://audio/") + sound);
}

}  // namespace catcast
