/*
 * Drives objects and scenes through their life and checks which callbacks run, in what order and
 * how often. Probe components append "tag.Callback" strings to one global log while the tests
 * create, toggle, step and destroy their objects, and the tests then compare or search that log.
 * Hooked starts further activation changes from inside a callback, and Thrower supplies one that
 * fails. Starting, updating and removal wait for Runtime::Step, while waking and toggling take
 * effect straight away unless a BuildScope holds them back. Runtime and log are process-wide, so
 * the fixture resets both before a test begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Log.h"

using namespace engine;

namespace {
// Entries stand in call order across all probes. A test that only cares about a later phase clears
// it by hand once its objects are set up.
std::vector<std::string> gCalls;

// The tag is read when a callback runs, not when the probe is built, so a tag changed before
// waking shows up in the log.
struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

// Runs a hook from inside one of its own callbacks.
struct Hooked : Probe {
    using Probe::Probe;
    // An empty hook is skipped. A set hook runs after the base has logged, so the outer callback's
    // entry comes before anything the hook sets off.
    std::function<void(Hooked&)> onAwake, onEnable, onDisable;
    void Awake() override { Probe::Awake(); if (onAwake) onAwake(*this); }
    void OnEnable() override { Probe::OnEnable(); if (onEnable) onEnable(*this); }
    void OnDisable() override { Probe::OnDisable(); if (onDisable) onDisable(*this); }
};

class Lifecycle : public ::testing::Test {
protected:
    // The log is cleared after the reset, so entries written while leftover objects are being torn
    // down cannot leak into the test.
    void SetUp() override { Runtime::Reset(); gCalls.clear(); Log::SetEcho(false); }
    void TearDown() override { Runtime::Reset(); Log::SetEcho(true); }
};
}  // namespace

TEST_F(Lifecycle, OrderOfCallbacksOverAnObjectsLife) {
    auto& go = GameObject::Create("A");
    go.AddComponent<Probe>("a");
    Runtime::Step(0.016f);
    Runtime::Step(0.016f);
    Destroy(go);
    Runtime::Step(0.016f);
    // Two steps give two Update and LateUpdate pairs but a single Start. The third step adds no
    // Update, because the object was already marked by Destroy when the frame began.
    std::vector<std::string> want = {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                     "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(gCalls, want);
}

TEST_F(Lifecycle, BuildScopeDefersWakeUntilFieldsAreSet) {
    Probe* p;
    {
        // Closing this scope is what wakes the object. The pointer is declared outside, but the
        // tag has to change inside, or Awake would be logged as "a.Awake".
        BuildScope b;
        auto& go = GameObject::Create("A");
        p = &go.AddComponent<Probe>("a");
        EXPECT_TRUE(gCalls.empty());
        p->tag = "set";
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(Lifecycle, InactiveParentDefersAwakeAndToggleRepeatsEnable) {
    auto& parent = GameObject::Create("P");
    parent.SetActive(false);
    // The child itself is never switched off. Its parent's state alone holds back Awake.
    auto& child = GameObject::Create("C", &parent);
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(gCalls.empty());
    parent.SetActive(true);
    parent.SetActive(true);  // no-op
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake comes once, with the first activation. The two real switches to active each give an
    // OnEnable, and the repeated SetActive(true) gives none.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, ActivationChangedFromInsideCallbacksSettlesOnceAndInOrder) {
    // An object that switches itself off as it comes on.
    {
        gCalls.clear();
        BuildScope b;
        auto& go = GameObject::Create("Shy");
        // The hook is assigned while the scope is open. Without the scope, AddComponent would wake
        // the component first and onEnable would still be empty.
        go.AddComponent<Hooked>("shy").onEnable = [](Hooked& h) { h.gameObject().SetActive(false); };
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"shy.Awake", "shy.OnEnable", "shy.OnDisable"}));
    EXPECT_FALSE(GameObject::FindInScenes("Shy")->activeInHierarchy());

    // An object that wakes an inactive sibling from its Awake, and one that closes its parent
    // while the parent is already going off.
    gCalls.clear();
    auto& sleeper = GameObject::Create("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Probe>("sleeper");
    {
        BuildScope b;
        // The lambda runs when the scope closes, so sleeper must outlive the block; it holds only
        // a reference.
        GameObject::Create("Waker").AddComponent<Hooked>("waker").onAwake = [&](Hooked&) { sleeper.SetActive(true); };
    }
    // The sleeper goes through both of its callbacks between the waker's Awake and OnEnable.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"waker.Awake", "sleeper.Awake", "sleeper.OnEnable", "waker.OnEnable"}));

    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    // No scope is needed here: onDisable cannot fire before the parent is switched off further
    // down.
    child.AddComponent<Hooked>("child").onDisable = [&](Hooked&) { parent.SetActive(false); };
    parent.AddComponent<Probe>("parent");
    Runtime::Step(0.016f);
    gCalls.clear();
    parent.SetActive(false);
    // The hook asks the parent to go off a second time while the first request is still running.
    // Both counts must stay at 1, not rise to 2.
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "child.OnDisable"), 1);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "parent.OnDisable"), 1);
    Runtime::Step(0.016f);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "child.Update"), 0);
}

TEST_F(Lifecycle, EnableTokenEndsWithEachEnabledPeriod) {
    auto& go = GameObject::Create("A");
    auto& p = go.AddComponent<Probe>("a");
    // Kept across the toggle on purpose: a token belongs to the enabled period it was taken in and
    // stays cancelled after the object comes back on.
    CancellationToken first = p.EnableToken();
    EXPECT_FALSE(p.EnableToken().IsCancellationRequested());
    go.SetActive(false);
    EXPECT_TRUE(first.IsCancellationRequested());
    go.SetActive(true);
    CancellationToken second = p.EnableToken();
    EXPECT_FALSE(second.IsCancellationRequested()) << "a new period, a new token";
    Destroy(go);
    Runtime::Step(0.016f);  // destruction comes at the end of the frame
    EXPECT_TRUE(second.IsCancellationRequested());
}

TEST_F(Lifecycle, RefIsNullRightAfterDestroyAndDoubleDestroyIsHarmless) {
    auto& go = GameObject::Create("A");
    auto& p = go.AddComponent<Probe>("a");
    Ref<GameObject> rg(go);
    Ref<Probe> rp(p);
    Destroy(go);
    // Both refs read as null before any Step, although OnDestroy has still to run.
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    Destroy(rg.get());
    Runtime::Step(0.016f);
    Destroy(rg.get());
    EXPECT_FALSE(rg);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "a.OnDestroy"), 1);
}

TEST_F(Lifecycle, ChildrenAreDestroyedFirst) {
    auto& parent = GameObject::Create("P");
    parent.AddComponent<Probe>("p");
    auto& child = GameObject::Create("C", &parent);
    child.AddComponent<Probe>("c");
    gCalls.clear();
    Destroy(parent);
    Runtime::Step(0.016f);
    // The child finishes both of its callbacks before the parent gets its first.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(Lifecycle, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    // The callback writes to a local vector by reference, so it must not stay registered once the
    // test returns.
    int id = Log::AddCallback([&](const std::string& m, const std::string&, LogLevel l) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    GameObject::Create("Bad").AddComponent<Thrower>();
    GameObject::Create("Good").AddComponent<Probe>("g");
    Runtime::Step(0.016f);
    // Removed before the ASSERT below, which returns from the test on failure and would otherwise
    // leave a callback pointing at a dead vector.
    Log::RemoveCallback(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bad"), std::string::npos);
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "g.Update"), gCalls.end());
}

TEST_F(Lifecycle, ThrowsOfAnyTypeFromPostedWorkOrASceneBuilderAreLoggedAndTheGameGoesOn) {
    std::vector<std::string> errors;
    int id = Log::AddCallback([&](const std::string& m, const std::string&, LogLevel l) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    bool ran = false;
    // An int carries no what() text, hence the "unknown exception" wording expected below. The
    // second post shows that the queue goes on after the throw.
    MainThread::Post([] { throw 42; });
    MainThread::Post([&] { ran = true; });
    Runtime::Step(0.016f);
    EXPECT_TRUE(ran);
    SceneManager::Register("Broken", [](Scene&) { throw 7; });
    SceneManager::LoadScene("Broken");
    Runtime::Step(0.016f);
    Log::RemoveCallback(id);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("posted work: unknown exception"), std::string::npos);
    EXPECT_NE(errors[1].find("building scene Broken: unknown exception"), std::string::npos);
}

TEST_F(Lifecycle, SceneActivationDestroysOldSceneBeforeNewWakes) {
    SceneManager::Register("One", [](Scene&) { GameObject::Create("X").AddComponent<Probe>("one"); });
    SceneManager::Register("Two", [](Scene&) { GameObject::Create("Y").AddComponent<Probe>("two"); });
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    auto& keep = GameObject::Create("Keep");
    keep.AddComponent<Probe>("keep");
    DontDestroyOnLoad(keep);
    gCalls.clear();
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Asking again for a scene that is already loading hands back the same operation, not a second
    // load.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Two"), op);
    for (int i = 0; i < 5; ++i) Runtime::Step(0.016f);
    // With activation held back, progress stops at 0.9 however many frames pass, and the old scene
    // stays active.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    // Drops the updates of the five waiting frames, so the search below sees only the frame that
    // switches scenes.
    gCalls.clear();
    op->allowSceneActivation = true;
    Runtime::Step(0.016f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    std::vector<std::string> head(gCalls.begin(), gCalls.begin() + 4);
    // The frame's updates come first; then the old scene goes before the new one wakes.
    auto pos = std::find(gCalls.begin(), gCalls.end(), "one.OnDestroy");
    auto wake = std::find(gCalls.begin(), gCalls.end(), "two.Awake");
    ASSERT_NE(pos, gCalls.end());
    ASSERT_NE(wake, gCalls.end());
    EXPECT_LT(pos, wake);
    EXPECT_NE(GameObject::FindInScenes("Keep"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
}
