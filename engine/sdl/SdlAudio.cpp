/*
 * Plays short sounds, one music track and handle-controlled voices through SDL_mixer, and does
 * nothing audible when no device opens. A game path is resolved to a file, loaded once into a
 * cache, then played on a free mixer channel. The owner table says what each channel was last
 * started for, and the voices map leads from a handle to its channel; a handle counts only while
 * both agree. The constructor records how far set-up got, so the destructor undoes just those
 * steps.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::sdl {
namespace {
constexpr std::string_view kScheme = "resources://";
constexpr int kFirstChannels = 32, kMaxChannels = 128;
// Handles start at 1, so they never collide with these two values.
constexpr int kFree = -1, kSound = 0;  // channel owners; a positive owner is a voice handle

// Maps 0..1 onto the mixer's integer scale, where the maximum is 128: 0.5 gives 64, and 1.7 is
// clamped to 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

struct SdlAudio::Impl {
    bool subsystem = false, device = false;
    int mixFlags = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: no such file (already logged)
    std::unordered_map<std::string, Mix_Music*> musics;
    std::set<std::string> warned;
    std::vector<int> owner;                              // per channel
    std::unordered_map<int, int> voices;                 // handle -> channel
    int nextHandle = 1;
    bool warnedChannels = false;

    void WarnOnce(const std::string& key, const std::string& message) {
        if (warned.insert(key).second) Log::Warning(message);
    }

    // Resolves a path and reports a miss. Chunk and Music log load failures under the same key, so
    // a path is warned about once whichever step failed.
    std::string File(const std::string& path) {
        std::string file = FileFor(path);
        if (file.empty()) WarnOnce(path, "sound not found: " + path);
        return file;
    }

    Mix_Chunk* Chunk(const std::string& path) {
        if (auto it = chunks.find(path); it != chunks.end()) return it->second;
        Mix_Chunk* c = nullptr;
        if (std::string file = File(path); !file.empty()) {
            c = Mix_LoadWAV(file.c_str());
            if (!c) WarnOnce(path, "sound " + file + " does not load: " + Mix_GetError());
        }
        // A failure is cached as null too, so a bad path does not go back to the disk on every
        // play.
        chunks[path] = c;
        return c;
    }

    Mix_Music* Music(const std::string& path) {
        if (auto it = musics.find(path); it != musics.end()) return it->second;
        Mix_Music* m = nullptr;
        if (std::string file = File(path); !file.empty()) {
            m = Mix_LoadMUS(file.c_str());
            if (!m) WarnOnce(path, "music " + file + " does not load: " + Mix_GetError());
        }
        musics[path] = m;
        return m;
    }

    // Starts a chunk on the first free channel and records `who` as its owner. When all are busy
    // the pool doubles, 32 to 64 to 128, and the start is tried once more; after that the sound is
    // dropped and -1 returned.
    int Play(Mix_Chunk* c, bool loop, float volume, int who) {
        // For a channel the loop argument counts repeats: 0 plays once, -1 repeats for ever.
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0 && static_cast<int>(owner.size()) < kMaxChannels) {
            owner.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(owner.size()) * 2))), kFree);
            ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        }
        if (ch < 0) {
            if (!warnedChannels) Log::Warningf("audio: every channel is busy; a sound was dropped ({})", Mix_GetError());
            warnedChannels = true;
            return -1;
        }
        // A channel keeps the volume of its previous sound, so it has to be set on every start.
        Mix_Volume(ch, MixVolume(volume));
        if (static_cast<size_t>(ch) >= owner.size()) owner.resize(static_cast<size_t>(ch) + 1, kFree);
        owner[static_cast<size_t>(ch)] = who;
        return ch;
    }

    // The channel of a voice that is still its own, or -1.
    int VoiceChannel(int handle) {
        // Nothing clears an owner when a sound ends by itself, so a finished voice keeps its
        // channel until another sound takes it. Say voice 5 was on channel 3 and voice 9 now is:
        // owner[3] is 9, the entry for 5 is erased and -1 returned. Without this check, stopping 5
        // would cut off 9.
        auto it = voices.find(handle);
        if (it == voices.end()) return -1;
        int ch = it->second;
        if (ch < 0 || static_cast<size_t>(ch) >= owner.size() || owner[static_cast<size_t>(ch)] != handle) {
            voices.erase(it);
            return -1;
        }
        return ch;
    }
};

// Strips the scheme if present. A known extension is looked up as given; otherwise each ending is
// appended to the whole name, so "step.1" tries "step.1.ogg" first.
std::string SdlAudio::FileFor(const std::string& path) {
    std::string rel = path.rfind(kScheme, 0) == 0 ? path.substr(kScheme.size()) : path;
    if (rel.empty()) return {};
    std::filesystem::path p(rel);
    std::string ext = p.extension().string();
    if (ext == ".ogg" || ext == ".wav" || ext == ".mp3") return Resources::Find(rel).string();
    for (const char* e : {".ogg", ".wav", ".mp3"})
        if (auto f = Resources::Find(rel + e); !f.empty()) return f.string();
    return {};
}

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("audio: no audio driver ({}); the game runs silent", SDL_GetError());
        return;
    }
    // Set before the device is opened, so the subsystem is still shut down when opening fails.
    m.subsystem = true;
    m.mixFlags = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warningf("audio: cannot open the sound device ({}); the game runs silent", Mix_GetError());
        return;
    }
    m.device = true;
    // The table is sized by what the mixer really allocated, keeping one owner per channel.
    m.owner.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), kFree);
    Log::Infof("audio: {} ({}{})", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
               (m.mixFlags & MIX_INIT_OGG) ? "ogg" : "no ogg", (m.mixFlags & MIX_INIT_MP3) ? ", mp3" : ", no mp3");
}

SdlAudio::~SdlAudio() {
    Impl& m = *impl_;
    if (m.device) {
        // Playback stops before the chunks and music it reads from are freed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [k, c] : m.chunks)
        if (c) Mix_FreeChunk(c);
    for (auto& [k, mu] : m.musics)
        if (mu) Mix_FreeMusic(mu);
    if (m.device) Mix_CloseAudio();
    if (m.subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudio::silent() const { return !impl_->device; }

void SdlAudio::PlaySound(const std::string& path, float volume) {
    Impl& m = *impl_;
    if (!m.device) {
        m.File(path);  // still tells about missing files
        return;
    }
    if (Mix_Chunk* c = m.Chunk(path)) m.Play(c, false, volume, kSound);
}

void SdlAudio::PlayMusic(const std::string& path, bool loop, float volume) {
    Impl& m = *impl_;
    if (!m.device) {
        m.File(path);
        return;
    }
    Mix_Music* mu = m.Music(path);
    if (!mu) return;
    // Set before the start, so the track does not begin at the previous volume.
    Mix_VolumeMusic(MixVolume(volume));
    // Music counts plays, not repeats as channels do: 1 is once, -1 is for ever.
    if (Mix_PlayMusic(mu, loop ? -1 : 1) != 0) m.WarnOnce("music:" + path, "music " + path + " does not play: " + Mix_GetError());
}

void SdlAudio::StopMusic() {
    if (impl_->device) Mix_HaltMusic();
}

void SdlAudio::SetMusicVolume(float volume) {
    if (impl_->device) Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudio::StopAllSounds() {
    Impl& m = *impl_;
    if (!m.device) return;
    // Voices are left playing, since their owner is a positive handle; music is not on these
    // channels at all.
    for (size_t ch = 0; ch < m.owner.size(); ++ch)
        if (m.owner[ch] == kSound) {
            Mix_HaltChannel(static_cast<int>(ch));
            m.owner[ch] = kFree;
        }
}

int SdlAudio::PlayVoice(const std::string& path, bool loop, float volume) {
    Impl& m = *impl_;
    // Without a device an existing file still yields a fresh handle, so callers see the same
    // success or failure as with sound; 0 means failure.
    if (!m.device) return m.File(path).empty() ? 0 : m.nextHandle++;
    Mix_Chunk* c = m.Chunk(path);
    if (!c) return 0;
    int handle = m.nextHandle++;
    int ch = m.Play(c, loop, volume, handle);
    if (ch < 0) return 0;
    // Entries of voices never stopped pile up, so past 256 those whose channel has changed owner
    // are swept out. The new voice already owns its channel here, which makes that channel's
    // former voice stale as well.
    if (m.voices.size() > 256)
        std::erase_if(m.voices, [&](auto& kv) { return m.owner[static_cast<size_t>(kv.second)] != kv.first; });
    m.voices[handle] = ch;
    return handle;
}

void SdlAudio::StopVoice(int handle) {
    Impl& m = *impl_;
    if (!m.device) return;
    int ch = m.VoiceChannel(handle);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // Freed along with the map entry, so a second stop of the same handle finds nothing.
    m.owner[static_cast<size_t>(ch)] = kFree;
    m.voices.erase(handle);
}

void SdlAudio::SetVoiceVolume(int handle, float volume) {
    Impl& m = *impl_;
    if (!m.device) return;
    if (int ch = m.VoiceChannel(handle); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

}  // namespace engine::sdl
