#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/AudioSystem.h"
#include "engine/Math.h"

namespace catcast {

// A pool of sound players that plays clips by name: one music player, three positional and
// three flat sound players. The game itself plays every sound through the audio system by
// path; this pool is for scenes that place one.
class AudioManager : public Singleton<AudioManager> {
public:
    engine::Ref<engine::AudioSource> BGMPlayer;
    std::vector<engine::Ref<engine::AudioSource>> threeDAudioSources;
    std::vector<engine::Ref<engine::AudioSource>> twoDAudioSources;
    // Clip name -> its path, "" for a name that has no clip.
    std::map<std::string, std::string> audioClips;
    inline static int threeDNumber = 3;
    inline static int twoDNumber = 3;

    static constexpr float kMinDistance = 20, kMaxDistance = 500;
    static constexpr float kBusyRadius = 50;  // a playing player this close takes the sound

    void Awake() override;

    void Init(int number1, int number2);
    void PlayTreeDSound(const std::string& name, engine::Vector3 pos);
    void PlayTwoDSound(const std::string& name);
    void PlayMusic(const std::string& name);
    void Setvolume(float bgVolume, float soundVolume);
    void Mute(bool isMute);

    // "resources://audio/<name>" when the clip exists, else "".
    static std::string FindClip(const std::string& name);

private:
    const std::string& Clip(const std::string& name);
};

}  // namespace catcast
