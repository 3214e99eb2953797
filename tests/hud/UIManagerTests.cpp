/*
 * Drives the HUD of the loaded main scene: which panels show, where the store lists come to rest,
 * and what the bottom tabs do. UIManagerTest loads the scene and keeps a plain pointer to its
 * UIManager; NavigationBarTest runs that set-up first, then looks up the bar in the same scene.
 * The tests bring the screen into a known state, act, and compare the digits of the active panels,
 * a scroll position or the sound log. Frames and Advance move time on, which pins down the delayed
 * click and the bar's slide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hud/BottomNavigationBarCtrl.h"
#include "core/services/MySceneManager.h"
#include "hud/UIManager.h"
#include "engine/ScrollRect.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

using engine::RectTransform;

class UIManagerTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load("MainScene");
        ui = UIManager::Instance().get();
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(ui->panels.size(), 6u);
    }
    // "012345" style: which panels are active.
    static std::string Shown() { return PanelsShown(); }
    // Store tiles `spacing` apart, top down, in a content of `height`.
    void StoreTiles(int n, float height, float spacing = 250) {
        ui->items.clear();
        ui->content->SetSizeDelta({0, height});
        for (int i = 0; i < n; ++i) {
            auto& tile = engine::GameObject::Create<RectTransform>("Tile" + std::to_string(i), &ui->content->gameObject());
            auto* r = engine::RectOf(tile);
            // Anchored and pivoted at the content's top centre, a tile's y is minus its distance
            // from the top: at the default spacing tile 9 sits at -2250.
            r->SetAnchors({0.5f, 1}, {0.5f, 1});
            r->SetPivot({0.5f, 1});
            r->SetSizeDelta({900, 230});
            r->SetAnchoredPosition({0, -spacing * static_cast<float>(i)});
            ui->items.emplace_back(r);
        }
    }
    float ViewportHeight() const { return ui->scrollRect->viewRect()->rect().height; }
    float StorePosition() const { return ui->scrollRect->verticalNormalizedPosition(); }

    UIManager* ui = nullptr;
};

// Panel 3 doubles as the background. With openBG it takes the same state as the chosen panel,
// otherwise it is treated like the rest: (2, true, true) shows 23, (2, false, true) hides both and
// leaves 0145, and (2, false, false) hides 2 alone and gives 01345.
TEST_F(UIManagerTest, OpenPanelShowsOneAndGivesTheOthersTheOppositeState) {
    struct Case {
        int value;
        bool open, openBG;
        const char* shown;
    } cases[] = {
        {4, true, false, "4"},     {2, true, true, "23"},    {0, true, true, "03"},   {1, true, false, "1"},
        {5, true, true, "35"},     {3, true, false, "3"},    {2, false, false, "01345"}, {2, false, true, "0145"},
    };
    for (const Case& c : cases) {
        ui->OpenPanel(c.value, c.open, c.openBG);
        EXPECT_EQ(Shown(), c.shown) << c.value << " " << c.open << " " << c.openBG;
    }
    // An index outside 0 to 5 must leave this state as it is. Checked too late, it would give
    // every panel the opposite state and 4 would vanish.
    ui->OpenPanel(4, true, false);
    for (int bad : {-1, 6, 99}) {
        ui->OpenPanel(bad, true, true);
        EXPECT_EQ(Shown(), "4") << bad;
    }
    EXPECT_TRUE(log.Has("OpenPanel: no panel 6"));
    ui->CloseAllPanel();
    EXPECT_EQ(Shown(), "");
}

// The screen checks repeat the placement in world units, where y runs from 0 at the bottom to 2340
// at the top, so a wrong pivot shows even when the anchored position is right.
TEST_F(UIManagerTest, DecorationsArePinnedToTheBackgroundEdges) {
    float y = ui->bg->anchoredPosition().y, h = ui->bg->rect().height;
    EXPECT_FLOAT_EQ(ui->up->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(ui->up->anchoredPosition().y, y + h * 0.5f);
    EXPECT_FLOAT_EQ(ui->down->anchoredPosition().y, y - h * 0.5f);
    // On screen: the top decoration hangs from the top edge, the bottom one sits on the bottom.
    EXPECT_NEAR(ui->up->WorldRect().yMax(), 2340, 0.5);
    EXPECT_NEAR(ui->down->WorldRect().y, 0, 0.5);
}

TEST_F(UIManagerTest, DiamondShortcutBringsTheTenthTileToTheTop) {
    StoreTiles(12, 5000);
    ui->OpenPanel(0, true, true);
    ui->ScrollToItem(1);
    // Tile 9 starts 9 * 250 = 2250 below the content's top, and the list can travel the content
    // height less the view's. With a view of 1000, say, this gives 1 - 2250 / 4000 = 0.4375, where
    // 1 is the top.
    float expected = 1 - 9 * 250 / (5000 - ViewportHeight());
    EXPECT_NEAR(StorePosition(), expected, 1e-4);
    EXPECT_EQ(Shown(), "23");
    // The tenth tile's top is at the top of the view, and stays there.
    Frames(2);
    EXPECT_NEAR(ui->items[9]->WorldRect().yMax(), ui->scrollRect->viewRect()->WorldRect().yMax(), 1.0);
}

TEST_F(UIManagerTest, GoldShortcutScrollsToTheBottom) {
    StoreTiles(12, 3200);
    ui->scrollRect->SetVerticalNormalizedPosition(1);
    ui->OpenPanel(4, true, false);
    ui->ScrollToItem(2);
    EXPECT_NEAR(StorePosition(), 0, 1e-4);
    EXPECT_EQ(Shown(), "23");
}

TEST_F(UIManagerTest, DiamondShortcutWithTooFewTilesOrDuringACastDoesNothing) {
    StoreTiles(9, 3200);
    ui->OpenPanel(4, true, false);
    ui->ScrollToItem(1);
    EXPECT_TRUE(log.Has("索引超出范围"));
    EXPECT_EQ(Shown(), "4");

    StoreTiles(12, 3200);
    engine::Connection busy = UIManager::fishingBusy.Connect([](bool& b) { b = true; });
    // Twelve tiles pass the range check that nine failed, so an unchanged line count shows that a
    // cast is refused silently.
    size_t lines = log.lines.size();
    ui->ScrollToItem(1);
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(log.lines.size(), lines);
    // The gold shortcut has no such test.
    ui->ScrollToItem(2);
    EXPECT_EQ(Shown(), "23");
    EXPECT_NEAR(StorePosition(), 0, 1e-4);
}

// Scrolling to tile 9 divides by content height less view height. Equal heights make that 0, and
// content half as tall as the view makes it negative, which would put the position above 1. Both
// have to end at 1. Ten tiles are the fewest that have an index 9, so the range check does not
// hide the case.
TEST_F(UIManagerTest, ShortcutIntoAStoreThatFitsItsViewRestsAtTheTop) {
    StoreTiles(10, ViewportHeight());  // content no taller than the view: nothing to scroll
    ui->ScrollToItem(1);
    EXPECT_FLOAT_EQ(StorePosition(), 1);
    EXPECT_FALSE(log.Has("not a number"));
    EXPECT_EQ(Shown(), "23");
    StoreTiles(10, ViewportHeight() * 0.5f);
    ui->ScrollToItem(1);
    EXPECT_FLOAT_EQ(StorePosition(), 1);
}

// Rows are 500 apart in a content of 3000 under a view of 1000, so index 3 lies 1500 down of the
// 2000 that can scroll: 1 - 0.75 = 0.25. Index 2 exists but is turned down with the range message,
// as is 5, since the rows end at index 4. The counts of 1 and 2 show that index 3 logged none.
TEST_F(UIManagerTest, SecondListScrollsFromTheFourthChildOn) {
    auto& view = engine::GameObject::Create<RectTransform>("List2", &ui->gameObject());
    engine::RectOf(view)->SetSizeDelta({800, 1000});
    auto& content = engine::GameObject::Create<RectTransform>("Content", &view);
    auto* c = engine::RectOf(content);
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, 3000});
    for (int i = 0; i < 5; ++i) {
        auto* r = engine::RectOf(engine::GameObject::Create<RectTransform>("Row" + std::to_string(i), &content));
        r->SetAnchors({0.5f, 1}, {0.5f, 1});
        r->SetPivot({0.5f, 1});
        r->SetAnchoredPosition({0, -500.f * static_cast<float>(i)});
    }
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = c;
    ui->scrollRect2 = &scroll;
    ui->content2 = c;
    Frames(1);

    scroll.SetVerticalNormalizedPosition(1);
    ui->ScrollToItem2(2);
    EXPECT_TRUE(log.Has("2"));
    EXPECT_EQ(log.Count("索引超出范围"), 1u);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    ui->ScrollToItem2(3);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 1500.f / (3000 - 1000), 1e-4);
    ui->ScrollToItem2(5);  // no sixth row
    EXPECT_EQ(log.Count("索引超出范围"), 2u);
}

// ---------------------------------------------------------------- navigation bar

class NavigationBarTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        bar = Get<BottomNavigationBarCtrl>("Canvas/BottomNavigationBar");
        ASSERT_NE(bar, nullptr);
        loopStopped = BottomNavigationBarCtrl::stopDecorationLoop.Connect([this] { ++loopStops; });
        Audio::Clear();
    }
    static std::string Tab(const char* name) { return std::string("Canvas/BottomNavigationBar/") + name; }

    BottomNavigationBarCtrl* bar = nullptr;
    int loopStops = 0;
    engine::Connection loopStopped;
};

// clickFrames is the frame after the tap in which the click is first heard. Fishpond needs two, so
// one whole frame passes in silence; for the others Frames(0) leaves the tap's own frame to be
// checked. Fishing and Talent leave the decoration loop alone.
TEST_F(NavigationBarTest, EachTabOpensItsPanelStopsTheSoundsThenClicksALittleLater) {
    struct Case {
        const char* tab;
        const char* shown;
        int clickFrames;
        int loopStops;
    } cases[] = {
        {"Fishing", "03", 1, 0}, {"Store", "23", 1, 1}, {"Fishpond", "4", 2, 1},
        {"Cats", "1", 1, 1},     {"Talent", "35", 1, 0},
    };
    for (const Case& c : cases) {
        // Fishing starts from the store, because panel 0 would already show the expected 03.
        ui->OpenPanel(std::string(c.tab) == "Fishing" ? 2 : 0, true, true);
        Audio::Clear();
        loopStops = 0;
        Tap(Tab(c.tab));
        EXPECT_EQ(Shown(), c.shown) << c.tab;
        EXPECT_EQ(loopStops, c.loopStops) << c.tab;
        // Stopped in the tap's frame; the click is not there yet.
        EXPECT_EQ(AudioLog(scenetest::kClick), std::vector<std::string>{"stop"}) << c.tab;
        Frames(c.clickFrames - 1);
        EXPECT_EQ(Sounds(scenetest::kClick), 0) << c.tab;
        Frames(1);
        EXPECT_EQ(AudioLog(scenetest::kClick), (std::vector<std::string>{"stop", scenetest::kClick})) << c.tab;
        EXPECT_EQ(ActiveScene(), "MainScene");
    }
}

TEST_F(NavigationBarTest, ATabInTheMainSceneLoadsNothing) {
    auto* before = UIManager::Instance().get();
    Tap(Tab("Store"));
    Frames(5);
    EXPECT_EQ(UIManager::Instance().get(), before);
    EXPECT_FALSE(MySceneManager::Instance()->busy());
    EXPECT_EQ(Shown(), "23");
}

TEST_F(NavigationBarTest, CatsTabLeavesTheSoundsPlayingWhileTheBagShows) {
    engine::Connection bag = BottomNavigationBarCtrl::catsPanelShown.Connect([](bool& shown) { shown = true; });
    Tap(Tab("Cats"));
    Frames(1);
    EXPECT_EQ(AudioLog(scenetest::kClick), std::vector<std::string>{scenetest::kClick});
}

TEST_F(NavigationBarTest, BarSlidesAwayWithItsTabsOffAndComesBackBeforeTheyWork) {
    std::vector<engine::Vector3> told;
    engine::Connection tutorial = BottomNavigationBarCtrl::waitAnimation.Connect([&](engine::Vector3 p) { told.push_back(p); });
    const engine::Vector3 home = bar->transform().position();
    const engine::Vector3 talentHome = bar->Talent->transform().position();

    bar->Move(true);
    Advance(bar->duration + 0.05);
    EXPECT_FLOAT_EQ(bar->transform().position().y, bar->pos);
    EXPECT_FLOAT_EQ(bar->transform().position().x, home.x);
    ui->OpenPanel(0, true, true);
    for (auto* b : {&bar->Store, &bar->Cats, &bar->Fishing, &bar->Talent, &bar->Fishpond}) EXPECT_FALSE((*b)->IsInteractable());

    bar->Move(false);
    // Halfway home nothing is announced yet. The signal comes once, at the end of the slide, and
    // carries the resting place of the Talent tab.
    Advance(bar->duration * 0.5);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(bar->Store->IsInteractable());  // not until the slide is home
    Advance(bar->duration * 0.5 + 0.05);
    EXPECT_NEAR(bar->transform().position().y, home.y, 0.01);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NEAR(told[0].x, talentHome.x, 0.01);
    EXPECT_NEAR(told[0].y, talentHome.y, 0.01);
    EXPECT_TRUE(bar->Store->IsInteractable());

    // The slide is kept and plays again for the next cast.
    bar->Move(true);
    Advance(bar->duration + 0.05);
    EXPECT_FLOAT_EQ(bar->transform().position().y, bar->pos);
    bar->Move(false);
    Advance(bar->duration + 0.05);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(NavigationBarTest, ATabOfTheSlidAwayBarDoesNothing) {
    // No Advance stands between the move and the tap, so the tabs have to be off from the start of
    // the slide, not from its end.
    bar->Move(true);
    ui->OpenPanel(0, true, true);
    Tap(Tab("Store"));
    Frames(2);
    EXPECT_EQ(Shown(), "03");
    EXPECT_TRUE(AudioLog(scenetest::kClick).empty());
}

// If each of the three enables added a listener without dropping the old one, a single tap would
// stop the loop four times, counting the listener from the scene's load.
TEST_F(NavigationBarTest, ListenersDoNotPileUpOverEnables) {
    for (int i = 0; i < 3; ++i) {
        bar->gameObject().SetActive(false);
        bar->gameObject().SetActive(true);
    }
    Tap(Tab("Store"));
    EXPECT_EQ(loopStops, 1);
    EXPECT_EQ(bar->Store->onClick.listenerCount(), 1u);
}

}  // namespace
}  // namespace catcast
