// The built sounds: every name the game plays has a file after the build, SDL_mixer loads each
// one, and scripts/make-sounds redoes only what changed.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlAudio.h"

namespace fs = std::filesystem;

namespace {
// Both roots are compiled in by the build, so the tests do not depend on the folder they are
// started from.
const fs::path kSource = CATCAST_SOURCE_DIR;
const fs::path kAudio = fs::path(CATCAST_BINARY_DIR) / "assets" / "audio";
// Played with loop set: their ends must meet their starts.
const std::vector<std::string> kLoops = {"bgm", "水下音效循环效果", "猫咪睡着时候循环播放"};

// A file that cannot be opened reads as an empty string, not as an error. Callers notice it only
// because no names come out.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every sound name the game's code, scene builders and tables use: "resources://audio/<name>"
// literals, and the fishing code's Sound("<name>").
std::set<std::string> NamesTheGameUses() {
    // The name runs up to the closing quote and may hold spaces. Angle brackets are excluded, so a
    // placeholder such as <name> in a comment or message is not taken for a sound.
    static const std::regex path(R"re("resources://audio/([^"<>]+)")re");
    // The word boundary keeps longer function names that merely end in Sound, such as
    // PlaySound("x"), from matching.
    static const std::regex call(R"re(\bSound\("([^"]+)"\))re");
    std::set<std::string> names;
    // With code false only the resource paths are collected, since a Sound("...") call means
    // something only in C++ source.
    auto scan = [&](const fs::path& file, bool code) {
        std::string text = ReadAll(file);
        for (const std::regex* re : {&path, &call}) {
            if (re == &call && !code) continue;
            for (std::sregex_iterator it(text.begin(), text.end(), *re), end; it != end; ++it) names.insert((*it)[1]);
        }
    };
    for (const char* dir : {"app", "core", "hud", "fishing", "progression", "scenes"}) {
        // Iterating over a folder that does not exist throws, so an absent one is skipped here.
        if (!fs::is_directory(kSource / dir)) continue;
        for (auto& e : fs::recursive_directory_iterator(kSource / dir)) {
            std::string ext = e.path().extension().string();
            if (ext == ".cpp" || ext == ".h") scan(e.path(), true);
        }
    }
    for (auto& e : fs::recursive_directory_iterator(kSource / "resources"))
        if (e.path().extension() == ".json") scan(e.path(), false);
    return names;
}

// Takes the names from the "== " header lines, in file order: "== b c" gives "b c". Duplicates are
// kept, because TheRecipesNameEachSoundOnce compares this list with a set of it.
std::vector<std::string> NamesTheRecipesMake() {
    std::vector<std::string> names;
    std::istringstream in(ReadAll(kSource / "resources" / "sound" / "recipes"));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("== ", 0) == 0) names.push_back(line.substr(3));
    return names;
}

// Tries .wav before .ogg, so .wav wins if both exist. An empty path means there is no built file,
// and callers test for that with empty().
fs::path BuiltFile(const std::string& name) {
    for (const char* ext : {".wav", ".ogg"})
        if (fs::path f = kAudio / (name + ext); fs::is_regular_file(f)) return f;
    return {};
}

// SDL_mixer on the dummy driver, as the tests run the game.
class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A fatal failure in SetUp keeps the test body from running, while TearDown still does its
        // work.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
        // The device may open with another rate or channel count than was asked for, so Decode and
        // Seconds work from these reported values. The result 1 says the audio is open exactly
        // once.
        ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
        // Decode reads the mixer's buffer as native 16-bit integers, so no other format may get
        // through.
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The file as the mixer plays it: one sample per frame (the first channel), -1 to 1.
    std::vector<float> Decode(const fs::path& file) {
        std::vector<float> out;
        // The mixer converts the file to the device's format while loading. If that fails the
        // result is empty, and the caller can still ask Mix_GetError for the reason.
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) return out;
        auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        // alen counts bytes. With two channels, 176400 bytes are 88200 samples or 44100 frames,
        // which Seconds gives as 1 at 44100 Hz.
        size_t frames = c->alen / sizeof(int16_t) / static_cast<size_t>(channels);
        out.reserve(frames);
        // Only the first of each frame's interleaved samples is taken. Dividing by 32768 maps
        // -32768 to -1 and 32767 to just under 1.
        for (size_t i = 0; i < frames; ++i) out.push_back(s[i * static_cast<size_t>(channels)] / 32768.f);
        Mix_FreeChunk(c);
        return out;
    }
    double Seconds(const std::vector<float>& samples) const { return static_cast<double>(samples.size()) / freq; }

    int freq = 0, channels = 0;
    Uint16 format = 0;
};

// One run of the script into `out` with the given recipes; its exit code.
int MakeSounds(const fs::path& recipes, const fs::path& out) {
    // The recipes go in through an environment variable and the output folder as the argument. The
    // quotes keep paths with spaces whole.
    std::string cmd = "CATCAST_SOUND_RECIPES='" + recipes.string() + "' '" + (kSource / "scripts" / "make-sounds").string() +
                      "' '" + out.string() + "' >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code. A script ended by a signal has no exit
    // code and gives -1, which still counts as a failure because it is not 0.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}
}  // namespace

TEST(SoundNames, EveryNameTheGamePlaysHasABuiltFile) {
    std::set<std::string> used = NamesTheGameUses();
    // Without a lower bound, a pattern that no longer matched the code would find nothing and the
    // test would pass on an empty set.
    ASSERT_GE(used.size(), 15u) << "the scan of the code finds the sounds it plays";
    EXPECT_TRUE(used.count("通用按钮音效") && used.count("开启宝箱 宝箱打开的一瞬间"));

    std::set<std::string> wanted = used;
    // Recipes count as wanted even if the scan saw no use of them, so an unbuilt one is reported
    // too, only without the "played by the code" note.
    for (auto& n : NamesTheRecipesMake()) wanted.insert(n);
    wanted.insert("bgm");  // the one music, started by the start scene
    std::string missing;
    for (auto& n : wanted)
        if (BuiltFile(n).empty()) missing += "\n  " + n + (used.count(n) ? "  (played by the code)" : "");
    EXPECT_TRUE(missing.empty()) << "sounds with no file in " << kAudio << ":" << missing;
}

TEST(SoundNames, TheRecipesNameEachSoundOnce) {
    std::vector<std::string> names = NamesTheRecipesMake();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    EXPECT_TRUE(unique.count("bgm"));
}

TEST_F(SoundFiles, EachLoadsIsAudibleShortAndDistinct) {
    std::map<size_t, std::string> byHash;
    int checked = 0;
    for (auto& name : NamesTheRecipesMake()) {
        fs::path file = BuiltFile(name);
        if (file.empty()) continue;  // told by the name test
        SCOPED_TRACE(name);
        std::vector<float> s = Decode(file);
        // Stops at the first file that does not load, since an empty sample list has nothing
        // further to measure.
        ASSERT_FALSE(s.empty()) << "SDL_mixer cannot load " << file << ": " << Mix_GetError();
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.25f) << "all but silent";
        bool loops = std::find(kLoops.begin(), kLoops.end(), name) != kLoops.end();
        // bgm is in kLoops as well, so it has to be tested first. Otherwise the 4 second limit for
        // loops would apply to music that must last at least 30.
        if (name == "bgm") EXPECT_GE(Seconds(s), 30);
        else if (loops) EXPECT_LE(Seconds(s), 4);
        else {
            EXPECT_GE(Seconds(s), 0.05);
            EXPECT_LE(Seconds(s), 4) << "a sound effect, not a piece of music";
        }
        // The decoded samples are hashed rather than the file, so headers and container format
        // play no part in the comparison.
        std::string bytes(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(float));
        // emplace keeps the earlier entry when the hash is already there, so on a clash it names
        // the sound that came first.
        auto [it, fresh] = byHash.emplace(std::hash<std::string>{}(bytes), name);
        EXPECT_TRUE(fresh) << "sounds exactly like " << it->second;
        ++checked;
    }
    // Files that are not built are skipped above, so a run with none at all would otherwise pass.
    EXPECT_GT(checked, 0);
}

TEST_F(SoundFiles, TheMusicStreamsAndTheLoopsHaveNoSeam) {
    fs::path bgm = BuiltFile("bgm");
    ASSERT_FALSE(bgm.empty());
    // Music goes through the streaming loader, a different path in SDL_mixer from the Mix_LoadWAV
    // that Decode uses, so it needs a check of its own. The -1 below means repeat without end.
    Mix_Music* music = Mix_LoadMUS(bgm.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_GE(Mix_MusicDuration(music), 30);
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    Mix_HaltMusic();
    Mix_FreeMusic(music);

    for (auto& name : kLoops) {
        SCOPED_TRACE(name);
        std::vector<float> s = Decode(BuiltFile(name));
        // A missing or unreadable file decodes to nothing and stops here, before the indexing
        // below, which needs samples to work on.
        ASSERT_GT(s.size(), 1000u);
        // Going from the last sample back to the first is a step like any other in the file.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Finds the step that 99.9 percent of the others do not exceed, without a full sort. For
        // 44100 samples there are 44099 steps and the index is 44054, so 44 larger ones lie above
        // it. A few isolated jumps in the file therefore cannot raise the limit for the seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        float usual = steps[steps.size() * 999 / 1000];
        // The floor of 0.002 keeps a very quiet or slowly changing sound from failing over a step
        // too small to matter.
        EXPECT_LE(std::abs(s.front() - s.back()), std::max(usual, 0.002f));
        // and the sound goes on across it: the end is not a stretch of silence followed by a jump in
        auto rms = [&](size_t from, size_t n) {
            double sum = 0;
            for (size_t i = from; i < from + n; ++i) sum += double(s[i]) * s[i];
            return std::sqrt(sum / n);
        };
        size_t tenth = s.size() / 10;
        if (name != "猫咪睡着时候循环播放") {  // the sleeping cat pauses between breaths on purpose
            // The first and last tenth must each be louder than a quarter of the whole sound's RMS
            // level, so a fade to silence at either end is caught.
            double whole = rms(0, s.size());
            EXPECT_GT(rms(0, tenth), whole / 4);
            EXPECT_GT(rms(s.size() - tenth, tenth), whole / 4);
        }
    }
}

// The game's own backend, given the built folder as its resources, finds and plays them all.
TEST(SdlAudioFiles, TheBackendPlaysEveryBuiltSoundWithoutAComplaint) {
    // There is no fixture here, so the driver must be chosen before SdlAudio is constructed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetEcho(false);
    std::vector<std::string> complaints;
    int logId = engine::Log::AddCallback([&](const std::string& m, const std::string&, engine::LogLevel l) {
        if (l != engine::LogLevel::Info) complaints.push_back(m);
    });
    fs::path oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(kAudio.parent_path());
    {
        // The inner scope destroys the backend before the root is put back and the callback
        // removed, so complaints made while it shuts down are collected as well.
        engine::sdl::SdlAudio audio;
        ASSERT_FALSE(audio.silent());
        for (auto& name : NamesTheRecipesMake()) {
            std::string path = "resources://audio/" + name;
            // The backend must settle on the same file and extension as BuiltFile, or the other
            // tests would be checking files the game does not play.
            EXPECT_EQ(engine::sdl::SdlAudio::FileFor(path), BuiltFile(name).string());
            if (name == "bgm") audio.PlayMusic(path, true, 1);
            else audio.PlaySound(path, 1);
        }
        int voice = audio.PlayVoice("resources://audio/猫咪睡着时候循环播放", true, 1);
        EXPECT_GT(voice, 0);
        audio.StopVoice(voice);
        audio.StopAllSounds();
        audio.StopMusic();
    }
    engine::Resources::SetRoot(oldRoot);
    engine::Log::RemoveCallback(logId);
    engine::Log::SetEcho(true);
    std::string all;
    for (auto& m : complaints) all += "\n  " + m;
    EXPECT_TRUE(complaints.empty()) << all;
}

// Runs the real script on tiny recipes in a temporary folder of its own, away from the built
// assets. out is only named here and not created, so the script has to make it.
class MakeSoundsScript : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/catcast-sounds-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        out = dir / "assets";
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before Run
    // starts the script. Each call replaces the previous recipes.
    void Recipes(const std::string& text) { std::ofstream(dir / "recipes") << text; }
    int Run() { return MakeSounds(dir / "recipes", out); }
    fs::file_time_type Made(const std::string& file) { return fs::last_write_time(out / "audio" / file); }

    fs::path dir, out;
};

TEST_F(MakeSoundsScript, RedoesOnlyChangedRecipesAndDropsSoundsNoRecipeMakes) {
    // The second name has a space in it, which has to survive the script's handling of file names.
    Recipes("# two tones\n== a\nat 0 synth 0.1 sine 440\nrender\n== b c\nat 0 synth 0.1 sine 880\nrender\n");
    ASSERT_EQ(Run(), 0);
    ASSERT_TRUE(fs::is_regular_file(out / "audio" / "a.wav"));
    ASSERT_TRUE(fs::is_regular_file(out / "audio" / "b c.wav"));
    auto a = Made("a.wav"), b = Made("b c.wav");

    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Made("a.wav"), a) << "nothing changed, nothing made";
    EXPECT_EQ(Made("b c.wav"), b);

    // a is unchanged, "b c" is gone and d is new, so one run has to keep, delete and make a sound.
    Recipes("== a\nat 0 synth 0.1 sine 440\nrender\n== d\nformat=ogg\nat 0 synth 0.2 sine 660\nat 0.1 synth 0.1 sine 990\nrender\n");
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Made("a.wav"), a);
    EXPECT_FALSE(fs::exists(out / "audio" / "b c.wav")) << "no recipe makes it any more";
    EXPECT_TRUE(fs::is_regular_file(out / "audio" / "d.ogg"));

    // Without its format line d falls back to .wav. The .ogg has to go, or two files would answer
    // to one name.
    Recipes("== a\nat 0 synth 0.1 sine 440\nrender\n== d\nat 0 synth 0.2 sine 660\nrender\n");
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(fs::is_regular_file(out / "audio" / "d.wav"));
    EXPECT_FALSE(fs::exists(out / "audio" / "d.ogg")) << "the old format goes with the recipe change";
}

TEST_F(MakeSoundsScript, ABrokenRecipeFailsTheRunAndLeavesNoStaleFile) {
    Recipes("== a\nat 0 synth 0.1 sine 440\nrender\n== b\nat 0 synth 0.1 sine 880\nrender\n");
    ASSERT_EQ(Run(), 0);
    Recipes("== a\nat 0 synth 0.1 sine 440\nrender\n== b\nat 0 synth 0.1 nosuchwave 880\nrender\n");
    EXPECT_NE(Run(), 0);
    EXPECT_TRUE(fs::is_regular_file(out / "audio" / "a.wav"));
    EXPECT_FALSE(fs::exists(out / "audio" / "b.wav")) << "the old sound would hide the broken recipe";
    // A failed recipe must not be remembered as done, or the second run would skip it and report
    // success.
    EXPECT_NE(Run(), 0) << "and it stays broken on the next run";

    // In turn: a recipe that never renders, one that renders with no sound laid down, a name used
    // twice, and text outside a recipe.
    for (const char* bad : {"== a\nat 0 synth 0.1 sine 440\n", "== a\nrender\n", "== a\nrender\n== a\nrender\n", "no recipe\n"}) {
        SCOPED_TRACE(bad);
        Recipes(bad);
        EXPECT_NE(Run(), 0);
    }
}
