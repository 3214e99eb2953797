#pragma once
// The engine's unit tests: a fresh runtime before and after each test and quiet logs recorded
// in `log`. Nothing of the game is booted; the layers above add a screen (UiTestFixture.h), a
// resource folder (TempResourceRoot.h) or the whole game (tests/support/GameTest.h).
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "tests/support/TestData.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        log.lines.clear();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    catcast::testdata::LogRecorder log;
};

}  // namespace enginetest
