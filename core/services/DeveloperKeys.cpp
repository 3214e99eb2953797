/*
 * Turns key presses into grants on the player's data. Poll reads one frame's keys into a Pressed
 * and, when one of them went down, starts a task that applies them all. The task changes
 * gm.playerData in place and saves through SaveManager before it raises a fly effect, so the
 * effect carries no amount. The two talent keys load the talent table and hand it to
 * UnlockTalents, which raises the player's stats row by row and records the rows in Talents.
 */
#include "core/services/DeveloperKeys.h"

#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SafeMath.h"
#include "core/data/TableLoader.h"
#include "core/save/SaveManager.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace catcast {
using engine::Log;

DeveloperKeys::Pressed DeveloperKeys::Pressed::Read() {
    using engine::Input;
    Pressed p;
    p.a = Input::GetKeyDown("a");
    p.s = Input::GetKeyDown("s");
    p.c = Input::GetKeyDown("c");
    p.d = Input::GetKeyDown("d");
    p.f = Input::GetKeyDown("f");
    p.g = Input::GetKeyDown("g");
    p.h = Input::GetKeyDown("h");
    p.j = Input::GetKeyDown("j");
    p.k = Input::GetKeyDown("k");
    return p;
}

void DeveloperKeys::Poll(GameManager& gm) {
    Pressed keys = Pressed::Read();
    // Starts no task in a frame without a key. The keys go in by value, so the task holds its own
    // copy while it waits for the web time.
    if (keys.Any()) engine::Tasks::Run(Apply(gm, keys));
}

engine::Task<void> DeveloperKeys::Apply(GameManager& gm, Pressed keys) {
    PlayerData& p = gm.playerData;
    // Every key's change is on disk at once; a fly effect only shows it.
    auto save = [&p] {
        // With no SaveManager instance the grant stays in memory only.
        if (auto saves = SaveManager::Instance()) saves->Save(p, GameManager::kSlot);
    };
    if (keys.a) {
        p.Stamina = p.MaxStamina;
        save();
        playFlyEffect(FlyCounter::Stamina);
        Log::Info("GM指令生效，体力已恢复满");
    }
    if (keys.s) {
        Log::Info("GM指令生效，已获得全部装备");
        for (const auto& record : gm.Equipments().allEquipments) p.AddItemToBag(record, 1);
        save();
    }
    if (keys.c) {
        Log::Info("GM指令生效，已解锁全部场景");
        p.Scenes.fill(1);
        save();
    }
    if (keys.d) {
        Log::Info("GM指令生效，获得金币100000");
        p.EarnGold(100000);
        save();
        playFlyEffect(FlyCounter::Coin);
    }
    if (keys.f) {
        Log::Info("GM指令生效，获得钻石100000");
        p.EarnDiamond(100000);
        save();
        playFlyEffect(FlyCounter::Diamond);
    }
    if (keys.g) {
        Log::Info("GM指令生效，获得鱼食1000");
        p.EarnFishfood(1000);
        save();
    }
    if (keys.h) {
        Log::Info("GM指令生效，解锁全部鱼类");
        // Species ids start at 1. A species already in the pond is skipped, since setting it again
        // would overwrite its status.
        for (int32_t id = 1; id <= Fish::kSpeciesCount; ++id)
            if (!p.Fishpond.contains(id)) p.Fishpond.set(id, FishpondStatus{false, true});
        // While this waits, the fish added above are in memory but not yet saved; the save below
        // covers them, the two times and the chests together. J or K pressed in the same frame is
        // handled only after it.
        const DateTime now = co_await GameData::GetWebTime();
        p.LastAddGoldTime = DateTimeText::Format(now);
        p.LastHarvestTime = DateTimeText::Format(now);
        for (int32_t c = 0; c < GameData::kCheckpointCount; ++c)
            for (int32_t t : {5, 10, 15, 20}) p.LevelChest[c][t] = true;
        save();
    }
    if (keys.j || keys.k) {
        // Read anew each time, as a designer may have just changed the table.
        const TalentTable table = TableLoader::LoadTalents();
        if (keys.j) {
            UnlockTalents(p, table, table.size());
            save();
            Log::Info("解锁全部天赋");
        }
        if (keys.k) {
            UnlockTalents(p, table, kPartialTalentRows);
            save();
            Log::Info("解锁全部天赋");
        }
    }
}

namespace {
// The first run of decimal digits in text.
std::optional<int64_t> FirstNumber(const std::string& text) {
    // Digits after the first run are ignored: "a12b3" gives 12.
    size_t at = text.find_first_of("0123456789");
    if (at == std::string::npos) return std::nullopt;
    int64_t n = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        n = n * 10 + (text[at] - '0');
        // Stopping here keeps n from overflowing on a long run of digits: it is at most 1000000
        // before a step, so it never exceeds 10000009.
        if (n > 1000000) break;  // far out of range already
    }
    return n;
}

// Element (k - 1) / 80 of a per-checkpoint array, or null (logged) for a key outside the grid.
int32_t* SceneSlot(std::array<int32_t, 5>& a, int32_t k) {
    // Widened to 64 bits so that k - 1 cannot overflow. Keys 1 to 80 give index 0, 81 gives 1 and
    // 400 gives 4, the last slot; 401 is refused.
    const int64_t index = (int64_t{k} - 1) / Talent::kPerCheckpoint;
    // k < 1 needs its own test because integer division rounds toward zero: k = 0 would give -1 /
    // 80 = 0, a valid index.
    if (k < 1 || index >= static_cast<int64_t>(a.size())) {
        Log::Warningf("天赋 {} 不属于任何关卡，已跳过", k);
        return nullptr;
    }
    return &a[static_cast<size_t>(index)];
}
}  // namespace

void DeveloperKeys::UnlockTalents(PlayerData& p, const TalentTable& table, size_t maxRows) {
    size_t rows = 0;
    for (const auto& [k, row] : table) {
        // Compares the count before raising it, so maxRows = 2 applies two rows and 0 applies
        // none. Rows of an unknown kind count as well.
        if (rows++ >= maxRows) break;
        const int32_t P = row.Parameter;
        const std::string& kind = row.Description;
        if (kind == kTalentStamina) {
            AddTo(p.Stamina, P);
            AddTo(p.MaxStamina, P);
        } else if (kind == kTalentLuck) {
            if (int32_t* v = SceneSlot(p.ScenesLucky, k)) AddTo(*v, P);
        } else if (kind == kTalentHitRate) {
            if (int32_t* v = SceneSlot(p.ScenesHitRate, k)) AddTo(*v, P);
        } else if (kind == kTalentCapacity) {
            if (int32_t* v = SceneSlot(p.ScenesCapacity, k)) AddTo(*v, P);
        } else if (kind == kTalentDepth) {
            // A depth row takes its checkpoint from the digits in Attribute, not from its key as
            // the other scene kinds do. The number starts at 1, so 1 means ScenesDepth[0].
            auto n = FirstNumber(row.Attribute);
            if (!n) {
                Log::Info("提取不到数字");
            } else if (*n < 1 || *n > static_cast<int64_t>(p.ScenesDepth.size())) {
                Log::Warningf("天赋 {} 的关卡编号 {} 超出范围，已跳过", k, *n);
            } else {
                AddTo(p.ScenesDepth[static_cast<size_t>(*n - 1)], P);
            }
        } else {
            Log::Info("数据有误");
        }
        // Reached by rows of every kind, including those whose stat was skipped above. Key k is
        // stored at k - 1, and the value is set, not added.
        if (k >= 1 && k <= static_cast<int32_t>(p.Talents.size()))
            p.Talents[static_cast<size_t>(k - 1)] = P;
        else
            Log::Warningf("天赋 {} 超出天赋表范围，未记录", k);
    }
}

}  // namespace catcast
