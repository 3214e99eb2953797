#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "core/data/RewordType.h"
#include "core/save/DateTimeText.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Text.h"

namespace catcast {

class PlayerData;
class FishpondPanelCtrl;

// The pond's income panel: turns the time since the last harvest into gold while it is open.
// Accrual runs on the device clock; a collect stamps the network time (Beijing time). The two
// clocks disagree on devices away from Beijing, and the save files depend on that mix.
class FishpondIncomeCtrl : public engine::Component {
public:
    engine::Ref<engine::Button> get;
    engine::Ref<engine::Button> doubleGet;
    engine::Ref<engine::Text> cumulativeDuration;
    engine::Ref<engine::Text> gold;
    engine::Ref<engine::CanvasGroup> getCanvasGroup;
    engine::Ref<FishpondPanelCtrl> fishpondPanel;  // the pond panel this panel sits in
    bool stop = false;

    static constexpr int kBonusKey = 21;  // ExtraTalent: pond income in percent
    static constexpr int kHarvestTask = 6;
    static constexpr std::chrono::hours kWindow{12};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One tick of the accrual loop at device time `now`: credits the whole minutes since
    // LastAddGoldTime (inside the 12-hour window), doubled when the boost runs at `now`.
    struct Tick {
        std::string duration;  // "HH:MM:SS" since the last harvest, capped at 12 hours
        int32_t credited = 0;
    };
    static Tick Accrue(PlayerData& player, DateTime now);
    // "{0:D2}:{1:D2}:{2:D2}" of a span's hours (days left out), minutes and seconds; a
    // negative component keeps its minus sign.
    static std::string Duration(std::chrono::seconds span);
    // What a collect pays: the bonus factor in single precision, truncated toward zero.
    static int32_t CollectAmount(const PlayerData& player, bool doubled);

    engine::Task<> CalculateHarvest();
    void OnClickGet();
    void OnClickDoubleGet();
    void GetDoubleReword(RewordType rewordType);

    // A collect is under way (waiting for the network time) or a video is on screen.
    bool busy() const { return collecting_ || videoPending_; }

    void Update() override;

private:
    bool Wired();
    void RefreshButtons();
    engine::Task<> Collect(bool doubled);
    bool wired_ = false;
    bool collecting_ = false;
    bool videoPending_ = false;
    EventSubscription reword_;
};

}  // namespace catcast
