// The UI's per-event and per-layout costs: picking through a full screen of widgets, and the
// best-fit search of a long label.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/TextMeasure.h"

namespace {
using namespace engine;

// 20 panels of 50 buttons, each an image: 1,000 raycast targets. With labels, each button
// also holds a text that ignores rays: 2,020 objects to walk.
GameObject& BuildScreen(bool labels) {
    Log::SetEcho(false);
    Runtime::Reset();
    Input::SetScreenSize({1080, 2340});
    auto& canvas = GameObject::Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    for (int p = 0; p < 20; ++p) {
        std::string panelName = "Panel";
        panelName += std::to_string(p);
        auto& panel = GameObject::Create<RectTransform>(std::move(panelName), &canvas);
        RectOf(panel)->Stretch();
        for (int i = 0; i < 50; ++i) {
            std::string name = "B";
        name += std::to_string(i);
        auto& b = GameObject::Create<RectTransform>(std::move(name), &panel);
            auto* rt = RectOf(b);
            rt->SetSizeDelta({200, 80});
            rt->SetAnchoredPosition({-400.f + static_cast<float>(i % 5) * 200.f, -1100.f + static_cast<float>(i / 5) * 220.f});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
            if (!labels) continue;
            auto& label = GameObject::Create<RectTransform>("Label", &b);
            RectOf(label)->Stretch();
            auto& t = label.AddComponent<Text>();
            t.text = "Buy";
            t.raycastTarget = false;
        }
    }
    Runtime::Step(1.f / 60.f);
    return canvas;
}

void BM_UiRaycast1000Widgets(benchmark::State& state) {
    BuildScreen(state.range(0) != 0);
    Vector2 points[] = {{140, 70}, {540, 1170}, {1000, 2200}, {10, 10}};
    size_t k = 0;
    for (auto _ : state) {
        auto hit = EventSystem::Raycast(points[k++ & 3]);
        benchmark::DoNotOptimize(hit);
    }
    Runtime::Reset();
}
BENCHMARK(BM_UiRaycast1000Widgets)->ArgName("labels")->Arg(0)->Arg(1);

// One pointer event (a press or a release, alternately) through the input pass: touch,
// raycast, handler lookup and delivery, the click on release.
void BM_UiPointerEvent1000Widgets(benchmark::State& state) {
    BuildScreen(state.range(0) != 0);
    int clicks = 0;
    auto* first = GameObject::FindInScenes("Canvas/Panel19/B0")->GetComponent<Button>();
    first->onClick.AddListener([&] { ++clicks; });
    Vector2 at{140, 70};
    bool down = false;
    for (auto _ : state) {
        down = !down;
        Input::SetPointer(0, down, at);
        Input::BeginFrame();
        EventSystem::Process();
    }
    benchmark::DoNotOptimize(clicks);
    state.counters["clicks"] = clicks;
    Runtime::Reset();
}
BENCHMARK(BM_UiPointerEvent1000Widgets)->ArgName("labels")->Arg(0)->Arg(1);

// A 200-character label (words and CJK) searched for the largest size from 20 to 60 that fits.
void BM_UiTextBestFit200Chars(benchmark::State& state) {
    Log::SetEcho(false);
    Runtime::Reset();
    TextMeasurer::SetCurrent(nullptr);
    auto& canvas = GameObject::Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    auto& go = GameObject::Create<RectTransform>("Label", &canvas);
    RectOf(go)->SetSizeDelta({800, 400});
    auto& t = go.AddComponent<Text>();
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 20;
    t.resizeTextMaxSize = 60;
    std::string a, b;
    while (Utf8Length(a) < 200) a += "Catch the golden fish 钓到金鱼可获得钻石奖励，";
    while (Utf8Length(b) < 200) b += "钓到金鱼可获得钻石奖励，Catch the golden fish ";
    auto cut = [](std::string s) {
        while (Utf8Length(s) > 200) {
            size_t i = s.size() - 1;
            while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
            s.resize(i);
        }
        return s;
    };
    a = cut(a), b = cut(b);
    bool flip = false;
    int size = 0;
    for (auto _ : state) {
        // A new text each time, so nothing is served from the layout cache.
        t.text = (flip = !flip) ? a : b;
        size = t.fontSizeUsed();
        benchmark::DoNotOptimize(size);
    }
    state.counters["size"] = size;
    Runtime::Reset();
}
BENCHMARK(BM_UiTextBestFit200Chars);

}  // namespace
