/*
 * Plays clips by name through a fixed pool of audio sources that are built as children of one
 * object, which outlives scene changes. Awake lets only the singleton's current instance call
 * Init, which lists the clips in the audio folders and creates the players. The play methods
 * resolve a name through Clip, whose map also remembers failed lookups, and then use the first
 * idle player. Volume and mute act on the same players.
 */
#include "core/services/AudioManager.h"

#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace catcast {
using engine::Log;

namespace {
constexpr const char* kFolder = "audio";
constexpr const char* kExtensions[] = {".ogg", ".wav"};

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

std::string AudioManager::FindClip(const std::string& name) {
    for (const char* ext : kExtensions)
        if (!engine::Resources::Find(std::string(kFolder) + "/" + name + ext).empty()) return "resources://audio/" + name;
    return {};
}

void AudioManager::Awake() {
    Singleton<AudioManager>::Awake();
    // Another instance may already hold the singleton; stopping here keeps a duplicate from
    // building a second pool.
    if (Instance().get() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    Init(threeDNumber, twoDNumber);
}

void AudioManager::Init(int number1, int number2) {
    auto& bgm = gameObject().AddComponent<engine::AudioSource>();
    bgm.loop = true;
    bgm.playOnAwake = false;
    BGMPlayer = &bgm;
    for (const auto& root : {engine::Resources::Root(), engine::Resources::AssetRoot()}) {
        // The error_code overload turns a missing audio folder into an empty loop instead of an
        // exception, so either root may lack one.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root / kFolder, ec)) {
            const auto ext = entry.path().extension().string();
            if (ext != ".ogg" && ext != ".wav") continue;
            const std::string name = entry.path().stem().string();
            // emplace keeps the first entry, so a name found in both roots, or as both .ogg and
            // .wav, is listed once.
            audioClips.emplace(name, "resources://audio/" + name);
        }
    }
    for (int i = 0; i < number1; ++i) {
        auto& s = engine::GameObject::Create("ThreeDAudio", &gameObject()).AddComponent<engine::AudioSource>();
        s.loop = false;
        threeDAudioSources.emplace_back(&s);
    }
    for (int i = 0; i < number2; ++i) {
        auto& s = engine::GameObject::Create("TwoDAudio", &gameObject()).AddComponent<engine::AudioSource>();
        s.loop = false;
        twoDAudioSources.emplace_back(&s);
    }
}

const std::string& AudioManager::Clip(const std::string& name) {
    auto it = audioClips.find(name);
    if (it == audioClips.end()) {
        // Kept even when empty, so a missing clip is looked for once.
        it = audioClips.emplace(name, FindClip(name)).first;
        if (it->second.empty()) Log::Warningf("没有名为 {} 的音效", name);
    }
    // The reference stays valid while other names are added, because std::map does not move its
    // entries.
    return it->second;
}

void AudioManager::PlayTreeDSound(const std::string& name, engine::Vector3 pos) {
    const std::string& clip = Clip(name);
    for (auto& s : threeDAudioSources) {
        if (!s) continue;
        if (s->isPlaying()) {
            // Players are tried in list order. One that is playing 30 units away ends the call
            // without a new sound, as 30 < 50; one at exactly 50 is passed over. If all are busy
            // farther off, the request is dropped.
            if (Distance(s->transform().position(), pos) < kBusyRadius) return;
            continue;
        }
        if (clip.empty()) return;
        s->transform().SetPosition({0, 0, 0});
        s->clip = clip;
        s->Play();
        s->transform().SetPosition(pos);
        return;
    }
}

void AudioManager::PlayTwoDSound(const std::string& name) {
    const std::string& clip = Clip(name);
    if (clip.empty()) return;
    for (auto& s : twoDAudioSources) {
        if (!s || s->isPlaying()) continue;
        s->clip = clip;
        s->Play();
        return;
    }
}

void AudioManager::PlayMusic(const std::string& name) {
    const std::string& clip = Clip(name);
    if (!BGMPlayer) return;
    BGMPlayer->Stop();
    // The old track has already been stopped, so an unknown name leaves silence.
    if (clip.empty()) return;
    BGMPlayer->clip = clip;
    BGMPlayer->Play();
}

void AudioManager::Setvolume(float bgVolume, float soundVolume) {
    if (BGMPlayer && bgVolume > 0) BGMPlayer->SetVolume(bgVolume);
    // Zero is accepted for the sound players; a negative value leaves their volume as it was.
    if (soundVolume < 0) return;
    for (auto* list : {&threeDAudioSources, &twoDAudioSources})
        for (auto& s : *list)
            if (s) s->SetVolume(soundVolume);
}

void AudioManager::Mute(bool isMute) {
    if (BGMPlayer) BGMPlayer->SetMute(isMute);
    for (auto* list : {&threeDAudioSources, &twoDAudioSources})
        for (auto& s : *list)
            if (s) s->SetMute(isMute);
}

}  // namespace catcast
