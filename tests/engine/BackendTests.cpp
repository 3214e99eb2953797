#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AudioSystem.h"
#include "engine/Backend.h"
#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/TextMeasure.h"
#include "engine/headless/HeadlessAudio.h"

using namespace engine;
using engine::headless::HeadlessAudio;

namespace {
struct CountingPresenter : RenderBackend {
    int frames = 0;
    void Draw(const RenderList&) override { ++frames; }
};

struct CountingAudio : AudioBackend {
    int sounds = 0;
    void PlaySound(const std::string&, float) override { ++sounds; }
    void PlayMusic(const std::string&, bool, float) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void StopAllSounds() override {}
    int PlayVoice(const std::string&, bool, float) override { return 0; }
    void StopVoice(int) override {}
    void SetVoiceVolume(int, float) override {}
};

struct WideMeasurer : TextMeasurer {
    // The answer is 999 whatever the text, so the value itself tells which measurer was asked.
    float Width(std::string_view, const std::string&, int) override { return 999; }
    float LineHeight(const std::string&, int) override { return 7; }
};

class BackendSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        HeadlessAudio::Clear();
    }
    void TearDown() override {
        // The test's presenter and audio are locals that are gone by now, so the global backend
        // must let go of them before the runtime is reset.
        UseBackend({});
        Runtime::Reset();
    }
};
}  // namespace

TEST_F(BackendSwitch, EveryPieceGoesInAtOnceAndAnEmptyBackendIsTheHeadlessOne) {
    CountingPresenter presenter;
    CountingAudio audio;
    UseBackend({.presenter = &presenter, .audio = &audio, .text = std::make_shared<WideMeasurer>()});
    Runtime::Step(1.f / 60);
    Audio::PlaySound("resources://audio/plop");
    EXPECT_EQ(presenter.frames, 1);
    EXPECT_EQ(audio.sounds, 1);
    EXPECT_EQ(TextMeasurer::Current().Width("ab", "default", 10), 999);
    EXPECT_TRUE(HeadlessAudio::Calls().empty());

    UseBackend({});
    Runtime::Step(1.f / 60);
    Audio::PlaySound("resources://audio/plop");
    // Still 1 after a second frame and a second sound: both went to the headless pieces.
    EXPECT_EQ(presenter.frames, 1);
    EXPECT_EQ(audio.sounds, 1);
    EXPECT_EQ(HeadlessAudio::Count(HeadlessAudio::Kind::Sound, "resources://audio/plop"), 1);
    EXPECT_NE(dynamic_cast<FixedAdvanceMeasurer*>(&TextMeasurer::Current()), nullptr);
}
