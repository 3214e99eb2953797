#pragma once
// The game fixture: the game's own scenes on the headless backend, played the way a player
// plays them. Each test gets:
//  - a fresh runtime (Runtime::Reset before and after), a cleared event hub, quiet logs
//    recorded in `log`, an empty audio recorder, the game's scenes registered;
//  - its own data directory (saves and prefs.json), removed afterwards; each save is on disk
//    when the call that made it returns (the background writer waits for each write);
//  - a device clock that starts at kStart (UTC) and moves with the frames;
//  - a fake HTTP transport that answers the network-time address as ServeWebTime says
//    (by default: a DATE header of the device clock plus webOffset);
//  - a seeded shared generator, the reference screen, the culture "zh-CN", headless mode, a
//    reachable network, and links that are recorded, never opened.
// Helpers:
//  - time: Frames(n) and Advance(seconds) run the frame loop, FramesUntil(pred, n) until
//    something holds, Settle() until a scene change is over; Away(d) moves the device clock
//    without running frames (the app was closed or in the background);
//  - scenes: Load(name), EnterMain(setup), EnterLevel(setup) boot the real scenes; Boot() wakes
//    only SaveManager, LocalizationManager and GameManager, for a screen built on its own;
//  - what the player sees and does: Find, TextAt, Active, Sounds, AudioLog; Tap(path),
//    Tap(at), Press(at), DragBy(dx), Release(). A path may name its scene first
//    ("MainScene/Canvas/StorePanel/...");
//  - the files: ReadSave(), ReadDailyTasks(), WriteSave(p), NewGame();
//  - Fresh() starts over inside a test, for tables of cases.
// Prefer asserting on these (what shows, what sounds, what is saved) over controller fields.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/data/TableLoader.h"
#include "core/save/DateTimeText.h"
#include "core/save/SaveFiles.h"
#include "core/save/SaveManager.h"
#include "core/services/DeveloperKeys.h"
#include "core/services/EventCenter.h"
#include "core/services/LocalizationManager.h"
#include "core/services/MySceneManager.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextMeasure.h"
#include "engine/Time.h"
#include "engine/headless/HeadlessAudio.h"
#include "engine/headless/HeadlessDriver.h"
#include "fishing/FishCtrl.h"
#include "fishing/FishingRodCtrl.h"
#include "fishing/GenerateFishManager.h"
#include "fishing/LocalManager.h"
#include "hud/FlyEffect.h"
#include "hud/UIManager.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "tests/support/TestData.h"

namespace catcast::gametest {

using SysTime = std::chrono::system_clock::time_point;

// A moment in universal time.
inline SysTime Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

class GameTest : public ::testing::Test {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    // Saturday 26 December 2026, 00:00:00 UTC (08:00 in Beijing).
    inline static const SysTime kStart = Utc(2026, 12, 26);
    static constexpr engine::Vector2 kScreen{1080, 2340};  // the reference screen
    static constexpr engine::Vector2 kSea{540, 1100};     // a screen point over open water in "Level"

    enum class WebTime {
        Ok,       // 200 with DATE = device clock + webOffset
        NoDate,   // 200 without a DATE header
        BadDate,  // 200 with a DATE that contains "GMT" but is no date
        Fail,     // a transport error
        Hang,     // never answers (the request times out)
    };

protected:
    using Audio = engine::headless::HeadlessAudio;

    void SetUp() override {
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        previousDataPath_ = engine::Application::PersistentDataPath();
        previousRoot_ = engine::Resources::Root();
        engine::Application::SetPersistentDataPath(dir_.path());
        engine::BackgroundWriter::SetWaitForEachWrite(true);
        engine::Application::SetHeadless(true);
        engine::Application::SetScreenSize(kScreen);
        engine::Input::SetScreenSize(kScreen);
        engine::TextMeasurer::SetCurrent(nullptr);
        engine::Application::SetSystemCultureOverride("zh-CN");
        engine::Application::SetOpenURLRecordOnly(true);
        engine::Application::ClearOpenedUrls();
        // The network is up unless a test takes it away.
        engine::Application::SetReachabilityOverride(true);
        // A player past the first-time tutorials; their own tests start over with Untaught().
        for (const std::string* key : TutorialKeys()) engine::Prefs::SetInt(*key, 1);
        engine::Random::InitState(12345);
        webOffset = std::chrono::seconds{0};
        webMode_ = WebTime::Ok;
        http_ = std::make_shared<engine::FakeHttpTransport>();
        engine::Http::SetTransport(http_);
        SetDeviceClock(kStart);
        RegisterAllScenes();
        Audio::Clear();
    }

    void TearDown() override {
        DropSubscriptions();
        engine::Runtime::Reset();
        EventCenter::ClearForTests();
        engine::Http::SetTransport(nullptr);
        engine::Clock::UseSystem();
        engine::Application::SetSystemCultureOverride(std::nullopt);
        engine::Application::ClearOpenedUrls();
        engine::Application::SetOpenURLRecordOnly(false);
        engine::Application::SetReachabilityOverride(std::nullopt);
        engine::Application::SetPersistentDataPath(previousDataPath_);
        engine::BackgroundWriter::SetWaitForEachWrite(false);
        engine::Input::SetScreenSize(kScreen);
        engine::TextMeasurer::SetCurrent(nullptr);
        Audio::Clear();
        if (engine::Resources::Root() != previousRoot_) engine::Resources::SetRoot(previousRoot_);
    }
    // Run first by TearDown (and so by Fresh): subscriptions go before the hub is cleared, or a
    // later one to the same method would be taken for them.
    virtual void DropSubscriptions() {}

    // A clean start inside one test (for a table of cases): everything SetUp gives, an empty
    // data directory and an empty log.
    void Fresh() {
        TearDown();
        dir_.Clear();
        log.lines.clear();
        SetUp();
    }

    // The preference keys of the five tutorials of CheckManager.
    static std::vector<const std::string*> TutorialKeys() {
        return {&GameData::ClickTeach, &GameData::SlideTeach, &GameData::EquipTeach, &GameData::TalentTeach,
                &GameData::LazyTeach};
    }
    // A player who has seen none of them.
    static void Untaught() {
        for (const std::string* key : TutorialKeys()) engine::Prefs::SetInt(*key, 0);
    }

    // ---------------------------------------------------------------- clocks

    void SetDeviceClock(SysTime utc) {
        clockBase_ = utc;
        clockElapsed_ = 0;
        engine::Clock::Set(utc);
        RefreshWebTimeRule();
    }
    SysTime DeviceNow() const { return engine::Clock::Now(); }
    // The device clock jumps by d; no frame runs.
    void Away(std::chrono::seconds d) { SetDeviceClock(DeviceNow() + d); }

    // The network time is the device clock plus this (takes effect with the next frame).
    std::chrono::seconds webOffset{0};
    SysTime WebNow() const { return DeviceNow() + webOffset; }
    // The network time as the game reads it (Beijing time, whole seconds).
    DateTime WebBeijingNow() const { return GameData::ConvertToBeijingTime(WebNow()); }

    void ServeWebTime(WebTime mode) {
        webMode_ = mode;
        RefreshWebTimeRule();
    }
    engine::FakeHttpTransport& http() { return *http_; }
    // Requests sent to the network-time address so far.
    size_t WebTimeRequests() const {
        size_t n = 0;
        for (const auto& r : http_->requests()) n += r.url == GameData::WebTimeUrl();
        return n;
    }

    // "Sat, 26 Dec 2026 07:57:43 GMT"
    static std::string HttpDate(SysTime utc) {
        using namespace std::chrono;
        static const char* const wd[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const mon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        auto secs = floor<seconds>(utc);
        auto days = floor<std::chrono::days>(secs);
        year_month_day ymd{days};
        hh_mm_ss hms{secs - days};
        return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", wd[weekday{days}.c_encoding()],
                           static_cast<unsigned>(ymd.day()), mon[static_cast<unsigned>(ymd.month()) - 1],
                           static_cast<int>(ymd.year()), hms.hours().count(), hms.minutes().count(),
                           hms.seconds().count());
    }

    // ---------------------------------------------------------------- frames

    // n frames of `step` seconds; the device clock moves with them.
    void Frames(int n, float step = kStep) {
        engine::headless::HeadlessDriver driver(step);
        for (int i = 0; i < n; ++i) {
            clockElapsed_ += step;
            engine::Clock::Set(clockBase_ + std::chrono::duration_cast<SysTime::duration>(
                                                std::chrono::duration<double>(clockElapsed_)));
            RefreshWebTimeRule();
            driver.Run(1);
        }
    }
    // Whole frames until at least `seconds` have passed.
    void Advance(double seconds, float step = kStep) {
        Frames(static_cast<int>(std::ceil(seconds / step - 1e-6)), step);
    }
    // Frames until pred holds (at most maxFrames); whether it did.
    template <class F> bool FramesUntil(F pred, int maxFrames, float step = kStep) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frames(1, step);
        }
        return pred();
    }
    // Runs frames until no scene change is running.
    void Settle(double limit = 10) {
        for (double t = 0; t < limit && MySceneManager::Instance() && MySceneManager::Instance()->busy(); t += kStep)
            Frames(1);
    }

    // ---------------------------------------------------------------- saves

    std::filesystem::path dataDir() const { return dir_.path(); }
    SaveFiles Files() const { return SaveFiles(dir_.path()); }

    // A new game with a fixed UID whose times are the network time now.
    PlayerData NewGame() const {
        return PlayerData(TableLoader::LoadCats(), DateTimeText::Format(WebBeijingNow()), "Tst0001");
    }
    void WriteSave(const PlayerData& p) const { ASSERT_TRUE(Files().Save(p, 0)); }
    // What the game saved, read back from its files.
    PlayerData ReadSave() const { return Files().Load(0); }
    std::vector<DailyTask> ReadDailyTasks() const { return Files().LoadDailyTask(0); }

    // ---------------------------------------------------------------- scenes

    // Wakes the three managers, in the order the game needs them. Start runs with the next
    // frame.
    GameManager& Boot() {
        engine::BuildScope scope;
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>();
        auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        return gm;
    }
    // A canvas holding a scene's UIManager and its diamond effect, for a screen built on its own
    // after Boot().
    static scenes::UiNode CanvasWithUiManager(scenes::UiBuilder& ui) {
        auto canvas = ui.Canvas("Canvas");
        auto& uiManager = canvas.Add<UIManager>();
        auto fx = ui.Panel("DiamondAnimation", canvas).Hidden();
        uiManager.diamondAnimation = &fx.Add<FlyEffect>();
        return canvas;
    }

    // Loads a scene at once and runs its first frames (Start, layout).
    void Load(const std::string& scene, int frames = 2) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        Frames(frames);
    }
    static std::string ActiveScene() {
        auto* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
    // Boots the game in "MainScene"; `setup` changes the player, and the selection panel draws
    // what the player has then.
    void EnterMain(const std::function<void(PlayerData&)>& setup = {}) {
        Load(scenes::kMainScene);
        if (!setup) return;
        setup(Player());
        auto* card = Find(kSelectCard);
        ASSERT_NE(card, nullptr);
        card->transform().parent()->gameObject().SetActive(false);
        card->transform().parent()->gameObject().SetActive(true);
        Frames(1);
    }
    // Boots the game, lets `setup` change the player, then loads "Level" at once.
    void EnterLevel(const std::function<void(PlayerData&)>& setup = {}) {
        Load(scenes::kMainScene);
        if (setup) setup(Player());
        Load(scenes::kLevel);
    }

    static PlayerData& Player() { return GameManager::Instance()->playerData; }
    // The fishing scene's controllers (in "Level").
    static LocalManager& manager() { return *LocalManager::Instance(); }
    static GenerateFishManager& spawner() { return *GenerateFishManager::Instance(); }
    static FishingRodCtrl& rod() { return *manager().fishingRodCtrl; }

    // ---------------------------------------------------------------- what the player sees

    // An object by its path in the active scene or among the survivors: "Canvas/StorePanel/..."
    // or, naming the scene too, "MainScene/Canvas/StorePanel/..." (nothing while another shows).
    static engine::GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        if (slash != std::string::npos && engine::SceneManager::IsRegistered(path.substr(0, slash))) {
            if (path.compare(0, slash, ActiveScene()) != 0) return nullptr;
            return engine::GameObject::FindInScenes(std::string_view(path).substr(slash + 1));
        }
        return engine::GameObject::FindInScenes(path);
    }
    template <class T> static T* Get(const std::string& path) {
        auto* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static std::string TextAt(const std::string& path) {
        auto* t = Get<engine::Text>(path);
        return t ? t->text : "<no text at " + path + ">";
    }
    static bool Active(const std::string& path) {
        auto* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // "03": the panels UIManager shows, by index.
    static std::string PanelsShown() {
        std::string s;
        auto ui = UIManager::Instance();
        for (size_t i = 0; ui && i < ui->panels.size(); ++i)
            if (ui->panels[i]->activeSelf()) s += static_cast<char>('0' + i);
        return s;
    }
    // Every FishCtrl (chests included) hanging on the hook now.
    static std::vector<FishCtrl*> Hooked() {
        std::vector<FishCtrl*> out;
        engine::Transform* holder = rod().fishParent.get();
        for (size_t i = 0; holder && i < holder->childCount(); ++i)
            if (auto* f = holder->GetChild(i)->GetComponent<FishCtrl>()) out.push_back(f);
        return out;
    }
    // The swimming fish of the sea (golden ones included), active ones only.
    static std::vector<FishCtrl*> SwimmingFish() {
        std::vector<FishCtrl*> out;
        for (auto* f : spawner().fishParent->gameObject().GetComponentsInChildren<FishCtrl>()) out.push_back(f);
        return out;
    }

    // ---------------------------------------------------------------- what the player hears

    static int Sounds(const std::string& path) { return Audio::Count(Audio::Kind::Sound, path); }
    // The same by the sound's name under "resources://audio/".
    static int SoundsPlayed(const std::string& name) { return Sounds("resources://audio/" + name); }
    // "stop" for each stop of all sounds and the path of each sound, in order; with `only` set,
    // sounds of other paths are left out (screens may add their own).
    static std::vector<std::string> AudioLog(const std::string& only = {}) {
        std::vector<std::string> out;
        for (const auto& c : Audio::Calls()) {
            if (c.kind == Audio::Kind::StopAllSounds) out.push_back("stop");
            else if (c.kind == Audio::Kind::Sound && (only.empty() || c.path == only)) out.push_back(c.path);
        }
        return out;
    }

    // ---------------------------------------------------------------- touches (finger 0)

    // The screen point a bare Press() or Tap() touches: open water in the scene under test.
    virtual engine::Vector2 SeaPoint() const { return kSea; }
    // The middle of an object on screen (fails the test and gives the origin when it is not there).
    static engine::Vector2 CentreOf(const std::string& path) {
        auto* go = Find(path);
        auto* rect = go ? engine::RectOf(*go) : nullptr;
        EXPECT_NE(rect, nullptr) << "nothing on screen at " << path;
        if (!rect) return {};
        engine::Rect r = rect->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The finger goes down (and stays) at `at`; the next frame sees it.
    void Press(engine::Vector2 at) {
        pointer_ = at;
        engine::Input::SetPointer(0, true, at);
    }
    void Press() { Press(SeaPoint()); }
    // The held finger moves sideways by dx.
    void DragBy(float dx) {
        pointer_.x += dx;
        engine::Input::SetPointer(0, true, pointer_);
    }
    void Release() { engine::Input::SetPointer(0, false, pointer_); }
    // A finger down for one frame and up the next.
    void Tap(engine::Vector2 at) {
        Press(at);
        Frames(1);
        Release();
        Frames(1);
    }
    void Tap() { Tap(SeaPoint()); }
    // A tap on the middle of the object at `path`, through the real input.
    void Tap(std::string_view path) {
        const std::string p(path);
        ASSERT_NE(Find(p), nullptr) << p;
        ASSERT_NE(engine::RectOf(*Find(p)), nullptr) << p;
        Tap(CentreOf(p));
    }

    testdata::LogRecorder log;

    // The selection panel's card in "MainScene".
    static constexpr const char* kSelectCard = "Canvas/FishingPanel/Card";

private:
    void RefreshWebTimeRule() {
        const std::string& url = GameData::WebTimeUrl();
        switch (webMode_) {
            case WebTime::Ok: http_->Answer(url, 200, {{"Date", HttpDate(WebNow())}}); break;
            case WebTime::NoDate: http_->Answer(url, 200, {}); break;
            case WebTime::BadDate: http_->Answer(url, 200, {{"Date", "Someday GMT"}}); break;
            case WebTime::Fail: http_->Fail(url, "Cannot connect to destination host"); break;
            case WebTime::Hang: http_->Hang(url); break;
        }
    }
    testdata::ScratchDir dir_;
    std::filesystem::path previousDataPath_;
    std::filesystem::path previousRoot_;
    std::shared_ptr<engine::FakeHttpTransport> http_;
    WebTime webMode_ = WebTime::Ok;
    SysTime clockBase_;
    double clockElapsed_ = 0;
    engine::Vector2 pointer_;
};

// The name the game tests have always used.
using GameFixture = GameTest;

}  // namespace catcast::gametest
