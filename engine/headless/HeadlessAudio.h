#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Backend.h"

namespace engine::headless {

// Audio backend that plays nothing and writes down every call, for tests and --headless.
class HeadlessAudio : public AudioBackend {
public:
    enum class Kind { Sound, Music, StopMusic, MusicVolume, StopAllSounds, Voice, StopVoice, VoiceVolume };
    struct Call {
        Kind kind;
        std::string path;      // Sound, Music, Voice
        float volume = 0;      // Sound, Music, MusicVolume, Voice, VoiceVolume
        bool loop = false;     // Music, Voice
        int handle = 0;        // Voice, StopVoice, VoiceVolume
    };

    // The recorder the audio facade uses when no backend is set.
    static HeadlessAudio& Instance();
    static const std::vector<Call>& Calls();
    static void Clear();
    // Paths of the calls of one kind, in order.
    static std::vector<std::string> Paths(Kind kind);
    static int Count(Kind kind, std::string_view path = {});

    // What would be audible now.
    const std::string& music() const { return music_; }
    float musicVolumeNow() const { return musicVolume_; }
    bool voicePlaying(int handle) const { return voices_.count(handle) > 0; }

    void PlaySound(const std::string& path, float volume) override;
    void PlayMusic(const std::string& path, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void StopAllSounds() override;
    int PlayVoice(const std::string& path, bool loop, float volume) override;
    void StopVoice(int handle) override;
    void SetVoiceVolume(int handle, float volume) override;

private:
    std::vector<Call> calls_;
    std::string music_;
    float musicVolume_ = 0;
    std::set<int> voices_;
    int nextVoice_ = 1;
};

}  // namespace engine::headless
