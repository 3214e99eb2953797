/*
 * Checks how an AudioManager shares out a fixed set of players between flat sounds, positional
 * sounds and music. The fixture points the asset root at the built assets, adds the manager to a
 * node and runs one frame. The tests then play clips by name and read the outcome from the public
 * player lists, the clip map and the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/services/AudioManager.h"
#include "tests/support/GameTest.h"

namespace catcast {
namespace {

constexpr const char* kClick = "通用按钮音效";

class AudioManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The sounds the build made.
        oldAssets_ = engine::Resources::AssetRoot();
        // Set before the component exists, so whatever the manager reads at start comes from the
        // built assets.
        engine::Resources::SetAssetRoot(std::filesystem::path(CATCAST_BINARY_DIR) / "assets");
        auto& go = scenes::UiBuilder::Node("Audio");
        pool = &go.AddComponent<AudioManager>();
        Frames(1);
    }
    static int Playing(const std::vector<engine::Ref<engine::AudioSource>>& list) {
        int n = 0;
        for (auto& s : list) n += s->isPlaying();
        return n;
    }
    void TearDown() override {
        GameTest::TearDown();
        // The asset root is static, so a value left behind would reach the next test.
        engine::Resources::SetAssetRoot(oldAssets_);
    }
    AudioManager* pool = nullptr;

private:
    std::filesystem::path oldAssets_;
};

TEST_F(AudioManagerTest, InitBuildsThePlayersAndKnowsTheBuiltClips) {
    EXPECT_EQ(pool->threeDAudioSources.size(), 3u);
    EXPECT_EQ(pool->twoDAudioSources.size(), 3u);
    EXPECT_TRUE(pool->BGMPlayer->loop);
    EXPECT_FALSE(pool->BGMPlayer->isPlaying());
    EXPECT_EQ(pool->audioClips.at(kClick), std::string("resources://audio/") + kClick);
    EXPECT_EQ(pool->gameObject().Find("TwoDAudio") != nullptr, true);
}

TEST_F(AudioManagerTest, FlatSoundsUseFreePlayersAndDropTheRest) {
    // Three flat players for four requests: the fourth finds none free and the count stays at 3.
    for (int i = 0; i < 4; ++i) pool->PlayTwoDSound(kClick);
    EXPECT_EQ(Playing(pool->twoDAudioSources), 3);
}

TEST_F(AudioManagerTest, AMissingClipIsRememberedAndSkipped) {
    pool->PlayTwoDSound("没有这个音效");
    // The second request meets the remembered name, which is why the log line below appears once
    // and not twice.
    pool->PlayTwoDSound("没有这个音效");
    EXPECT_EQ(Playing(pool->twoDAudioSources), 0);
    ASSERT_EQ(pool->audioClips.count("没有这个音效"), 1u);
    EXPECT_EQ(pool->audioClips.at("没有这个音效"), "");
    EXPECT_EQ(log.Count("没有名为 没有这个音效 的音效"), 1u);
    pool->PlayMusic("没有这个音效");
    EXPECT_FALSE(pool->BGMPlayer->isPlaying());
}

TEST_F(AudioManagerTest, APositionalSoundNearAPlayingOneIsDropped) {
    pool->PlayTreeDSound(kClick, {100, 0, 0});
    pool->PlayTreeDSound(kClick, {120, 0, 0});  // within 50 of the first
    EXPECT_EQ(Playing(pool->threeDAudioSources), 1);
    // 300 lies 200 from the sound still playing at 100, so the next player, index 1, is moved
    // there and used.
    pool->PlayTreeDSound(kClick, {300, 0, 0});
    EXPECT_EQ(Playing(pool->threeDAudioSources), 2);
    EXPECT_EQ(pool->threeDAudioSources[1]->transform().position().x, 300);
}

TEST_F(AudioManagerTest, VolumeAndMute) {
    pool->BGMPlayer->SetVolume(0.8f);
    // Music comes first, effects second. The 0 here and the -1 below leave their group as it was.
    pool->Setvolume(0, 0.5f);
    EXPECT_FLOAT_EQ(pool->BGMPlayer->volume(), 0.8f);
    for (auto& s : pool->twoDAudioSources) EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    for (auto& s : pool->threeDAudioSources) EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    pool->Setvolume(0.3f, -1);
    EXPECT_FLOAT_EQ(pool->BGMPlayer->volume(), 0.3f);
    EXPECT_FLOAT_EQ(pool->twoDAudioSources[0]->volume(), 0.5f);
    pool->Mute(true);
    EXPECT_TRUE(pool->BGMPlayer->mute());
    EXPECT_TRUE(pool->twoDAudioSources[2]->mute());
    // Muting does not stop playback: music started while muted still counts as playing.
    pool->PlayMusic("bgm");
    EXPECT_TRUE(pool->BGMPlayer->isPlaying());
}

}  // namespace
}  // namespace catcast
