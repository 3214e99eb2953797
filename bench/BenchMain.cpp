/*
 * Runs the registered benchmarks, after giving the engine its configuration, since they start only
 * in RunSpecifiedBenchmarks.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"

// Measured as the game runs: its name, its resources, its font choice.
int main(int argc, char** argv) {
    const char* font = std::getenv("CATCAST_FONT_FILE");
    engine::Application::Configure({.name = "catcast",
                                    .fontFile = font ? font : "",
                                    .resourceRoot = std::filesystem::path(CATCAST_SOURCE_DIR) / "resources"});
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken its own flags out of argv, so whatever is left is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
