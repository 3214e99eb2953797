#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

class GameObject;

// Resources are addressed by the game's own paths, without extension ("Data/units", "Levels/3",
// "Localization/LocalizationTable"). Text resources are looked up under the resource root
// with the extensions .json, .txt, .csv (in that order), or as given when the path has one.
//
// Files are looked for under the root first, then under the asset root: the folder a build
// step fills with generated files (pictures, sounds). The asset root may hold an atlas index,
// "<asset root>/atlas.json", that names sprites cut from texture pages:
//   {"pages": {"atlas/ui-0": [2048, 1024]},
//    "sprites": {"UI/button": {"page": "atlas/ui-0", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                              "ppu": 100, "border": [l, b, r, t]}}}
// with rects in page pixels, origin bottom-left; pivot, ppu and border are optional.
class Resources {
public:
    // Changing the root drops every cached sprite and folder listing.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Empty: none. Changing it drops the caches and reads the atlas index again when needed.
    static void SetAssetRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetRoot();

    // Missing resources return nullopt and log a warning once per path.
    static std::optional<std::string> LoadText(std::string_view path);
    // Names (without extension) of the text resources directly inside a folder, sorted.
    static std::vector<std::string> ListTexts(std::string_view folder);
    // Absolute file for a path with its extension ("audio/bgm.ogg") under the root, else
    // under the asset root; empty if absent from both.
    static std::filesystem::path Find(std::string_view pathWithExtension);

    // ---- sprites ----
    // The sprite of a path, cached by path: the image "<root>/<path>.png" whole, else the
    // atlas index's entry, else "<asset root>/<path>.png" whole (a whole image: centre pivot,
    // 100 pixels per unit). A path with none of them, or an unreadable image, logs once and
    // yields a sprite with `missing` set, its name kept and a 100 x 100 placeholder rect, so
    // sizes never divide by 0.
    static SpritePtr LoadSprite(std::string_view path);
    // A rectangle of an image (pixels, origin bottom-left), measured inside the sprite that
    // LoadSprite gives for `texturePath`, so a sheet packed into a page cuts like a file of
    // its own. The rect is clipped to that sprite (logged); a missing image gives a `missing`
    // sprite that keeps the rect.
    static SpritePtr CutSprite(std::string_view texturePath, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                               float pixelsPerUnit = 100.f, std::string name = {});
    // Every image directly inside a folder (files and atlas entries), in name order with digit
    // runs compared as numbers ("f2" before "f10"). A missing or empty folder logs once and
    // returns nothing.
    static std::vector<SpritePtr> LoadAllSprites(std::string_view folder);
    // Whether the folder holds at least one image (no log).
    static bool HasSprites(std::string_view folder);
    // Pixel size of a sprite's image: the PNG header, or the atlas entry's rect; nullopt when
    // absent or not a PNG.
    static std::optional<Vector2> ImageSize(std::string_view path);
    // Every sprite name the atlas index holds, sorted.
    static std::vector<std::string> AtlasNames();

    // ---- templates ----
    // A template builds an object tree under `parent` (null: a root of the scene being built
    // or the active scene) and returns its root. Registering a path again replaces it.
    using TemplateBuilder = std::function<GameObject&(GameObject* parent)>;
    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // Runs the builder inside a build scope, so every field it sets is in place before the
    // new objects wake. An unknown path (or a builder that throws) logs an error: null.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

    // Drops cached sprites and folder listings and forgets which warnings were given.
    static void ClearCache();
};

}  // namespace engine
