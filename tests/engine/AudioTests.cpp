/*
 * Exercises the Audio facade and AudioSource against a backend that records calls instead of
 * playing them. One-shot sounds, music and voices are recorded as separate kinds; looping sounds
 * and sources both run as voices, which have handles and can be stopped or change volume later.
 * The tests clear the record before the step they examine, so that counts cover that step alone.
 * The final test swaps in another backend to show that the facade forwards to whichever one is
 * set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessAudio.h"
#include "tests/engine/EngineTest.h"

using namespace engine;
using engine::headless::HeadlessAudio;
using Kind = HeadlessAudio::Kind;

namespace {
const std::string kClick = "resources://audio/通用按钮音效";
const std::string kSleep = "resources://audio/猫咪睡着时候循环播放";
const std::string kBgm = "resources://audio/bgm";

class AudioFacade : public enginetest::EngineTest {
protected:
    // Needs at least one recorded call, since back() on an empty list is undefined.
    static const HeadlessAudio::Call& Last() { return HeadlessAudio::Calls().back(); }
};
}  // namespace

TEST_F(AudioFacade, EverySoundIsRecordedWithItsVolumeAndTheSwitchSilencesIt) {
    Audio::PlaySound(kClick);
    ASSERT_EQ(HeadlessAudio::Calls().size(), 1u);
    EXPECT_EQ(Last().kind, Kind::Sound);
    EXPECT_EQ(Last().path, kClick);
    EXPECT_FLOAT_EQ(Last().volume, 1);

    Audio::SetSoundVolume(0.5f);
    Audio::PlaySound(kClick);
    EXPECT_FLOAT_EQ(Last().volume, 0.5f);

    Audio::SetSoundOn(false);
    Audio::PlaySound(kClick);
    EXPECT_EQ(HeadlessAudio::Count(Kind::Sound), 2) << "switched off: not played at all";
    Audio::SetSoundOn(true);
    Audio::PlaySound(kClick);
    // Three plays reached the backend: at full volume, at half volume, and after the switch came
    // back on. The one made while it was off left no record.
    EXPECT_EQ(HeadlessAudio::Count(Kind::Sound, kClick), 3);

    Audio::SetSoundVolume(7);  // clamped
    EXPECT_FLOAT_EQ(Audio::soundVolume(), 1);
}

TEST_F(AudioFacade, MusicSwitchMutesAndResumesTheMusic) {
    Audio::SetMusicOn(false);
    // Music started while switched off still reaches the backend, at volume 0, and is remembered
    // as current. Switching on then only needs a volume change.
    Audio::PlayMusic(kBgm, true);  // the start scene plays it subject to the switch
    EXPECT_EQ(Last().kind, Kind::Music);
    EXPECT_TRUE(Last().loop);
    EXPECT_FLOAT_EQ(Last().volume, 0);
    EXPECT_EQ(Audio::currentMusic(), kBgm);

    Audio::SetMusicOn(true);  // the settings switch: the same music becomes audible
    EXPECT_EQ(Last().kind, Kind::MusicVolume);
    EXPECT_FLOAT_EQ(Last().volume, 1);
    EXPECT_EQ(HeadlessAudio::Count(Kind::Music), 1) << "resumed, not restarted";

    // The stealing dip: half, then doubled from whatever it is then.
    Audio::SetMusicVolume(Audio::musicVolume() * 0.5f);
    EXPECT_FLOAT_EQ(HeadlessAudio::Instance().musicVolumeNow(), 0.5f);
    // Doubling works because musicVolume() returns the value just set: 1 becomes 0.5, then 1
    // again.
    Audio::SetMusicVolume(Audio::musicVolume() * 2);
    EXPECT_FLOAT_EQ(HeadlessAudio::Instance().musicVolumeNow(), 1);

    Audio::SetMusicOn(false);
    EXPECT_FLOAT_EQ(HeadlessAudio::Instance().musicVolumeNow(), 0);
    Audio::StopMusic();
    EXPECT_EQ(Audio::currentMusic(), "");
    // Drops the earlier calls so that the check below sees only what the switch does.
    HeadlessAudio::Clear();
    Audio::SetMusicOn(true);
    EXPECT_TRUE(HeadlessAudio::Calls().empty()) << "no music, nothing to unmute";
}

TEST_F(AudioFacade, StopAllSoundsEndsLoopingSoundsButLeavesMusicAndSources) {
    Audio::PlayMusic(kBgm, true);
    // The loop flag turns this into a voice with a handle, which is what lets StopAllSounds end it
    // later.
    Audio::PlaySound(kSleep, true);
    auto& cat = GameObject::Create("Cat").AddComponent<AudioSource>();
    cat.clip = kSleep;
    cat.loop = true;
    cat.Play();
    ASSERT_TRUE(cat.isPlaying());
    // Zero stands for not found yet. The looping sound was started before the source, so the first
    // voice in the record is its own.
    int loopHandle = 0;
    for (auto& c : HeadlessAudio::Calls())
        if (c.kind == Kind::Voice && loopHandle == 0) loopHandle = c.handle;
    HeadlessAudio::Clear();

    Audio::StopAllSounds();
    EXPECT_EQ(HeadlessAudio::Count(Kind::StopAllSounds), 1);
    EXPECT_EQ(HeadlessAudio::Count(Kind::StopMusic), 0);
    EXPECT_EQ(Audio::currentMusic(), kBgm);
    // Two voices are running and just one may be stopped; the handle compared below tells which.
    ASSERT_EQ(HeadlessAudio::Count(Kind::StopVoice), 1);
    int stopped = 0;
    for (auto& c : HeadlessAudio::Calls())
        if (c.kind == Kind::StopVoice) stopped = c.handle;
    EXPECT_EQ(stopped, loopHandle);
    EXPECT_TRUE(cat.isPlaying());
}

TEST_F(AudioFacade, LoopingSoundsAndSourcesFollowTheSoundSwitch) {
    Audio::PlaySound(kSleep, true);
    auto& src = GameObject::Create("Cat").AddComponent<AudioSource>();
    src.clip = kSleep;
    src.SetVolume(0.8f);
    src.Play();
    HeadlessAudio::Clear();

    Audio::SetSoundOn(false);
    // One change for the looping sound and one for the source. The switch mutes running voices by
    // setting their volume to 0, and does not stop them.
    ASSERT_EQ(HeadlessAudio::Count(Kind::VoiceVolume), 2);
    for (auto& c : HeadlessAudio::Calls()) EXPECT_FLOAT_EQ(c.volume, 0);
    HeadlessAudio::Clear();
    Audio::SetSoundOn(true);
    std::vector<float> volumes;
    for (auto& c : HeadlessAudio::Calls()) volumes.push_back(c.volume);
    // Sorting keeps the check independent of the order in which the two voices are updated.
    std::sort(volumes.begin(), volumes.end());
    EXPECT_EQ(volumes, (std::vector<float>{0.8f, 1.f}));

    HeadlessAudio::Clear();
    src.SetMute(true);
    EXPECT_FLOAT_EQ(Last().volume, 0);
    src.SetMute(false);
    HeadlessAudio::Clear();
    Audio::SetSoundVolume(0.5f);  // the source's own 0.8 is scaled, not replaced
    volumes.clear();
    for (auto& c : HeadlessAudio::Calls()) volumes.push_back(c.volume);
    std::sort(volumes.begin(), volumes.end());
    // The source gets 0.8 x 0.5 = 0.4 and the plain loop 1 x 0.5 = 0.5. Exact comparison works
    // because halving a float loses nothing here.
    EXPECT_EQ(volumes, (std::vector<float>{0.4f, 0.5f}));
}

TEST_F(AudioFacade, AudioSourcePlaysOnEnableStopsOnDisableAndDestroy) {
    AudioSource* src;
    {
        // Clip, loop and playOnAwake are set inside the scope so that they are in place when the
        // source wakes; the voice is expected once the scope has closed.
        BuildScope scope;
        auto& go = GameObject::Create("Cat");
        src = &go.AddComponent<AudioSource>();
        src->clip = kSleep;
        src->loop = true;
        src->playOnAwake = true;
    }
    ASSERT_EQ(HeadlessAudio::Count(Kind::Voice, kSleep), 1);
    EXPECT_TRUE(Last().loop);
    EXPECT_TRUE(src->isPlaying());
    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(Last().kind, Kind::StopVoice);
    src->gameObject().SetActive(true);
    // Enabling again starts a second voice for the same clip, so the count covers both starts.
    EXPECT_EQ(HeadlessAudio::Count(Kind::Voice, kSleep), 2);
    // Kept in a local because src must not be used once its object is destroyed.
    int handle = Last().handle;
    EXPECT_TRUE(HeadlessAudio::Instance().voicePlaying(handle));
    Destroy(src->gameObject());
    // The step lets the destruction take effect before the voice is checked.
    Runtime::Step(0.016f);
    EXPECT_FALSE(HeadlessAudio::Instance().voicePlaying(handle));

    // Playing a disabled source is refused, as the cat screen's sleep loop may try after a disable.
    auto& off = GameObject::Create("Off").AddComponent<AudioSource>();
    off.clip = kSleep;
    off.SetEnabled(false);
    HeadlessAudio::Clear();
    off.Play();
    EXPECT_FALSE(off.isPlaying());
    EXPECT_TRUE(HeadlessAudio::Calls().empty());
}

namespace {
// Writes each call as a line of text in order of arrival. Volumes and loop flags are left out, so
// the test compares only which calls came, with which path or handle.
struct FakeBackend : AudioBackend {
    std::vector<std::string> log;
    void PlaySound(const std::string& p, float) override { log.push_back("sound " + p); }
    void PlayMusic(const std::string& p, bool, float) override { log.push_back("music " + p); }
    void StopMusic() override { log.push_back("stop music"); }
    void SetMusicVolume(float) override { log.push_back("music volume"); }
    void StopAllSounds() override { log.push_back("stop sounds"); }
    int PlayVoice(const std::string& p, bool, float) override {
        log.push_back("voice " + p);
        // A fixed, recognisable handle: seeing 42 in a later stop shows that the facade kept what
        // PlayVoice returned.
        return 42;
    }
    void StopVoice(int h) override { log.push_back("stop voice " + std::to_string(h)); }
    void SetVoiceVolume(int, float) override { log.push_back("voice volume"); }
};
}  // namespace

TEST_F(AudioFacade, ASetBackendReceivesTheCallsAndResetGoesBackToTheRecorder) {
    FakeBackend fake;
    Audio::SetBackend(&fake);
    Audio::PlaySound(kClick);
    Audio::PlayMusic(kBgm);
    Audio::PlaySound(kSleep, true);
    Audio::StopAllSounds();
    // The looping sound arrives as a voice, not a sound. StopAllSounds first tells the backend to
    // stop its sounds, then stops the looping voice by its handle.
    EXPECT_EQ(fake.log, (std::vector<std::string>{"sound " + kClick, "music " + kBgm, "voice " + kSleep, "stop sounds",
                                                  "stop voice 42"}));
    EXPECT_TRUE(HeadlessAudio::Calls().empty());
    // The facade was given the address of a local, so the reset has to come before fake goes out
    // of scope.
    Runtime::Reset();
    EXPECT_EQ(&Audio::backend(), &HeadlessAudio::Instance());
    EXPECT_TRUE(Audio::soundOn() && Audio::musicOn());
}
