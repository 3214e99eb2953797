// SaveManager: the save files of the application's data directory, reached through the
// singleton, and its life across scene changes. The file format itself is SaveFilesTests'.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/Scene.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {

class SaveManagerTest : public GameFixture {
protected:
    SaveManager& Make() { return engine::GameObject::Create("SaveManager").AddComponent<SaveManager>(); }
};

TEST_F(SaveManagerTest, FirstLoadCreatesTheSlotAndASecondReadsItBack) {
    SaveManager& saves = Make();
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "0"));
    PlayerData first = saves.Load(0);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "0" / "PlayerData.save"));
    EXPECT_TRUE(log.Has("保存数据"));
    PlayerData again = saves.Load(0);
    EXPECT_EQ(again.UID, first.UID);

    auto tasks = saves.LoadDailyTask(0);
    ASSERT_EQ(tasks.size(), 10u);
    EXPECT_TRUE(tasks[0].IsCompleted);
    EXPECT_EQ(tasks[6].Target, 5);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "0" / "DailyTask.save"));
}

TEST_F(SaveManagerTest, SavesReplaceTheFilesWhole) {
    SaveManager& saves = Make();
    PlayerData p = saves.Load(0);
    p.Gold = 777;
    ASSERT_TRUE(saves.Save(p, 0));
    EXPECT_EQ(saves.Load(0).Gold, 777);

    auto tasks = saves.LoadDailyTask(0);
    std::rotate(tasks.begin(), tasks.begin() + 1, tasks.end());  // a claimed task moves to the end
    ASSERT_TRUE(saves.SaveDailyTask(tasks, 0));
    EXPECT_EQ(saves.LoadDailyTask(0), tasks);
    // Slots are separate directories.
    EXPECT_NE(saves.Load(1).UID, p.UID);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "1" / "PlayerData.save"));
}

TEST_F(SaveManagerTest, AnUnreadableSaveIsKeptAsideAndANewGameGoesOn) {
    SaveManager& saves = Make();
    std::filesystem::create_directories(dataDir() / "0");
    std::ofstream(dataDir() / "0" / "PlayerData.save") << "{\"Gold\": 12,";
    PlayerData p = saves.Load(0);
    EXPECT_FALSE(p.UID.empty());
    bool aside = false;
    for (const auto& e : std::filesystem::directory_iterator(dataDir() / "0"))
        aside |= e.path().filename().string().rfind("PlayerData.save.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
}

TEST_F(SaveManagerTest, SurvivesSceneChangesAndADuplicateRemovesItself) {
    engine::SceneManager::Register("SaveManagerTestScene", [](engine::Scene&) {
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("SaveManagerTestScene"));
    engine::Ref<SaveManager> first = SaveManager::Instance();
    ASSERT_TRUE(first);
    ASSERT_TRUE(engine::SceneManager::LoadScene("SaveManagerTestScene"));
    Frames(1);
    EXPECT_TRUE(first);
    EXPECT_EQ(SaveManager::Instance().get(), first.get());
    int live = 0;
    for (const auto& r : engine::SceneManager::Survivors().roots()) live += r->IsAlive() && r->name == "SaveManager";
    EXPECT_EQ(live, 1);
}

}  // namespace
}  // namespace catcast::gametest
