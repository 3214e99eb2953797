#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

class BottomNavigationBarCtrl;
class SelectPanelCtrl;
class CatsPanelCtrl;
class LotteryCtrl;
class TalentPanelCtrl;
class DailyTaskCtrl;

// GameManager survives scene changes while the screens it links to are built with each scene.
// Each of "MainScene" and "Level" carries one of these, filled by its builder; when the scene
// wakes it points GameManager at that scene's screens, so the links are live in both scenes
// (and read as empty while a scene lacks a screen).
class GameManagerLinks : public engine::Component {
public:
    engine::Ref<BottomNavigationBarCtrl> bottomNavigationBarCtrl;
    engine::Ref<SelectPanelCtrl> selectPanelCtrl;
    engine::Ref<CatsPanelCtrl> catsPanelCtrl;
    engine::Ref<LotteryCtrl> lotteryCtrl;
    engine::Ref<TalentPanelCtrl> talentPanelCtrl;
    engine::Ref<DailyTaskCtrl> dailyTaskCtrl;

    GameManagerLinks() { wantsUpdate_ = false; }

    void Awake() override;
    // Points GameManager at these screens (waking does it; a later GameManager may ask again).
    void Apply() const;
};

}  // namespace catcast
