/*
 * Keeps the sound and music settings and a record of the running voices, and hands requests to the
 * current backend with the gain already worked out. A voice's own volume is stored apart from the
 * global switch and volume, so the product can be computed again whenever either changes.
 * AudioSource sits on top: it holds one handle at a time and reaches the backend through Audio's
 * voice methods. The shared state has no lock, so calls must not overlap between threads.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessAudio.h"

namespace engine {
namespace {
struct Voice {
    float volume;   // before the sound switch and volume
    bool sound;     // a looping PlaySound (StopAllSounds ends it), not an audio source
};
struct State {
    AudioBackend* backend = nullptr;
    bool soundOn = true, musicOn = true;
    float soundVolume = 1, musicVolume = 1;
    // Empty means no music is current, and then volume changes are not sent to the backend.
    std::string music;
    std::unordered_map<int, Voice> voices;
};
State& S() {
    static State* s = new State;  // audio sources may stop their voices during static teardown
    return *s;
}

const bool gHooked = [] {
    Runtime::AddResetHook([] { Audio::Reset(); });
    return true;
}();

float Clamp01(float v, const char* what) {
    // Tested first because std::clamp would let NaN through. Infinity also becomes 0, not 1.
    if (!std::isfinite(v)) {
        Log::Warningf("audio: {} {} is not a number; 0 used", what, v);
        return 0;
    }
    return std::clamp(v, 0.f, 1.f);
}
float SoundGain() { return S().soundOn ? S().soundVolume : 0.f; }
float MusicGain() { return S().musicOn ? S().musicVolume : 0.f; }
void ApplyVoiceVolumes() {
    // A voice at 0.5 under a sound volume of 0.4 plays at 0.2. With sound off it is sent 0, but
    // the stored 0.5 survives and counts again when sound returns.
    for (auto& [h, v] : S().voices) Audio::backend().SetVoiceVolume(h, v.volume * SoundGain());
}
void ApplyMusicVolume() {
    if (!S().music.empty()) Audio::backend().SetMusicVolume(MusicGain());
}
}  // namespace

AudioBackend& Audio::backend() {
    return S().backend ? *S().backend : static_cast<AudioBackend&>(headless::HeadlessAudio::Instance());
}

// The pointer is not owned, so the caller keeps the backend alive while it is set; null selects
// the headless one. The records are dropped because their handles were issued by the previous
// backend.
void Audio::SetBackend(AudioBackend* b) {
    S().backend = b;
    S().voices.clear();
    S().music.clear();
}

void Audio::PlaySound(const std::string& path, bool loop) {
    if (path.empty()) {
        Log::Warning("audio: PlaySound without a path");
        return;
    }
    if (!loop) {
        // A one-shot is not recorded, so later volume changes are not applied to it; with sound
        // off it is skipped altogether.
        if (S().soundOn) backend().PlaySound(path, S().soundVolume);
        return;
    }
    // A loop starts even with sound off, at gain 0, so that it can be heard once sound is switched
    // on.
    int h = backend().PlayVoice(path, true, SoundGain());
    if (h != 0) S().voices[h] = {1.f, true};
}

void Audio::PlayMusic(const std::string& path, bool loop) {
    if (path.empty()) {
        Log::Warning("audio: PlayMusic without a path");
        return;
    }
    S().music = path;
    // Music that is switched off still starts, at gain 0, and SetMusicOn later raises it.
    backend().PlayMusic(path, loop, MusicGain());
}

void Audio::StopMusic() {
    S().music.clear();
    backend().StopMusic();
}

void Audio::StopAllSounds() {
    backend().StopAllSounds();
    for (auto it = S().voices.begin(); it != S().voices.end();) {
        if (it->second.sound) {
            backend().StopVoice(it->first);
            // erase returns the next element, so the iterator advances by itself only when a voice
            // is kept.
            it = S().voices.erase(it);
        } else {
            ++it;
        }
    }
}

bool Audio::soundOn() { return S().soundOn; }
bool Audio::musicOn() { return S().musicOn; }
float Audio::soundVolume() { return S().soundVolume; }
float Audio::musicVolume() { return S().musicVolume; }
const std::string& Audio::currentMusic() { return S().music; }

void Audio::SetSoundOn(bool on) {
    if (S().soundOn == on) return;
    S().soundOn = on;
    ApplyVoiceVolumes();
}

void Audio::SetMusicOn(bool on) {
    if (S().musicOn == on) return;
    S().musicOn = on;
    ApplyMusicVolume();
}

void Audio::SetSoundVolume(float v) {
    v = Clamp01(v, "sound volume");
    if (S().soundVolume == v) return;
    S().soundVolume = v;
    // With sound off the gain is 0 whatever the volume, so nothing is sent; SetSoundOn applies the
    // new value later.
    if (S().soundOn) ApplyVoiceVolumes();
}

void Audio::SetMusicVolume(float v) {
    v = Clamp01(v, "music volume");
    if (S().musicVolume == v) return;
    S().musicVolume = v;
    if (S().musicOn) ApplyMusicVolume();
}

int Audio::PlayVoice(const std::string& path, bool loop, float volume) {
    if (path.empty()) {
        Log::Warning("audio: an audio source without a clip");
        return 0;
    }
    volume = Clamp01(volume, "voice volume");
    int h = backend().PlayVoice(path, loop, volume * SoundGain());
    // Stores the volume before the gain; the product would fold the global volume in twice at the
    // next change.
    if (h != 0) S().voices[h] = {volume, false};
    return h;
}

void Audio::StopVoice(int handle) {
    if (handle == 0) return;
    if (S().voices.erase(handle) == 0) return;  // already stopped, or of a previous backend
    backend().StopVoice(handle);
}

void Audio::SetVoiceVolume(int handle, float volume) {
    auto it = S().voices.find(handle);
    if (it == S().voices.end()) return;
    it->second.volume = Clamp01(volume, "voice volume");
    backend().SetVoiceVolume(handle, it->second.volume * SoundGain());
}

// Writes the fields directly instead of using the setters, which would send volumes to the backend
// being let go.
void Audio::Reset() {
    State& s = S();
    s.backend = nullptr;
    s.soundOn = s.musicOn = true;
    s.soundVolume = s.musicVolume = 1;
    s.music.clear();
    s.voices.clear();
    headless::HeadlessAudio::Clear();
}

// ---------------------------------------------------------------- AudioSource

void AudioSource::SetVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
    // Without a running voice the value is only stored.
    if (handle_) Audio::SetVoiceVolume(handle_, Effective());
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    if (handle_) Audio::SetVoiceVolume(handle_, Effective());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warningf("AudioSource {}: cannot play while disabled", gameObject().Path());
        return;
    }
    // The running voice must end first: its handle is overwritten next, and this source could no
    // longer stop it.
    Stop();
    handle_ = Audio::PlayVoice(clip, loop, Effective());
}

void AudioSource::Stop() {
    if (!handle_) return;
    Audio::StopVoice(handle_);
    handle_ = 0;
}

void AudioSource::OnEnable() {
    // Plays at each enabling, not just the first.
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }
// After OnDisable has stopped the voice the handle is 0, so this second Stop does nothing.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
