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
class Resources {
public:
    // Changing the root drops every cached sprite and folder listing.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Missing resources return nullopt and log a warning once per path.
    static std::optional<std::string> LoadText(std::string_view path);
    // Names (without extension) of the text resources directly inside a folder, sorted.
    static std::vector<std::string> ListTexts(std::string_view folder);
    // Absolute file for a path with its extension ("audio/bgm.ogg"), or empty if absent.
    static std::filesystem::path Find(std::string_view pathWithExtension);

    // ---- sprites ----
    // The whole image "<root>/<path>.png" as one sprite (centre pivot, 100 pixels per unit),
    // cached by path. A missing or unreadable image logs once and yields a sprite with
    // `missing` set, its name kept and a 100 x 100 placeholder rect, so sizes never divide by 0.
    static SpritePtr LoadSprite(std::string_view path);
    // A rectangle of an atlas image (pixels, origin bottom-left). The rect is clipped to the
    // image (logged); a missing image gives a `missing` sprite that keeps the rect.
    static SpritePtr CutSprite(std::string_view texturePath, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                               float pixelsPerUnit = 100.f, std::string name = {});
    // Every image directly inside a folder, in name order with digit runs compared as numbers
    // ("f2" before "f10"). A missing or empty folder logs once and returns nothing.
    static std::vector<SpritePtr> LoadAllSprites(std::string_view folder);
    // Whether the folder holds at least one image (no log).
    static bool HasSprites(std::string_view folder);
    // Pixel size from the PNG header; nullopt when absent or not a PNG.
    static std::optional<Vector2> ImageSize(std::string_view path);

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
