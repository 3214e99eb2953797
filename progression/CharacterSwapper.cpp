/*
 * Reads a JSON description of an atlas and cuts the atlas into sprites stored by name, which the
 * swap methods then put on renderers and images. Cutting is spread over frames by a task started
 * in Start, or finished in one go by LoadAll. Both advance the same next_ index, so no entry is
 * cut twice and either can take over from the other.
 */
#include "progression/CharacterSwapper.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace catcast {
using engine::Log;

CharacterSwapper::AtlasData CharacterSwapper::Parse(std::string_view json) {
    AtlasData data;
    // With exceptions off, broken text gives a discarded value, which the next test catches.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("SubTexture") || !j["SubTexture"].is_array()) {
        Log::Error("cat figure atlas description does not parse");
        return data;
    }
    size_t bad = 0;
    for (const auto& e : j["SubTexture"]) {
        // A missing or non-integer number becomes -1 and so fails the range test below. An x or y
        // of 0 passes, a width or height of 0 does not.
        auto num = [&](const char* k) { return e.contains(k) && e[k].is_number_integer() ? e[k].get<int>() : -1; };
        SubTexture s;
        if (e.is_object() && e.contains("name") && e["name"].is_string()) s.name = e["name"].get<std::string>();
        s.x = num("x"), s.y = num("y"), s.width = num("width"), s.height = num("height");
        if (s.name.empty() || s.x < 0 || s.y < 0 || s.width <= 0 || s.height <= 0) {
            ++bad;
            continue;
        }
        data.SubTexture.push_back(std::move(s));
    }
    if (bad) Log::Warningf("cat figure atlas: {} part(s) without a name or size left out", bad);
    return data;
}

void CharacterSwapper::Start() { engine::Tasks::Run(LoadSpritesFromJson(), *this); }

bool CharacterSwapper::Prepare() {
    if (prepared_) return true;
    // Set before loading, so a description that fails to load is not tried again and the part list
    // stays empty.
    prepared_ = true;
    auto text = engine::Resources::LoadText(jsonFile);
    if (text) data_ = Parse(*text);
    atlasHeight_ = engine::Resources::LoadSprite(textureAtlas)->rect.height;
    return true;
}

void CharacterSwapper::Make(size_t i) {
    const SubTexture& s = data_.SubTexture[i];
    // In an atlas 1024 high, a part with y 100 and height 50 gets its bottom edge at 1024 - 100 -
    // 50 = 874.
    engine::Rect rect{static_cast<float>(s.x), atlasHeight_ - static_cast<float>(s.y) - static_cast<float>(s.height),
                      static_cast<float>(s.width), static_cast<float>(s.height)};
    // If a name occurs twice, the later part replaces the earlier one.
    sprites[s.name] = engine::Resources::CutSprite(textureAtlas, rect, {0.5f, 0.5f}, 100.f, s.name);
}

engine::Task<void> CharacterSwapper::LoadSpritesFromJson() {
    Prepare();
    while (next_ < data_.SubTexture.size()) {
        // Waits before the 20th part, the 40th and so on, so the first frame makes 19.
        if ((next_ + 1) % kPerFrame == 0) co_await engine::NextFrame();
        if (next_ >= data_.SubTexture.size()) break;  // LoadAll finished meanwhile
        Make(next_++);
    }
    loaded_ = true;
}

// Continues from wherever the task stands; the task then finds next_ at the end and stops.
void CharacterSwapper::LoadAll() {
    Prepare();
    while (next_ < data_.SubTexture.size()) Make(next_++);
    loaded_ = true;
}

engine::SpritePtr CharacterSwapper::GetSpriteByName(const std::string& name) {
    auto it = sprites.find(name);
    if (it != sprites.end()) return it->second;
    Log::Warning("部件 '" + name + "' 在图集中未找到！");
    return nullptr;
}

// An unknown name is logged and the renderer keeps the sprite it had.
void CharacterSwapper::SwapPart(const std::string& partName, engine::SpriteRenderer& renderer) {
    if (auto s = GetSpriteByName(partName)) renderer.sprite = s;
}

void CharacterSwapper::SwapPartUI(const std::string& partName, engine::Image& image) {
    if (auto s = GetSpriteByName(partName)) {
        image.sprite = s;
        // Parts differ in size, so the image takes the size of its new sprite instead of
        // stretching it to the old one.
        image.SetNativeSize();
    }
}

}  // namespace catcast
