#include "core/GameManager.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "core/services/DeveloperKeys.h"
#include "core/GameData.h"
#include "core/SafeMath.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveManager.h"
#include "core/services/PlayerChange.h"
#include "core/data/TableLoader.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace catcast {
using namespace std::chrono;
using engine::Log;

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    // The engine's main-thread queue (MainThread::Post) is the dispatch context; it is bound to
    // the thread that runs the frames, so there is nothing to capture here.
    if (gameObject().IsAlive()) {
        engine::DontDestroyOnLoad(gameObject());
        equipmentChanged_ = PlayerData::equipmentChanged.Connect([](PlayerData& data) { RaisePlayerDataChange(data); });
    }

    if (auto saves = SaveManager::Instance()) {
        playerData = saves->Load(kSlot);
        tasks = saves->LoadDailyTask(kSlot);
    } else {
        Log::Error("SaveManager 未在 GameManager 之前启动，直接读取存档");
        SaveFiles files;
        playerData = files.Load(kSlot);
        tasks = files.LoadDailyTask(kSlot);
    }

    cats = TableLoader::LoadCats();
    if (cats.empty()) {
        Log::Error("猫咪表 \"Cat\" 缺失或为空，GameManager 初始化中止");
        installationError = fmt::format("no usable cat table \"Cat\" in {}", engine::Resources::Root().string());
        return;
    }

    // The chests are taken out by ID (not by position), so a missing chest record keeps a
    // species; a bad species only empties its own slot and fishList[ID - 1] stays that species.
    auto records = TableLoader::LoadFishes("SO");
    std::erase_if(records, [](const Fish& f) { return f.IsChest(); });
    fishList = TableLoader::SpeciesList(records);
    if (fishList.empty()) {
        Log::Error("\"SO\" 下没有可用的鱼类记录，GameManager 初始化中止");
        installationError = fmt::format("no usable fish record in {}", (engine::Resources::Root() / "SO").string());
        return;
    }

    currentCheckPoint = engine::Prefs::GetInt(GameData::CurrentCheckPoint, 0);
    if (currentCheckPoint < 0 || currentCheckPoint >= GameData::kCheckpointCount) {
        Log::Warningf("\"CurrentCheckPoint\" 的值 {} 超出范围，使用 0", currentCheckPoint);
        currentCheckPoint = 0;
    }
}

void GameManager::Start() {
    engine::Tasks::Run(InitStamina(), *this);
    engine::Tasks::Run(CheckAndResetTasks(), *this);
    AdjustDistance();
    first = true;
}

void GameManager::Update() { DeveloperKeys::Poll(*this); }

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        Log::Info("游戏失去焦点");
        engine::Prefs::SetInt(GameData::CurrentCheckPoint, currentCheckPoint);
        if (cts) cts->Cancel();
        first = false;
        return;
    }
    if (!first) {
        Log::Info("游戏获得焦点");
        engine::Tasks::Run(InitStamina(), *this);
    }
    first = false;
}

// ---------------------------------------------------------------- stamina

namespace {
// Regenerated points, up to the maximum and never below 0. Only called while stamina is at or
// below the maximum, so it is always a gain.
void Regenerate(PlayerData& p, int64_t points) {
    const int64_t target = std::max<int64_t>(std::min<int64_t>(int64_t{p.Stamina} + points, p.MaxStamina), 0);
    p.EarnStamina(ClampToInt32(target - p.Stamina));
}
}  // namespace

engine::Task<void> GameManager::InitStamina() {
    const DateTime now = co_await GameData::GetWebTime();
    auto last = DateTimeText::Parse(playerData.LastLoginTime);
    if (!last) {
        // Nothing else rewrites the stamp: giving up here would stop regeneration for good.
        Log::Errorf("上次登录时间 \"{}\" 无法读取，按当前时间 {} 计算", playerData.LastLoginTime,
                    DateTimeText::Format(now));
        last = now;
    }
    int64_t elapsed = duration_cast<minutes>(now - *last).count();
    if (elapsed < 0) {
        // The last login lies in the future (a device clock that ran ahead stood in for the
        // network time): no time has passed, and stamina is neither taken nor given.
        Log::Warningf("上次登录时间 {} 晚于当前时间 {}，按未离开计算", playerData.LastLoginTime,
                      DateTimeText::Format(now));
        elapsed = 0;
        last = now;
    }
    playerData.LastLoginTime = DateTimeText::Format(now);
    if (playerData.Stamina <= playerData.MaxStamina) Regenerate(playerData, elapsed / kStaminaMinutes);
    if (auto saves = SaveManager::Instance()) saves->Save(playerData, kSlot);
    engine::Tasks::Run(Calculation(*last, static_cast<int32_t>(elapsed % kStaminaMinutes)), *this);
}

engine::Task<void> GameManager::Calculation(DateTime last, int32_t past) {
    const DateTime mark = last + minutes{past};
    auto source = std::make_shared<engine::CancellationTokenSource>();
    // One loop at a time: a loop started while another still runs (a start-up that finished
    // after a focus loss) would otherwise add a second point every five minutes.
    if (cts) cts->Cancel();
    cts = source;
    const engine::CancellationToken token = source->Token();
    auto cancelled = [this, &source] { return cts->IsCancellationRequested() || source->IsCancellationRequested(); };

    while (true) {
        if (cancelled()) co_return;
        const DateTime t = co_await GameData::GetWebTime();
        if (duration<double, std::ratio<60>>(t - mark).count() > kStaminaMinutes) break;
        co_await engine::Delay(1000, token);
    }
    while (true) {
        if (cancelled()) co_return;
        if (playerData.Stamina <= playerData.MaxStamina) {
            Regenerate(playerData, 1);
            if (auto saves = SaveManager::Instance()) saves->Save(playerData, kSlot);
        }
        co_await engine::Delay(kStaminaMinutes * 60 * 1000, token);
    }
}

// ---------------------------------------------------------------- daily reset

engine::Task<void> GameManager::CheckAndResetTasks() {
    const DateTime now = co_await GameData::GetWebTime();
    auto last = DateTimeText::Parse(playerData.LastTaskResetDate);
    if (!last) {
        // Nothing else rewrites the stamp: left as it is, no reset would ever come again.
        Log::Errorf("上次任务重置时间 \"{}\" 无法读取，按当前时间 {} 记录", playerData.LastTaskResetDate,
                    DateTimeText::Format(now));
        playerData.LastTaskResetDate = DateTimeText::Format(now);
        if (auto saves = SaveManager::Instance()) saves->Save(playerData, kSlot);
        co_return;
    }
    const auto today = floor<days>(now);
    const auto hour = duration_cast<hours>(now - today).count();
    if (floor<days>(*last) == today || hour < 6) co_return;

    ResetTasks();
    playerData.LastTaskResetDate = DateTimeText::Format(now);
    // Both files at once: the task panel that would write the tasks may never be opened today,
    // and a new date saved beside yesterday's tasks would keep them for the rest of the day.
    if (auto saves = SaveManager::Instance()) saves->Save(playerData, kSlot);
    SaveDailyTasks();
    if (playerData.ResourcesGift) engine::Resources::Instantiate("Prefab/UI/DailyGift", &gameObject());
    Log::Info("今天第一次登录");
}

void GameManager::ResetTasks() {
    for (auto& t : tasks) {
        t.Progress = 0;
        t.IsCompleted = false;
        t.IsRewardCollected = false;
    }
    Log::Info("每日任务已重置！");
}

// ---------------------------------------------------------------- attributes

bool GameManager::CalculateAttribute() {
    if (currentCheckPoint < 0 || currentCheckPoint >= GameData::kCheckpointCount) {
        Log::Errorf("当前关卡 {} 超出范围，属性未计算", currentCheckPoint);
        return false;
    }
    const auto& T = playerData.Talents;
    const size_t s = static_cast<size_t>(currentCheckPoint) * 80;
    int64_t talentDepth = 0, talentCapacity = 0, talentLuck = 0, talentHitRate = 0;
    for (size_t g = s; g < s + 80; g += 8) {
        talentDepth += int64_t{T[g + 1]} + T[g + 5];
        talentCapacity += int64_t{T[g + 2]} + T[g + 6];
        talentLuck += T[g + 3];
        talentHitRate += T[g + 7];
    }

    int64_t capacity = 0, depth = 0, luck = 0, laziness = 0, stealing = 0, hitRate = 0;
    const EquipmentTable& table = Equipments();
    for (int32_t id : playerData.EquipmentList) {
        if (id == 0) continue;
        auto record = table.Find(id);
        if (!record) {
            Log::Errorf("装备表中没有ID为 {} 的装备，属性未计算", id);
            return false;
        }
        switch (static_cast<EffectKind>(record->TalentID)) {
            case EffectKind::Capacity: capacity += record->Value; break;
            case EffectKind::Depth: depth += record->Value; break;
            case EffectKind::Lucky: luck += record->Value; break;
            case EffectKind::LazinessRate: laziness += record->Value; break;
            case EffectKind::StealingRate: stealing += record->Value; break;
            case EffectKind::HitRate: hitRate += record->Value; break;
            default: break;  // applied when the item is put on
        }
    }

    const Cat* cat = cats.find(playerData.CatID);
    if (!cat) {
        Log::Errorf("猫咪表中没有ID为 {} 的猫，属性未计算", playerData.CatID);
        return false;
    }
    playerData.Depth = ClampToInt32(int64_t{cat->Depth} + talentDepth + depth);
    playerData.HitRate = ClampToInt32(int64_t{cat->HitRate} + talentHitRate + hitRate);
    playerData.Lucky = ClampToInt32(int64_t{cat->Lucky} + talentLuck + luck);
    playerData.Capacity = ClampToInt32(int64_t{cat->Capacity} + talentCapacity + capacity);
    playerData.StealingRate = ClampToInt32(int64_t{cat->StealingRate} + stealing);
    playerData.LazinessRate = ClampToInt32(int64_t{cat->LazinessRate} + laziness);
    return true;
}

float GameManager::ScaleRatioFor(float width, float height) {
    if (!(height > 0) || !(width > 0)) return 1.0f;
    return std::max(1.0f, (width / height) / 0.46153846f);
}

void GameManager::AdjustDistance() {
    const auto screen = engine::Application::ScreenSize();
    scaleRatio = ScaleRatioFor(screen.x, screen.y);
}

EquipmentTable& GameManager::Equipments() {
    if (lotteryCtrl) {
        EquipmentTable* table = nullptr;
        lotteryTable(*lotteryCtrl, table);
        if (table) return *table;
    }
    if (!ownEquipmentsLoaded_) {
        ownEquipments_ = EquipmentTable::Load();
        ownEquipmentsLoaded_ = true;
    }
    return ownEquipments_;
}

void GameManager::SaveDailyTasks() {
    if (auto saves = SaveManager::Instance()) {
        saves->SaveDailyTask(tasks, kSlot);
        return;
    }
    SaveFiles().SaveDailyTask(tasks, kSlot);
}

void GameManager::PostToMainThread(std::function<void()> fn) { engine::MainThread::Post(std::move(fn)); }

}  // namespace catcast
