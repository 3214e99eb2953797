/*
 * Checks two components that animate figures: one swaps sprites from a list at a fixed rate, the
 * other plays named animations of known length on numbered tracks. Many tests call Step on the
 * component itself to move its time by a chosen amount; others use Runtime::Step to cover waking
 * and the frame update. Where the fields must be in place before the component wakes, the object
 * is built inside a BuildScope, which holds the wake back until the scope ends. Callbacks collect
 * names into lists, so both the order and the number of events are compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameAnimation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "tests/engine/TempResourceRoot.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"

using namespace engine;
using enginetest::WritePng;
namespace fs = std::filesystem;

namespace {

class Animations : public enginetest::TempResourceRoot {
protected:
    // A chest figure: "stand" 1 s, "open" 0.8 s, "pop" 0 s.
    SkeletonAnimation& Chest() {
        // The data is built in memory and handed over directly, so tests that use this figure need
        // no skeleton file.
        auto data = std::make_shared<SkeletonData>();
        data->name = "chest";
        data->animations = {{"stand", 1.0f}, {"open", 0.8f}, {"pop", 0.f}};
        auto& sk = GameObject::Create("Chest").AddComponent<SkeletonAnimation>();
        sk.SetData(data);
        return sk;
    }
};
}  // namespace

// ---------------------------------------------------------------- frame animation

TEST_F(Animations, FramesOfAFolderPlayAtTheirRateAndLoop) {
    for (int i = 0; i < 3; ++i) WritePng(root / "Fish_Gold" / "12" / ("12_Gold_" + std::to_string(i) + ".png"), 64, 32);
    auto& go = GameObject::Create("12_Gold");
    auto& sr = go.AddComponent<SpriteRenderer>();
    auto& anim = go.AddComponent<FrameAnimation>();  // wakes now: no folder yet, nothing shown
    EXPECT_EQ(sr.sprite, nullptr);
    anim.fps = 4;
    // Play loads the folder and shows its first frame at once, before any time has passed.
    anim.Play("Fish_Gold/12");
    ASSERT_EQ(anim.frames.size(), 3u);
    EXPECT_EQ(sr.sprite->name, "12_Gold_0");
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        // At 4 frames a second each step is exactly one frame, and 0.25 has an exact binary form,
        // so no rounding builds up. Seven steps go round the three frames twice and one further.
        anim.Step(0.25f);
        // Drops the eight characters of "12_Gold_" and keeps the frame number.
        seen.push_back(sr.sprite->name.substr(8));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "0", "1", "2", "0", "1"}));
}

TEST_F(Animations, OneShotFramesHoldTheLastAndCompleteOnceIntoATarget) {
    std::vector<SpritePtr> frames;
    for (int i = 0; i < 2; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = "f" + std::to_string(i);
        frames.push_back(s);
    }
    std::vector<std::string> shown;
    int completed = 0;
    {
        BuildScope scope;  // fields first, as a builder sets them
        auto& anim = GameObject::Create("Image").AddComponent<FrameAnimation>();
        anim.frames = frames;
        anim.fps = 4;
        anim.loop = false;
        // The object has no SpriteRenderer; frames go to this callback instead.
        anim.target = [&](const SpritePtr& s) { shown.push_back(s->name); };
        anim.onComplete = [&] { ++completed; };
    }
    Runtime::Step(0.25f);  // first update after the wake
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    // The last frame's time is already up, so this long step must neither show a frame again nor
    // complete a second time.
    Runtime::Step(1.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1"}));
    EXPECT_EQ(completed, 1);
}

TEST_F(Animations, MissingFolderLogsOnceAndLeavesTheSpriteAlone) {
    auto keep = std::make_shared<Sprite>();
    keep->name = "plain";
    std::vector<SpriteRenderer*> renderers;
    // Two objects name the same missing folder, and one warning is expected for both, so the
    // logging is once per folder and not once per component.
    for (int i = 0; i < 2; ++i) {
        BuildScope scope;
        auto& go = GameObject::Create("Fish");
        renderers.push_back(&go.AddComponent<SpriteRenderer>());
        renderers.back()->sprite = keep;
        go.AddComponent<FrameAnimation>().folder = "Fish_Gold/77";
    }
    Runtime::Step(0.5f);
    for (auto* sr : renderers) EXPECT_EQ(sr->sprite, keep);
    EXPECT_EQ(Count(LogLevel::Warning, "Fish_Gold/77"), 1);
}

TEST_F(Animations, ZeroOrBrokenRateShowsTheFirstFrameOnly) {
    auto& go = GameObject::Create("A");
    auto& sr = go.AddComponent<SpriteRenderer>();
    auto& anim = go.AddComponent<FrameAnimation>();
    for (int i = 0; i < 2; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = std::to_string(i);
        anim.frames.push_back(s);
    }
    // NaN compares false with everything, so a plain test for fps <= 0 would let it through; it
    // needs a check that also catches NaN.
    for (float fps : {0.f, -3.f, NAN}) {
        anim.fps = fps;
        // Without a folder name, Play restarts the frames that were put in the list by hand.
        anim.Play();
        anim.Step(1.f);
        EXPECT_EQ(sr.sprite->name, "0");
    }
}

// ---------------------------------------------------------------- skeleton

TEST_F(Animations, ChestStandsThenOpensAtSpeedWithCompletionsInOrder) {
    auto& sk = Chest();
    std::vector<std::string> events;
    // This listener hears completions from the whole component, while the one added to the entry
    // below hears only its own. For "open" the entry's listener is called first, as the expected
    // list shows.
    sk.AddCompleteListener([&](TrackEntry& e) { events.push_back("state:" + e.animationName); });
    auto stand = sk.SetAnimation(0, "stand", false);
    ASSERT_TRUE(stand);
    // A delay of 0 means right after the entry before it, not now: "open" waits for the full
    // second of "stand".
    auto open = sk.AddAnimation(0, "open", false, 0);
    ASSERT_TRUE(open);
    // Applies to this entry alone. The 0.1 s left over from "stand" is scaled by it too, giving
    // 0.15.
    open->timeScale = 1.5f;
    open->AddCompleteListener([&](TrackEntry& e) { events.push_back("entry:" + e.animationName); });

    sk.Step(0.9f);
    EXPECT_EQ(sk.CurrentEntry(0), stand);
    sk.Step(0.2f);  // 0.1 s past the end of "stand" carries into "open" at 1.5x
    EXPECT_EQ(sk.CurrentEntry(0), open);
    EXPECT_EQ(sk.LastAnimationName(), "open");
    EXPECT_NEAR(open->TrackTime(), 0.15f, 1e-5f);
    EXPECT_FLOAT_EQ(open->AnimationEnd(), 0.8f);
    EXPECT_EQ(events, (std::vector<std::string>{"state:stand"}));

    // Half-way is 0.4 s of animation: 0.25 s more of it, 1/6 s of real time at 1.5x.
    sk.Step(0.1f);
    EXPECT_LT(open->TrackTime() / open->AnimationEnd(), 0.5f);
    // The two steps take the track time to 0.30 and then 0.45, either side of the half-way 0.4.
    // The 0.3 s step after them reaches 0.90, past the end at 0.8.
    sk.Step(0.1f);
    EXPECT_GE(open->TrackTime() / open->AnimationEnd(), 0.5f);
    sk.Step(0.3f);
    EXPECT_TRUE(open->IsComplete());
    EXPECT_EQ(events, (std::vector<std::string>{"state:stand", "entry:open", "state:open"}));
    sk.Step(1.f);
    EXPECT_EQ(events.size(), 3u) << "a finished entry completes once";
    EXPECT_EQ(sk.CurrentEntry(0), open) << "and stays current, holding its end";
    EXPECT_FLOAT_EQ(open->AnimationTime(), 0.8f);
}

TEST_F(Animations, ZeroLengthAnimationCompletesOnTheNextUpdate) {
    auto& sk = Chest();
    int done = 0;
    sk.AddCompleteListener([&](TrackEntry&) { ++done; });
    auto pop = sk.SetAnimation(0, "pop", false);
    // Setting the animation does not call the listener. Completion waits for an update, even one
    // that passes no time.
    EXPECT_EQ(done, 0);
    sk.Step(0.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pop->AnimationTime(), 0.f);
    // Looping with no length: once per update, never a spin.
    sk.SetAnimation(0, "pop", true);
    sk.Step(0.016f);
    sk.Step(0.016f);
    EXPECT_EQ(done, 3);
}

TEST_F(Animations, UnknownAnimationLogsAndLeavesTheTrackAlone) {
    auto& sk = Chest();
    auto stand = sk.SetAnimation(0, "stand", true);
    EXPECT_FALSE(sk.HasAnimation("dance"));
    EXPECT_EQ(sk.SetAnimation(0, "dance", false), nullptr);
    EXPECT_EQ(sk.AddAnimation(0, "dance", false, 0), nullptr);
    EXPECT_EQ(sk.PlayTimes("dance", 1), nullptr);
    EXPECT_EQ(sk.CurrentEntry(0), stand);
    EXPECT_EQ(sk.LastAnimationName(), "stand");
    // One warning for each of the three refused play calls; repeats are not folded together here.
    EXPECT_EQ(Count(LogLevel::Warning, "dance"), 3);
    // A negative track is refused with null, even for a known animation.
    EXPECT_EQ(sk.SetAnimation(-1, "stand", false), nullptr);
}

TEST_F(Animations, PlayTimesCountsPlaysAndZeroNeverCompletes) {
    auto& sk = Chest();
    std::vector<std::string> done;
    // The cat's rule: whatever completes other than idle goes back to idle, without end.
    sk.AddCompleteListener([&](TrackEntry& e) {
        done.push_back(e.animationName);
        // This replaces the current entry from inside the completion callback, while Step is still
        // running, so Step must cope with the track changing under it.
        if (e.animationName != "stand") sk.PlayTimes("stand", 0);
    });
    sk.PlayTimes("stand", 0);
    // Eight seconds in all, enough for eight plays of the 1 s "stand". A count of 0 therefore
    // differs from a looping SetAnimation, which completes on each loop.
    sk.Step(5.f);
    for (int i = 0; i < 10; ++i) sk.Step(0.3f);
    EXPECT_TRUE(done.empty()) << "an endless play never completes";

    // Two plays last 1.6 s. At 1.0 s the first is over but nothing is announced; at 1.7 s the
    // whole request completes once.
    sk.PlayTimes("open", 2);
    sk.Step(1.0f);
    EXPECT_TRUE(done.empty());
    sk.Step(0.7f);
    EXPECT_EQ(done, (std::vector<std::string>{"open"}));
    EXPECT_EQ(sk.LastAnimationName(), "stand");
    EXPECT_EQ(sk.CurrentEntry(0)->animationName, "stand");
}

TEST_F(Animations, LoopingEntryCompletesEachLoopAndQueuesAtTheNextLoopEnd) {
    auto& sk = Chest();
    std::vector<std::string> done;
    sk.AddCompleteListener([&](TrackEntry& e) { done.push_back(e.animationName); });
    sk.SetAnimation(0, "open", true);
    sk.Step(1.0f);  // one loop of 0.8 done
    // Queued behind a looping entry with delay 0, the new one starts at the end of the loop in
    // progress, 1.6 s, not at once. At 1.7 s it is therefore 0.1 s in.
    auto stand = sk.AddAnimation(0, "stand", false, 0);
    EXPECT_EQ(sk.CurrentEntry(0)->animationName, "open");
    sk.Step(0.5f);  // 1.5: still in the second loop
    EXPECT_EQ(sk.CurrentEntry(0)->animationName, "open");
    sk.Step(0.2f);  // 1.7: the second loop ended at 1.6
    EXPECT_EQ(sk.CurrentEntry(0), stand);
    EXPECT_NEAR(stand->TrackTime(), 0.1f, 1e-5f);
    EXPECT_EQ(done, (std::vector<std::string>{"open", "open"}));
}

TEST_F(Animations, GlobalSpeedAndDelayedQueue) {
    auto& sk = Chest();
    auto stand = sk.SetAnimation(0, "stand", true);
    // The component's own speed multiplies the time given to Step: 0 holds the track still for any
    // step, and 2 turns 0.25 s into 0.5 s.
    sk.timeScale = 0;  // a hooked chest freezes
    sk.Step(3.f);
    EXPECT_EQ(stand->TrackTime(), 0.f);
    sk.timeScale = 2;
    sk.Step(0.25f);
    EXPECT_FLOAT_EQ(stand->TrackTime(), 0.5f);

    sk.timeScale = 1;
    sk.ClearTracks();
    EXPECT_EQ(sk.CurrentEntry(0), nullptr);
    auto late = sk.AddAnimation(1, "open", false, 0.5f);  // empty track: waits 0.5 s
    ASSERT_TRUE(late);
    // The entry is current while it still waits; only its track time stays at 0 until the 0.5 s
    // have passed. After 0.4 + 0.2 s it is 0.1 s in.
    EXPECT_EQ(sk.CurrentEntry(1), late);
    sk.Step(0.4f);
    EXPECT_EQ(late->TrackTime(), 0.f);
    sk.Step(0.2f);
    EXPECT_NEAR(late->TrackTime(), 0.1f, 1e-5f);
}

TEST_F(Animations, SkeletonDataFromResourcesAndSlots) {
    WriteText("Skeleton/cat.json", R"({"animations": {"待机": 2.0, "欢呼": 1.2, "bad": "x"}, "slots": ["rod", "hat"], "size": [3, 2]})");
    WriteText("Skeleton/broken.json", "{not json");
    auto& go = GameObject::Create("Cat");
    auto& sk = go.AddComponent<SkeletonAnimation>();
    // The name is set after the component was added, so the file is read when the first query
    // needs it.
    sk.skeletonName = "cat";
    EXPECT_TRUE(sk.HasAnimation("待机"));
    EXPECT_TRUE(sk.HasAnimation("欢呼"));
    EXPECT_TRUE(sk.HasAnimation("bad")) << "kept with length 0";
    EXPECT_EQ(sk.Data().size, Vector2(3, 2));
    // A length that is not a number costs one error, but the rest of the file is still used.
    EXPECT_EQ(Count(LogLevel::Error, "bad"), 1);

    auto rod = std::make_shared<Sprite>();
    rod->name = "小鱼竿";
    EXPECT_TRUE(sk.SetAttachment("rod", rod));
    EXPECT_EQ(sk.GetAttachment("rod"), rod);
    // Only slots listed in the file can hold a sprite; an unknown one is refused with a warning.
    EXPECT_FALSE(sk.SetAttachment("tail", rod));
    EXPECT_EQ(sk.GetAttachment("tail"), nullptr);
    EXPECT_EQ(Count(LogLevel::Warning, "tail"), 1);
    // Null is a valid attachment for a known slot: the call succeeds and empties it.
    EXPECT_TRUE(sk.SetAttachment("rod", nullptr));
    EXPECT_EQ(sk.GetAttachment("rod"), nullptr);

    auto& other = GameObject::Create("Broken").AddComponent<SkeletonAnimation>();
    other.skeletonName = "broken";
    EXPECT_FALSE(other.HasAnimation("stand"));
    auto& none = GameObject::Create("None").AddComponent<SkeletonAnimation>();
    none.skeletonName = "absent";
    EXPECT_FALSE(none.HasAnimation("stand"));
    // The second query on the absent skeleton must not log again. A file that cannot be parsed is
    // an error, while one that is not there is only a warning.
    EXPECT_FALSE(none.HasAnimation("open"));
    EXPECT_EQ(Count(LogLevel::Error, "Skeleton/broken"), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "Skeleton/absent"), 1);
}

TEST_F(Animations, SkeletonAdvancesWithTheFrameAndStartsItsAnimationOnWake) {
    WriteText("Skeleton/chest.json", R"({"animations": {"stand": 1.0, "open": 0.8}})");
    SkeletonAnimation* sk;
    {
        BuildScope scope;
        sk = &GameObject::Create("Chest").AddComponent<SkeletonAnimation>();
        sk->skeletonName = "chest";
        sk->startingAnimation = "stand";
    }
    // No frame has run yet: the wake at the end of the scope has already loaded the file and
    // started the animation.
    ASSERT_TRUE(sk->CurrentEntry(0));
    EXPECT_EQ(sk->LastAnimationName(), "stand");
    Runtime::Step(0.1f);  // Start, then the first Update
    Runtime::Step(0.1f);
    // Both frames count in full, including the one that also runs Start.
    EXPECT_NEAR(sk->CurrentEntry(0)->TrackTime(), 0.2f, 1e-5f);
    RenderList list;
    sk->Submit(list);
    EXPECT_TRUE(list.items.empty()) << "world figures need a camera";
    sk->ui = true;
    sk->Submit(list);
    ASSERT_EQ(list.items.size(), 2u);  // placeholder box and its label
    EXPECT_TRUE(list.items[0].overlay);
    EXPECT_EQ(list.items[1].text.utf8, "stand");
}

TEST_F(Animations, WithoutPartsTheFigureShowsThePictureOfItsAnimationFitted) {
    WriteText("Skeleton/chest.json", R"({"animations": {"stand": 1.0, "open": 0.8, "shake": 0.5}, "size": [4, 2],
        "pictures": {"stand": "Figures/closed", "open": "Figures/open", "bad": 3}})");
    WritePng(root / "Figures" / "closed.png", 100, 100);
    WritePng(root / "Figures" / "open.png", 400, 100);
    auto& sk = GameObject::Create("Chest").AddComponent<SkeletonAnimation>();
    sk.skeletonName = "chest";
    sk.ui = true;
    EXPECT_EQ(Count(LogLevel::Error, "\"bad\""), 0);
    // Loading waits for this call, so the error about the picture that is not a string appears
    // only now.
    sk.Data();
    EXPECT_EQ(Count(LogLevel::Error, "\"bad\""), 1);
    // Each call fills a fresh list, so the counts below are for a single drawing.
    auto drawn = [&] {
        RenderList list;
        sk.Submit(list);
        return list;
    };
    // Before any animation: the first picture, kept square inside the 400 x 200 box.
    RenderList first = drawn();
    ASSERT_EQ(first.items.size(), 1u);
    ASSERT_TRUE(first.items[0].quad.sprite);
    EXPECT_EQ(first.items[0].quad.sprite->texture, "Figures/closed");
    // The 4 by 2 size gives a 400 by 200 box. A 100 by 100 picture can grow by min(400 / 100, 200
    // / 100) = 2, which makes it 200 square. Corners 0 and 2 are opposite each other, so their
    // difference is the drawn size.
    EXPECT_NEAR(first.items[0].quad.corners[2].x - first.items[0].quad.corners[0].x, 200, 1e-3f);
    EXPECT_NEAR(first.items[0].quad.corners[2].y - first.items[0].quad.corners[0].y, 200, 1e-3f);
    sk.SetAnimation(0, "open", false);
    RenderList open = drawn();
    ASSERT_EQ(open.items.size(), 1u);
    EXPECT_EQ(open.items[0].quad.sprite->texture, "Figures/open");
    // This picture is 400 by 100, so the width is the limit: min(1, 2) = 1 leaves it at its own
    // size.
    EXPECT_NEAR(open.items[0].quad.corners[2].x - open.items[0].quad.corners[0].x, 400, 1e-3f);
    EXPECT_NEAR(open.items[0].quad.corners[2].y - open.items[0].quad.corners[0].y, 100, 1e-3f);
    // An animation without a picture falls back to the named box.
    sk.SetAnimation(0, "shake", false);
    RenderList box = drawn();
    ASSERT_EQ(box.items.size(), 2u);
    EXPECT_EQ(box.items[1].text.utf8, "shake");
}
