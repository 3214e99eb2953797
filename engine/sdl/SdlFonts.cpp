/*
 * Finds a CJK font file, keeps its faces open and measures text with them. FindFontFile supplies
 * the path, FontLibrary turns a font key and a pixel size into a TTF_Font, and SdlTextMeasurer
 * goes to the library when its own caches have no answer. The constructor opens the default face
 * on a thread, so Get and the destructor join that thread before they touch the handles. Without a
 * usable font the measurer answers from its fallback.
 */
#include "engine/sdl/SdlFonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/sdl/SdlText.h"

namespace engine::sdl {
namespace fs = std::filesystem;

namespace {
bool IsFile(const fs::path& p) {
    std::error_code ec;
    // The error_code overload turns a path that cannot be examined into false, where the plain one
    // would throw.
    return !p.empty() && fs::is_regular_file(p, ec);
}

// Asks fontconfig's command-line tool; it knows about fonts installed in odd places.
fs::path AskFontconfig(const char* pattern) {
    // The pattern sits between single quotes in a shell command, so it must not contain one
    // itself; both callers pass literals.
    std::string cmd = std::string("fc-match --format=%{file} '") + pattern + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::array<char, 1024> buf{};
    std::string out;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, hence the unsigned char parameter for bytes above
    // 0x7F.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

fs::path FindFontFile() {
    if (fs::path chosen = Application::FontFile(); !chosen.empty()) {
        if (IsFile(chosen)) return chosen;
        Log::Warningf("font file {} does not exist; looking elsewhere", chosen.string());
    }
    static const char* const kKnown[] = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",      // Debian, Ubuntu
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",           // Arch
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",    // Fedora
        "/usr/share/fonts/opentype/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/local/share/fonts/NotoSansCJK-Regular.ttc",
    };
    for (const char* k : kKnown)
        if (IsFile(k)) return k;
    // fc-match answers with its nearest font even when the pattern matches nothing, so the answer
    // counts only if its file name contains "cjk".
    if (fs::path p = AskFontconfig("Noto Sans CJK SC:style=Regular"); IsFile(p) && Lower(p.filename().string()).find("cjk") != std::string::npos)
        return p;
    // Any font beats none: Latin and Cyrillic text stays readable.
    if (fs::path p = AskFontconfig("sans-serif"); IsFile(p)) return p;
    return {};
}

FontLibrary::FontLibrary(fs::path file) : file_(std::move(file)) {
    if (TTF_Init() != 0) {
        Log::Errorf("fonts: SDL_ttf did not start ({}); text will not be drawn", TTF_GetError());
        return;
    }
    // From here on the destructor owes a TTF_Quit, also when there is no font file.
    ready_ = true;
    if (file_.empty()) {
        Log::Error("fonts: no CJK font found (install fonts-noto-cjk); text will not be drawn");
        warnedMissing_ = true;
        return;
    }
    // A .ttc holds several faces; for any other extension FaceIndex gives 0.
    collection_ = Lower(file_.extension().string()) == ".ttc";
    Log::Infof("fonts: {}", file_.string());
    earlyFace_ = FaceIndex("default");
    // The thread has its own copy of the path and reads earlyFace_, which is why that is set
    // first. Its result in early_ is read only after the join in TakeEarlyFace.
    opening_ = std::thread([this, file = file_.string()] { early_ = TTF_OpenFontIndex(file.c_str(), 32, earlyFace_); });
}

void FontLibrary::TakeEarlyFace() {
    // After the first join the thread is no longer joinable, so later calls return here at once.
    if (!opening_.joinable()) return;
    opening_.join();
    // A face that failed here is tried again, and its error logged, by Get.
    if (early_) handles_.push_back({earlyFace_, 32, early_, ++uses_});
    early_ = nullptr;
}

FontLibrary::~FontLibrary() {
    // The early face joins handles_ first, so the loop closes it with the others, and all are
    // closed before TTF_Quit.
    TakeEarlyFace();
    for (auto& h : handles_) TTF_CloseFont(h.font);
    handles_.clear();
    if (ready_) TTF_Quit();
}

int FontLibrary::FaceIndexInCollection(const std::string& key) {
    // Face order of the Noto Sans CJK collection: 0 JP, 1 KR, 2 SC, 3 TC.
    if (key == "ja") return 0;
    if (key == "zh-Hant") return 3;
    return 2;
}

int FontLibrary::FaceIndex(const std::string& key) const { return collection_ ? FaceIndexInCollection(key) : 0; }

// Looks for a handle of this face already at this size, then resizes the face's least recently
// used one, and opens another only if the face has none or resizing fails. With one handle per
// face, asking for size 20 and then 30 returns the same TTF_Font, now at 30.
TTF_Font* FontLibrary::Get(const std::string& key, int size) {
    if (!available()) return nullptr;
    TakeEarlyFace();
    size = std::clamp(size, 1, 512);
    int face = FaceIndex(key);
    Handle* lru = nullptr;
    size_t ofFace = 0;
    for (auto& h : handles_) {
        if (h.face != face) continue;
        if (h.size == size) {
            h.lastUse = ++uses_;
            return h.font;
        }
        ++ofFace;
        if (!lru || h.lastUse < lru->lastUse) lru = &h;
    }
    if (lru && ofFace >= kHandlesPerFace && TTF_SetFontSize(lru->font, size) == 0) {
        lru->size = size;
        lru->lastUse = ++uses_;
        return lru->font;
    }
    // A face that failed to open is not tried again, which keeps its error to one log line.
    if (failedFaces_.count(face)) return nullptr;
    TTF_Font* f = TTF_OpenFontIndex(file_.string().c_str(), size, face);
    if (!f) {
        failedFaces_.insert(face);
        Log::Errorf("fonts: cannot open face {} of {}: {}", face, file_.string(), TTF_GetError());
        return nullptr;
    }
    handles_.push_back({face, size, f, ++uses_});
    return f;
}

// ---------------------------------------------------------------- measurer

SdlTextMeasurer::SdlTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {
    if (!fonts_ || !fonts_->available()) Log::Warning("fonts: measuring text with a fixed advance (no font file)");
}
SdlTextMeasurer::~SdlTextMeasurer() = default;

float SdlTextMeasurer::Width(std::string_view utf8, const std::string& font, int size) {
    if (utf8.empty()) return 0;
    std::string key;
    key.reserve(utf8.size() + font.size() + 8);
    // NUL bytes separate font, size and text, so "a" at 12 with text "3" cannot share a key with
    // size 1 and text "23".
    key.append(font).push_back('\0');
    key.append(std::to_string(size)).push_back('\0');
    key.append(utf8);
    // Looked up before the font: a face's handle moving between sizes costs more than this.
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = fonts_ ? fonts_->Get(font, size) : nullptr;
    // Returned without being stored, so widths_ holds no estimate made for lack of a font.
    if (!f) return fallback_.Width(utf8, font, size);
    int w = 0, h = 0;
    std::string text(utf8);  // SDL_ttf wants a terminated string
    float width = TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 ? static_cast<float>(w) : fallback_.Width(utf8, font, size);
    // Past 8192 entries the whole cache is dropped before the new width goes in; there is no
    // record of use to choose by.
    if (widths_.size() > 8192) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

float SdlTextMeasurer::LineHeight(const std::string& font, int size) {
    std::string key = font;
    key.push_back('\0');
    key.append(std::to_string(size));
    if (auto it = lineHeights_.find(key); it != lineHeights_.end()) return it->second;
    TTF_Font* f = fonts_ ? fonts_->Get(font, size) : nullptr;
    if (!f) return fallback_.LineHeight(font, size);
    const float h = static_cast<float>(TTF_FontLineSkip(f));
    lineHeights_.emplace(std::move(key), h);
    return h;
}

}  // namespace engine::sdl
