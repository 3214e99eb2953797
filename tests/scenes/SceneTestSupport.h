#pragma once
// The tests of the UI services and the scene builders: the game fixture with the language set
// to Simplified Chinese before anything is built (the culture alone chooses it only when
// LocalizationManager wakes).
#include <gtest/gtest.h>

#include "engine/AudioSystem.h"
#include "engine/Button.h"
#include "engine/Prefs.h"
#include "tests/support/GameTest.h"

namespace catcast::scenetest {

using Audio = engine::headless::HeadlessAudio;

inline constexpr const char* kClick = "resources://audio/通用按钮音效";

class SceneFixture : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Prefs::SetString("Language", "zh-Hans");
    }
};

}  // namespace catcast::scenetest
