#pragma once
// Game tests of the checkpoint selection and the settlement: the scene fixture in "MainScene"
// with the selection panel and in "Level" with the settlement, the local advert network, and
// helpers to hand the settlement a catch, to claim it, to confirm its pop-ups and to play
// whole casts with the mouse.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "core/platform/LocalAdNetwork.h"
#include "core/services/ADManager.h"
#include "engine/SkeletonAnimation.h"
#include "fishing/HarvestMap.h"
#include "fishing/SelectPanelCtrl.h"
#include "fishing/SettlementInterfaceCtrl.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast::scenario {

class LevelFixture : public scenetest::SceneFixture {
protected:
    static constexpr const char* kPanel = "Canvas/Settlement/SettlementInterface";
    static constexpr const char* kGet = "Canvas/Settlement/SettlementInterface/Get";
    static constexpr const char* kDoubleGet = "Canvas/Settlement/SettlementInterface/DoubleGet";
    static constexpr const char* kSelect = kSelectCard;

    void SetUp() override {
        SceneFixture::SetUp();
        talentCheck_ = SettlementInterfaceCtrl::checkOpenTalent.Connect([this] { ++talentChecks; });
        interstitials = 0;
        talentChecks = 0;
        interstitial_ = EventSubscription(EventName::ShowInterstitialAds, this, &LevelFixture::CountInterstitial);
    }
    void DropSubscriptions() override {
        interstitial_.Reset();
        SceneFixture::DropSubscriptions();
    }
    void TearDown() override {
        talentCheck_.Disconnect();
        SceneFixture::TearDown();
    }

    SelectPanelCtrl& select() { return *GameManager::Instance()->selectPanelCtrl; }
    SettlementInterfaceCtrl& settlement() { return *Get<SettlementInterfaceCtrl>("Canvas/Settlement"); }
    bool PanelShown() { return Active(kPanel); }

    // ---- catches
    static HarvestMap Catch(std::initializer_list<std::tuple<int32_t, int32_t, bool>> entries) {
        HarvestMap m;
        for (auto [id, n, gold] : entries) m.set(id, FishData{n, gold});
        return m;
    }
    static void Harvest(const HarvestMap& fish) { EventCenter::Broadcast<const HarvestMap&>(EventName::Harvest, fish); }
    // A catch arriving as the `cast`th cast of this visit would bring it (the rod counts a cast
    // as it starts).
    void Deliver(const HarvestMap& fish, int cast) {
        manager().fishNumber = cast;
        manager().canFish = false;
        Harvest(fish);
        Frames(1);
    }
    static int32_t Price(int32_t id) {
        const Fish* f = GenerateFishManager::Instance()->GetFishByID(id);
        return f ? f->price : -1;
    }
    // Waits out the 1 s absence and fade of the plain claim button and taps it.
    void ClaimPlain() {
        Advance(2.1);
        Tap(kGet);
    }
    void ClaimAdvert() {
        Advance(0.3);
        Tap(kDoubleGet);
    }
    // Taps a pop-up's confirm once it has grown and its 0.2 s wait is over.
    void Confirm(const std::string& path) {
        Advance(0.75);
        Tap(path);
    }

    // A seed after which the stealing draws give r (1 to 100) below 101 and s (1 to 3) = s;
    // with `droppings`, the next draw (when nothing was stolen and the roll follows at once)
    // shows the droppings (at most 50) or not.
    static int SeedStealing(int s, std::optional<bool> droppings = {}) {
        for (int seed = 1;; ++seed) {
            engine::RandomGenerator g(seed);
            g.Range(1, 100);
            if (g.Range(1, 3) != s) continue;
            if (droppings && (g.Range(1, 100) <= 50) != *droppings) continue;
            return seed;
        }
    }

    // ---- the advert stand-in
    static LocalAdNetwork& adverts() { return LocalAdNetwork::Default(); }
    // Plays the video on screen to its end and lets its reward reach the main thread.
    void WatchVideo() {
        for (int i = 0; i < 60 * 8 && adverts().showing(); ++i) Frames(1);
        adverts().JoinWorker();
        Frames(3);
    }

    // ---- casting with the mouse
    // Press on the sea, sweep the finger while the hook rises, and wait for the tally.
    void PlayCast() {
        Press();
        Frames(1);
        ASSERT_TRUE(rod().isDropping);
        for (int i = 0; i < 60 * 4 && !rod().isRising; ++i) Frames(1);
        for (int frame = 0; rod().isRising && frame < 60 * 60; ++frame) {
            if (rod().end->position().y < -3) DragBy((frame / 45) % 2 == 0 ? -30.f : 30.f);
            else Release();
            Frames(1);
        }
        Release();
        Frames(1);
    }

    int talentChecks = 0;
    int interstitials = 0;

private:
    void CountInterstitial() { ++interstitials; }
    EventSubscription interstitial_;
    engine::Connection talentCheck_;
};

}  // namespace catcast::scenario
