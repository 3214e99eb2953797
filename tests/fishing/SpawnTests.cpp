// Filling the sea: species per checkpoint, depth, the chest and golden-fish rolls, bubbles, and
// what the spawner does with data that is missing.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/Application.h"
#include "engine/FrameAnimation.h"
#include "fishing/BubbleCtrl.h"
#include "tests/fishing/FishingFixture.h"

namespace catcast::fishingtest {
namespace {

namespace fs = std::filesystem;
using Layout = scenes::LevelFishingLayout;

class Spawning : public FishingFixture {
protected:
    // Golden fish are left out, so the counts can be held against each record's number. An ID
    // without fish has no entry in the returned map.
    std::map<int32_t, int> CountById() {
        std::map<int32_t, int> n;
        for (FishCtrl* f : SwimmingFish())
            if (!f->gold) ++n[f->ID];
        return n;
    }
    // The list keeps its objects from one cast to the next, so its length does not tell how many
    // golden fish are on show; only active objects count.
    std::vector<FishCtrl*> GoldenShown() {
        std::vector<FishCtrl*> out;
        for (auto& go : spawner().goldFishList)
            if (go && go->activeSelf()) out.push_back(go->GetComponent<FishCtrl>());
        return out;
    }
    // Bubbles are looked up below the spawner's own object, where it puts them.
    std::vector<BubbleCtrl*> Bubbles() { return spawner().gameObject().GetComponentsInChildren<BubbleCtrl>(); }
};

// The list has 22 slots: 20 species in ID order, then the two chests. Slot i holds ID 20 x
// checkpoint + i + 1, so at checkpoint 2 slot 0 is ID 41 and slot 19 is ID 60.
TEST_F(Spawning, EveryCheckpointFillsItsSeaWithItsTwentySpecies) {
    for (int checkpoint = 0; checkpoint < 5; ++checkpoint) {
        SCOPED_TRACE(testing::Message() << "checkpoint " << checkpoint);
        Fresh();
        EnterLevel({}, checkpoint);
        auto records = TableLoader::LoadFishes();
        ASSERT_EQ(spawner().level, checkpoint);
        ASSERT_EQ(spawner().fishList.size(), 22u);
        auto counts = CountById();
        for (int i = 0; i < 20; ++i) {
            const Fish& f = spawner().fishList[static_cast<size_t>(i)];
            EXPECT_EQ(f.ID, 20 * checkpoint + i + 1);
            EXPECT_EQ(counts[f.ID], f.number) << "species " << f.ID;
            // Comparing addresses shows that the lookup returns the record inside fishList and not
            // a copy.
            EXPECT_EQ(spawner().GetFishByID(f.ID), &spawner().fishList[static_cast<size_t>(i)]);
        }
        // Reading counts[...] above has already created an entry for each of the 20 IDs, so a size
        // other than 20 here means that a species from elsewhere is swimming.
        EXPECT_EQ(counts.size(), 20u);
        EXPECT_EQ(spawner().GetFishByID(101)->ID, 101);
        EXPECT_EQ(spawner().GetFishByID(102)->ID, 102);
        // Each fish swims on a line inside its band and the sea's sides.
        for (FishCtrl* f : SwimmingFish()) {
            const Fish* r = spawner().GetFishByID(f->ID);
            ASSERT_NE(r, nullptr);
            float y = f->transform().position().y, x = f->transform().position().x;
            // World depth runs downward and mappedValue is negative, so the smaller depth gives
            // the upper edge of the band and depthMax the lower one. The small margin absorbs
            // float rounding.
            EXPECT_LE(y, r->depthMin * spawner().mappedValue + 1e-3f);
            EXPECT_GE(y, r->depthMax * spawner().mappedValue - 1e-3f);
            EXPECT_GE(x, Layout::kSwimLeft - 1e-3f);
            EXPECT_LE(x, Layout::kSwimRight + 1e-3f);
            EXPECT_EQ(f->gameObject().name, std::to_string(f->ID));
            EXPECT_TRUE(f->move);
            EXPECT_FLOAT_EQ(f->swimSpeed, static_cast<float>(r->Speed));
        }
    }
}

TEST_F(Spawning, AnIdOfAnotherCheckpointIsRefusedAndLogged) {
    EnterLevel({}, 2);
    // Checkpoint 2 owns IDs 41 to 60. The refused ones include the neighbours on both sides, 40
    // and 61, and 103, the first ID past the chests.
    EXPECT_EQ(spawner().GetFishByID(41), &spawner().fishList[0]);
    for (int32_t id : {1, 40, 61, 0, -3, 103, 150}) {
        SCOPED_TRACE(id);
        // Cleared for each ID, so a message logged for an earlier one cannot satisfy the check.
        log.lines.clear();
        EXPECT_EQ(spawner().GetFishByID(id), nullptr);
        EXPECT_TRUE(log.HasError(std::to_string(id)));
    }
}

TEST_F(Spawning, TheHookDepthIsTheClampedDepthInWorldUnits) {
    struct Case {
        int32_t depth;
        float y;
    };
    // At this screen size one unit of depth is -0.221 in the world, so 150 gives -33.15. Depths
    // are held between 0 and 1000: 1500 ends at -221 like 1000 does, and -40 ends at 0.
    for (const Case& c : {Case{150, -33.15f}, Case{1000, -221.f}, Case{1500, -221.f}, Case{0, 0.f}, Case{-40, 0.f}}) {
        SCOPED_TRACE(c.depth);
        Fresh();
        EnterLevel([&](PlayerData& p) { p.Depth = c.depth; });
        EXPECT_NEAR(spawner().depth, c.y, 1e-3f);
        // The rod must aim at the same point that the spawner worked out; otherwise the hook would
        // stop above or below the depth used for placing chests.
        EXPECT_NEAR(rod().endTargetPosition.y, c.y, 1e-3f);
    }
}

TEST_F(Spawning, AWiderScreenStretchesTheSeaAndTheDepth) {
    // The size is set before the level is entered, so that the limits are worked out from the new
    // ratio. Depth stretches along with the sides: 100 becomes -22.1 x 1.625, about -35.9.
    engine::Application::SetScreenSize({1536, 2048});
    EnterLevel([](PlayerData& p) { p.Depth = 100; });
    float ratio = gm->scaleRatio;
    ASSERT_NEAR(ratio, 1.625f, 1e-3f);
    EXPECT_FLOAT_EQ(spawner().x1, Layout::kSwimLeft * ratio);
    EXPECT_FLOAT_EQ(spawner().x2, Layout::kSwimRight * ratio);
    EXPECT_FLOAT_EQ(spawner().mappedValue, -0.221f * ratio);
    EXPECT_FLOAT_EQ(spawner().depth, -0.221f * ratio * 100);
    EXPECT_FLOAT_EQ(manager().minX, Layout::kSteerLeft * ratio);
    EXPECT_FLOAT_EQ(manager().MaxX, Layout::kSteerRight * ratio);
}

// The rolls are repeated because a single cast without a chest would prove little. The list
// staying empty also shows that golden fish are created only once a roll succeeds.
TEST_F(Spawning, LuckZeroNeverSpawnsAChestOrGoldenFish) {
    EnterLevel([](PlayerData& p) { p.Lucky = 0; });
    for (int cast = 0; cast < 30; ++cast) {
        spawner().GenerateChest();
        spawner().GenerateGoldFish();
        EXPECT_FALSE(spawner().chest1->gameObject().activeSelf());
        EXPECT_FALSE(spawner().chest2->gameObject().activeSelf());
        EXPECT_TRUE(GoldenShown().empty());
    }
    EXPECT_TRUE(spawner().goldFishList.empty());
}

TEST_F(Spawning, LuckOneHundredSpawnsOneChestAndTenGoldenFishEveryCast) {
    EnterLevel([](PlayerData& p) { p.Lucky = 100; }, 1);
    // Raw pointers for comparing identity only; the spawner's list goes on owning the objects.
    std::vector<engine::GameObject*> firstTen;
    std::set<int32_t> seen;
    for (int cast = 0; cast < 12; ++cast) {
        SCOPED_TRACE(cast);
        spawner().GenerateChest();
        spawner().GenerateGoldFish();
        bool one = spawner().chest1->gameObject().activeSelf(), two = spawner().chest2->gameObject().activeSelf();
        // Two booleans that differ mean that exactly one is true, so neither no chest nor both can
        // pass.
        EXPECT_TRUE(one != two) << "exactly one chest";
        ChestCtrl& chest = one ? *spawner().chest1 : *spawner().chest2;
        // Between the water line and the hook's depth, 4 units inside the sides.
        engine::Vector3 at = chest.transform().position();
        EXPECT_LE(at.y, 0.f);
        EXPECT_GE(at.y, spawner().depth);
        EXPECT_GE(at.x, Layout::kSwimLeft + 4);
        EXPECT_LE(at.x, Layout::kSwimRight - 4);
        auto golden = GoldenShown();
        // Stops the test before the loops below index the ten golden fish.
        ASSERT_EQ(golden.size(), 10u);
        // The fish at index i comes from pair i of checkpoint 1's species: index 0 is ID 21 or 22,
        // index 9 is 39 or 40. The order of the list therefore matters, and no species can appear
        // twice in one cast.
        for (size_t i = 0; i < golden.size(); ++i) {
            int32_t id = golden[i]->ID;
            // One of each pair of consecutive IDs, in its species' band, golden, named so.
            EXPECT_TRUE(id == 21 + 2 * static_cast<int32_t>(i) || id == 22 + 2 * static_cast<int32_t>(i)) << id;
            EXPECT_TRUE(golden[i]->gold);
            EXPECT_EQ(golden[i]->gameObject().name, std::to_string(id) + "_Gold");
            EXPECT_EQ(golden[i]->price, spawner().GetFishByID(id)->price);
            EXPECT_EQ(golden[i]->transform().parent(), spawner().fishParent.get());
            seen.insert(id);
        }
        // Made at the first golden cast, reused after.
        ASSERT_EQ(spawner().goldFishList.size(), 10u);
        if (cast == 0)
            for (auto& go : spawner().goldFishList) firstTen.push_back(go.get());
        // Reuse means the same objects in the same slots, while the species each one shows may
        // change. Code that holds on to a golden fish between casts can find another ID on it.
        for (size_t i = 0; i < 10; ++i) EXPECT_EQ(spawner().goldFishList[i].get(), firstTen[i]);
    }
    EXPECT_GT(seen.size(), 10u) << "later casts may pick the other species of a pair";
}

TEST_F(Spawning, BubblesFillTheirBandsAndStayInThem) {
    EnterLevel();
    // Nine markers: four bands, 1 to 6 bubbles each.
    auto bubbles = Bubbles();
    // Bubbles are grouped by the index of the marker at which their band begins. A band spans two
    // marker steps, so nine markers give bands starting at 0, 2, 4 and 6, the last one ending at
    // marker 8.
    std::map<int32_t, int> perBand;
    for (BubbleCtrl* b : bubbles) {
        ++perBand[b->current];
        EXPECT_GE(b->currentSpeed, 1.f);
        EXPECT_LE(b->currentSpeed, 3.f);
    }
    EXPECT_EQ(perBand.size(), 4u);
    for (auto& [band, n] : perBand) {
        EXPECT_TRUE(band == 0 || band == 2 || band == 4 || band == 6) << band;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 6);
    }
    Advance(20);
    for (BubbleCtrl* b : bubbles) {
        // The corners are in the parent's space, so the local position is the one to compare. Up
        // is the larger y, which makes topLeft.y the upper limit and bottomRight.y the lower.
        engine::Vector3 p = b->transform().localPosition;
        EXPECT_GE(p.x, b->topLeft.x - 1e-3f);
        EXPECT_LE(p.x, b->bottomRight.x + 1e-3f);
        EXPECT_LE(p.y, b->topLeft.y + 1e-3f);
        EXPECT_GE(p.y, b->bottomRight.y - 1e-3f);
    }
    EXPECT_FLOAT_EQ(bubbles.front()->topLeft.x, Layout::kSwimLeft + 4);
    EXPECT_FLOAT_EQ(bubbles.front()->bottomRight.x, Layout::kSwimRight - 4);
}

// A scene whose spawner has an even number of depth markers.
class EvenMarkers : public Spawning {
protected:
    // The base scene has to be built first, since the marker must be there before it can be
    // detached. Without the last one, eight markers remain, and the band starting at 6 has no
    // marker 8 to end at.
    void BuildScene(engine::Scene& scene) override {
        Spawning::BuildScene(scene);
        auto* spawnerObject = scene.Find("GenerateFishManager");
        ASSERT_NE(spawnerObject, nullptr);
        auto& t = spawnerObject->transform();
        t.GetChild(t.childCount() - 1)->SetParent(nullptr, true);
    }
};

TEST_F(EvenMarkers, TheBandWithoutABottomMarkerIsSkippedAndLogged) {
    EnterLevel();
    // The message says that the number of bubble depth markers should be odd. The bands above the
    // incomplete one are still filled, so a wrong marker costs one band and not all the bubbles.
    EXPECT_TRUE(log.HasError("气泡深度标记应为奇数个"));
    std::set<int32_t> bands;
    for (BubbleCtrl* b : Bubbles()) bands.insert(b->current);
    EXPECT_EQ(bands, (std::set<int32_t>{0, 2, 4}));
}

// A scene whose spawner makes its fish from another template.
class OtherFishTemplate : public Spawning {
protected:
    void BuildScene(engine::Scene& scene) override {
        Spawning::BuildScene(scene);
        auto* spawnerObject = scene.Find("GenerateFishManager");
        ASSERT_NE(spawnerObject, nullptr);
        // Changed while the scene is being built, before the spawner uses the name to create its
        // fish.
        spawnerObject->GetComponent<GenerateFishManager>()->fishTemplate = fishTemplate;
    }
    // Read by BuildScene, so a test has to set it before calling EnterLevel.
    std::string fishTemplate;
};

TEST_F(OtherFishTemplate, AnUnusableTemplateLeavesTheSeaEmptyButKeepsTheChestsAndBubbles) {
    // Two ways for a template to be unusable: no template is registered under the first name, and
    // the second one creates an object that has no FishCtrl.
    for (const char* name : {"Prefab/NoSuchFish", "Test/FishWithoutCtrl"}) {
        SCOPED_TRACE(name);
        Fresh();
        engine::Resources::RegisterTemplate("Test/FishWithoutCtrl", [](engine::GameObject* parent) -> engine::GameObject& {
            return engine::GameObject::Create("Fish", parent);
        });
        fishTemplate = name;
        EnterLevel([](PlayerData& p) { p.Lucky = 100; });
        EXPECT_TRUE(log.HasError(name));
        EXPECT_TRUE(SwimmingFish().empty());
        // The settlement knows a chest caught on this visit.
        ASSERT_EQ(spawner().fishList.size(), 22u);
        EXPECT_EQ(spawner().GetFishByID(Fish::kChest1)->ID, Fish::kChest1);
        EXPECT_EQ(spawner().GetFishByID(Fish::kChest2)->ID, Fish::kChest2);
        EXPECT_FALSE(Bubbles().empty());
        spawner().GenerateChest();
        EXPECT_TRUE(spawner().chest1->gameObject().activeSelf() || spawner().chest2->gameObject().activeSelf());
    }
}

// ---------------------------------------------------------------- data that is missing

// A copy of the game's resources that a test may take files out of or add art to.
class OwnResources : public Spawning {
protected:
    void SetUp() override {
        Spawning::SetUp();
        // The whole folder is copied and the resource root is then pointed at the copy, so
        // removing or adding files never touches the source tree.
        fs::copy(fs::path(CATCAST_SOURCE_DIR) / "resources", root_.path(), fs::copy_options::recursive);
        engine::Resources::SetRoot(root_.path());
    }
    // fs::remove returns false when there was nothing to remove. Asserting on it catches a wrong
    // file name, which would otherwise leave the data complete and the test checking nothing.
    void Remove(const std::string& file) { ASSERT_TRUE(fs::remove(root_.path() / file)) << file; }
    // A 1 x 1 image.
    void Png(const std::string& file) {
        static const unsigned char kPng[] = {
            0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
            0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4,
            0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00,
            0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE,
            0x42, 0x60, 0x82};
        fs::path p = root_.path() / file;
        // Folders such as those for animation frames may not exist yet, and opening a stream does
        // not create them. Binary mode keeps the bytes free of newline translation.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    }

private:
    testdata::ScratchDir root_;
};

TEST_F(OwnResources, MissingSpeciesLeaveTheirSlotsEmptyAndTheRestSwims) {
    Remove("SO/5.json");
    Remove("SO/12.json");
    // A species with no copies keeps its place too.
    auto seven = TableLoader::ParseFish(*engine::Resources::LoadText("SO/7"), "SO/7");
    ASSERT_TRUE(seven);
    seven->number = 0;
    Json j;
    to_json(j, *seven);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the level reads it.
    std::ofstream(fs::path(engine::Resources::Root()) / "SO/7.json") << j.dump(2);
    // Reading SO/7 above may have left the old text in the cache; clearing it makes the level load
    // the edited file.
    engine::Resources::ClearCache();
    EnterLevel([](PlayerData& p) { p.Lucky = 100; });
    // The message names the checkpoint and lists the IDs that have no data. Species 7 is not among
    // them: it has a record, just no copies to spawn.
    EXPECT_TRUE(log.HasError("关卡 0 缺少鱼的数据：5, 12"));
    auto counts = CountById();
    // count() is used because indexing with [] would insert the very entry whose absence is being
    // checked.
    EXPECT_EQ(counts.count(5), 0u);
    EXPECT_EQ(counts.count(12), 0u);
    // ID 6 is still at index 5. If the list closed up over the gap left by 5, each later ID would
    // be found in the wrong slot.
    EXPECT_EQ(counts[6], spawner().fishList[5].number);
    EXPECT_EQ(spawner().fishList[4].ID, 0) << "the slot keeps its place";
    EXPECT_EQ(counts.count(7), 0u);
    EXPECT_EQ(spawner().fishList[6].ID, 7);
    EXPECT_EQ(spawner().GetFishByID(7), &spawner().fishList[6]);
    EXPECT_EQ(spawner().GetFishByID(5), nullptr);
    EXPECT_EQ(spawner().GetFishByID(13)->ID, 13);
    // Golden rolls skip the missing species and still fill the other pairs.
    for (int cast = 0; cast < 6; ++cast) {
        spawner().GenerateGoldFish();
        for (FishCtrl* f : GoldenShown()) EXPECT_TRUE(f->ID > 0 && f->ID != 5 && f->ID != 12) << f->ID;
        // The missing IDs 5 and 12 belong to two different pairs, so the other eight of the ten
        // pairs must give a fish on each cast.
        EXPECT_GE(GoldenShown().size(), 8u);
    }
}

TEST_F(OwnResources, ACheckpointWithFewerThanTwentyRecordsSpawnsWhatItHas) {
    // IDs 26 to 40 go, which leaves 21 to 25 of checkpoint 1's range of 21 to 40.
    for (int id = 26; id <= 40; ++id) Remove("SO/" + std::to_string(id) + ".json");
    EnterLevel({}, 1);
    EXPECT_TRUE(log.HasError("关卡 1 缺少鱼的数据：26, 27"));
    auto counts = CountById();
    // The size is checked before the loop below, whose counts[id] would add entries for absent IDs
    // and blur the result.
    EXPECT_EQ(counts.size(), 5u);
    for (int id = 21; id <= 25; ++id) EXPECT_GT(counts[id], 0) << id;
    // Casting still works in the thin sea.
    Press();
    Frames(1);
    Release();
    // Waits at most 2400 frames for the harvest to be reported, so a cast that never ends fails
    // the test instead of hanging it.
    EXPECT_TRUE(FramesUntil([&] { return !harvests.empty(); }, 60 * 40));
}

TEST_F(OwnResources, MissingGoldenArtFallsBackToTheSpeciesOwn) {
    // Each ID gets a different mix of art: 1 has both pictures, 2 only the ordinary one, 3 both
    // sets of frames, and 5 only the swimming frames.
    Png("Fish/1.png");
    Png("Fish/2.png");
    Png("Fish_Gold/1.png");
    for (int id : {3, 5}) Png("Animation/" + std::to_string(id) + "/0.png");
    Png("Animation/3/3_Gold_Move/0.png");
    EnterLevel([](PlayerData& p) { p.Lucky = 100; });
    // Ordinary fish of an animated species swim with their frames.
    for (FishCtrl* f : SwimmingFish())
        EXPECT_EQ(f->GetComponent<engine::FrameAnimation>() != nullptr, f->ID == 3 || f->ID == 5) << f->ID;
    std::set<int32_t> checked;
    // IDs 1 and 2 form one pair, so a single cast can show only one of them and several casts are
    // needed. The loop ends as soon as all four species have been seen, or after 16 casts.
    for (int cast = 0; cast < 16 && checked.size() < 4; ++cast) {
        spawner().GenerateGoldFish();
        for (FishCtrl* f : GoldenShown()) {
            auto* anim = f->GetComponent<engine::FrameAnimation>();
            if (f->ID == 1) {  // its golden picture
                EXPECT_EQ(f->spriteRenderer->sprite->texture, "Fish_Gold/1");
                EXPECT_EQ(f->spriteRenderer->color, engine::Color::white());
            } else if (f->ID == 2) {  // no golden picture: its own, tinted
                EXPECT_EQ(f->spriteRenderer->sprite->texture, "Fish/2");
                EXPECT_NE(f->spriteRenderer->color, engine::Color::white());
            } else if (f->ID == 3) {  // its golden frames
                ASSERT_NE(anim, nullptr);
                EXPECT_EQ(anim->folder, "Animation/3/3_Gold_Move");
            } else if (f->ID == 5) {  // no golden frames: its swimming ones would hide the gold
                EXPECT_EQ(anim, nullptr);
            } else {
                // Species without added art are skipped, so they never get into the checked set.
                continue;
            }
            checked.insert(f->ID);
        }
        Frames(1);
    }
    // Without this the test could pass after meeting none of the four species, since the checks in
    // the loop run only for those that turn up.
    EXPECT_EQ(checked, (std::set<int32_t>{1, 2, 3, 5}));
    // Both fallbacks are logged as well: the first message says that the golden picture for ID 2
    // does not exist, the second that the golden animation for ID 5 does not.
    EXPECT_TRUE(log.Has("金鱼图片 Fish_Gold/2 不存在"));
    EXPECT_TRUE(log.Has("动画 5_Gold_Move 不存在"));
}

}  // namespace
}  // namespace catcast::fishingtest
