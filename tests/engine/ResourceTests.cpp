#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "tests/engine/TempResourceRoot.h"

using namespace engine;
using enginetest::WritePng;
namespace fs = std::filesystem;

namespace {

class Resource : public enginetest::TempResourceRoot {};
}  // namespace

TEST_F(Resource, SpriteSizeComesFromThePngHeaderAndIsCachedByPath) {
    WritePng(root / "Fish" / "12.png", 256, 128);
    SpritePtr s = Resources::LoadSprite("Fish/12");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->missing);
    EXPECT_EQ(s->name, "12");
    EXPECT_EQ(s->texture, "Fish/12");
    EXPECT_EQ(s->rect, (Rect{0, 0, 256, 128}));
    EXPECT_EQ(s->textureSize, Vector2(256, 128));
    EXPECT_EQ(s->pivot, Vector2(0.5f, 0.5f));
    // Same path in the game's other spellings: one cached sprite.
    EXPECT_EQ(Resources::LoadSprite("Fish/12").get(), s.get());
    EXPECT_EQ(Resources::LoadSprite("resources://Fish/12.png").get(), s.get());
}

TEST_F(Resource, MissingOrBrokenImageGivesAPlaceholderAndOneWarning) {
    fs::create_directories(root / "UI");
    std::ofstream(root / "UI" / "broken.png") << "not an image at all, just text";
    for (const char* path : {"UI/absent", "UI/broken"}) {
        SCOPED_TRACE(path);
        SpritePtr a = Resources::LoadSprite(path);
        SpritePtr b = Resources::LoadSprite(path);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->missing);
        EXPECT_EQ(a->name, std::string(path).substr(3));
        EXPECT_EQ(a->size(), Vector2(100, 100));  // nothing downstream divides by zero
        EXPECT_EQ(a->textureSize, Vector2(0, 0));
        EXPECT_EQ(a.get(), b.get());
    }
    EXPECT_EQ(Count(LogLevel::Warning, "UI/absent.png"), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "UI/broken.png"), 1);
}

TEST_F(Resource, CutSpriteKeepsTheRectAndClipsOneThatLeavesTheImage) {
    WritePng(root / "Atlas.png", 512, 256);
    SpritePtr inside = Resources::CutSprite("Atlas", {10, 20, 100, 50}, {0.5f, 0.5f}, 100, "身体");
    EXPECT_EQ(inside->name, "身体");
    EXPECT_EQ(inside->texture, "Atlas");
    EXPECT_EQ(inside->rect, (Rect{10, 20, 100, 50}));
    EXPECT_EQ(inside->textureSize, Vector2(512, 256));
    EXPECT_TRUE(logs.empty());

    SpritePtr over = Resources::CutSprite("Atlas", {480, 200, 100, 100});
    EXPECT_EQ(over->rect, (Rect{480, 200, 32, 56}));
    EXPECT_EQ(Count(LogLevel::Warning, "clipped"), 1);

    SpritePtr lost = Resources::CutSprite("NoAtlas", {0, 0, 40, 30}, {0.5f, 0.5f}, 0);
    EXPECT_TRUE(lost->missing);
    EXPECT_EQ(lost->rect, (Rect{0, 0, 40, 30}));
    EXPECT_EQ(lost->pixelsPerUnit, 100.f);  // 0 would divide by zero in every size
}

TEST_F(Resource, FolderListsImagesInNaturalOrderAndAMissingFolderWarnsOnce) {
    for (const char* n : {"f10", "f2", "f1"}) WritePng(root / "Fish_Gold" / "12" / (std::string(n) + ".png"), 8, 8);
    std::ofstream(root / "Fish_Gold" / "12" / "notes.txt") << "ignored";
    auto frames = Resources::LoadAllSprites("Fish_Gold/12");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->name, "f1");
    EXPECT_EQ(frames[1]->name, "f2");
    EXPECT_EQ(frames[2]->name, "f10");
    EXPECT_TRUE(Resources::HasSprites("Fish_Gold/12"));

    EXPECT_TRUE(Resources::LoadAllSprites("Fish_Gold/99").empty());
    EXPECT_TRUE(Resources::LoadAllSprites("Fish_Gold/99").empty());
    EXPECT_FALSE(Resources::HasSprites("Fish_Gold/99"));
    EXPECT_EQ(Count(LogLevel::Warning, "Fish_Gold/99"), 1);
}

namespace {
struct Probe : Component {
    int price = 0;
    int priceAtAwake = -1;
    void Awake() override { priceAtAwake = price; }
};
}  // namespace

TEST_F(Resource, TemplateBuildsUnderTheParentWithFieldsSetBeforeAwake) {
    Resources::RegisterTemplate("Tests/ResourceFish", [](GameObject* parent) -> GameObject& {
        auto& go = GameObject::Create("Fish", parent);
        go.AddComponent<Probe>().price = 12;
        GameObject::Create("evasion", &go);
        return go;
    });
    auto& sea = GameObject::Create("Sea");
    GameObject* fish = Resources::Instantiate("Tests/ResourceFish", &sea);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->parent(), &sea);
    ASSERT_NE(fish->Find("evasion"), nullptr);
    auto* probe = fish->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->awoken());
    EXPECT_EQ(probe->priceAtAwake, 12);

    EXPECT_EQ(Resources::Instantiate("Tests/Nothing", &sea), nullptr);
    EXPECT_EQ(Count(LogLevel::Error, "Tests/Nothing"), 1);
}

TEST_F(Resource, TemplateThatThrowsIsLoggedAndGivesNull) {
    Resources::RegisterTemplate("Tests/Bad", [](GameObject*) -> GameObject& { throw std::runtime_error("no sprite"); });
    EXPECT_EQ(Resources::Instantiate("Tests/Bad"), nullptr);
    EXPECT_EQ(Count(LogLevel::Error, "no sprite"), 1);
}
