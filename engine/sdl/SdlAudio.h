#pragma once
#include <memory>
#include <string>

#include "engine/Backend.h"

namespace engine::sdl {

// SDL_mixer playback. "resources://audio/<name>" plays <resources>/audio/<name>.ogg, .wav or
// .mp3, the first that exists. A missing file is silent and logged once; a sound card that
// cannot be opened makes the whole backend silent (logged), never an error.
class SdlAudio : public AudioBackend {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() const;

    void PlaySound(const std::string& path, float volume) override;
    void PlayMusic(const std::string& path, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void StopAllSounds() override;
    int PlayVoice(const std::string& path, bool loop, float volume) override;
    void StopVoice(int handle) override;
    void SetVoiceVolume(int handle, float volume) override;

    // The file a game path plays, or empty when there is none (no log).
    static std::string FileFor(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
