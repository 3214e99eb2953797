// The layout in windows of every portrait shape: whatever runs the full width at the reference
// runs the full width everywhere, and what keeps its width stays in the middle.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/RectTransform.h"
#include "hud/UIManager.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

class WindowShapeLayoutTest : public scenetest::SceneFixture {
protected:
    static engine::Rect RectAt(const std::string& path) {
        auto* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? engine::RectOf(*go)->WorldRect() : engine::Rect{};
    }
};

TEST_F(WindowShapeLayoutTest, BarsBackgroundAndTabsSpanEveryWindowAndTheStoreGridStaysCentred) {
    // The reference, a taller phone, and ever wider windows down to a square one.
    for (engine::Vector2 screen : {engine::Vector2{1080, 2340}, {1080, 2400}, {1440, 2340}, {1080, 1350}, {1080, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Fresh();
        engine::Input::SetScreenSize(screen);
        RegisterAllScenes();
        Load("MainScene");

        for (const char* path : {"Canvas/PlayerInfo", "Canvas/BottomNavigationBar", "Canvas/BGPanel/Up", "Canvas/BGPanel/Down"}) {
            engine::Rect r = RectAt(path);
            EXPECT_NEAR(r.x, 0, 0.5) << path;
            EXPECT_NEAR(r.xMax(), screen.x, 0.5) << path;
        }
        // The five tabs share the bar in fifths.
        const char* tabs[] = {"Fishpond", "Cats", "Fishing", "Store", "Talent"};
        for (int i = 0; i < 5; ++i) {
            engine::Rect r = RectAt(std::string("Canvas/BottomNavigationBar/") + tabs[i]);
            EXPECT_NEAR(r.x, screen.x * i / 5, 0.5) << tabs[i];
            EXPECT_NEAR(r.xMax(), screen.x * (i + 1) / 5, 0.5) << tabs[i];
        }

        UIManager::Instance()->OpenPanel(UIManager::kStore, true, true);
        Frames(1);
        engine::Rect card = RectAt("Canvas/StorePanel/Card");
        engine::Rect grid = RectAt("Canvas/StorePanel/Card/Scroll View/Viewport/Content");
        EXPECT_NEAR(grid.x + grid.width / 2, card.x + card.width / 2, 0.5);
        EXPECT_GT(grid.width, 0);
        EXPECT_LE(grid.width, card.width);
        // Tiles sit in the grid from its left edge.
        engine::Rect first = RectAt("Canvas/StorePanel/Card/Scroll View/Viewport/Content/" +
                                    Find("Canvas/StorePanel/Card/Scroll View/Viewport/Content")->transform().GetChild(0)->gameObject().name);
        EXPECT_NEAR(first.x, grid.x, 0.5);
    }
}

TEST_F(WindowShapeLayoutTest, TheSeaCoversTheWiderViewAndTheFishingCanvasScalesLikeTheBars) {
    for (engine::Vector2 screen : {engine::Vector2{1080, 2340}, {1080, 2400}, {1440, 2340}, {1080, 1350}, {1080, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Fresh();
        engine::Input::SetScreenSize(screen);
        RegisterAllScenes();
        Load("MainScene");
        Load("Level");

        // The sea picture's top stays at the water line and its sides lie outside the view.
        auto* sea = Get<engine::SpriteRenderer>("SeaBackgroundFit/SeaBackground");
        ASSERT_NE(sea, nullptr);
        engine::Rect seaRect = sea->bounds(), view = engine::Camera::main()->ViewRect();
        EXPECT_NEAR(seaRect.yMax(), 1, 0.01);
        EXPECT_LE(seaRect.x, view.x);
        EXPECT_GE(seaRect.xMax(), view.xMax());

        // The net counter's canvas and the bars' canvas share one scale.
        EXPECT_FLOAT_EQ(Get<engine::Canvas>("FishingCanvas")->scaleFactor(), Get<engine::Canvas>("Canvas")->scaleFactor());
    }
}

TEST_F(WindowShapeLayoutTest, TheStartSceneLogsTheWindowAndItsScaleOnceAFrameAfterItStarts) {
    struct Case {
        engine::Vector2 screen;
        const char* resolution;
        const char* factor;
    };
    for (const Case& c : {Case{{1080, 2340}, "Screen Resolution: 1080x2340", "Scale Factor: 1"},
                          Case{{1080, 1350}, "Screen Resolution: 1080x1350", "Scale Factor: 0.5769231"}}) {
        SCOPED_TRACE(c.resolution);
        Fresh();
        engine::Input::SetScreenSize(c.screen);
        RegisterAllScenes();
        ASSERT_TRUE(engine::SceneManager::LoadScene("StartScene"));
        Frames(1);
        EXPECT_FALSE(log.Has("Screen Resolution"));
        Frames(3);
        EXPECT_EQ(log.Count(c.resolution), 1u);
        EXPECT_EQ(log.Count(c.factor), 1u);
    }
}

}  // namespace
}  // namespace catcast
