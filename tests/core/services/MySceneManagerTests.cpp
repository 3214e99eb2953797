#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/MySceneManager.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Timer.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {

using engine::SceneManager;

// Two bare scenes and the manager with its cover, on the reference screen.
class MySceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        for (const char* name : {"SceneA", "SceneB", "SceneC"})
            SceneManager::Register(name, [name](engine::Scene&) { engine::GameObject::Create(std::string("In") + name); });
        SceneManager::LoadScene("SceneA");
        engine::BuildScope scope;
        auto& root = engine::GameObject::Create<engine::RectTransform>("Managers");
        root.AddComponent<engine::Canvas>();
        manager = &root.AddComponent<MySceneManager>();
        auto& cover = engine::GameObject::Create<engine::RectTransform>("Fade", &root);
        group = &cover.AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        cover.SetActive(false);
        manager->fadeCanvasGroup = group;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
    bool CoverShown() const { return group->gameObject().activeSelf(); }
    static void Frame(float dt = 0.25f) { engine::Runtime::Step(dt); }
    // Asks for the change from inside a frame of dt seconds, as a tap would.
    void ChangeInFrame(const std::string& name, bool fade, float dt) {
        engine::Timer::AfterFrames(1, [this, name, fade] { manager->ChangeScene(name, fade); });
        Frame(dt);
    }
    // Frames until the change is over (or `limit` frames have run).
    void Settle(int limit = 200) {
        for (int i = 0; i < limit && manager->busy(); ++i) Frame();
    }

    testdata::LogRecorder log;
    MySceneManager* manager = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(MySceneManagerTest, ChangeToTheActiveSceneDoesNothing) {
    manager->ChangeScene("SceneA", true);
    EXPECT_FALSE(manager->busy());
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(SceneManager::PendingLoad(), nullptr);
    Frame();
    EXPECT_EQ(Active(), "SceneA");
    EXPECT_NE(engine::GameObject::FindInScenes("InSceneA"), nullptr);  // not rebuilt: the same objects
}

TEST_F(MySceneManagerTest, WithoutFadeTheCoverIsUpForTheLoadAndItsOpacityUntouched) {
    group->alpha = 0.4f;
    manager->ChangeScene("SceneB", false);
    EXPECT_TRUE(CoverShown());
    std::vector<float> alphas;
    while (manager->busy()) {
        EXPECT_TRUE(CoverShown());
        alphas.push_back(group->alpha);
        Frame();
    }
    EXPECT_EQ(Active(), "SceneB");
    EXPECT_FALSE(CoverShown());
    for (float a : alphas) EXPECT_FLOAT_EQ(a, 0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
}

TEST_F(MySceneManagerTest, FadeDarkensByFrameTimeLoadsUnderFullCoverThenBrightens) {
    // 0.3 s frames against a 1 s fade: the change's own frame already counts; the fourth step
    // overshoots and must still end at exactly 1.
    ChangeInFrame("SceneB", true, 0.3f);
    EXPECT_TRUE(CoverShown());
    std::vector<float> seen{group->alpha};
    std::vector<std::string> scenes{Active()};
    while (manager->busy()) {
        Frame(0.3f);
        seen.push_back(group->alpha);
        scenes.push_back(Active());
    }
    ASSERT_GE(seen.size(), 10u);
    EXPECT_FLOAT_EQ(seen[0], 0.3f);
    EXPECT_FLOAT_EQ(seen[1], 0.6f);
    EXPECT_FLOAT_EQ(seen[2], 0.9f);
    EXPECT_FLOAT_EQ(seen[3], 1.0f);
    // The scene is swapped only while the cover is opaque.
    size_t swapped = 0;
    while (swapped < scenes.size() && scenes[swapped] == "SceneA") ++swapped;
    ASSERT_LT(swapped, scenes.size());
    EXPECT_FLOAT_EQ(seen[swapped], 1.0f);
    EXPECT_FLOAT_EQ(seen[swapped - 1], 1.0f);
    // Then back down by the same steps, ending at exactly 0 with the cover gone.
    EXPECT_FLOAT_EQ(seen[swapped + 1], 0.7f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(Active(), "SceneB");
}

TEST_F(MySceneManagerTest, ZeroDurationJumpsWithoutRamp) {
    manager->fadeDuration = 0;
    ChangeInFrame("SceneB", true, 0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // opaque at once, before the load
    EXPECT_EQ(Active(), "SceneA");
    Settle();
    EXPECT_EQ(Active(), "SceneB");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(CoverShown());
}

TEST_F(MySceneManagerTest, FadeStandsStillWhileTimeIsFrozen) {
    ChangeInFrame("SceneB", true, 0.25f);
    ASSERT_FLOAT_EQ(group->alpha, 0.25f);
    engine::Time::timeScale = 0;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(Active(), "SceneA");
    engine::Time::timeScale = 1;
    Frame();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Settle();
    EXPECT_EQ(Active(), "SceneB");
}

TEST_F(MySceneManagerTest, UnknownSceneIsLoggedTheCoverFadesBackAndTheGameStays) {
    ChangeInFrame("NoSuchScene", true, 0.25f);
    Settle();
    EXPECT_FALSE(manager->busy());
    EXPECT_TRUE(log.HasError("NoSuchScene"));
    EXPECT_EQ(Active(), "SceneA");
    EXPECT_NE(engine::GameObject::FindInScenes("InSceneA"), nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(CoverShown());
    // The manager still works afterwards.
    ChangeInFrame("SceneB", false, 0.25f);
    Settle();
    EXPECT_EQ(Active(), "SceneB");
}

TEST_F(MySceneManagerTest, ChangesRunOneAtATime) {
    int builtB = 0, builtC = 0;
    SceneManager::Register("SceneB", [&](engine::Scene&) { ++builtB; });
    SceneManager::Register("SceneC", [&](engine::Scene&) { ++builtC; });

    ChangeInFrame("SceneB", true, 0.25f);
    Frame();
    // Asked again while the first change runs: the same scene is ignored, another one waits.
    manager->ChangeScene("SceneB", true);
    manager->ChangeScene("SceneC", false);
    manager->ChangeScene("SceneC", false);
    std::vector<std::string> order{Active()};
    for (int i = 0; i < 200 && manager->busy(); ++i) {
        Frame();
        if (order.back() != Active()) order.push_back(Active());
        // C does not start loading before B is showing and its fade is over.
        if (Active() == "SceneA") {
            EXPECT_EQ(builtC, 0);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"SceneA", "SceneB", "SceneC"}));
    EXPECT_EQ(builtB, 1);
    EXPECT_EQ(builtC, 1);
    EXPECT_FALSE(CoverShown());
}

TEST_F(MySceneManagerTest, ARequestForTheSceneInViewIsIgnoredEvenWhileAChangeRuns) {
    ChangeInFrame("SceneB", false, 0.25f);
    manager->ChangeScene("SceneA", false);  // SceneA is still showing: nothing to do
    Settle();
    EXPECT_EQ(Active(), "SceneB");
    manager->ChangeScene("SceneB", false);
    EXPECT_FALSE(manager->busy());
    EXPECT_FALSE(CoverShown());
}

}  // namespace
}  // namespace catcast
