#pragma once
// Game tests of the fishing scene alone: the managers booted as the game boots them, then a
// scene holding the fishing objects, an out-of-stamina panel and a navigation bar (and none of
// the settlement that would answer a catch), played with scripted pointer input on the game
// fixture. Catches are recorded in `harvests`.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/AudioSystem.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "fishing/CameraCtrl.h"
#include "fishing/ChestCtrl.h"
#include "fishing/EvasionTipsManager.h"
#include "fishing/HarvestMap.h"
#include "hud/BottomNavigationBarCtrl.h"
#include "scenes/FishingPrefabs.h"
#include "scenes/LevelFishing.h"
#include "tests/support/GameTest.h"

namespace catcast::fishingtest {

using gametest::GameFixture;

// Counts the times a panel is opened.
struct OpenCounter : engine::Component {
    OpenCounter() { wantsUpdate_ = false; }
    int opened = 0;
    void OnEnable() override { ++opened; }
};

class FishingFixture : public GameFixture {
protected:
    static constexpr engine::Vector2 kSea{540, 900};  // a screen point over open water
    // Not "Level": the game's own builder keeps that name for the other tests.
    static constexpr const char* kSceneName = "FishingLevelUnderTest";

    engine::Vector2 SeaPoint() const override { return kSea; }
    void DropSubscriptions() override {
        harvest_.Reset();
        GameFixture::DropSubscriptions();
    }

    // Boots the managers, lets `setup` change the player state (before the scene reads it),
    // then loads the fishing scene and runs its first frame.
    void EnterLevel(const std::function<void(PlayerData&)>& setup = {}, int checkpoint = 0) {
        // A game last played just now: the stamina start-up has nothing to add, and its answer
        // (a few frames on) has come before the test sets its values.
        WriteSave(NewGame());
        gm = &Boot();
        Frames(5);
        gm->currentCheckPoint = checkpoint;
        if (setup) setup(gm->playerData);
        engine::SceneManager::Register(kSceneName, [this](engine::Scene& scene) { BuildScene(scene); });
        ASSERT_TRUE(engine::SceneManager::LoadScene(kSceneName));
        RecordHarvests();
        Frames(1);
    }
    // From now on every Harvest lands in `harvests` (emptied here).
    void RecordHarvests() {
        harvests.clear();
        harvest_ = EventSubscription(EventName::Harvest, this, &FishingFixture::OnHarvest);
    }

    // The scene under test: the fishing objects, the out-of-stamina panel of the UI manager and
    // a navigation bar.
    virtual void BuildScene(engine::Scene&) {
        scenes::BuildLevelFishing();
        auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>().sortingOrder = 10;
        canvas.AddComponent<engine::CanvasScaler>();
        auto& ui = canvas.AddComponent<UIManager>();
        auto& panel = engine::GameObject::Create<engine::RectTransform>("Hypodynamia", &canvas);
        panel.layer = scenes::UiBuilder::kLayer;
        engine::RectOf(panel)->Stretch();
        panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
        panelOpens = &panel.AddComponent<OpenCounter>();
        panel.SetActive(false);
        ui.hypodynamiaPanel = &panel;
        auto& bar = engine::GameObject::Create<engine::RectTransform>("BottomNavigationBar", &canvas);
        bar.layer = scenes::UiBuilder::kLayer;
        navigationBar = &bar.AddComponent<BottomNavigationBarCtrl>();
        gm->bottomNavigationBarCtrl = navigationBar;
    }

    PlayerData& player() { return gm->playerData; }

    void OnHarvest(const HarvestMap& fish) { harvests.push_back(fish); }

    GameManager* gm = nullptr;
    OpenCounter* panelOpens = nullptr;
    BottomNavigationBarCtrl* navigationBar = nullptr;
    std::vector<HarvestMap> harvests;

private:
    EventSubscription harvest_;
};

}  // namespace catcast::fishingtest
