#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Paths are the game's own: "resources://audio/<name>". The backend maps them to files.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlaySound(const std::string& path, float volume) = 0;
    virtual void PlayMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopAllSounds() = 0;  // sounds only; the music plays on
    // Looping or one-shot voice for an audio source; returns a handle (0 = none).
    virtual int PlayVoice(const std::string& path, bool loop, float volume) = 0;
    virtual void StopVoice(int handle) = 0;
    virtual void SetVoiceVolume(int handle, float volume) = 0;
};

}  // namespace engine
