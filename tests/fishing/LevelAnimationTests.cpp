// The checkpoints' drifting decorations: the selection panel's (LevelAnimationManager, UI) and
// the fishing scene's (LevelAnimationCtrl, world). A pass is checked against the same draws
// replayed on a copy of the seeded shared generator: which elements slide, from which side, at
// which height and how fast; then the loops' periods, the frame each pass waits at least, the
// end of the loops, and the calls from the panel, its start button and the tabs.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameAnimation.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "fishing/LevelAnimationCtrl.h"
#include "fishing/LevelAnimationManager.h"
#include "hud/BottomNavigationBarCtrl.h"
#include "tests/scenario/LevelFixture.h"

namespace catcast {
namespace {

using engine::GameObject;
using engine::RandomGenerator;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// Counts how often its object is shown: a pass shows its group (UI) or its element (world).
struct ShowCounter : engine::Component {
    // Works as a pass counter because a pass hides what the last one left before showing it again;
    // an object left active would not be counted a second time.
    int shown = 0;
    void OnEnable() override { ++shown; }
};

// One slide of a pass: the element (-1 for the extra one that slides at its own height), the
// side, the height and the speed factor.
struct Slide {
    // An index into the checkpoint's group; the checking methods turn a negative value into
    // `level4Object`.
    int element;
    bool fromLeft;
    int y;
    // Multiplies `duration`, so a drawn 0.8 ends the slide early and 1.2 late: with a duration of
    // 10 the slide takes 8 to 12 seconds.
    float f;
};

// The draws of one pass in the game's order, replayed: n from 1 to the count; elements 0..n-1,
// or (picked) distinct random ones, at most two; for each the side, the height (lo..hi, both
// drawn) and the speed; then the extra element at `extraY`, whose height is not drawn.
std::vector<Slide> Replay(RandomGenerator g, int count, bool picked, int lo, int hi, std::optional<int> extraY = {}) {
    std::vector<Slide> out;
    // The order of the draws here has to match the game's: side, height, speed. One draw more,
    // fewer or swapped shifts every later value of the replay. When both bounds are equal the
    // height is taken as given and no number is used up.
    auto slide = [&](int element, int a, int b) {
        const bool left = g.Value() > 0.5f;
        const int y = a == b ? a : g.Range(a, b);
        out.push_back({element, left, y, g.Range(0.8f, 1.2f)});
    };
    // Drawn even for a single element, where the result can only be 1, because the draw still
    // moves the generator on.
    const int n = g.Range(1, count);
    if (!picked) {
        for (int i = 0; i < n; ++i) slide(i, lo, hi);
    } else {
        std::vector<int> seen;
        // With five elements and n drawn as 4, two are picked. The loop can always finish: n is at
        // most `count`, so an unused index is left whenever another one is needed.
        while (static_cast<int>(seen.size()) < std::min(n, 2)) {
            // Each index is drawn just before its own side, height and speed, not all indices up
            // front. A repeated index is drawn again at once, and those extra draws count in the
            // sequence too.
            int i = g.Range(0, count - 1);
            while (std::find(seen.begin(), seen.end(), i) != seen.end()) i = g.Range(0, count - 1);
            seen.push_back(i);
            slide(i, lo, hi);
        }
    }
    // Comes after all group elements, so its side and speed are the last two draws of the pass.
    if (extraY) slide(-1, *extraY, *extraY);
    return out;
}

// Snapshots the shared generator without advancing it. Call it after seeding and before the pass
// under test, with nothing drawing in between, or the replay and the pass start from different
// states.
RandomGenerator SharedNow() {
    RandomGenerator g;
    g.SetState(engine::Random::GetState());
    return g;
}

// Builds hand-made copies of the two decoration components and keeps pointers into them for the
// tests. Index k in the arrays and in both `GroupOf` methods stands for the field level k+1.
// `Panel` and `Sea` overwrite their own arrays, so after a second build the pointers refer to the
// newer objects.
class Decorations : public scenario::LevelFixture {
protected:
    // Where `Panel` places the extra element of the fourth group. The replay gets the same value
    // as its `extraY`, so a pass that moved the element to another height would fail.
    static constexpr float kWhaleY = -330;

    // ---- the selection panel's twin, on a canvas of its own
    // Boots the game's managers once per test.
    void Booted() {
        // A test may build both the panel and the sea; the second build must reuse the running
        // managers rather than boot again.
        if (GameManager::Instance()) return;
        Boot();
        Frames(1);
    }

    // Makes four hidden groups of `count` elements, each `width` by 60. With `emptyFirst` the
    // first group's object and counter exist but its list stays empty, so a test can still see
    // whether that object gets shown.
    LevelAnimationManager& Panel(int count, float width = 120, bool emptyFirst = false) {
        Booted();
        engine::BuildScope scope;
        scenes::UiBuilder ui;
        auto canvas = ui.Canvas("Canvas");
        auto host = ui.Panel("Decorations", canvas);
        auto& m = host.Add<LevelAnimationManager>();
        LevelAnimationManager::Group* groups[] = {&m.level1, &m.level2, &m.level3, &m.level4};
        for (int k = 0; k < 4; ++k) {
            auto group = ui.Panel("Level" + std::to_string(k + 1), host).Hidden();
            uiGroups[k] = &group.go();
            uiCounters[k] = &group.Add<ShowCounter>();
            if (k == 0 && emptyFirst) continue;
            for (int i = 0; i < count; ++i)
                groups[k]->push_back(&ui.Panel("E" + std::to_string(i), group).Anchor(scenes::Anchor::Center).Size(width, 60).rect());
        }
        // The eye sits inside the third group and the whale inside the fourth, yet neither is in
        // the group's list. They are therefore not among the elements that can be drawn, and the
        // tests check them apart.
        auto eye = ui.Panel("Eye", *uiGroups[2]).Hidden();
        m.level3Eye = &eye.go();
        auto whale = ui.Panel("Whale", *uiGroups[3]).Size(260, 150).At(0, kWhaleY).Hidden();
        m.level4Object = &whale.rect();
        m.Level5 = &ui.Panel("Level5", host).Hidden().go();
        return m;
    }
    static LevelAnimationManager::Group& GroupOf(LevelAnimationManager& m, int k) {
        LevelAnimationManager::Group* groups[] = {&m.level1, &m.level2, &m.level3, &m.level4};
        return *groups[k];
    }
    // The distance from the centre at which a slide starts on one side and ends on the other. The
    // wider of element and screen counts: on a 1080 screen an element of 120 starts at 1280, one
    // of 1500 at 1700.
    static float StartX(LevelAnimationManager& m, const engine::RectTransform& e) {
        return std::max(e.rect().width, m.screenSize.x) + LevelAnimationManager::kBeyond;
    }

    // Every element of the pass slides as replayed, from its side's start, and none else shows;
    // each reaches the far side after duration x f, not before.
    void ExpectUiPass(LevelAnimationManager& m, int k, const std::vector<Slide>& slides) {
        // Has to run straight after the pass, before any tween step, since it compares exact start
        // positions and counts time from zero. It steps the tweens itself and leaves the slides
        // finished.
        auto& group = GroupOf(m, k);
        for (size_t i = 0; i < group.size(); ++i) {
            auto it = std::find_if(slides.begin(), slides.end(), [i](const Slide& s) { return s.element == static_cast<int>(i); });
            EXPECT_EQ(group[i]->gameObject().activeSelf(), it != slides.end()) << "checkpoint " << k << " element " << i;
        }
        struct End {
            float time, x;
            Ref<engine::RectTransform> e;
        };
        // Start positions are all checked while this list is filled, before the first step moves
        // anything.
        std::vector<End> ends;
        for (const Slide& s : slides) {
            Ref<engine::RectTransform> e = s.element < 0 ? m.level4Object : group[static_cast<size_t>(s.element)];
            const float x = StartX(m, *e);
            EXPECT_EQ(e->anchoredPosition(), Vector2(s.fromLeft ? -x : x, static_cast<float>(s.y))) << "checkpoint " << k << " element " << s.element;
            ends.push_back({m.duration * s.f, s.fromLeft ? x : -x, e});
        }
        // A step moves all running slides together and time can't go back, so the ends are visited
        // from earliest to latest.
        std::sort(ends.begin(), ends.end(), [](auto& a, auto& b) { return a.time < b.time; });
        float t = 0;
        for (auto& [end, target, e] : ends) {
            // Only the ends far enough apart are told apart.
            if (end - t > 0.02f) {
                // `t` is the time stepped so far. For ends at 2.000 and 2.010, the first is looked
                // at 1.990 and 2.001. The second is then only 0.009 away, so its "not yet there"
                // check is skipped and it is looked at 2.011. Two equal ends give a step of zero,
                // never a negative one.
                engine::Tweens::Step(end - t - 0.01f);
                t = end - 0.01f;
                EXPECT_NE(e->anchoredPosition().x, target);
            }
            engine::Tweens::Step(end - t + 0.001f);
            t = end + 0.001f;
            EXPECT_FLOAT_EQ(e->anchoredPosition().x, target);
        }
    }

    // ---- the fishing scene's twin, inactive so only the calls made here run; its frame as the
    // scene has it, 9 under the origin at three quarters' scale
    LevelAnimationCtrl& Sea(int count, bool active = false) {
        Booted();
        engine::BuildScope scope;
        auto& root = GameObject::Create("LevelAnimation");
        root.transform().localPosition = {0, -9, 0};
        root.transform().localScale = {0.75f, 0.75f, 1};
        // Switched off before the controller is added, so its `Start` doesn't play a pass that
        // would draw from the generator and disturb a replay.
        if (!active) root.SetActive(false);
        auto& c = root.AddComponent<LevelAnimationCtrl>();
        LevelAnimationCtrl::Group* groups[] = {&c.level1, &c.level2, &c.level3, &c.level4};
        GameObject* made[4] = {};
        for (int k = 0; k < 4; ++k) {
            made[k] = &GameObject::Create("Level" + std::to_string(k + 1), &root);
            made[k]->SetActive(false);
            for (int i = 0; i < count; ++i) {
                auto& e = GameObject::Create("E" + std::to_string(i), made[k]);
                e.SetActive(false);
                // One counter per group, on element 0. It equals the number of passes where
                // element 0 slides in each one: in the first two groups, or in a group of one.
                if (i == 0) seaCounters[k] = &e.AddComponent<ShowCounter>();
                groups[k]->push_back(&e.transform());
            }
        }
        auto animated = [](const char* name, GameObject* parent) -> GameObject& {
            auto& go = GameObject::Create(name, parent);
            // Nothing plays by itself, so an animation found playing was started by the
            // controller.
            go.AddComponent<engine::FrameAnimation>().playOnAwake = false;
            return go;
        };
        GameObject& eye = animated("Eye", made[2]);
        animated("Ripple", &eye);
        eye.SetActive(false);
        c.level3Eye = &eye;
        GameObject& whale = animated("Whale", made[3]);
        whale.SetActive(false);
        c.level4Object = &whale.transform();
        GameObject& tower = GameObject::Create("Lighthouse", &root);
        // The order of the parts matters: the lighthouse test reads them back as children 0, 1 and
        // 2 and expects a particular folder for each.
        for (const char* part : {"Flag1", "Flag2", "Star"}) animated(part, &tower);
        tower.SetActive(false);
        c.leve54Object = &tower.transform();
        return c;
    }
    static LevelAnimationCtrl::Group& GroupOf(LevelAnimationCtrl& c, int k) {
        LevelAnimationCtrl::Group* groups[] = {&c.level1, &c.level2, &c.level3, &c.level4};
        return *groups[k];
    }
    // Where an element is in the decorations' frame.
    static Vector3 InFrame(const LevelAnimationCtrl& c, const engine::Transform& e) {
        // The controller's limits and heights are in the root's own frame, while `position()` is
        // in the world's. With the root at -9 and scaled by 0.75, a height of 14 is 1.5 in the
        // world: -9 + 0.75 * 14.
        return c.transform().InverseTransformPoint(e.position());
    }
    static std::string Folder(GameObject& go) { return go.GetComponent<engine::FrameAnimation>()->folder; }
    static bool Playing(GameObject& go) { return go.GetComponent<engine::FrameAnimation>()->isPlaying(); }

    // Checks which elements show and where they start, so it must run before the tweens are
    // stepped. Unlike the panel's version it doesn't follow the slides to their ends. The
    // tolerance covers the rounding of converting to world coordinates and back.
    void ExpectSeaPass(LevelAnimationCtrl& c, int k, const std::vector<Slide>& slides) {
        auto& group = GroupOf(c, k);
        for (size_t i = 0; i < group.size(); ++i) {
            auto it = std::find_if(slides.begin(), slides.end(), [i](const Slide& s) { return s.element == static_cast<int>(i); });
            EXPECT_EQ(group[i]->gameObject().activeSelf(), it != slides.end()) << "checkpoint " << k << " element " << i;
        }
        for (const Slide& s : slides) {
            Ref<engine::Transform> e = s.element < 0 ? c.level4Object : group[static_cast<size_t>(s.element)];
            const Vector3 p = InFrame(c, *e);
            EXPECT_NEAR(p.x, s.fromLeft ? c.x1 : c.x2, 1e-4f) << "checkpoint " << k << " element " << s.element;
            EXPECT_NEAR(p.y, static_cast<float>(s.y), 1e-4f) << "checkpoint " << k << " element " << s.element;
        }
    }

    GameObject* uiGroups[4] = {};
    ShowCounter* uiCounters[4] = {};
    ShowCounter* seaCounters[4] = {};
};

// ---------------------------------------------------------------- the panel's passes

TEST_F(Decorations, PanelPassesSlideTheElementsSidesAndHeightsTheGeneratorGives) {
    struct Case {
        int checkpoint, count;
    };
    // One element always slides; of five, checkpoints 2 and 3 never slide more than two.
    for (Case c : {Case{0, 1}, Case{0, 4}, Case{1, 3}, Case{2, 1}, Case{2, 5}, Case{3, 1}, Case{3, 5}}) {
        // Each case gets new managers and a new panel, but the twelve seeds share one panel, so
        // later passes also prove that a pass cleans up after the one before.
        Fresh();
        LevelAnimationManager& m = Panel(c.count);
        for (int seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "checkpoint " << c.checkpoint << ", " << c.count << " elements, seed " << seed);
            // Seed, snapshot, then play: the replay below must see the very state from which
            // `PlayAnimation` draws.
            engine::Random::InitState(seed);
            const bool picked = c.checkpoint >= 2;
            // The first two checkpoints draw heights from 0 to 499, the last two from 200 to 499.
            // Checkpoint 3 adds the extra element at its fixed height.
            const auto slides = Replay(SharedNow(), c.count, picked, picked ? 200 : 0, 499,
                                       c.checkpoint == 3 ? std::optional<int>(static_cast<int>(kWhaleY)) : std::nullopt);
            m.PlayAnimation(c.checkpoint);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(uiGroups[k]->activeSelf(), k == c.checkpoint);
            EXPECT_EQ(m.level3Eye->activeSelf(), c.checkpoint == 2);
            EXPECT_EQ(m.level4Object->gameObject().activeSelf(), c.checkpoint == 3);
            EXPECT_FALSE(m.Level5->activeSelf());
            ExpectUiPass(m, c.checkpoint, slides);
        }
    }
}

TEST_F(Decorations, PanelElementWiderThanTheScreenStartsAndEnds200BeyondItsOwnWidth) {
    LevelAnimationManager& m = Panel(1, 1500);
    ASSERT_EQ(m.screenSize.x, 1080);
    m.SlideUI(m.level1[0], true, 0, 1);
    EXPECT_EQ(m.level1[0]->anchoredPosition(), Vector2(-1700, 0));
    m.SlideUI(m.level1[0], false, 0, 0);
    EXPECT_EQ(m.level1[0]->anchoredPosition(), Vector2(1700, 0));
    // The speed isn't known here, so the step covers the slowest slide possible, 1.2 times the
    // duration, and a little more.
    engine::Tweens::Step(m.duration * 1.2f + 0.01f);
    EXPECT_EQ(m.level1[0]->anchoredPosition(), Vector2(-1700, 0));
}

TEST_F(Decorations, TheLastCheckpointOnThePanelOnlyShowsItsStillDecoration) {
    LevelAnimationManager& m = Panel(3);
    // Gives the next call something to hide and to kill; without it the checks below would hold
    // from the start.
    m.PlayAnimation(1);
    m.PlayAnimation(4);
    EXPECT_TRUE(m.Level5->activeSelf());
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(uiGroups[k]->activeSelf()) << k;
    EXPECT_FALSE(m.level3Eye->activeSelf());
    // Counts every tween alive, not just the panel's, so nothing else in this test may be
    // tweening.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(Decorations, ChangingTheCheckpointMidSlideKillsEverySlideAndStartsTheNewPassAtOnce) {
    LevelAnimationManager& m = Panel(3);
    m.PlayAnimation(3);
    engine::Tweens::Step(0.5f);
    ASSERT_TRUE(engine::Tweens::IsTweening(m.level4Object));
    // Seeded after the first pass, which made draws of its own.
    engine::Random::InitState(7);
    const auto slides = Replay(SharedNow(), 3, false, 0, 499);
    m.PlayAnimation(0);
    for (auto& e : m.level4) EXPECT_FALSE(engine::Tweens::IsTweening(e));
    EXPECT_FALSE(engine::Tweens::IsTweening(m.level4Object));
    EXPECT_FALSE(uiGroups[3]->activeSelf());
    EXPECT_TRUE(uiGroups[0]->activeSelf());
    ExpectUiPass(m, 0, slides);
}

TEST_F(Decorations, AnElementsEarlierSlideIsKilledBeforeItsNextOne) {
    // A long slide to the right, then a short one to the left: the short one has the last word.
    LevelAnimationManager& m = Panel(1);
    auto e = m.level1[0];
    // Durations are chosen so that a surviving first slide would end last: it takes 8 to 12
    // seconds, the second 0.8 to 1.2. The 130 steps cover 13 seconds, so without the kill the
    // element would finish at the right.
    m.duration = 10;
    m.SlideUI(e, true, 0, 1);
    m.duration = 1;
    m.SlideUI(e, false, 0, 1);
    for (int i = 0; i < 130; ++i) engine::Tweens::Step(0.1f);
    EXPECT_EQ(e->anchoredPosition().x, -StartX(m, *e));

    LevelAnimationCtrl& c = Sea(1);
    auto w = c.level1[0];
    c.duration = 10;
    c.SlideUI(w, true, 14, 18, false);
    c.duration = 1;
    c.SlideUI(w, false, 14, 18, false);
    for (int i = 0; i < 130; ++i) engine::Tweens::Step(0.1f);
    // `x1` is the left end, where a slide that came from the right finishes.
    EXPECT_NEAR(InFrame(c, *w).x, c.x1, 1e-4f);
}

TEST_F(Decorations, AnEmptyGroupIsSkippedWithOneLogLine) {
    LevelAnimationManager& m = Panel(2, 120, true);
    m.PlayAnimation(0);
    m.PlayAnimation(0);
    EXPECT_EQ(log.Count("关卡 0 没有装饰，跳过"), 1u);
    EXPECT_FALSE(uiGroups[0]->activeSelf());
    m.PlayAnimation(1);
    EXPECT_TRUE(uiGroups[1]->activeSelf());

    // The sea is tried on checkpoint 2, not 0, so that its log line differs from the panel's and
    // the two counts can't mix.
    LevelAnimationCtrl& c = Sea(0);
    c.level = 2;
    c.PlayAnimation();
    c.PlayAnimation();
    EXPECT_EQ(log.Count("关卡 2 没有装饰，跳过"), 1u);
}

// ---------------------------------------------------------------- the panel's loop

TEST_F(Decorations, PanelLoopRepeatsThePassEvery1201MsPerWholeSecondAndStopsWhenAsked) {
    LevelAnimationManager& m = Panel(1);
    m.duration = 2.7f;
    // 2.7 is cut to 2 whole seconds and then multiplied: 2 * 1201 = 2402. Multiplying first would
    // give about 3242.
    EXPECT_EQ(m.LoopWait(), 2402) << "the truncation comes first";
    // Neither value can be turned into a sensible wait, so both must come out as 0 rather than as
    // a negative or arbitrary number.
    for (float bad : {std::nanf(""), -3.0f}) {
        m.duration = bad;
        EXPECT_EQ(m.LoopWait(), 0) << bad;
    }
    m.duration = 2;
    m.PlayAnimation(0);
    ASSERT_EQ(uiCounters[0]->shown, 1);
    // At 60 frames a second, 144 frames are 2 ms short of the 2402 ms wait; frame 145, at about
    // 2417 ms, is the first one past it.
    Frames(144);  // 2.400 s
    EXPECT_EQ(uiCounters[0]->shown, 1);
    Frames(1);
    EXPECT_EQ(uiCounters[0]->shown, 2);
    Frames(145);
    EXPECT_EQ(uiCounters[0]->shown, 3);

    // The tabs stop it through the bar's signal: everything hidden, no pass after.
    const size_t tasks = engine::Tasks::LiveCount();
    BottomNavigationBarCtrl::stopDecorationLoop();
    EXPECT_FALSE(uiGroups[0]->activeSelf());
    EXPECT_TRUE(m.stop);
    Frames(2);
    // The loop's task must be gone within two frames although its wait of 2.4 seconds has barely
    // begun; the stop doesn't wait for the next pass to notice it.
    EXPECT_EQ(engine::Tasks::LiveCount(), tasks - 1);
    // Longer than two full waits, so a loop still running would have shown the group again.
    Advance(5);
    EXPECT_EQ(uiCounters[0]->shown, 3);
}

// Calls the panel's PlayAnimation from its Update, where a tap would, once.
struct PlayFromUpdate : engine::Component {
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        LevelAnimationManager::Instance()->PlayAnimation(0);
    }
};

TEST_F(Decorations, APeriodUnderASecondStillWaitsAFrameBetweenPasses) {
    LevelAnimationManager& m = Panel(1);
    // Half a second is cut to 0 whole seconds, which leaves the loop with no wait of its own.
    m.duration = 0.5f;
    ASSERT_EQ(m.LoopWait(), 0);
    GameObject::Create("Tapper").AddComponent<PlayFromUpdate>();
    Frames(1);
    EXPECT_EQ(uiCounters[0]->shown, 1) << "a second pass in the frame of the call";
    Frames(10);
    EXPECT_EQ(uiCounters[0]->shown, 11) << "one pass a frame, from one loop";

    LevelAnimationCtrl& c = Sea(1, true);
    // Set before the first frame, so the loop that `Start` begins already uses the short period.
    c.duration = 0.5f;
    Frames(11);
    // The upper bound is one pass for each of the 11 frames; the lower one also admits a loop that
    // needs two frames per pass.
    EXPECT_GE(seaCounters[0]->shown, 5);
    EXPECT_LE(seaCounters[0]->shown, 11);
}

// ---------------------------------------------------------------- the sea's passes and loop

TEST_F(Decorations, SeaPassesSlideTheElementsSidesAndHeightsTheGeneratorGives) {
    struct Case {
        int checkpoint, count;
    };
    for (Case c : {Case{0, 1}, Case{0, 3}, Case{1, 4}, Case{2, 1}, Case{2, 5}, Case{3, 1}, Case{3, 5}}) {
        Fresh();
        LevelAnimationCtrl& ctrl = Sea(c.count);
        // The sea takes its checkpoint from this field, where the panel gets it as an argument.
        ctrl.level = c.checkpoint;
        for (int seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "checkpoint " << c.checkpoint << ", " << c.count << " elements, seed " << seed);
            engine::Random::InitState(seed);
            // Heights "from 14 to 17" (15 to 18 on checkpoint 3) are the values drawn.
            const int lo = c.checkpoint == 3 ? 15 : 14;
            // Both bounds can be drawn, so `lo + 3` is the highest value: 14 to 17, or 15 to 18.
            // The extra element of checkpoint 3 stays at 12.
            const auto slides =
                Replay(SharedNow(), c.count, c.checkpoint >= 2, lo, lo + 3, c.checkpoint == 3 ? std::optional<int>(12) : std::nullopt);
            ctrl.PlayAnimation();
            ExpectSeaPass(ctrl, c.checkpoint, slides);
            EXPECT_EQ(ctrl.level3Eye->activeSelf(), c.checkpoint == 2);
            if (c.checkpoint == 2) {
                EXPECT_EQ(Folder(*ctrl.level3Eye), "Decoration/Eye_Level");
                EXPECT_EQ(Folder(ctrl.level3Eye->transform().GetChild(0)->gameObject()), "Decoration/Ripple_Level");
            }
            if (c.checkpoint == 3) {
                EXPECT_EQ(Folder(ctrl.level4Object->gameObject()), "Decoration/Level4");
            }
        }
    }
}

TEST_F(Decorations, TheLastSeaShowsItsLighthouseWithItsThreeAnimations) {
    LevelAnimationCtrl& c = Sea(2);
    c.level = 4;
    const auto before = engine::Random::GetState();
    c.PlayAnimation();
    ASSERT_TRUE(c.leve54Object->gameObject().activeSelf());
    const char* names[] = {"Flag1_Level_Animatopn", "Flag2_Level_Animation", "StartAnimation_Level"};
    for (size_t i = 0; i < 3; ++i) {
        GameObject& part = c.leve54Object->GetChild(i)->gameObject();
        EXPECT_EQ(Folder(part), std::string("Decoration/") + names[i]);
        EXPECT_TRUE(Playing(part));
    }
    EXPECT_EQ(engine::Random::GetState().s[0], before.s[0]) << "nothing drawn";
    // A pass does not restart an animation under way.
    auto& star = *c.leve54Object->GetChild(2)->gameObject().GetComponent<engine::FrameAnimation>();
    // Gives the animation frames to run through, so that stepping it moves its clock and a restart
    // by the second pass would show in `time()`.
    star.frames.resize(4);
    star.Step(0.2f);
    const float time = star.time();
    c.PlayAnimation();
    EXPECT_EQ(star.time(), time);
}

TEST_F(Decorations, SeaLoopRepeatsEvery1200MsPerWholeSecondAndEndsWithItsComponent) {
    LevelAnimationCtrl& c = Sea(1, true);
    c.duration = 2.7f;
    // 2 whole seconds times 1200; the panel's wait for the same duration is 2 ms longer.
    EXPECT_EQ(c.LoopWait(), 2400);
    c.duration = std::nanf("");
    EXPECT_EQ(c.LoopWait(), 0);
    // Has to be set before the first frame, in which `Start` plays a pass and begins waiting.
    c.duration = 2;
    Frames(1);  // Start: the first pass
    EXPECT_EQ(seaCounters[0]->shown, 1);
    Frames(144);  // 2.400 s, then one frame more
    EXPECT_EQ(seaCounters[0]->shown, 1);
    Frames(1);
    EXPECT_EQ(seaCounters[0]->shown, 2);

    // Disabled, it ends after the wait under way, and shown again it stays ended.
    c.gameObject().SetActive(false);
    // Outlasts the 2.4 second wait, so the loop wakes while its object is still inactive and ends
    // there.
    Advance(2.5);
    c.gameObject().SetActive(true);
    // Read after the object is switched back on, because that alone can enable the element and
    // raise the counter without a pass.
    const int shown = seaCounters[0]->shown;
    Advance(5);
    EXPECT_EQ(seaCounters[0]->shown, shown);

    // Destroyed, at once.
    Fresh();
    LevelAnimationCtrl& again = Sea(1, true);
    Frames(2);
    // Taken once the loop is waiting, so that the drop by one after the destruction is the loop's
    // own task.
    const size_t running = engine::Tasks::LiveCount();
    engine::Destroy(&again.gameObject());
    Frames(1);
    EXPECT_EQ(engine::Tasks::LiveCount(), running - 1);
}

// ---------------------------------------------------------------- in the game's scenes

TEST_F(Decorations, ThePanelStartsTheShownCheckpointsDecorationsAndTheTabsAndStartButtonStopThem) {
    // The first two checkpoints are marked in the save; the test moves from one to the other with
    // the Right button.
    EnterMain([](PlayerData& p) { p.Scenes = {1, 1, 0, 0, 0}; });
    auto& m = *LevelAnimationManager::Instance();
    const std::string groups = std::string(kSelect) + "/Level";
    EXPECT_TRUE(Active(groups + "1"));
    EXPECT_TRUE(engine::Tweens::IsTweening(m.level1[0])) << "element 0 always slides";

    Tap(std::string(kSelect) + "/Right");
    EXPECT_FALSE(Active(groups + "1"));
    EXPECT_TRUE(Active(groups + "2"));
    EXPECT_FALSE(engine::Tweens::IsTweening(m.level1[0]));

    Tap("Canvas/BottomNavigationBar/Store");
    Frames(2);
    // Looks at the group's own flag. The tab also puts away the panel around it, so a check
    // through the parents would pass even if the group had been left on.
    EXPECT_FALSE(Find(groups + "2")->activeSelf());
    EXPECT_TRUE(m.stop);

    Tap("Canvas/BottomNavigationBar/Fishing");
    Frames(2);
    EXPECT_TRUE(Active(groups + "2")) << "shown again with the panel";
    Tap(std::string(kSelect) + "/StartButton");
    Advance(1.5);  // the boat's sail-off and the 0.2 s after it
    // `m` was taken before the tap and belongs to the main scene, so it may be read below only
    // while that scene's manager still exists.
    ASSERT_TRUE(LevelAnimationManager::Instance()) << "still in the main scene, under the fade";
    EXPECT_TRUE(m.stop);
    EXPECT_FALSE(Find(groups + "2")->activeSelf());
}

TEST_F(Decorations, TheFishingSceneAnimatesTheCheckpointBeingFished) {
    for (int checkpoint = 0; checkpoint < 5; ++checkpoint) {
        SCOPED_TRACE(checkpoint);
        if (checkpoint > 0) Fresh();
        // The checkpoint is set during the setup, so it is in place when the scene's controller
        // starts.
        EnterLevel([checkpoint](PlayerData&) { GameManager::Instance()->currentCheckPoint = checkpoint; });
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Active("LevelAnimation/Level" + std::to_string(k + 1)), k == checkpoint) << k;
        EXPECT_EQ(Active("LevelAnimation/Lighthouse"), checkpoint == 4);
        auto* ctrl = Get<LevelAnimationCtrl>("LevelAnimation");
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->level, checkpoint);
        // The last checkpoint has no group of sliding elements, and `GroupOf` has just four
        // entries, so index 4 must not reach it.
        if (checkpoint == 4) continue;
        bool sliding = false;
        // One sliding element is enough, because how many slide, and on the later checkpoints
        // which ones, is left to the generator.
        for (auto& e : GroupOf(*ctrl, checkpoint)) sliding = sliding || engine::Tweens::IsTweening(e);
        EXPECT_TRUE(sliding);
        if (checkpoint == 3) {
            EXPECT_TRUE(engine::Tweens::IsTweening(ctrl->level4Object));
        }
    }
}

}  // namespace
}  // namespace catcast
