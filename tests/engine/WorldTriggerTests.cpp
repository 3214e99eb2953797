#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {
std::vector<std::string> gEvents;

// Writes "<own object>+<other object>" on enter and "<own>-<other>" on exit, then runs `onEnter`.
struct Listener : Component {
    std::function<void(Collider2D&)> onEnter;
    void OnTriggerEnter2D(Collider2D& other) override {
        gEvents.push_back(gameObject().name + "+" + other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { gEvents.push_back(gameObject().name + "-" + other.gameObject().name); }
};

class Triggers : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        gEvents.clear();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Runtime::Reset();
        Log::SetEcho(true);
    }
    static void Frame() { Runtime::Step(1.f / 60); }

    // A 1 x 1 trigger with a listener at (x, y).
    static BoxCollider2D& Box(const std::string& name, float x, float y, GameObject* parent = nullptr, bool trigger = true) {
        auto& go = GameObject::Create(name, parent);
        go.transform().localPosition = {x, y, 0};
        go.AddComponent<Listener>();
        auto& c = go.AddComponent<BoxCollider2D>();
        c.size = {1, 1};
        c.isTrigger = trigger;
        return c;
    }
    static std::vector<std::string> Take() {
        auto e = gEvents;
        gEvents.clear();
        return e;
    }
    using V = std::vector<std::string>;
};
}  // namespace

TEST_F(Triggers, EnterOncePerContactThenExitAndEnterAgain) {
    auto& hook = Box("Hook", 0, 0);
    hook.gameObject().tag = "Fishhook";
    auto& fish = Box("Fish", 5, 0);
    Frame();
    EXPECT_TRUE(Take().empty());

    fish.transform().localPosition.x = 0.9f;  // overlapping
    Frame();
    EXPECT_EQ(Take(), (V{"Hook+Fish", "Fish+Hook"}));
    Frame();
    Frame();
    EXPECT_TRUE(Take().empty()) << "a lasting overlap enters once";

    fish.transform().localPosition.x = 3;
    Frame();
    EXPECT_EQ(Take(), (V{"Hook-Fish", "Fish-Hook"}));
    fish.transform().localPosition.x = -0.5f;
    Frame();
    EXPECT_EQ(Take(), (V{"Hook+Fish", "Fish+Hook"}));
}

TEST_F(Triggers, OverlapAgainAfterReenableOrReactivationEntersAgain) {
    Box("Hook", 0, 0);
    auto& fish = Box("Fish", 0.5f, 0);
    Frame();
    ASSERT_EQ(Take().size(), 2u);

    // Off and on again between two passes: the old contact ends, a new one begins.
    fish.SetEnabled(false);
    fish.SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (V{"Hook-Fish", "Fish-Hook", "Hook+Fish", "Fish+Hook"}));

    fish.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (V{"Hook-Fish", "Fish-Hook"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    fish.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (V{"Hook+Fish", "Fish+Hook"}));
}

TEST_F(Triggers, PairsGoOutInColliderCreationOrder) {
    // Created C-collider first although its object comes last in the hierarchy.
    auto& c = Box("C", 0.2f, 0);
    auto& a = Box("A", 0, 0);
    auto& b = Box("B", 0.4f, 0);
    (void)c, (void)a, (void)b;
    Frame();
    EXPECT_EQ(Take(), (V{"C+A", "A+C", "C+B", "B+C", "A+B", "B+A"}));
}

TEST_F(Triggers, OnlyPairsWithATriggerOfTwoObjectsMeet) {
    Box("Solid1", 0, 0, nullptr, false);
    Box("Solid2", 0.3f, 0, nullptr, false);
    auto& hook = Box("Hook", 10, 0);
    auto& second = hook.gameObject().AddComponent<BoxCollider2D>();  // same object: never a pair
    second.size = {1, 1};
    second.isTrigger = true;
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Collider2D::ContactCount(), 0u);
    // Touching Solid1 only: each of the hook's colliders makes a pair with it.
    hook.transform().localPosition.x = -0.9f;
    Frame();
    EXPECT_EQ(Take(), (V{"Solid1+Hook", "Hook+Solid1", "Solid1+Hook", "Hook+Solid1"}));
    EXPECT_EQ(Collider2D::ContactCount(), 2u);
}

TEST_F(Triggers, HandlerMayReparentDisableOrDestroyDuringDispatch) {
    // The hook is older than the fish; each fish hangs itself on the hook's holder and
    // switches its collider off, as a caught fish does.
    auto& hook = Box("Hook", 0, 0);
    hook.gameObject().tag = "Fishhook";
    auto& holder = GameObject::Create("holder", &hook.gameObject());
    auto hang = [&holder](Collider2D& self) {
        return [&holder, &self](Collider2D& other) {
            if (!other.CompareTag("Fishhook")) return;
            self.gameObject().SetParent(&holder, false);
            self.transform().localPosition = {};
            self.SetEnabled(false);
        };
    };
    auto& f1 = Box("F1", 0.1f, 0);
    auto& f2 = Box("F2", -0.1f, 0);
    f1.GetComponent<Listener>()->onEnter = hang(f1);
    f2.GetComponent<Listener>()->onEnter = hang(f2);
    // A third fish is eaten (destroyed) by the first fish's neighbour before its turn.
    auto& f3 = Box("F3", 0, 0.2f);
    auto& eater = Box("Eater", 30, 30);
    (void)eater;
    f2.GetComponent<Listener>()->onEnter = [&, inner = hang(f2)](Collider2D& other) {
        inner(other);
        if (other.CompareTag("Fishhook")) Destroy(f3.gameObject());
    };
    Frame();
    auto ev = Take();
    // F1 and F2 are hooked in creation order; the pair (F1, F2) that overlapped as well is
    // void once F1 switched its collider off; F3 was destroyed before any of its pairs came up.
    EXPECT_EQ(ev, (V{"Hook+F1", "F1+Hook", "Hook+F2", "F2+Hook"}));
    EXPECT_EQ(f1.gameObject().parent(), &holder);
    EXPECT_EQ(f2.gameObject().parent(), &holder);
    // Switching a collider off ends its contacts; the void pairs never entered, so no exit.
    Frame();
    EXPECT_EQ(Take(), (V{"Hook-F1", "F1-Hook", "Hook-F2", "F2-Hook"}));
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Triggers, DestroyingTheOtherObjectStopsThePairHalfWay) {
    auto& hook = Box("Hook", 0, 0);
    auto& fish = Box("Fish", 0.2f, 0);
    hook.GetComponent<Listener>()->onEnter = [&](Collider2D& other) { Destroy(other.gameObject()); };
    (void)fish;
    Frame();
    EXPECT_EQ(Take(), (V{"Hook+Fish"}));
    Frame();
    EXPECT_TRUE(Take().empty()) << "no exit towards a destroyed collider";
    EXPECT_EQ(Collider2D::ContactCount(), 0u);
}

TEST_F(Triggers, ThrowingHandlerIsLoggedAndTheRestStillRun) {
    std::vector<std::string> errors;
    int id = Log::AddCallback([&](const std::string& m, const std::string&, LogLevel l) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    auto& a = Box("A", 0, 0);
    Box("B", 0.5f, 0);
    a.GetComponent<Listener>()->onEnter = [](Collider2D&) { throw std::runtime_error("bad bait"); };
    Frame();
    Log::RemoveCallback(id);
    EXPECT_EQ(Take(), (V{"A+B", "B+A"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad bait"), std::string::npos);
    EXPECT_NE(errors[0].find("A"), std::string::npos);
}

TEST_F(Triggers, DisabledComponentsHearTooSoTheyCanWakeThemselves) {
    Box("Hook", 0, 0);
    auto& fish = Box("Fish", 0.5f, 0);
    fish.GetComponent<Listener>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (V{"Hook+Fish", "Fish+Hook"}));
}

TEST_F(Triggers, ColliderBoundsFollowTheHierarchyAndFitTheSprite) {
    auto& parent = GameObject::Create("P");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    parent.transform().localEulerAngles = {0, 0, 90};
    auto& go = GameObject::Create("Fish", &parent);
    go.transform().localPosition = {1, 0, 0};
    auto& sr = go.AddComponent<SpriteRenderer>();
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, 200, 100};
    s->pivot = {0, 0};
    sr.sprite = s;
    auto& box = go.AddComponent<BoxCollider2D>();  // size left at zero: fitted when it wakes
    EXPECT_EQ(box.size, Vector2(2, 1));
    EXPECT_EQ(box.offset, Vector2(1, 0.5f));
    // The collider covers what the sprite shows.
    Rect want = sr.bounds(), got = box.bounds();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.width, want.width, 1e-4f);
    EXPECT_NEAR(got.height, want.height, 1e-4f);

    auto& bare = GameObject::Create("Bare").AddComponent<BoxCollider2D>();
    EXPECT_EQ(bare.size, Vector2(1, 1));
}

TEST_F(Triggers, IgnoredLayersNeverMeet) {
    // The sea's set-up: fish ignore fish, but still meet the hook.
    constexpr int kFish = 8;
    Collider2D::IgnoreLayerCollision(kFish, kFish);
    EXPECT_TRUE(Collider2D::GetIgnoreLayerCollision(kFish, kFish));
    EXPECT_FALSE(Collider2D::GetIgnoreLayerCollision(kFish, 0));
    Box("F1", 0, 0).gameObject().layer = kFish;
    Box("F2", 0.5f, 0).gameObject().layer = kFish;
    Frame();
    EXPECT_TRUE(Take().empty());
    Box("Hook", 0.25f, 0);
    Frame();
    EXPECT_EQ(Take(), (V{"F1+Hook", "Hook+F1", "F2+Hook", "Hook+F2"}));
    Runtime::Reset();
    EXPECT_FALSE(Collider2D::GetIgnoreLayerCollision(kFish, kFish)) << "a reset lets every layer meet again";
}

TEST_F(Triggers, ManyContactsComeAndGoWithoutLosingAny) {
    // Enough pairs to grow the contact table and to delete from the middle of probe runs.
    std::vector<BoxCollider2D*> row;
    for (int i = 0; i < 60; ++i) row.push_back(&Box("R" + std::to_string(i), i * 0.6f, 0));
    Frame();
    EXPECT_EQ(Take().size(), 59u * 2);
    EXPECT_EQ(Collider2D::ContactCount(), 59u);
    for (int i = 0; i < 60; i += 2) row[static_cast<size_t>(i)]->transform().localPosition.y = 5;  // every other one lifts
    Frame();
    EXPECT_EQ(Take().size(), 59u * 2) << "every pair ended";
    EXPECT_EQ(Collider2D::ContactCount(), 0u);
    for (int i = 0; i < 60; i += 2) row[static_cast<size_t>(i)]->transform().localPosition.y = 0;
    Frame();
    EXPECT_EQ(Take().size(), 59u * 2);
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Collider2D::ContactCount(), 59u);
}
