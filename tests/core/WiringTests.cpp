// The check a Ctrl makes of the widgets its builder set: one line per missing widget with the
// object's path, an answer kept from the first check on.
#include <gtest/gtest.h>

#include "core/Wiring.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "tests/core/DataTestSupport.h"

namespace catcast {
namespace {

struct Probe : engine::Component {
    Probe() { wantsUpdate_ = false; }
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::GameObject> panel;
    Wiring wiring;
    int asked = 0;
    bool Wired() {
        return wiring.Check(*this, [this] {
            ++asked;
            return Widgets{{"title", title}, {"count", count}, {"panel", panel}};
        });
    }
};

class WiringTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
    Probe& Make() {
        auto& root = engine::GameObject::Create<engine::RectTransform>("Canvas");
        auto& screen = engine::GameObject::Create<engine::RectTransform>("Screen", &root);
        return screen.AddComponent<Probe>();
    }
    testdata::LogRecorder log;
};

TEST_F(WiringTest, EachMissingWidgetIsNamedOnceWithTheObjectsPath) {
    Probe& p = Make();
    p.count = &p.gameObject().AddComponent<engine::Text>();
    EXPECT_FALSE(p.Wired());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "Canvas/Screen: widget title is not wired");
    EXPECT_EQ(log.lines[1].text, "Canvas/Screen: widget panel is not wired");
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);

    // Asked again: the first answer, without a second look or a second line.
    p.title = &p.gameObject().AddComponent<engine::Text>();
    p.panel = &p.gameObject();
    EXPECT_FALSE(p.Wired());
    EXPECT_EQ(p.asked, 1);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(WiringTest, AFullyWiredScreenLogsNothing) {
    Probe& p = Make();
    p.title = &p.gameObject().AddComponent<engine::Text>();
    p.count = &p.gameObject().AddComponent<engine::Text>();
    p.panel = &p.gameObject();
    EXPECT_TRUE(p.Wired());
    EXPECT_TRUE(p.Wired());
    EXPECT_EQ(p.asked, 1);
    EXPECT_TRUE(log.lines.empty());
    // A widget that was set but whose object is gone counts as missing.
    auto& other = engine::GameObject::Create<engine::RectTransform>("Other");
    auto& text = other.AddComponent<engine::Text>();
    EXPECT_TRUE(RequireWidgets(p, {{"text", engine::Ref<engine::Text>(&text)}}));
    engine::Ref<engine::Text> gone(&text);
    engine::Destroy(&other);
    EXPECT_FALSE(RequireWidgets(p, {{"text", gone}}));
    EXPECT_TRUE(log.Has("Canvas/Screen: widget text is not wired"));
}

}  // namespace
}  // namespace catcast
