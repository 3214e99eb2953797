#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Cat.h"
#include "core/data/DailyTask.h"
#include "core/save/DateTimeText.h"
#include "core/data/EquipmentTable.h"
#include "core/data/Fish.h"
#include "core/data/PlayerData.h"
#include "core/Singleton.h"
#include "engine/Cancellation.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/Task.h"

namespace catcast {

// Screens of the other folders, reached through the links below; core only names them.
class BottomNavigationBarCtrl;
class SelectPanelCtrl;
class CatsPanelCtrl;
class LotteryCtrl;
class TalentPanelCtrl;
class DailyTaskCtrl;

// The hub of the game: the live player state and task list, the cat table and the fish list,
// the current checkpoint, stamina regeneration on network time, the daily reset, the
// player's attributes, focus handling and the developer keys. Survives scene changes.
class GameManager : public Singleton<GameManager> {
public:
    // ---- links set by the scene
    engine::Ref<BottomNavigationBarCtrl> bottomNavigationBarCtrl;
    engine::Ref<SelectPanelCtrl> selectPanelCtrl;
    engine::Ref<CatsPanelCtrl> catsPanelCtrl;
    engine::Ref<LotteryCtrl> lotteryCtrl;
    engine::Ref<TalentPanelCtrl> talentPanelCtrl;

    PlayerData playerData;
    int32_t currentCheckPoint = 0;  // 0 to 4; stored under "CurrentCheckPoint" on focus loss

    engine::Ref<DailyTaskCtrl> dailyTaskCtrl;

    std::vector<DailyTask> tasks;
    CatTable cats;
    std::vector<Fish> fishList;  // species 1 to N: fishList[ID - 1]; a bad species' slot has ID 0
    // Set when waking finds no cat table or no fish species: the installation is broken and
    // the game must not run its frames (the app checks this after loading the first scene).
    std::string installationError;
    float scaleRatio = 1.0f;     // how much wider than 1080 : 2340 the screen is, at least 1
    bool first = false;          // set at start; cleared by every focus event
    std::shared_ptr<engine::CancellationTokenSource> cts;  // of the running stamina loop

    // How core reads the equipment table of the linked lottery: LotteryCtrl owns the table
    // (bag entries share its records) and core cannot see its definition, so every lottery
    // answers for itself, from its creation to its end, by filling in its own table.
    inline static engine::Signal<LotteryCtrl&, EquipmentTable*&> lotteryTable;

    static constexpr int kSlot = 0;
    static constexpr int kStaminaMinutes = 5;

    GameManager() = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Stamina start-up: points for the minutes since the last login, then the loop.
    engine::Task<void> InitStamina();
    // The stamina loop from the mark last + past minutes; ends when `cts` is cancelled.
    engine::Task<void> Calculation(DateTime last, int32_t past);
    // Resets the daily tasks once a new day has begun (06:00 Beijing time).
    engine::Task<void> CheckAndResetTasks();
    void ResetTasks();

    // Recomputes Depth, HitRate, Lucky, Capacity, StealingRate and LazinessRate from the cat,
    // the current checkpoint's talents and the worn equipment. False, logged and nothing
    // written, when the cat or a worn item is missing from its table.
    bool CalculateAttribute();
    void AdjustDistance();
    static float ScaleRatioFor(float width, float height);

    // The equipment table: the linked lottery's, or while no lottery is linked (tests, a scene
    // without the lottery) one loaded here on first use.
    EquipmentTable& Equipments();

    // Writes the daily tasks to slot 0.
    void SaveDailyTasks();
    // Runs fn on the main thread at the next processing of posted work; callable from any thread.
    static void PostToMainThread(std::function<void()> fn);

private:
    EquipmentTable ownEquipments_;
    bool ownEquipmentsLoaded_ = false;
    engine::Connection equipmentChanged_;
};

}  // namespace catcast
