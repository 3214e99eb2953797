#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "tests/engine/UiTestFixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

std::vector<std::string> gLog;

// Records its Update, to see clicks land before the frame's Updates.
struct UpdateProbe : Component {
    void Update() override { gLog.push_back("update"); }
};

class UiEventTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gLog.clear();
    }
    // A button with an image, logging its clicks as `name`.
    Button& MakeButton(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size = {200, 100}) {
        auto& img = ImageBox(parent, name, pos, size);
        auto& b = img.gameObject().AddComponent<Button>();
        b.onClick.AddPersistentListener([name] { gLog.push_back("click " + name); });
        return b;
    }
    static std::string HitName(Vector2 p) {
        GameObject* g = EventSystem::ObjectUnder(p);
        return g ? g->name : "";
    }
};

}  // namespace

// ---------------------------------------------------------------- raycasts

TEST_F(UiEventTest, RaycastFindsTheTopMostTargetInDrawOrder) {
    auto& back = MakeCanvas("Back", 0);
    auto& front = MakeCanvas("Front", 5);
    ImageBox(back, "Under", {0, 0}, {400, 400});
    ImageBox(back, "Over", {100, 0}, {400, 400});        // later sibling: drawn on top
    ImageBox(front, "Popup", {0, 300}, {200, 300}).gameObject().layer = 5;
    Frame();

    EXPECT_EQ(HitName(Screen({-150, 0})), "Under");
    EXPECT_EQ(HitName(Screen({50, 0})), "Over");
    EXPECT_EQ(HitName(Screen({0, 300})), "Popup");      // the canvas drawn later wins, though built later too
    EXPECT_EQ(HitName(Screen({0, 900})), "");

    // The higher sorting order wins even when the canvas comes first in the hierarchy.
    back.GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(HitName(Screen({50, 180})), "Over");

    auto all = EventSystem::RaycastAll(Screen({50, 175}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name, "Over");
    EXPECT_EQ(all[1].gameObject->name, "Under");
    EXPECT_EQ(all[2].gameObject->name, "Popup");
    EXPECT_EQ(all[2].layer, 5);
}

TEST_F(UiEventTest, RaycastSkipsWhatCannotBeHit) {
    auto& canvas = MakeCanvas();
    ImageBox(canvas, "Floor", {0, 0}, {1000, 1000});
    auto& noTarget = ImageBox(canvas, "NoTarget", {0, 0}, {100, 100});
    noTarget.raycastTarget = false;
    auto& off = ImageBox(canvas, "Disabled", {200, 0}, {100, 100});
    off.SetEnabled(false);
    auto& hidden = ImageBox(canvas, "Hidden", {-200, 0}, {100, 100});
    hidden.gameObject().SetActive(false);
    // A group letting rays through, with a child group that blocks again.
    auto& ghost = Box(canvas, "Ghost", {0, 300}, {400, 200});
    ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;
    ImageBox(ghost, "GhostImage", {-100, 0}, {100, 100});
    auto& solid = Box(ghost, "Solid", {100, 0}, {100, 100});
    auto& g2 = solid.AddComponent<CanvasGroup>();
    g2.ignoreParentGroups = true;
    solid.AddComponent<Image>();
    // A text is a target too.
    auto& label = Box(canvas, "Label", {0, -300}, {200, 60}).AddComponent<Text>();
    label.text = "hi";
    Frame();

    EXPECT_EQ(HitName(Screen({0, 0})), "Floor");
    EXPECT_EQ(HitName(Screen({200, 0})), "Floor");
    EXPECT_EQ(HitName(Screen({-200, 0})), "Floor");
    EXPECT_EQ(HitName(Screen({-100, 300})), "Floor");
    EXPECT_EQ(HitName(Screen({100, 300})), "Solid");
    EXPECT_EQ(HitName(Screen({0, -300})), "Label");
    label.raycastTarget = false;
    EXPECT_EQ(HitName(Screen({0, -300})), "Floor");
}

TEST_F(UiEventTest, ScrollViewportClipsPicking) {
    auto& canvas = MakeCanvas();
    auto& view = Box(canvas, "View", {0, 0}, {400, 400});
    view.AddComponent<Image>();
    auto& content = Box(view, "Content", {0, 0}, {400, 1200});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = RectOf(content);
    ImageBox(content, "Inside", {0, 0}, {100, 100});
    ImageBox(content, "Outside", {0, 500}, {100, 100});   // content area above the view
    Frame();
    EXPECT_NE(view.GetComponent<RectMask2D>(), nullptr);
    EXPECT_EQ(HitName(Screen({0, 0})), "Inside");
    EXPECT_EQ(HitName(Screen({0, 500})), "");              // clipped away: nothing there
    EXPECT_FALSE(EventSystem::Raycast(Screen({0, 500})).has_value());
}

TEST_F(UiEventTest, IsPointerOverUIReportsThisFramesTouches) {
    auto& canvas = MakeCanvas();
    ImageBox(canvas, "Bar", {0, -1000}, {1080, 200});
    Press(Screen({0, -1000}), 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    Input::SetPointer(1, true, Screen({0, 500}));
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(1));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Release(Screen({0, -1000}), 0);
    Input::SetPointer(1, false, Screen({0, 500}));
    Frame();
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

// What lay under a finger as it went down stays on record while it is down and through the
// frame it lifts, whatever the screen does under it meanwhile.
TEST_F(UiEventTest, PressHitsKeepWhatLayUnderTheFingerAsItWentDown) {
    auto& canvas = MakeCanvas();
    ImageBox(canvas, "Floor", {0, 0}, {1000, 1000});
    auto& popup = ImageBox(canvas, "Popup", {0, 0}, {400, 400});
    popup.gameObject().layer = 5;
    auto& close = popup.gameObject().AddComponent<Button>();
    close.onClick.AddPersistentListener([&popup] { popup.gameObject().SetActive(false); });
    // Reads the record after the frame's handlers and updates, as a game's LateUpdate would.
    struct Reader : Component {
        std::vector<std::vector<std::string>> seen;
        void LateUpdate() override {
            std::vector<std::string> names;
            for (const RaycastHit& h : EventSystem::PressHits(0)) {
                EXPECT_EQ(h.graphic, nullptr);
                names.push_back(h.gameObject ? h.gameObject->name + "/" + std::to_string(h.layer) : "?");
            }
            seen.push_back(names);
        }
    };
    auto& reader = GameObject::Create("Reader").AddComponent<Reader>();
    Frame();
    using Names = std::vector<std::string>;
    const Names both{"Popup/5", "Floor/0"};

    reader.seen.clear();
    Tap(Screen({0, 0}));  // the click closes the pop-up in the frame the finger lifts
    Frame();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(reader.seen, (std::vector<Names>{both, both, {}}));

    // A pop-up opened under a finger already down is not on its record either.
    reader.seen.clear();
    Press(Screen({0, 0}));
    popup.gameObject().SetActive(true);
    MoveTo(Screen({10, 0}));
    EXPECT_EQ(reader.seen, (std::vector<Names>{{"Floor/0"}, {"Floor/0"}}));
    Release(Screen({10, 0}));

    // Over nothing, nothing; each finger has its own record.
    reader.seen.clear();
    Input::SetPointer(1, true, Screen({0, 0}));
    Press(Screen({0, 900}), 0);
    EXPECT_EQ(reader.seen, (std::vector<Names>{{}}));
    EXPECT_EQ(EventSystem::PressHits(1).size(), 2u);
}

// ---------------------------------------------------------------- clicks

TEST_F(UiEventTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    auto& canvas = MakeCanvas();
    GameObject::Create("Probe").AddComponent<UpdateProbe>();
    auto& a = MakeButton(canvas, "A", {0, 0});
    MakeButton(canvas, "B", {0, 300});
    Frame();

    gLog.clear();
    Input::SetPointer(0, true, Screen({0, 0}));
    Frame();
    Input::SetPointer(0, false, Screen({0, 0}));
    Frame();
    // The click runs in the input phase, before the frame's Updates.
    EXPECT_EQ(gLog, (std::vector<std::string>{"update", "click A", "update"}));

    struct Case {
        const char* name;
        std::function<void()> setup;
        Vector2 press, release;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"press A release B", [] {}, {0, 0}, {0, 300}, {}},
        {"press A release outside", [] {}, {0, 0}, {0, 800}, {}},
        {"press outside release A", [] {}, {0, 800}, {0, 0}, {}},
        {"not interactable", [&] { a.interactable = false; }, {0, 0}, {0, 0}, {}},
        {"component disabled", [&] { a.SetEnabled(false); }, {0, 0}, {0, 0}, {}},
        {"B still fine", [] {}, {0, 300}, {0, 300}, {"click B"}},
        {"group not interactable", [&] { canvas.AddComponent<CanvasGroup>().interactable = false; }, {0, 300}, {0, 300}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        gLog.clear();
        Press(Screen(c.press));
        Release(Screen(c.release));
        std::vector<std::string> clicks;
        for (auto& l : gLog)
            if (l.rfind("click", 0) == 0) clicks.push_back(l);
        EXPECT_EQ(clicks, c.clicks);
        a.interactable = true;
        a.SetEnabled(true);
    }
}

TEST_F(UiEventTest, RemoveAllListenersKeepsTheWiredOnes) {
    auto& canvas = MakeCanvas();
    auto& b = MakeButton(canvas, "A", {0, 0});
    auto id = b.onClick.AddListener([] { gLog.push_back("added 1"); });
    b.onClick.AddListener([] { gLog.push_back("added 2"); });
    Tap(Screen({0, 0}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"click A", "added 1", "added 2"}));

    gLog.clear();
    b.onClick.RemoveListener(id);
    b.onClick.Invoke();
    EXPECT_EQ(gLog, (std::vector<std::string>{"click A", "added 2"}));

    gLog.clear();
    b.onClick.RemoveAllListeners();
    Tap(Screen({0, 0}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"click A"}));
    EXPECT_EQ(b.onClick.listenerCount(), 0u);
    EXPECT_EQ(b.onClick.persistentListenerCount(), 1u);
}

TEST_F(UiEventTest, ListenersMayChangeTheListWhileItRuns) {
    UIEvent<int> ev;
    ListenerId second = 0;
    ev.AddListener([&](int v) {
        gLog.push_back("first " + std::to_string(v));
        ev.RemoveListener(second);                                        // not called any more
        ev.AddListener([](int) { gLog.push_back("late"); });              // waits for the next run
        throw std::runtime_error("boom");                                 // logged; the rest go on
    });
    second = ev.AddListener([](int) { gLog.push_back("second"); });
    ev.AddListener([&](int) {
        gLog.push_back("third");
        ev.RemoveAllListeners();
    });
    ev.Invoke(7);
    EXPECT_EQ(gLog, (std::vector<std::string>{"first 7", "third"}));
    gLog.clear();
    ev.Invoke(8);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(UiEventTest, ADisabledButtonShowsItsDisabledTint) {
    auto& canvas = MakeCanvas();
    auto& b = MakeButton(canvas, "A", {0, 0});
    auto* img = b.GetComponent<Image>();
    Frame();
    EXPECT_EQ(img->tint(), b.colors.normalColor);
    b.interactable = false;
    Frame();
    EXPECT_EQ(img->tint(), b.colors.disabledColor);
    Press(Screen({0, 0}));
    EXPECT_EQ(img->tint(), b.colors.disabledColor);  // no pressed look either
    Release(Screen({0, 0}));
    b.interactable = true;
    Press(Screen({0, 0}));
    EXPECT_EQ(img->tint(), b.colors.pressedColor);
    Release(Screen({0, 0}));
    EXPECT_EQ(img->tint(), b.colors.normalColor);
}

// ---------------------------------------------------------------- drags

TEST_F(UiEventTest, DragOverAScrollViewScrollsItAndCancelsTheClick) {
    auto& canvas = MakeCanvas();
    auto& view = Box(canvas, "View", {0, 0}, {600, 1000});
    view.AddComponent<Image>();
    auto& content = Box(view, "Content", {0, 0}, {600, 3000});
    RectOf(content)->SetAnchors({0, 1}, {1, 1});
    RectOf(content)->SetPivot({0.5f, 1});
    RectOf(content)->SetSizeDelta({0, 3000});
    RectOf(content)->SetAnchoredPosition({0, 0});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = RectOf(content);
    scroll.inertia = false;
    MakeButton(content, "Item", {0, -200});
    RectOf(*content.Find("Item"))->SetAnchors({0.5f, 1}, {0.5f, 1});  // 200 below the content's top
    Frame();
    Vector2 item = Screen({0, 500 - 200});   // the view's top is at +500

    // A small wobble is still a tap.
    Press(item);
    MoveTo(item + Vector2{0, 5});
    Release(item + Vector2{0, 5});
    EXPECT_EQ(gLog, (std::vector<std::string>{"click Item"}));

    // A real drag moves the content with the finger and no click follows.
    gLog.clear();
    Press(item);
    MoveTo(item + Vector2{0, 60});
    MoveTo(item + Vector2{0, 300});
    EXPECT_TRUE(scroll.isDragging());
    // The content follows the finger from where the drag began (past the threshold).
    EXPECT_NEAR(RectOf(content)->anchoredPosition().y, 240, 0.5f);
    Release(item + Vector2{0, 300});
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(scroll.isDragging());
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 240.f / 2000.f, 1e-3f);
}

TEST_F(UiEventTest, HandlersMayTearDownTheScreenTheyRunIn) {
    // A click that replaces the scene at once frees the button, its canvas and the rest of
    // the press while the click is being delivered.
    SceneManager::Register("UiNext", [](Scene&) { GameObject::Create("Fresh"); });
    SceneManager::Register("UiFirst", [this](Scene&) {
        auto& canvas = MakeCanvas();
        auto& view = Box(canvas, "View", {0, 0}, {600, 600});
        view.AddComponent<Image>();
        auto& content = Box(view, "Content", {0, 0}, {600, 2000});
        view.AddComponent<ScrollRect>().content = RectOf(content);
        auto& b = MakeButton(content, "Go", {0, 0});
        b.onClick.AddListener([] { SceneManager::LoadScene("UiNext"); });
        auto& gone = MakeButton(content, "Gone", {0, 200});
        gone.onClick.AddListener([&gone] { Destroy(gone.gameObject()); });
    });
    SceneManager::LoadScene("UiFirst");
    Frame();
    Tap(Screen({0, 200}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"click Gone"}));
    Tap(Screen({0, 200}));  // destroyed at the end of the frame: nothing there now
    EXPECT_EQ(gLog.size(), 1u);
    Tap(Screen({0, 0}));
    EXPECT_EQ(gLog.back(), "click Go");
    EXPECT_NE(GameObject::FindInScenes("Fresh"), nullptr);
    EXPECT_EQ(GameObject::FindInScenes("Canvas"), nullptr);
    Frame();
}
