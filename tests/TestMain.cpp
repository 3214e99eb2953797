#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"

// The tests run the game as the player gets it: its name, its resources, its font choice.
int main(int argc, char** argv) {
    const char* font = std::getenv("CATCAST_FONT_FILE");
    engine::Application::Configure({.name = "catcast",
                                    .fontFile = font ? font : "",
                                    .resourceRoot = std::filesystem::path(CATCAST_SOURCE_DIR) / "resources"});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
