#pragma once
#include <filesystem>
#include <string>

namespace engine::sdl {

struct PngCheck {
    bool loaded = false;
    int width = 0, height = 0;
    size_t colours = 0;   // distinct colours, counted up to 4096
    std::string error;
};

// Reads a PNG and counts its colours (the smoke test's "is anything drawn" check).
PngCheck CheckPng(const std::filesystem::path& file);

}  // namespace engine::sdl
