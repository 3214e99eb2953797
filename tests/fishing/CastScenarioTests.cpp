// Whole casts on the headless frame loop with a seeded generator and scripted pointer input:
// press on the sea, steer the rising hook left and right, hook what it meets, count, and check
// the Harvest payload against what hung on the hook, the stamina, the cast count and the save.
#include <cmath>

#include "fishing/SettlementStandIn.h"
#include "tests/fishing/FishingFixture.h"

namespace catcast::fishingtest {
namespace {

class CastScenario : public FishingFixture {
protected:
    struct Hung {
        int32_t id;
        bool gold;
    };
    struct CastRecord {
        std::vector<Hung> hooked;  // in the order they were hooked
        HarvestMap harvest;
        float minX = 0, maxX = 0;  // how far the hook was steered
    };

    // One cast: press, hold through the drop, sweep the finger while the hook rises, let go
    // near the surface, and wait for the catch.
    CastRecord PlayCast() {
        CastRecord rec;
        size_t harvestsBefore = harvests.size();
        Press();
        Frames(1);
        EXPECT_TRUE(rod().isDropping);
        EXPECT_TRUE(FramesUntil([&] { return rod().isRising; }, 60 * 3));
        std::vector<FishCtrl*> seen;
        rec.minX = rec.maxX = rod().end->position().x;
        for (int frame = 0; rod().isRising && frame < 60 * 60; ++frame) {
            // A slow sweep: 40 px a frame, turning every second; let go above the shallowest band.
            bool steering = rod().end->position().y < -3;
            if (steering) DragBy((frame / 60) % 2 == 0 ? -40.f : 40.f);
            else Release();
            Frames(1);
            for (FishCtrl* f : Hooked())
                if (std::find(seen.begin(), seen.end(), f) == seen.end()) {
                    seen.push_back(f);
                    rec.hooked.push_back({f->ID, f->gold});
                }
            rec.minX = std::min(rec.minX, rod().end->position().x);
            rec.maxX = std::max(rec.maxX, rod().end->position().x);
        }
        Release();
        EXPECT_TRUE(FramesUntil([&] { return harvests.size() > harvestsBefore; }, 60 * 5));
        if (harvests.size() > harvestsBefore) rec.harvest = harvests.back();
        Frames(2);
        return rec;
    }

    // What the tally must make of it: counted from the last hooked, one entry per ID whose
    // golden flag is that of the first counted.
    static HarvestMap Expected(const std::vector<Hung>& hooked) {
        HarvestMap m;
        for (auto it = hooked.rbegin(); it != hooked.rend(); ++it) {
            if (FishData* e = m.find(it->id)) ++e->number;
            else m.set(it->id, FishData{1, it->gold});
        }
        return m;
    }

    std::vector<CastRecord> PlayVisit(int casts) {
        EnterLevel([](PlayerData& p) {
            p.Stamina = 20;
            p.Depth = 300;  // 2 stamina a cast
            p.Capacity = 4;
            p.HitRate = 70;
            p.Lucky = 60;
            p.LazinessRate = 0;
            p.SpecialHitRate.set(4, 50);
        });
        std::vector<CastRecord> out;
        for (int i = 0; i < casts; ++i) {
            SCOPED_TRACE(testing::Message() << "cast " << i + 1);
            out.push_back(PlayCast());
            EXPECT_EQ(manager().fishNumber, i + 1);
            EXPECT_EQ(player().Stamina, 20 - 2 * (i + 1));
            EXPECT_TRUE(manager().canFish) << "the cat is ready again after the tally";
            // The state on disk is the state in play.
            EXPECT_EQ(ReadSave().Stamina, player().Stamina);
        }
        return out;
    }
};

TEST_F(CastScenario, CastsPlayedWithTheMouseCatchWhatTheHookMet) {
    auto visit = PlayVisit(4);
    size_t hookedTotal = 0;
    for (size_t i = 0; i < visit.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "cast " << i + 1);
        const CastRecord& c = visit[i];
        EXPECT_EQ(c.harvest, Expected(c.hooked));
        EXPECT_GT(c.maxX - c.minX, 1.f) << "the sweep steered the hook";
        int32_t fishCaught = 0;
        for (const Hung& h : c.hooked) fishCaught += h.id <= Fish::kSpeciesCount;
        EXPECT_LE(fishCaught, 4) << "no more fish than the net holds (no golden slots worn)";
        hookedTotal += c.hooked.size();
        // Everything counted is back in the sea and the net is full again.
        EXPECT_EQ(manager().currentNumber.Value(), 4);
        EXPECT_TRUE(Hooked().empty());
        EXPECT_TRUE(log.Has(SettlementStandIn::Describe(c.harvest)));
    }
    EXPECT_GT(hookedTotal, 0u);
}

TEST_F(CastScenario, TheSameSeedAndInputPlayTheSameCasts) {
    auto first = PlayVisit(2);
    Fresh();
    auto second = PlayVisit(2);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].harvest, second[i].harvest) << "cast " << i + 1;
        EXPECT_FLOAT_EQ(first[i].minX, second[i].minX);
    }
}

}  // namespace
}  // namespace catcast::fishingtest
