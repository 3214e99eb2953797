// Every picture the game asks for has a file after the build: the names the scenes load as
// they are built and opened, the names the tables give, the picture paths written in the code,
// and the pictures the screens still to come are laid out with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/EquipmentIcons.h"
#include "core/data/EquipmentTable.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "scenes/Scenes.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {
namespace fs = std::filesystem;
// The build's output folder, not the source tree: the fixture checks for atlas.json here and
// serves the pictures from it, so these tests need a finished build.
const fs::path kAssets = fs::path(CATCAST_BINARY_DIR) / "assets";

// Each name starts with a line break, so the list begins on its own line after the colon of a
// failure message. The set has already sorted the names and dropped repeats.
std::string Join(const std::set<std::string>& names) {
    std::string out;
    for (auto& n : names) out += "\n  " + n;
    return out;
}

// The last argument of parse turns exceptions off. A file that cannot be opened reads as empty
// text, and that or malformed JSON gives a discarded value for which is_object() is false, so a
// caller can fail with the file's name instead of being thrown out of the test.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

// Serves the built pictures to a headless game and gathers evidence in two ways: atlas_ holds the
// names that exist, for tests that compare lists, and missing_ holds the names the running game
// asked for in vain.
class PictureNames : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so without a build the
        // tests stop at this message instead of listing every picture as absent.
        ASSERT_TRUE(fs::is_regular_file(kAssets / "atlas.json")) << "no pictures in " << kAssets << ": build the project first";
        engine::Resources::SetAssetRoot(kAssets);
        engine::Renderer::SetCollect(true);  // figures load their pictures when drawn
        // Keeps only picture requests: the message must start with the prefix and end in ".png",
        // or in "/" as a folder joined to an empty name would. "resource not found: UI/a.png" is
        // stored as "UI/a.png", while a lost sound is passed over.
        logId_ = engine::Log::AddCallback([this](const std::string& m, const std::string&, engine::LogLevel) {
            const std::string prefix = "resource not found: ";
            if (m.rfind(prefix, 0) == 0 && (m.ends_with(".png") || m.ends_with("/"))) missing_.insert(m.substr(prefix.size()));
        });
        auto names = engine::Resources::AtlasNames();
        atlas_.insert(names.begin(), names.end());
    }
    // The callback captures this fixture and writes to missing_, so it has to be gone before the
    // fixture is destroyed. The collect flag and the asset root are set through static calls and
    // would otherwise carry over into later tests.
    void TearDown() override {
        engine::Log::RemoveCallback(logId_);
        engine::Renderer::SetCollect(false);
        engine::Resources::SetAssetRoot({});
        SceneFixture::TearDown();
    }
    // The names that are not pictures of the atlas.
    std::set<std::string> Absent(const std::vector<std::string>& names) const {
        std::set<std::string> out;
        for (auto& n : names)
            if (!atlas_.count(n)) out.insert(n);
        return out;
    }
    // The frames after opening matter: figures ask for their pictures only when drawn, so a check
    // straight after DebugOpen could miss them.
    void Open(const std::string& what) {
        DebugOpen(what);
        Frames(12);
    }

    // The order of atlas_ is relied on: the scan of the code uses lower_bound to search it by
    // prefix.
    std::set<std::string> atlas_, missing_;
    int logId_ = 0;
};

// Nothing is checked per screen. The log callback fills missing_ through all the loads, and the
// single check at the end lists every lost picture at once.
TEST_F(PictureNames, EveryScreenBuiltAndOpenedFindsItsPictures) {
    Load("StartScene");
    Load("MainScene");
    for (const char* what : {"tab:0", "tab:1", "tab:2", "tab:3", "tab:4", "avatars", "avatar"}) Open(what);
    // Every sea: its background, its fish and their golden forms.
    for (int32_t checkpoint = 0; checkpoint < 5; ++checkpoint) {
        // Set before the load, so that the scene is built for this sea. Indexes 0 to 4 stand for
        // the seas whose pictures are numbered 1 to 5.
        GameManager::Instance()->currentCheckPoint = checkpoint;
        Load("Level", 5);
    }
    EXPECT_TRUE(missing_.empty()) << "pictures asked for without a file:" << Join(missing_);
}

TEST_F(PictureNames, EveryPictureTheTablesNameIsDrawn) {
    std::vector<std::string> names;
    for (auto& id : engine::Resources::ListTexts("SO")) {
        auto record = ReadJson(engine::Resources::Root() / "SO" / (id + ".json"));
        ASSERT_TRUE(record.is_object()) << id;
        std::string sprite = record.value("sprite", "");
        names.push_back(sprite);
        // A fish needs a second picture for its golden form under the same name: "Fish/7" also
        // asks for "Fish_Gold/7", the 5 being the length of "Fish/".
        if (sprite.rfind("Fish/", 0) == 0) names.push_back("Fish_Gold/" + sprite.substr(5));
    }
    EquipmentTable table = EquipmentTable::Load();
    // With an empty table the loops over the equipment would run zero times and pass without
    // checking anything.
    ASSERT_FALSE(table.allEquipments.empty());
    for (auto& s : EquipmentIcons::DefaultSprites(table)) names.push_back(s.path);
    for (auto& b : EquipmentIcons::DefaultBasemaps()) names.push_back(b);
    for (auto& c : GameData::checkpointDatas) names.push_back("UI/关卡/" + c.Name);
    for (int i = 1; i <= 5; ++i) {
        names.push_back("Level/Sea" + std::to_string(i));
        names.push_back("Figure/船/前" + std::to_string(i));
        names.push_back("Figure/船/后" + std::to_string(i));
    }
    // The figure stand-ins' pictures.
    for (auto& f : fs::directory_iterator(engine::Resources::Root() / "Skeleton")) {
        auto data = ReadJson(f.path());
        ASSERT_TRUE(data.is_object()) << f.path();
        // The default object stands in when the key is absent, so such a figure fails the next
        // check by name.
        const nlohmann::json pictures = data.value("pictures", nlohmann::json::object());
        EXPECT_FALSE(pictures.empty()) << f.path() << " shows no picture";
        for (auto& [animation, path] : pictures.items()) names.push_back(path.get<std::string>());
    }
    // The figure's hooks are sprites of their own; its other parts are cut from one sheet.
    names.push_back("Figure/鱼钩/小鱼钩");
    // Cat parts are not atlas names of their own. They are looked up among the SubTexture names of
    // this sheet and gathered in lacking, apart from names.
    names.push_back("Figure/猫");
    std::set<std::string> parts;
    auto sheet = ReadJson(kAssets / "Figure" / "猫.json");
    ASSERT_TRUE(sheet.is_object());
    for (auto& p : sheet["SubTexture"]) parts.insert(p.value("name", ""));
    std::set<std::string> lacking;
    auto cats = ReadJson(engine::Resources::Root() / "Cat.json");
    for (auto& [id, cat] : cats.items()) {
        // Cat 1 uses the plain part names and the others add their ID: cat 3 needs "身体_猫3",
        // "前手_猫3" and "后手_猫3".
        std::string body = id == "1" ? "身体" : "身体_猫" + id;
        std::string paw = id == "1" ? "" : "_猫" + id;
        for (const std::string& part : {body, "前手" + paw, "后手" + paw})
            if (!parts.count(part)) lacking.insert(part);
    }
    for (auto& e : table.allEquipments) {
        // Type 2 items are whole pictures and go through the atlas check. Type 3 is left out here,
        // and the other types must be parts of the sheet under the item's own name.
        if (e->Type == 2) names.push_back("Figure/鱼钩/" + e->Name);
        else if (e->Type != 3 && !parts.count(e->Name)) lacking.insert(e->Name);
    }
    if (!parts.count("小鱼竿")) lacking.insert("小鱼竿");
    EXPECT_TRUE(lacking.empty()) << "figure parts missing from the sheet:" << Join(lacking);
    EXPECT_TRUE(Absent(names).empty()) << "pictures the tables name without a file:" << Join(Absent(names));
}

// Picture paths written in the code: a whole name must be drawn; a name that code completes
// ("Avatar/头像" + n, "UI/关卡/" + name) must begin at least one picture.
TEST_F(PictureNames, EveryPicturePathWrittenInTheCodeIsDrawn) {
    // Group 1 is the path without its quotes. The match is case-sensitive, so an include such as
    // "fishing/HarvestMap.h" is not taken for a picture, and a literal with a space, a brace or an
    // angle bracket before its closing quote is skipped.
    const std::regex literal(R"re("((?:UI|Level|Fishing|Fish|Fish_Gold|Chest|Equipment|Avatar|Figure|Store|Decoration)/[^"<>{} ]*)")re");
    std::set<std::string> absent;
    int seen = 0;
    for (const char* dir : {"core", "hud", "fishing", "progression", "scenes"}) {
        for (auto& f : fs::recursive_directory_iterator(fs::path(CATCAST_SOURCE_DIR) / dir)) {
            if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
            std::ifstream in(f.path());
            std::stringstream s;
            s << in.rdbuf();
            std::string text = s.str();
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                std::string name = (*m)[1];
                ++seen;
                if (atlas_.count(name)) continue;
                // lower_bound gives the first name not less than this one, and names sharing a
                // prefix sort together, so looking at that one entry is enough. "Avatar/头像" is no
                // picture itself but lands on the first "Avatar/头像…" name and passes; if that
                // entry starts differently, no picture begins with the path.
                auto it = atlas_.lower_bound(name);
                if (it == atlas_.end() || it->rfind(name, 0) != 0) absent.insert(name + "  (" + f.path().filename().string() + ")");
            }
        }
    }
    EXPECT_GT(seen, 20);  // the scan finds the code's paths at all
    EXPECT_TRUE(absent.empty()) << "picture paths in the code without a file:" << Join(absent);
}

// The screens still to come are laid out with these; they are drawn already.
TEST_F(PictureNames, PicturesOfTheScreensStillToComeAreDrawn) {
    // These names are compared with the atlas alone; no scene is loaded, so a picture can be
    // checked before any screen asks for it.
    std::vector<std::string> names = {
        "UI/标题", "UI/Icon/设置", "UI/Icon/声音开", "UI/Icon/声音关", "UI/Icon/音乐开", "UI/Icon/音乐关", "UI/Icon/锁",
        "UI/Icon/已领取", "UI/Icon/红点", "UI/Icon/加号", "UI/Icon/语言", "UI/Icon/返回", "UI/Icon/喂食", "UI/Icon/收获",
        "UI/Icon/特权礼包", "UI/Icon/资源礼包", "UI/Teach/手指", "UI/Teach/猫爪", "UI/关闭", "UI/Panel/卡片",
        "UI/Panel/标题栏", "UI/Panel/格子", "UI/Panel/药丸", "UI/Button/橙", "UI/Button/蓝", "UI/Button/绿",
        "UI/Button/红", "UI/Button/灰", "Store/宝箱1", "Store/宝箱2", "Decoration/海鸥", "Decoration/帆船",
        "Decoration/鲸鱼", "Decoration/眼睛", "Decoration/爱心", "Decoration/冰山", "Decoration/彩虹"};
    for (const char* talent : {"强壮", "探索", "容纳", "运气", "技巧"}) names.push_back(std::string("UI/Talent/") + talent);
    for (int i = 1; i <= 10; ++i) names.push_back("Cat/" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("Store/船" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) names.push_back("Store/钻石" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) names.push_back("Store/金币" + std::to_string(i));
    EXPECT_TRUE(Absent(names).empty()) << "pictures without a file:" << Join(Absent(names));
}

}  // namespace
}  // namespace catcast
