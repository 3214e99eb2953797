#pragma once
// Game tests of the fishing scene: the managers booted as the game boots them, then a "Level"
// scene holding the fishing objects, an out-of-stamina panel and a navigation bar, played with
// scripted pointer input on the headless frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hud/BottomNavigationBarCtrl.h"
#include "core/services/EventCenter.h"
#include "hud/UIManager.h"
#include "engine/AudioSystem.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessAudio.h"
#include "fishing/CameraCtrl.h"
#include "fishing/ChestCtrl.h"
#include "fishing/EvasionTipsManager.h"
#include "fishing/FishCtrl.h"
#include "fishing/FishingRodCtrl.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/HarvestMap.h"
#include "fishing/LocalManager.h"
#include "scenes/FishingPrefabs.h"
#include "scenes/LevelFishing.h"
#include "scenes/UiBuilder.h"
#include "tests/core/GameFixture.h"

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

    // Also run by Fresh(): subscriptions go before the hub is cleared, or a later one to the
    // same method would be taken for them.
    void TearDown() override {
        DropSubscriptions();
        engine::Input::Reset();
        GameFixture::TearDown();
    }
    virtual void DropSubscriptions() { harvest_.Reset(); }

    // Boots the managers, lets `setup` change the player state (before the scene reads it),
    // then loads "Level" and runs its first frame.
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
        harvests.clear();
        harvest_ = EventSubscription(EventName::Harvest, this, &FishingFixture::OnHarvest);
        Frames(1);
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

    // ---- pointer: the mouse plays touch 0
    void Press(engine::Vector2 at = kSea) {
        pointer_ = at;
        engine::Input::SetPointer(0, true, at);
    }
    void DragBy(float dx) {
        pointer_.x += dx;
        engine::Input::SetPointer(0, true, pointer_);
    }
    void Release() { engine::Input::SetPointer(0, false, pointer_); }
    // A tap on the sea: down for one frame, up the next.
    void Tap(engine::Vector2 at = kSea) {
        Press(at);
        Frames(1);
        Release();
        Frames(1);
    }

    LocalManager& manager() { return *LocalManager::Instance(); }
    GenerateFishManager& spawner() { return *GenerateFishManager::Instance(); }
    FishingRodCtrl& rod() { return *manager().fishingRodCtrl; }
    PlayerData& player() { return gm->playerData; }

    // Frames until pred holds (at most maxFrames); whether it did.
    bool FramesUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }

    // Every FishCtrl (chests included) hanging on the hook now.
    std::vector<FishCtrl*> Hooked() {
        std::vector<FishCtrl*> out;
        engine::Transform* holder = rod().fishParent.get();
        for (size_t i = 0; holder && i < holder->childCount(); ++i)
            if (auto* f = holder->GetChild(i)->GetComponent<FishCtrl>()) out.push_back(f);
        return out;
    }
    // The swimming fish of the sea (golden ones included), active ones only.
    std::vector<FishCtrl*> SwimmingFish() {
        std::vector<FishCtrl*> out;
        for (auto* f : spawner().fishParent->gameObject().GetComponentsInChildren<FishCtrl>()) out.push_back(f);
        return out;
    }

    static int SoundsPlayed(const std::string& name) {
        return engine::headless::HeadlessAudio::Count(engine::headless::HeadlessAudio::Kind::Sound,
                                                      "resources://audio/" + name);
    }

    void OnHarvest(const HarvestMap& fish) { harvests.push_back(fish); }

    GameManager* gm = nullptr;
    OpenCounter* panelOpens = nullptr;
    BottomNavigationBarCtrl* navigationBar = nullptr;
    std::vector<HarvestMap> harvests;

private:
    EventSubscription harvest_;
    engine::Vector2 pointer_;
};

}  // namespace catcast::fishingtest
