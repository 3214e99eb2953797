#pragma once
#include <string>

#include "engine/Backend.h"
#include "engine/GameObject.h"

namespace engine {

// The game's one way to make noise. Paths are the game's own ("resources://audio/<name>")
// and go to the backend unchanged. Without a backend set, the headless recorder
// (engine/headless/HeadlessAudio.h) is used, so tests can read back every call.
//
// The sound switch gates sounds and audio sources: with it off, one-shot sounds are not played
// and looping ones run muted. The music switch mutes the music and unmutes it where it is,
// so turning music on again resumes it. Volumes are 0 .. 1.
class Audio {
public:
    // Once; looping sounds run until StopAllSounds.
    static void PlaySound(const std::string& path, bool loop = false);
    // Replaces the music (restarting it when it is the same).
    static void PlayMusic(const std::string& path, bool loop = true);
    static void StopMusic();
    // Stops the sounds played through PlaySound, looping ones too. The music plays on, and so
    // do audio sources, which belong to their objects.
    static void StopAllSounds();

    static bool soundOn();
    static void SetSoundOn(bool on);
    static bool musicOn();
    static void SetMusicOn(bool on);
    static float soundVolume();
    static void SetSoundVolume(float volume);
    static float musicVolume();
    static void SetMusicVolume(float volume);
    // The music last started and not stopped ("" when none).
    static const std::string& currentMusic();

    // Null: back to the headless recorder. Voices and music of the previous backend are
    // forgotten (not stopped).
    static void SetBackend(AudioBackend* backend);
    static AudioBackend& backend();

    // Voices for audio sources: `volume` is the source's own; the sound switch and volume are
    // applied on top and re-applied when they change.
    static int PlayVoice(const std::string& path, bool loop, float volume);
    static void StopVoice(int handle);
    static void SetVoiceVolume(int handle, float volume);

    // Switches on, volumes 1, no music, headless recorder (Runtime::Reset does this).
    static void Reset();
};

// A sound player on an object: plays `clip` through the audio facade, stops when disabled or
// destroyed. With `playOnAwake` it starts each time it is enabled.
class AudioSource : public Component {
public:
    AudioSource() { wantsUpdate_ = false; }

    std::string clip;          // "resources://audio/<name>"
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool on);

    void Play();               // from the start (a playing clip restarts)
    void Stop();
    // Since Play and until Stop. The engine cannot tell when a one-shot clip has ended, so a
    // one-shot reads as playing until stopped or played again.
    bool isPlaying() const { return handle_ != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Effective() const { return mute_ ? 0.f : volume_; }
    float volume_ = 1;
    bool mute_ = false;
    int handle_ = 0;
};

}  // namespace engine
