#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Task.h"

namespace catcast {

// Cuts the cat figure's atlas into named part sprites. The description measures each part's
// top edge down from the atlas's top; sprites measure up from the bottom, so y is flipped.
// The parts are made 20 a frame once it starts; a display that draws first asks for the rest
// at once (LoadAll), so the figure never draws from a half-cut atlas.
class CharacterSwapper : public Singleton<CharacterSwapper> {
public:
    struct SubTexture {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct AtlasData {
        std::vector<CharacterSwapper::SubTexture> SubTexture;  // the key's name
    };

    std::string textureAtlas = "Figure/猫";  // the atlas picture
    std::string jsonFile = "Figure/猫";      // its description (text resource)
    std::unordered_map<std::string, engine::SpritePtr> sprites;

    static constexpr int kPerFrame = 20;

    void Start() override;

    engine::Task<void> LoadSpritesFromJson();
    // Makes every part not made yet, now.
    void LoadAll();
    bool loaded() const { return loaded_; }

    void SwapPart(const std::string& partName, engine::SpriteRenderer& renderer);
    void SwapPartUI(const std::string& partName, engine::Image& image);
    engine::SpritePtr GetSpriteByName(const std::string& name);

    // The description's parts; entries without a name or size are logged and left out.
    static AtlasData Parse(std::string_view json);

private:
    bool Prepare();
    void Make(size_t i);
    AtlasData data_;
    float atlasHeight_ = 0;
    size_t next_ = 0;
    bool prepared_ = false;
    bool loaded_ = false;
};

}  // namespace catcast
