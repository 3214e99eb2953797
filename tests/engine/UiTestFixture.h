#pragma once
// The engine's UI tests: the engine test with the reference screen and the fixed-advance
// measurer, and helpers to build a canvas and press the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/TextMeasure.h"
#include "tests/engine/EngineTest.h"

namespace uitest {

using namespace engine;

inline void ExpectNear(Vector2 a, Vector2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

class UiTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::SetScreenSize({1080, 2340});
        TextMeasurer::SetCurrent(nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Input::SetScreenSize({1080, 2340});
        TextMeasurer::SetCurrent(nullptr);
    }

    static void Frame() { Runtime::Step(1.f / 60.f); }

    static GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& go = GameObject::Create<RectTransform>(name);
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        go.AddComponent<CanvasScaler>();
        return go;
    }

    // A centre-anchored rectangle at `pos` (from the parent's centre) of `size`.
    static GameObject& Box(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
        auto& go = GameObject::Create<RectTransform>(name, &parent);
        auto* rt = RectOf(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }

    static Image& ImageBox(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
        return Box(parent, name, pos, size).AddComponent<Image>();
    }

    // Screen point of a canvas-centre offset on the reference screen (scale 1).
    static Vector2 Screen(Vector2 fromCentre) { return {540 + fromCentre.x, 1170 + fromCentre.y}; }

    static void Press(Vector2 p, int finger = 0) {
        Input::SetPointer(finger, true, p);
        Frame();
    }
    static void MoveTo(Vector2 p, int finger = 0) {
        Input::SetPointer(finger, true, p);
        Frame();
    }
    static void Release(Vector2 p, int finger = 0) {
        Input::SetPointer(finger, false, p);
        Frame();
    }
    static void Tap(Vector2 p, int finger = 0) {
        Press(p, finger);
        Release(p, finger);
    }
};

}  // namespace uitest
