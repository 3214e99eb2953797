// Screenshots of the checkpoint selection (unlocked and locked), the stolen-fish pop-up, the
// droppings, the tap hint with an escaping fish, the settlement panel with a catch and the
// rating prompt, drawn by the real window.
// Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='FishingScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Collider2D.h"
#include "engine/Render.h"
#include "engine/TextMeasure.h"
#include "fishing/FishCtrl.h"
#include "tests/scenes/WindowShots.h"
#include "tests/scenario/LevelFixture.h"

namespace catcast {
namespace {

class FishingScreenshots : public scenetest::WindowShots<scenario::LevelFixture> {
protected:
    // "Level" with a cat that steals on every even cast and never sleeps.
    void Fishing() {
        EnterLevel([](PlayerData& p) {
            p.StealingRate = 101;
            p.LazinessRate = 0;
            p.Gold = 12800;
            p.Diamond = 360;
        });
        Advance(1);
    }
    // A catch of five species: one of them golden, one a special species, and a chest.
    static HarvestMap Mixed() { return Catch({{2, 3, false}, {5, 1, true}, {4, 1, false}, {9, 2, false}, {101, 1, false}}); }
};

TEST_F(FishingScreenshots, DISABLED_SelectionPanel) {
    EnterMain([](PlayerData& p) {
        for (int32_t id = 1; id <= 6; ++id) p.Fishpond.set(id, FishpondStatus{id != 3, true});
    });
    Advance(0.5);
    Shot("select-unlocked.png");
    Tap(std::string(kSelect) + "/Right");
    Advance(0.5);
    Shot("select-locked.png");
    Tap(std::string(kSelect) + "/GiftButton");
    Advance(0.3);
    Shot("select-gift.png");
}

TEST_F(FishingScreenshots, DISABLED_StolenFish) {
    Fishing();
    manager().fishNumber = 2;
    manager().canFish = false;
    engine::Random::InitState(SeedStealing(3));
    Harvest(Mixed());
    Advance(0.8);
    Shot("steal.png");
}

TEST_F(FishingScreenshots, DISABLED_Droppings) {
    Fishing();
    manager().fishNumber = 2;
    manager().canFish = false;
    engine::Random::InitState(SeedStealing(1, true));
    Harvest(Catch({{7, 2, true}}));
    Advance(0.8);
    Shot("droppings.png");
}

TEST_F(FishingScreenshots, DISABLED_HintAndEscapingFish) {
    // The tap hint and a fish in sight that misses the hook: its escape mark and "MISS".
    EnterLevel([](PlayerData& p) { p.HitRate = 0; });
    Advance(1);
    manager().tips->SetActive(true);
    auto& hook = engine::GameObject::Create("ProbeHook");
    hook.tag = "Fishhook";
    hook.AddComponent<engine::BoxCollider2D>().SetEnabled(false);
    engine::GameObject::Create("Holder", &hook);
    FishCtrl* escaping = nullptr;
    for (auto* fish : engine::GameObject::FindInScenes("Fishes")->GetComponentsInChildren<FishCtrl>(false))
        if (!escaping || std::fabs(fish->transform().position().y + 4) < std::fabs(escaping->transform().position().y + 4))
            escaping = fish;  // the one nearest the top of the sea in view
    ASSERT_NE(escaping, nullptr);
    escaping->OnTriggerEnter2D(*hook.GetComponent<engine::BoxCollider2D>());
    Advance(0.2);
    Shot("escape.png");
}

TEST_F(FishingScreenshots, DISABLED_SettlementAndRatingPrompt) {
    Fishing();
    Deliver(Mixed(), 1);
    Advance(2.2);
    Shot("settlement.png");
    settlement().OnClickGet();
    Advance(4);
    Deliver(Catch({{2, 2, false}, {6, 1, false}}), 5);
    Advance(2.2);
    Tap(kGet);
    Advance(0.4);
    Shot("rating.png");
}

}  // namespace
}  // namespace catcast
