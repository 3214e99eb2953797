#pragma once
// Internal to engine/sdl: includes SDL_ttf.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::sdl {

// The CJK collection: Application::FontFile(), the usual distribution paths, then fontconfig.
// Empty when nothing usable is installed.
std::filesystem::path FindFontFile();

// Opens faces of the font collection lazily, one TTF_Font per (face, size).
class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path file = FindFontFile());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool available() const { return ready_ && !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }

    // Face of the collection used for a font key: "ja" the Japanese face, "zh-Hant" the
    // traditional Chinese face, everything else ("ru" included: every face carries Cyrillic)
    // the simplified Chinese face, so a missing translation's Chinese key still looks right.
    int FaceIndex(const std::string& key) const;
    static int FaceIndexInCollection(const std::string& key);

    // Null (logged once) when the font cannot be opened. The pointer is good until the next
    // call. Every open face costs a few MB and a few ms, so each face keeps one handle and
    // moves it to the size asked for (cheap); widths and drawn runs are cached above it, so
    // a steady screen asks for none.
    TTF_Font* Get(const std::string& key, int size);
    size_t openFonts() const { return handles_.size(); }
    static constexpr size_t kHandlesPerFace = 1;

private:
    std::filesystem::path file_;
    bool collection_ = false;
    bool ready_ = false;
    struct Handle { int face = 0, size = 0; TTF_Font* font = nullptr; uint64_t lastUse = 0; };
    std::vector<Handle> handles_;
    uint64_t uses_ = 0;
    std::set<int> failedFaces_;
    bool warnedMissing_ = false;
    // The usual face, opened on a thread while the window and the first scene are made; the
    // first Get takes it.
    void TakeEarlyFace();
    std::thread opening_;
    TTF_Font* early_ = nullptr;
    int earlyFace_ = 0;
};

}  // namespace engine::sdl
