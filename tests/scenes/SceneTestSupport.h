#pragma once
// Shared by the tests of the UI services and the scene builders: the game fixture with the
// game's scenes registered, lookups by object path, taps through the real input, and the
// audio recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/EventCenter.h"
#include "core/GameManager.h"
#include "engine/AudioSystem.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextMeasure.h"
#include "engine/headless/HeadlessAudio.h"
#include "scenes/Scenes.h"
#include "tests/core/GameFixture.h"

namespace catcast::scenetest {

using Audio = engine::headless::HeadlessAudio;

inline constexpr const char* kClick = "resources://audio/通用按钮音效";

class SceneFixture : public gametest::GameFixture {
protected:
    using Audio = scenetest::Audio;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Input::SetScreenSize({1080, 2340});
        engine::TextMeasurer::SetCurrent(nullptr);
        engine::Prefs::SetString("Language", "zh-Hans");
        RegisterAllScenes();
        Audio::Clear();
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Input::SetScreenSize({1080, 2340});
        Audio::Clear();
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

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::FindInScenes(path); }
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

    // A finger down and up on the middle of an object, over two frames.
    void Tap(const std::string& path) {
        auto* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* rect = engine::RectOf(*go);
        ASSERT_NE(rect, nullptr) << path;
        engine::Rect r = rect->WorldRect();
        engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::SetPointer(0, true, at);
        Frames(1);
        engine::Input::SetPointer(0, false, at);
        Frames(1);
    }

    static int Sounds(const std::string& path) { return Audio::Count(Audio::Kind::Sound, path); }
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

    PlayerData& Player() { return GameManager::Instance()->playerData; }
};

}  // namespace catcast::scenetest
