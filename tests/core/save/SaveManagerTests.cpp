// SaveManager: the save files of the application's data directory, reached through the
// singleton, its life across scene changes, the writes it finishes before focus goes or the
// game ends, and the toast of saves that fail. The file format itself is SaveFilesTests'.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "core/services/TipsManager.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "tests/core/GameFixture.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast::gametest {
namespace {

// The cases here add the manager by hand through Make, except the scene-change one, where the
// scene's own builder creates it.
class SaveManagerTest : public GameFixture {
protected:
    // The reference is to a component owned by its game object, so it must not be used once that
    // object or the runtime has gone.
    SaveManager& Make() { return engine::GameObject::Create("SaveManager").AddComponent<SaveManager>(); }
};

TEST_F(SaveManagerTest, FirstLoadCreatesTheSlotAndASecondReadsItBack) {
    SaveManager& saves = Make();
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "0"));
    PlayerData first = saves.Load(0);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "0" / "PlayerData.save"));
    EXPECT_TRUE(log.Has("保存数据"));
    // A new game gets its own UID, as slots 0 and 1 show further down, so an equal UID means this
    // load read the file instead of starting over.
    PlayerData again = saves.Load(0);
    EXPECT_EQ(again.UID, first.UID);

    // The task file is created by its own first load, separately from the player file.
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
    // The vectors are compared element by element, so the rotated order must survive the round
    // trip as well as the contents.
    EXPECT_EQ(saves.LoadDailyTask(0), tasks);
    // Slots are separate directories.
    EXPECT_NE(saves.Load(1).UID, p.UID);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "1" / "PlayerData.save"));
}

TEST_F(SaveManagerTest, AnUnreadableSaveIsKeptAsideAndANewGameGoesOn) {
    SaveManager& saves = Make();
    // An ofstream does not create directories, so the slot's folder has to exist before the broken
    // file is written.
    std::filesystem::create_directories(dataDir() / "0");
    // The text stops after a comma with no closing brace, so it cannot be parsed as JSON.
    std::ofstream(dataDir() / "0" / "PlayerData.save") << "{\"Gold\": 12,";
    PlayerData p = saves.Load(0);
    EXPECT_FALSE(p.UID.empty());
    bool aside = false;
    // The end of the kept file's name is not fixed, so the folder is searched by prefix; rfind
    // with position 0 matches only at the start of a name.
    for (const auto& e : std::filesystem::directory_iterator(dataDir() / "0"))
        aside |= e.path().filename().string().rfind("PlayerData.save.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
}

TEST_F(SaveManagerTest, SurvivesSceneChangesAndADuplicateRemovesItself) {
    // The builder runs on each load of the scene, so the second load makes a second SaveManager
    // while the first is still alive.
    engine::SceneManager::Register("SaveManagerTestScene", [](engine::Scene&) {
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("SaveManagerTestScene"));
    engine::Ref<SaveManager> first = SaveManager::Instance();
    ASSERT_TRUE(first);
    ASSERT_TRUE(engine::SceneManager::LoadScene("SaveManagerTestScene"));
    Frames(1);
    // The Ref tests true only while its object lives, so this checks survival, and the next line
    // checks that the instance was not swapped for the newcomer.
    EXPECT_TRUE(first);
    EXPECT_EQ(SaveManager::Instance().get(), first.get());
    int live = 0;
    // Only living roots with this name are counted, so a duplicate that has been destroyed but is
    // still listed adds nothing.
    for (const auto& r : engine::SceneManager::Survivors().roots()) live += r->IsAlive() && r->name == "SaveManager";
    EXPECT_EQ(live, 1);
}

TEST_F(SaveManagerTest, APendingSaveIsOnDiskBeforeFocusGoesOrTheGameEnds) {
    struct Case {
        const char* name;
        std::function<void()> event;
    } cases[] = {
        {"focus lost", [] { engine::Application::SetFocus(false); }},
        {"quit", [] { engine::Runtime::Reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus case leaves the application without focus and the quit case leaves the runtime
        // reset, so neither may run on the other's remains.
        Fresh();
        // If each write were waited for, Save would already have put the file on disk and the
        // event would have nothing left to prove.
        engine::BackgroundWriter::SetWaitForEachWrite(false);  // as in the game
        SaveManager& saves = Make();
        PlayerData p = saves.Load(0);
        p.Gold = 4321;
        // The writer is still busy with something else when the save is asked for.
        std::promise<void> entered, release;
        // The callback holds the writer until release is set, so the save asked for below has to
        // queue behind it.
        engine::BackgroundWriter::Write(dataDir() / "busy", "x", {}, [&](bool) {
            entered.set_value();
            release.get_future().wait();
        });
        // Without this wait the save could be requested before the writer is really occupied.
        entered.get_future().wait();
        ASSERT_TRUE(saves.Save(p, 0));
        // The event is expected to block this thread until the writer is done, so the release must
        // come from another one. The 50 ms give the event time to start waiting first.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release.set_value();
        });
        c.event();
        // The file is read as soon as the event returns, before the join, so it shows what was on
        // disk at that moment. A missing file becomes an empty string and fails the search below.
        const std::string text = engine::ReadFile(dataDir() / "0" / "PlayerData.save").value_or("");
        releaser.join();
        EXPECT_NE(text.find("\"Gold\": 4321"), std::string::npos);
    }
}

// With the game's survivors, toast included.
class SaveFailureToast : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The language is fixed so that the toast can be compared with kEnglish.
        engine::Prefs::SetString("Language", "en");
    }
    void TearDown() override {
        // The fault is a global setting and would otherwise reach into the base teardown and the
        // tests that follow.
        engine::SetWriteFaultForTests(engine::WriteFault::None);
        SceneFixture::TearDown();
    }
    TipsManager& Tips() { return *TipsManager::Instance(); }
    bool Shown() { return Tips().tips->gameObject().activeSelf(); }
    std::string Text() { return Tips().tips->gameObject().GetComponentInChildren<engine::Text>(true)->text; }
    // The gold is changed on a copy, so the running game's own player data keeps its value. Save's
    // result is ignored because the callers look at the toast and the file instead.
    void SaveOnce(int32_t gold) {
        PlayerData p = GameManager::Instance()->playerData;
        p.Gold = gold;
        SaveManager::Instance()->Save(p, 0);
    }
    static constexpr const char* kEnglish = "Saving failed! Progress cannot be saved!";
};

TEST_F(SaveFailureToast, ASaveThatFailsIsToldOnceInThePlayersLanguageUntilOneSucceeds) {
    Load("StartScene");
    Frames(3);
    EXPECT_FALSE(Shown());

    engine::SetWriteFaultForTests(engine::WriteFault::Sync);
    SaveOnce(1);
    Frames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), kEnglish);
    // Just past the toast's own duration, so it has closed by itself.
    Advance(Tips().duration + 0.1);
    EXPECT_FALSE(Shown());
    // Still failing: the player already knows.
    SaveOnce(2);
    // Several frames, so that a repeated toast arriving late would be noticed too.
    Frames(3);
    EXPECT_FALSE(Shown());

    // A save that gets through ends the failure; the next failure is told again.
    engine::SetWriteFaultForTests(engine::WriteFault::None);
    SaveOnce(3);
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ReadSave().Gold, 3);
    // This time a different stage of the write fails, closing instead of syncing.
    engine::SetWriteFaultForTests(engine::WriteFault::Close);
    SaveOnce(4);
    Frames(1);
    EXPECT_TRUE(Shown());
    // The failed save of 4 left the previous file whole, so 3 is still what loads.
    EXPECT_EQ(ReadSave().Gold, 3);
}

TEST_F(SaveFailureToast, WaitsForAToastThatIsShowingInsteadOfBeingDropped) {
    Load("StartScene");
    // This toast takes the display first, and the failure below happens while it is still showing.
    Tips().SendTips("没有网络！");
    engine::SetWriteFaultForTests(engine::WriteFault::Sync);
    SaveOnce(1);
    Frames(2);
    EXPECT_NE(Text(), kEnglish);
    // Once the first toast has run out, the next frame may bring up the failure that was waiting.
    Advance(Tips().duration + 0.1);
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), kEnglish);
}

TEST_F(SaveFailureToast, AnUnwritableDataFolderIsToldAtStart) {
    std::ofstream(dataDir() / "blocker") << "a file, not a folder";
    // The path runs through a regular file, so no folder can be created there and the first write
    // is bound to fail.
    engine::Application::SetPersistentDataPath(dataDir() / "blocker" / "data");
    engine::Prefs::SetString("Language", "en");  // kept for this run only: nothing can be written
    Load("StartScene");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), kEnglish);
    EXPECT_TRUE(log.HasError("无法写入"));
}

}  // namespace
}  // namespace catcast::gametest
