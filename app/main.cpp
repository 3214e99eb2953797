#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessDriver.h"

namespace {
void Usage() {
    std::puts(
        "usage: catcast [options]\n"
        "  --headless         run without a window\n"
        "  --frames N         exit after N frames\n"
        "  --data-dir DIR     keep saves and preferences in DIR\n"
        "  --help             show this help\n"
        "  --version          show the version");
}
}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "catcast: %s needs a value\n", argv[i]);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") headless = true;
        else if (a == "--frames") frames = std::atoll(value());
        else if (a == "--data-dir") engine::Application::SetPersistentDataPath(value());
        else if (a == "--help") { Usage(); return 0; }
        else if (a == "--version") { std::printf("catcast %s\n", CATCAST_VERSION); return 0; }
        else {
            std::fprintf(stderr, "catcast: unknown option %s\n", argv[i]);
            Usage();
            return 2;
        }
    }
    (void)headless;
    auto names = engine::SceneManager::RegisteredNames();
    if (!names.empty()) engine::SceneManager::LoadScene(names.front());
    engine::headless::HeadlessDriver driver;
    driver.Run(frames < 0 ? 60 : frames);
    engine::Runtime::Reset();
    return 0;
}
