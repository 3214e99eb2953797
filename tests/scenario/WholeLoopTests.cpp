// The whole fishing loop as a player plays it, headless: a new game, the first checkpoint
// chosen and started, casts played with the mouse, the cat stealing on the even casts (seeded
// draws), a plain claim and an advert claim through the local advert network, and back to
// "MainScene" through the fishing tab, with both save files read back from disk.
#include <map>

#include "core/save/SaveFiles.h"
#include "engine/headless/HeadlessAudio.h"
#include "tests/scenario/LevelFixture.h"

namespace catcast {
namespace {

using scenario::LevelFixture;

class WholeLoop : public LevelFixture {
public:
    void OnHarvest(const HarvestMap& fish) {
        lastCatch = fish;
        ++harvests;
    }

protected:
    static constexpr const char* kSteal = "Canvas/Settlement/StealFish";
    static constexpr const char* kShit = "Canvas/Settlement/Shit";
    static constexpr const char* kComment = "Canvas/Settlement/Comment";

    // What one cast came to, as the player saw it.
    struct Cast {
        HarvestMap caught;                  // as the rod counted it
        std::map<int32_t, int32_t> stolen;  // species -> number, from the pop-ups
        bool panel = false;
        int32_t value = 0;
        int32_t paid = 0;
    };

    // Plays one cast to its end: pop-ups confirmed, the panel claimed plainly or with a video.
    Cast PlayAndSettle(bool advert) {
        Cast c;
        const int before = harvests;
        PlayCast();
        for (int i = 0; i < 60 * 10 && harvests == before; ++i) Frames(1);
        EXPECT_EQ(harvests, before + 1) << "the tally raised Harvest";
        c.caught = lastCatch;
        Frames(1);
        while (Active(kSteal)) {
            Advance(0.75);
            const std::string texture = settlement().stolenFishPopUp->stealFishImage->sprite->texture;  // "Fish/<ID>"
            c.stolen[std::stoi(texture.substr(texture.find('/') + 1))] = std::stoi(TextAt(std::string(kSteal) + "/Card/Number"));
            Tap(std::string(kSteal) + "/Card/Confirm");
        }
        if (Active(kShit)) {
            Advance(0.75);
            Tap(std::string(kShit) + "/Card/Confirm");
            Advance(1.1);
        }
        c.panel = PanelShown();
        if (!c.panel) return c;
        c.value = settlement().value;
        EXPECT_EQ(TextAt(std::string(kPanel) + "/Center/Price"), std::to_string(c.value));
        const int32_t gold = Player().Gold;
        if (advert) {
            ClaimAdvert();
            EXPECT_TRUE(adverts().showing().has_value()) << "the stand-in's video plays";
            WatchVideo();
        } else {
            ClaimPlain();
        }
        c.paid = Player().Gold - gold;
        Advance(1.2);
        if (Active(kComment)) Tap(std::string(kComment) + "/Card/Close");
        return c;
    }

    // The catch's worth after the cat's share, priced as the panel prices it.
    static int32_t Worth(const Cast& c) {
        int32_t v = 0;
        for (const auto& [id, data] : c.caught) {
            auto it = c.stolen.find(id);
            const int32_t n = data.number - (it == c.stolen.end() ? 0 : it->second);
            v += n * Price(id) * (data.gold ? 2 : 1);
        }
        return v;
    }

    HarvestMap lastCatch;
    int harvests = 0;
};

TEST_F(WholeLoop, ANewGameFishesTheFirstCheckpointSettlesAndComesBack) {
    // A new game, through the start screen.
    Load("StartScene");
    Tap("StartScene/Canvas/StartButton");
    ASSERT_TRUE(FramesUntil([] { return ActiveScene() == "MainScene"; }, 300));
    EXPECT_TRUE(Player().Fishpond.empty());
    const int32_t gold0 = Player().Gold, diamonds0 = Player().Diamond;

    // The selection panel: the first checkpoint, unlocked, nothing caught yet.
    EXPECT_EQ(TextAt(std::string(kSelect) + "/Title"), "1.阳光椰岛");
    EXPECT_EQ(TextAt(std::string(kSelect) + "/Number"), "捕获鱼类：0/20");
    Tap(std::string("MainScene/") + kSelect + "/StartButton");
    Advance(select().duration);
    Settle();
    ASSERT_EQ(ActiveScene(), "Level");
    Advance(1);

    EventSubscription listen(EventName::Harvest, static_cast<WholeLoop*>(this), &WholeLoop::OnHarvest);
    Player().StealingRate = 101;  // the cat steals on every even cast
    Player().LazinessRate = 0;
    engine::Random::InitState(20261226);

    // Casts until one plain and one advert claim are done (a cast may come up empty).
    std::vector<Cast> casts;
    int plain = 0, advertised = 0;
    int32_t fishCounted = 0, goldenEntries = 0, panels = 0, thefts = 0;
    for (int i = 0; i < 10 && (plain == 0 || advertised == 0); ++i) {
        SCOPED_TRACE(testing::Message() << "cast " << i + 1);
        const bool advert = plain > 0;
        Cast c = PlayAndSettle(advert);
        const bool even = (i + 1) % 2 == 0;
        if (!even) {
            EXPECT_TRUE(c.stolen.empty()) << "nothing is stolen on odd casts";
        }
        if (!c.stolen.empty()) ++thefts;
        if (c.panel) {
            ++panels;
            EXPECT_EQ(c.value, Worth(c));
            EXPECT_EQ(c.paid, advert ? 2 * c.value : c.value);
            (advert ? advertised : plain) += 1;
        }
        int32_t stolen = 0;
        for (auto& [id, n] : c.stolen) stolen += n;
        for (const auto& [id, data] : c.caught) {
            fishCounted += data.number;
            goldenEntries += data.gold;
        }
        fishCounted -= stolen;
        casts.push_back(std::move(c));
        EXPECT_TRUE(manager().canFish) << "ready for the next cast";
    }
    ASSERT_GT(plain, 0);
    ASSERT_GT(advertised, 0);
    EXPECT_GT(thefts, 0) << "the seeded run must show the cat stealing";

    // The player state and its file agree: gold paid, first catches in the pond.
    int32_t paid = 0;
    std::vector<int32_t> species;
    for (const Cast& c : casts) {
        paid += c.paid;
        for (const auto& [id, data] : c.caught) {
            auto it = c.stolen.find(id);
            const bool kept = it == c.stolen.end() || it->second < data.number;
            if (id <= Fish::kSpeciesCount && kept && std::find(species.begin(), species.end(), id) == species.end())
                species.push_back(id);
        }
    }
    EXPECT_EQ(Player().Gold, gold0 + paid);
    PlayerData saved = ReadSave();
    EXPECT_EQ(saved.Gold, Player().Gold);
    EXPECT_EQ(saved.Diamond, Player().Diamond);
    EXPECT_GE(Player().Diamond, diamonds0);
    ASSERT_EQ(saved.Fishpond.size(), species.size());
    for (size_t i = 0; i < species.size(); ++i) EXPECT_EQ(saved.Fishpond.at_index(i).first, species[i]) << "in order of first catch";
    EXPECT_EQ(saved.RewardVideoAdsVieweds, 1);
    EXPECT_EQ(saved.SettlementinterfaceCount, panels);

    // Back through the fishing tab, once the bar is back.
    Advance(0.5);
    Tap("Level/Canvas/BottomNavigationBar/Fishing");
    Settle();
    ASSERT_EQ(ActiveScene(), "MainScene");
    EXPECT_TRUE(Active(kSelect));
    EXPECT_EQ(TextAt(std::string(kSelect) + "/Number"), "捕获鱼类：" + std::to_string(species.size()) + "/20");

    // The catch's task progress reaches its file when the task panel opens.
    Tap(std::string(kSelect) + "/DailyTaskButton");
    auto tasks = ReadDailyTasks();
    for (const DailyTask& t : tasks) {
        if (t.TaskID == 2) {
            EXPECT_EQ(t.Progress, std::min(fishCounted, t.Target));
        }
        if (t.TaskID == 10) {
            EXPECT_EQ(t.Progress, std::min(goldenEntries, t.Target));
        }
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MainScene");
}

}  // namespace
}  // namespace catcast
