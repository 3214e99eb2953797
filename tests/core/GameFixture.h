#pragma once
// The game tests' fixture, GameFixture, is the game fixture of tests/support/GameTest.h.
#include "tests/support/GameTest.h"
