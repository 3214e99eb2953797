/*
 * Checks components that react to screen size, to being disabled, to taps on rich text and to a
 * debug button. Each test builds a small canvas through the fixture, adds the component under
 * test, runs frames so that it can act, then reads the result from the scaler, transforms, log or
 * recorded URLs. The screen size has to be set before the components are added and the frames run.
 * The last test drives a real game session instead, and checks the player data both in memory and
 * in the save.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ui/CanvasCtrl.h"
#include "core/ui/CanvasScalerAdjuster.h"
#include "core/ui/LinkOpener.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/Tset.h"
#include "engine/Application.h"
#include "engine/Tween.h"
#include "engine/UITweens.h"
#include "tests/engine/UiTestFixture.h"
#include "tests/support/GameTest.h"

namespace catcast {
namespace {
using namespace engine;

class ScreenFitTest : public uitest::UiTest {};

TEST_F(ScreenFitTest, EachScreenGetsItsScaleMatchAndImageSize) {
    struct Case {
        const char* name;
        Vector2 screen;
        float scale;
        bool matchesWidth;  // else the objects moved under the canvas
        float image;
    };
    // The expected values follow from a 1080 x 2340 reference. A 540 x 1170 screen gives 1170 /
    // 2340 = 0.5. At 1080 x 2400 the height would give about 1.026, so the width is matched
    // instead and the scale stays 1. Only the wider screen enlarges the image, by 1440 / 1080 =
    // 1.333.
    const Case cases[] = {
        {"reference", {1080, 2340}, 1, false, 1},
        {"narrower", {1080, 2400}, 1, true, 1},
        {"wider", {1440, 2340}, 1, false, 1440.f / 1080.f},
        {"half size", {540, 1170}, 0.5f, false, 1},
        {"no size yet: the reference", {0, 0}, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test body, so the objects of the previous case must go before the
        // next screen size is applied.
        Runtime::Reset();
        Input::SetScreenSize(c.screen);
        auto& canvas = MakeCanvas();
        auto& scaler = *canvas.GetComponent<CanvasScaler>();
        // Starts at 1 so that a 0 read at the end can only come from the adjuster.
        scaler.matchWidthOrHeight = 1;
        // The box begins under a different canvas, which makes a move to the first one visible as
        // a change of parent.
        auto& other = MakeCanvas("Other");
        auto& moved = Box(other, "Moved", {12, 34}, {10, 10});
        auto& adjuster = canvas.AddComponent<CanvasScalerAdjuster>();
        adjuster.canvasScaler = &scaler;
        auto& ctrl = canvas.AddComponent<CanvasCtrl>();
        ctrl.gameObjects = {Ref<GameObject>(&moved)};
        auto& picture = Box(canvas, "Picture", {0, 0}, {10, 10}).AddComponent<ImageAdjuster>();
        Frame();
        Frame();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        EXPECT_FLOAT_EQ(scaler.scaleFactor(), c.scale);
        EXPECT_TRUE(log.Has(fmt::format("Scale Factor: {}", c.scale)));
        EXPECT_EQ(scaler.matchWidthOrHeight == 0, c.matchesWidth);
        EXPECT_EQ(moved.parent() == &canvas, !c.matchesWidth);
        if (!c.matchesWidth) {  // local pose kept
            EXPECT_EQ(RectOf(moved)->anchoredPosition(), Vector2(12, 34));
        }
        EXPECT_NEAR(picture.transform().localScale.x, c.image, 1e-5f);
        EXPECT_FLOAT_EQ(picture.transform().localScale.z, 1);
    }
}

TEST_F(ScreenFitTest, KillStopsTheTweensOfItsObjectWithoutCompletingThem) {
    auto& canvas = MakeCanvas();
    auto& box = Box(canvas, "Box", {0, 0}, {10, 10});
    box.AddComponent<Kill>();
    bool completed = false;
    Tweens::AnchorPos(*RectOf(box), {100, 0}, 1).OnComplete([&] { completed = true; });
    Frame();
    // No frame runs between the two calls. Switching the box back on matters: a tween that merely
    // paused on an inactive object would carry on in the frames below and be noticed.
    box.SetActive(false);
    box.SetActive(true);
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_FALSE(completed);
    // Staying short of 100 shows that the kill did not jump the box to its end position either.
    EXPECT_LT(RectOf(box)->anchoredPosition().x, 100);
}

TEST_F(ScreenFitTest, ALinkOpensOnlyWhenTheTapHitsAWebLink) {
    // Record-only mode collects the URLs in a list the test can count, instead of handing them to
    // the system. The setting is static, so it is turned back at the end.
    Application::SetOpenURLRecordOnly(true);
    Application::ClearOpenedUrls();
    auto& canvas = MakeCanvas();
    auto& go = Box(canvas, "Rich", {0, 0}, {1000, 200});
    auto& text = go.AddComponent<Text>();
    text.fontSize = 40;
    text.text = R"(<link="https://example.com/a">web</link> plain <link="file:///etc/passwd">file</link>)";
    go.AddComponent<LinkOpener>();
    Frame();
    struct Case {
        const char* name;
        std::string link;  // the box of this link is tapped; "" taps plain text
        bool opened;
    };
    for (const Case& c : {Case{"web", "https://example.com/a", true}, Case{"plain", "", false}, Case{"file", "file:///etc/passwd", false}}) {
        SCOPED_TRACE(c.name);
        Application::ClearOpenedUrls();
        // Link boxes and text pieces are in the text's local space, hence the TransformPoint call
        // before the tap.
        const auto& l = text.layout();
        Vector2 local{0, 0};
        bool found = c.link.empty();
        for (const auto& b : l.linkBoxes)
            if (l.links[b.link] == c.link) local = {b.box.x + b.box.width / 2, b.box.y + b.box.height / 2}, found = true;
        if (c.link.empty()) {
            // A negative link index marks text outside every link. Aiming at the word itself makes
            // this a tap on drawn characters, not on empty space.
            for (const auto& p : l.pieces)
                if (p.link < 0 && p.utf8.find("plain") != std::string::npos) local = {p.x + p.width / 2, p.baselineY + 5};
        }
        // Without this check a link that got no box would leave the tap at the origin, and the
        // file case would pass without touching its link.
        ASSERT_TRUE(found);
        const Vector3 world = go.transform().TransformPoint({local.x, local.y, 0});
        PointerEventData e;
        e.position = {world.x, world.y};
        go.GetComponent<LinkOpener>()->OnPointerClick(e);
        EXPECT_EQ(Application::OpenedUrls().size(), c.opened ? 1u : 0u);
    }
    Application::SetOpenURLRecordOnly(false);
}

#ifndef NDEBUG
class TsetTest : public gametest::GameTest {};

TEST_F(TsetTest, TheButtonAddsATackleChestAndSavesIt) {
    EnterMain();
    // Switched on first, so that the false read below proves the component changed it.
    engine::Application::SetVSync(true);
    auto& root = scenes::UiBuilder::Node("Tset");
    auto& tset = root.AddComponent<Tset>();
    // Waking, it takes the frame pacing to the clock: vsync off, 60 frames a second.
    EXPECT_EQ(engine::Application::VSync(), false);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    Frames(2);
    EXPECT_TRUE(log.Has(engine::Application::PersistentDataPath().string()));
    const int before = Player().Chest1;
    tset.button->onClick.Invoke();
    EXPECT_EQ(Player().Chest1, before + 1);
    // Read from the save before another frame runs, so the click itself has to write it.
    EXPECT_EQ(ReadSave().Chest1, before + 1);
    // The label is read only after a frame has passed since the click.
    Frames(1);
    EXPECT_EQ(tset.label->text, "Chest1次数：" + std::to_string(before + 1));
    // It survives scene changes.
    Load("StartScene");
    EXPECT_TRUE(Ref<Tset>(&tset));
}
#endif

}  // namespace
}  // namespace catcast
