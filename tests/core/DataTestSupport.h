#pragma once
// The data-layer tests' scratch directory and log recorder; they live in tests/support/.
#include "tests/support/TestData.h"
