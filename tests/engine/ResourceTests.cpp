/*
 * Checks how Resources turns paths into sprites, texts and object trees, using real files written
 * below temporary directories. The loading tests write their images or index first, then compare
 * the rects, textures and pointers that come back and count the log lines produced. The first
 * group works from a resource root alone. The second adds an asset root, whose atlas.json maps
 * sprite names to rects on larger pages. Results are cached, so an index goes through the
 * fixture's helper, which clears the cache, before any name in it is loaded.
 */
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
    // Width and height differ, so a header read with the two swapped would fail below.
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
    // The scheme and the extension must both fall away before the cache is asked. Comparing
    // pointers shows it is the same object, where an equal copy would pass a comparison of fields.
    EXPECT_EQ(Resources::LoadSprite("resources://Fish/12.png").get(), s.get());
}

TEST_F(Resource, MissingOrBrokenImageGivesAPlaceholderAndOneWarning) {
    fs::create_directories(root / "UI");
    // One path has no file, the other has a file without a PNG header; both must end in the same
    // kind of placeholder.
    std::ofstream(root / "UI" / "broken.png") << "not an image at all, just text";
    for (const char* path : {"UI/absent", "UI/broken"}) {
        SCOPED_TRACE(path);
        SpritePtr a = Resources::LoadSprite(path);
        SpritePtr b = Resources::LoadSprite(path);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->missing);
        // Dropping the three characters of "UI/" leaves the last path component, which a
        // placeholder keeps as its name.
        EXPECT_EQ(a->name, std::string(path).substr(3));
        EXPECT_EQ(a->size(), Vector2(100, 100));  // nothing downstream divides by zero
        EXPECT_EQ(a->textureSize, Vector2(0, 0));
        // The placeholder is cached like a real sprite, so the second load neither builds another
        // nor warns again.
        EXPECT_EQ(a.get(), b.get());
    }
    EXPECT_EQ(Count(LogLevel::Warning, "UI/absent.png"), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "UI/broken.png"), 1);
}

TEST_F(Resource, CutSpriteKeepsTheRectAndClipsOneThatLeavesTheImage) {
    WritePng(root / "Atlas.png", 512, 256);
    // 10 + 100 and 20 + 50 stay within 512 x 256, so the rect comes back untouched and nothing is
    // logged.
    SpritePtr inside = Resources::CutSprite("Atlas", {10, 20, 100, 50}, {0.5f, 0.5f}, 100, "身体");
    EXPECT_EQ(inside->name, "身体");
    EXPECT_EQ(inside->texture, "Atlas");
    EXPECT_EQ(inside->rect, (Rect{10, 20, 100, 50}));
    EXPECT_EQ(inside->textureSize, Vector2(512, 256));
    EXPECT_TRUE(logs.empty());

    // 480 + 100 passes the width of 512, leaving 32, and 200 + 100 passes the height of 256,
    // leaving 56. The origin does not move.
    SpritePtr over = Resources::CutSprite("Atlas", {480, 200, 100, 100});
    EXPECT_EQ(over->rect, (Rect{480, 200, 32, 56}));
    EXPECT_EQ(Count(LogLevel::Warning, "clipped"), 1);

    // Without an image there are no bounds to clip against, so the requested rect survives and
    // layout keeps its size.
    SpritePtr lost = Resources::CutSprite("NoAtlas", {0, 0, 40, 30}, {0.5f, 0.5f}, 0);
    EXPECT_TRUE(lost->missing);
    EXPECT_EQ(lost->rect, (Rect{0, 0, 40, 30}));
    EXPECT_EQ(lost->pixelsPerUnit, 100.f);  // 0 would divide by zero in every size
}

TEST_F(Resource, FolderListsImagesInNaturalOrderAndAMissingFolderWarnsOnce) {
    // Written out of order on purpose; a plain string sort would give f1, f10, f2.
    for (const char* n : {"f10", "f2", "f1"}) WritePng(root / "Fish_Gold" / "12" / (std::string(n) + ".png"), 8, 8);
    std::ofstream(root / "Fish_Gold" / "12" / "notes.txt") << "ignored";
    auto frames = Resources::LoadAllSprites("Fish_Gold/12");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->name, "f1");
    EXPECT_EQ(frames[1]->name, "f2");
    EXPECT_EQ(frames[2]->name, "f10");
    EXPECT_TRUE(Resources::HasSprites("Fish_Gold/12"));

    // Asked twice, and once more through HasSprites, yet the folder is reported a single time.
    EXPECT_TRUE(Resources::LoadAllSprites("Fish_Gold/99").empty());
    EXPECT_TRUE(Resources::LoadAllSprites("Fish_Gold/99").empty());
    EXPECT_FALSE(Resources::HasSprites("Fish_Gold/99"));
    EXPECT_EQ(Count(LogLevel::Warning, "Fish_Gold/99"), 1);
}

namespace {
// Records what Awake saw. The start value of -1 tells an Awake that never ran from one that ran
// while price was still 0.
struct Probe : Component {
    int price = 0;
    int priceAtAwake = -1;
    void Awake() override { priceAtAwake = price; }
};
}  // namespace

TEST_F(Resource, TemplateBuildsUnderTheParentWithFieldsSetBeforeAwake) {
    Resources::RegisterTemplate("Tests/ResourceFish", [](GameObject* parent) -> GameObject& {
        auto& go = GameObject::Create("Fish", parent);
        // The price is assigned after AddComponent returns, so Awake can see 12 only if it is held
        // back while the template is being built.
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
    // The return type is spelled out because a body that only throws would deduce void. The
    // exception must stop inside Instantiate, with its text reaching the log.
    Resources::RegisterTemplate("Tests/Bad", [](GameObject*) -> GameObject& { throw std::runtime_error("no sprite"); });
    EXPECT_EQ(Resources::Instantiate("Tests/Bad"), nullptr);
    EXPECT_EQ(Count(LogLevel::Error, "no sprite"), 1);
}

// ---------------------------------------------------------------- the built assets

namespace {
// A second root with an atlas index, as the build's picture step leaves it.
class AssetRoot : public enginetest::TempResourceRoot {
protected:
    fs::path assets;
    void SetUp() override {
        TempResourceRoot::SetUp();
        // The suffix makes a sibling of root, not a child, so a file under one root is never also
        // under the other.
        assets = root.string() + "-assets";
        fs::remove_all(assets);
        fs::create_directories(assets);
        Resources::SetAssetRoot(assets);
    }
    void TearDown() override {
        // Resources is global, so it lets go of the directory before that is deleted and the next
        // test starts without an asset root.
        Resources::SetAssetRoot({});
        fs::remove_all(assets);
        TempResourceRoot::TearDown();
    }
    void WriteIndex(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the index is complete on
        // disk before the cache is cleared.
        std::ofstream(assets / "atlas.json") << json;
        Resources::ClearCache();
    }
};
}  // namespace

TEST_F(AssetRoot, AtlasEntriesGiveTheirPageRectPivotUnitsAndBorders) {
    // Fish/12 leaves out the pivot and the button leaves out ppu, so each shows a default: the
    // centre and 100. Fish/13 is refused because 1000 + 256 passes the page width of 1024.
    WriteIndex(R"({"pages": {"atlas/ui-0": [1024, 512]},
        "sprites": {"Fish/12": {"page": "atlas/ui-0", "rect": [10, 20, 256, 128], "ppu": 200},
                    "UI/Button/橙": {"page": "atlas/ui-0", "rect": [300, 0, 120, 120], "pivot": [0, 1], "border": [44, 40, 44, 36]},
                    "Fish/13": {"page": "atlas/ui-0", "rect": [1000, 0, 256, 128]},
                    "Fish/14": {"page": "atlas/none", "rect": [0, 0, 8, 8]},
                    "Fish/15": {"rect": [0, 0, 8, 8]}}})");
    SpritePtr fish = Resources::LoadSprite("Fish/12");
    EXPECT_FALSE(fish->missing);
    EXPECT_EQ(fish->name, "12");
    EXPECT_EQ(fish->texture, "atlas/ui-0");
    EXPECT_EQ(fish->rect, (Rect{10, 20, 256, 128}));
    EXPECT_EQ(fish->textureSize, Vector2(1024, 512));
    EXPECT_EQ(fish->pixelsPerUnit, 200.f);
    EXPECT_EQ(fish->pivot, Vector2(0.5f, 0.5f));
    // The size is that of the entry, not of the 1024 x 512 page holding it.
    EXPECT_EQ(Resources::ImageSize("Fish/12"), Vector2(256, 128));
    EXPECT_EQ(Resources::LoadSprite("resources://Fish/12.png").get(), fish.get());

    SpritePtr button = Resources::LoadSprite("UI/Button/橙");
    EXPECT_EQ(button->pivot, Vector2(0, 1));
    EXPECT_EQ(button->pixelsPerUnit, 100.f);
    // The border is a plain array, which would compare by address, so its four floats are copied
    // into a vector.
    EXPECT_EQ(std::vector<float>(button->border, button->border + 4), (std::vector<float>{44, 40, 44, 36}));

    // Entries that leave their page, name no page or have none are skipped, in one line.
    for (const char* bad : {"Fish/13", "Fish/14", "Fish/15"}) EXPECT_TRUE(Resources::LoadSprite(bad)->missing) << bad;
    EXPECT_EQ(Count(LogLevel::Warning, "3 entries"), 1);
    EXPECT_EQ(Resources::AtlasNames(), (std::vector<std::string>{"Fish/12", "UI/Button/橙"}));
}

TEST_F(AssetRoot, TheResourceRootWinsAndBothRootsAreSearched) {
    WriteIndex(R"({"pages": {"atlas/p": [64, 64]}, "sprites": {"UI/a": {"page": "atlas/p", "rect": [0, 0, 8, 8]},
                                                          "UI/b": {"page": "atlas/p", "rect": [8, 0, 8, 8]}}})");
    // 30 x 20 differs from the 8 x 8 atlas entry of the same name, so the rect tells which source
    // was used.
    WritePng(root / "UI" / "a.png", 30, 20);       // a picture kept with the resources wins
    WritePng(assets / "UI" / "c.png", 12, 12);     // a loose built picture
    WritePng(assets / "atlas" / "p.png", 64, 64);
    EXPECT_EQ(Resources::LoadSprite("UI/a")->texture, "UI/a");
    EXPECT_EQ(Resources::LoadSprite("UI/a")->rect, (Rect{0, 0, 30, 20}));
    EXPECT_EQ(Resources::LoadSprite("UI/b")->texture, "atlas/p");
    SpritePtr c = Resources::LoadSprite("UI/c");
    EXPECT_FALSE(c->missing);
    EXPECT_EQ(c->rect, (Rect{0, 0, 12, 12}));
    EXPECT_EQ(Resources::Find("atlas/p.png"), assets / "atlas" / "p.png");
    EXPECT_EQ(Resources::Find("UI/a.png"), root / "UI" / "a.png");
    EXPECT_TRUE(Resources::Find("UI/none.png").empty());

    // Folders list files of both roots and atlas entries, once each.
    auto all = Resources::LoadAllSprites("UI");
    // "a" is both a file and an atlas entry but counts once, "b" exists only in the atlas, and "c"
    // only as a file under assets.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "a");
    EXPECT_EQ(all[1]->name, "b");
    EXPECT_EQ(all[2]->name, "c");

    // Texts are read from the assets too (the figure's sheet description lives there).
    std::ofstream(assets / "sheet.json") << R"({"SubTexture": []})";
    EXPECT_EQ(Resources::LoadText("sheet"), std::optional<std::string>(R"({"SubTexture": []})"));
    // Even the failed Find above must stay silent.
    EXPECT_TRUE(logs.empty());
}

TEST_F(AssetRoot, CutSpriteMeasuresInsideASheetPackedIntoAPage) {
    WriteIndex(R"({"pages": {"atlas/figure": [2048, 1024]},
        "sprites": {"Figure/猫": {"page": "atlas/figure", "rect": [100, 200, 512, 256]}}})");
    // The rect is relative to the sheet, whose corner lies at (100, 200) on the page, so (10, 20)
    // becomes (110, 220).
    SpritePtr part = Resources::CutSprite("Figure/猫", {10, 20, 100, 50}, {0.5f, 0.5f}, 100, "身体");
    EXPECT_EQ(part->texture, "atlas/figure");
    EXPECT_EQ(part->rect, (Rect{110, 220, 100, 50}));
    EXPECT_TRUE(logs.empty());
    // Clipped to the sheet, not the page.
    SpritePtr over = Resources::CutSprite("Figure/猫", {480, 200, 100, 100});
    // The 512 x 256 sheet cuts the part to 32 x 56, then its corner is added: 100 + 480 and 200 +
    // 200. The 2048 x 1024 page would have held the full 100 x 100.
    EXPECT_EQ(over->rect, (Rect{580, 400, 32, 56}));
    EXPECT_EQ(Count(LogLevel::Warning, "clipped"), 1);
}

TEST_F(AssetRoot, ABrokenIndexIsLoggedAndItsNamesArePlaceholders) {
    WriteIndex("{not json");
    EXPECT_TRUE(Resources::LoadSprite("UI/a")->missing);
    EXPECT_TRUE(Resources::LoadSprite("UI/b")->missing);
    // Two names were looked up, but the unreadable index is reported once; each name still gets
    // its own missing-image warning.
    EXPECT_EQ(Count(LogLevel::Error, "atlas index"), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "UI/a.png"), 1);
}
