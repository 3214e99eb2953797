#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Resources are addressed by the game's own paths, without extension ("Cat", "SO/101",
// "Localization/LocalizationTable"). Text resources are looked up under the resource root
// with the extensions .json, .txt, .csv (in that order), or as given when the path has one.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Missing resources return nullopt and log a warning once per path.
    static std::optional<std::string> LoadText(std::string_view path);
    // Names (without extension) of the text resources directly inside a folder, sorted.
    static std::vector<std::string> ListTexts(std::string_view folder);
    // Absolute file for a path with its extension ("audio/bgm.ogg"), or empty if absent.
    static std::filesystem::path Find(std::string_view pathWithExtension);
};

}  // namespace engine
