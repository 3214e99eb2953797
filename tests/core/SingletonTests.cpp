/*
 * Checks which instance a Singleton keeps when a scene is loaded twice, when two exist at once and
 * when the current one is destroyed. The registered scene creates one type that marks its object
 * to outlive scene loads and one that does not.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

using namespace catcast;
using namespace engine;

namespace {
struct Survivor : Singleton<Survivor> {
    int wakes = 0;
    void Awake() override {
        // The override replaces the base Awake, so the base must be called explicitly for its own
        // work to happen.
        Singleton<Survivor>::Awake();
        DontDestroyOnLoad(gameObject());
    }
};
struct SceneBound : Singleton<SceneBound> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        SceneManager::Register("S", [](Scene&) {
            GameObject::Create("Survivor").AddComponent<Survivor>();
            GameObject::Create("Bound").AddComponent<SceneBound>();
        });
    }
    void TearDown() override { Runtime::Reset(); }
};
}  // namespace

TEST_F(SingletonTest, FirstWinsAcrossReloadsAndSceneBoundOnesAreReplaced) {
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    Ref<Survivor> firstSurvivor = Survivor::Instance();
    Ref<SceneBound> firstBound = SceneBound::Instance();
    ASSERT_TRUE(firstSurvivor);
    ASSERT_TRUE(firstBound);
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    Runtime::Step(0.016f);
    EXPECT_EQ(Survivor::Instance().get(), firstSurvivor.get());
    // The old Ref turns false while Instance() is set: the reload brought a new object.
    EXPECT_FALSE(firstBound);
    EXPECT_TRUE(SceneBound::Instance());
    // The duplicate survivor removed its own object: only one is left.
    int count = 0;
    for (auto& r : SceneManager::Survivors().roots()) count += r->IsAlive() && r->name == "Survivor";
    EXPECT_EQ(count, 1);
    EXPECT_EQ(GameObject::FindInScenes("Survivor"), &firstSurvivor->gameObject());
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsNone) {
    auto& a = GameObject::Create("A");
    a.AddComponent<SceneBound>();
    Ref<GameObject> b(GameObject::Create("B"));
    b->AddComponent<SceneBound>();
    Runtime::Step(0.016f);
    // A came first and keeps the role; B's object is gone after the step.
    EXPECT_EQ(&SceneBound::Instance()->gameObject(), &a);
    EXPECT_FALSE(b);
    Destroy(a);
    EXPECT_FALSE(SceneBound::Instance());
    // With A destroyed the place is free, so a later component can take it.
    GameObject::Create("C").AddComponent<SceneBound>();
    EXPECT_EQ(SceneBound::Instance()->gameObject().name, "C");
}
