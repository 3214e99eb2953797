/*
 * Appends a record of each playback call to one list and keeps a small model of what is sounding:
 * the track, its volume and the open voice handles. The static queries read the shared instance,
 * so calls made on a separately built object do not show up in them. Nothing here locks.
 */
#include "engine/headless/HeadlessAudio.h"

namespace engine::headless {

HeadlessAudio& HeadlessAudio::Instance() {
    static HeadlessAudio* a = new HeadlessAudio;  // outlives every static that might play
    return *a;
}

const std::vector<HeadlessAudio::Call>& HeadlessAudio::Calls() { return Instance().calls_; }

// nextVoice_ is left alone, so a handle issued before the clear is not issued again right after
// it.
void HeadlessAudio::Clear() {
    auto& a = Instance();
    a.calls_.clear();
    a.music_.clear();
    a.musicVolume_ = 0;
    a.voices_.clear();
}

std::vector<std::string> HeadlessAudio::Paths(Kind kind) {
    std::vector<std::string> out;
    for (auto& c : Calls())
        if (c.kind == kind) out.push_back(c.path);
    return out;
}

// An empty path matches every call of that kind.
int HeadlessAudio::Count(Kind kind, std::string_view path) {
    int n = 0;
    for (auto& c : Calls())
        if (c.kind == kind && (path.empty() || c.path == path)) ++n;
    return n;
}

void HeadlessAudio::PlaySound(const std::string& path, float volume) {
    calls_.push_back({Kind::Sound, path, volume, false, 0});
}

void HeadlessAudio::PlayMusic(const std::string& path, bool loop, float volume) {
    calls_.push_back({Kind::Music, path, volume, loop, 0});
    music_ = path;
    musicVolume_ = volume;
}

// musicVolume_ keeps its last value.
void HeadlessAudio::StopMusic() {
    calls_.push_back({Kind::StopMusic, {}, 0, false, 0});
    music_.clear();
}

void HeadlessAudio::SetMusicVolume(float volume) {
    calls_.push_back({Kind::MusicVolume, {}, volume, false, 0});
    musicVolume_ = volume;
}

void HeadlessAudio::StopAllSounds() { calls_.push_back({Kind::StopAllSounds, {}, 0, false, 0}); }

int HeadlessAudio::PlayVoice(const std::string& path, bool loop, float volume) {
    int h = nextVoice_++;
    calls_.push_back({Kind::Voice, path, volume, loop, h});
    // No time passes here, so even a voice that does not loop counts as playing until StopVoice or
    // Clear.
    voices_.insert(h);
    return h;
}

// An unknown handle is still recorded; the erase then does nothing.
void HeadlessAudio::StopVoice(int handle) {
    calls_.push_back({Kind::StopVoice, {}, 0, false, handle});
    voices_.erase(handle);
}

void HeadlessAudio::SetVoiceVolume(int handle, float volume) {
    calls_.push_back({Kind::VoiceVolume, {}, volume, false, handle});
}

}  // namespace engine::headless
