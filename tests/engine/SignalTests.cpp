/*
 * Exercises Signal, which calls its listeners in the order they connected, and Connection, the
 * handle that keeps a listener attached. A connection ends when its handle is destroyed, assigned
 * over or disconnected, or when the signal itself goes, so the tests hold their handles in named
 * variables for as long as they want to be heard. Emit and the call operator do the same thing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Signal.h"

using namespace engine;

namespace {

TEST(SignalTest, ListenersHearEveryEmissionInTheOrderTheyConnected) {
    Signal<int, const std::string&> signal;
    std::vector<std::string> heard;
    Connection a = signal.Connect([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
    Connection b = signal.Connect([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
    EXPECT_TRUE(signal);
    EXPECT_EQ(signal.ListenerCount(), 2u);
    signal.Emit(1, "x");
    signal(2, "y");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
}

TEST(SignalTest, AConnectionEndsWithItsScopeAndItsOwnerMovesItFreely) {
    Signal<> signal;
    int calls = 0;
    {
        Connection c = signal.Connect([&] { ++calls; });
        signal();
        // Moving hands the listener over without cutting it. c is left unconnected, and the end of
        // the scope cuts the listener through moved, so the third emission adds nothing to the 2
        // calls.
        Connection moved = std::move(c);
        EXPECT_FALSE(c.Connected());
        EXPECT_TRUE(moved.Connected());
        signal();
    }
    signal();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(signal.Empty());
    EXPECT_FALSE(signal);

    // Assigning over a live connection cuts the old one.
    int first = 0, second = 0;
    Connection held = signal.Connect([&] { ++first; });
    // The right side connects the new listener before the assignment cuts the old one, so the
    // signal briefly has two and ends with one.
    held = signal.Connect([&] { ++second; });
    signal();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(signal.ListenerCount(), 1u);
    held.Disconnect();
    held.Disconnect();  // twice is harmless
    EXPECT_TRUE(signal.Empty());
}

TEST(SignalTest, ListenersMayCutOrAddListenersWhileItEmits) {
    Signal<> signal;
    std::vector<int> heard;
    Connection second, third, late;
    Connection first = signal.Connect([&] {
        heard.push_back(1);
        second.Disconnect();  // not yet called in this emission: skipped
        if (!late.Connected()) late = signal.Connect([&] { heard.push_back(4); });  // heard from the next one on
    });
    second = signal.Connect([&] { heard.push_back(2); });
    third = signal.Connect([&] {
        heard.push_back(3);
        third.Disconnect();  // itself
    });
    signal();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    heard.clear();
    // In the first emission listener 1 cut the second and connected late, and listener 3 cut
    // itself. Only the first and late remain, and as late is still connected no further one is
    // added.
    signal();
    EXPECT_EQ(heard, (std::vector<int>{1, 4}));
}

TEST(SignalTest, AConnectionMayOutliveItsSignal) {
    Connection c;
    {
        auto signal = std::make_unique<Signal<int>>();
        c = signal->Connect([](int) {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
    Connection none;
    EXPECT_FALSE(none.Connected());
}

TEST(SignalTest, AQuestionIsAskedThroughAReferenceAndUnansweredLeavesTheDefault) {
    Signal<std::optional<int>&> ask;
    std::optional<int> answer;
    ask(answer);
    EXPECT_FALSE(answer);
    Connection c = ask.Connect([](std::optional<int>& a) { a = 7; });
    ask(answer);
    EXPECT_EQ(answer, 7);
}

}  // namespace
