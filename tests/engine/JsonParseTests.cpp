/*
 * Checks what ParseJson accepts, what it refuses and what it reports beside the value, from
 * nesting depth and repeated keys to bytes that are not UTF-8. A parse gives either a value or an
 * error text, with counts of repeated keys and replaced bytes. Options lower the depth limit or
 * ask for bad bytes to be replaced instead of refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/JsonParse.h"

using namespace engine;

namespace {

// Depth 2 gives "[[]]" for arrays and {"k": {"k": 1}} for objects, where the 1 is needed because a
// key must have a value.
std::string Nested(size_t depth, char open, char close, const std::string& inner = "") {
    std::string s;
    for (size_t i = 0; i < depth; ++i) s += open == '{' ? "{\"k\": " : std::string(1, open);
    s += inner.empty() ? (open == '{' ? "1" : "") : inner;
    s.append(depth, close);
    return s;
}

TEST(JsonParse, ValuesNestedPastTheLimitAreRefusedWithoutOverflowingTheStack) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    } cases[] = {
        {"arrays at the limit", Nested(kJsonMaxDepth, '[', ']'), true},
        {"objects at the limit", Nested(kJsonMaxDepth, '{', '}'), true},
        {"arrays one past", Nested(kJsonMaxDepth + 1, '[', ']'), false},
        {"objects one past", Nested(kJsonMaxDepth + 1, '{', '}'), false},
        {"arrays 100,000 deep", Nested(100000, '[', ']'), false},
        {"objects 100,000 deep", Nested(100000, '{', '}'), false},
        {"deep and never closed", std::string(100000, '['), false},
        {"deep under one key of a wide object", "{\"a\": 1, \"b\": " + Nested(50000, '[', ']') + "}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JsonParseResult r = ParseJson(c.text);
        EXPECT_EQ(r.value.has_value(), c.accepted) << r.error;
        if (!c.accepted) {
            EXPECT_FALSE(r.error.empty());
        }
        if (r.value) {
            // What comes back is the whole value, and can be copied and written like any other.
            nlohmann::ordered_json copy = *r.value;
            std::string compact = c.text;
            // Nested puts a space after each colon and dump() writes none. Erasing all spaces
            // works because no accepted text has one inside a string.
            std::erase(compact, ' ');
            EXPECT_EQ(copy.dump(), compact);
        }
    }
    JsonParseOptions shallow;
    // With a limit of 2, "[[1]]" passes because the number inside does not count as a level; the
    // third bracket is what gets refused.
    shallow.maxDepth = 2;
    EXPECT_TRUE(ParseJson("[[1]]", shallow).value);
    EXPECT_NE(ParseJson("[[[1]]]", shallow).error.find("deeper than 2"), std::string::npos);
}

TEST(JsonParse, RepeatedKeysKeepTheFirstPlaceAndTheLastValueInSmallAndLargeObjects) {
    for (int members : {3, 15, 16, 17, 1000}) {
        SCOPED_TRACE(members);
        // Keys in descending order so that file order differs from sorted order.
        std::string text = "{";
        // For 3 members the text is "3", "2", "1", then "2" and "1" again and "new". The count
        // must be at least 3, or the repeats would overwrite the first key's value.
        for (int k = members; k >= 1; --k) text += "\"" + std::to_string(k) + "\": " + std::to_string(k) + ", ";
        text += "\"2\": \"second\", \"1\": {\"x\": 1, \"x\": [2]}, \"new\": true}";
        JsonParseResult r = ParseJson(text);
        ASSERT_TRUE(r.value) << r.error;
        const auto& o = *r.value;
        ASSERT_EQ(o.size(), static_cast<size_t>(members) + 1);
        // Two repeats in the outer object and one "x" in the inner one, whatever the number of
        // members.
        EXPECT_EQ(r.repeatedKeys, 3u);
        std::vector<std::string> keys;
        for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys.front(), std::to_string(members));
        // Keys run downwards, so key k sits at index members - k. The repeats at the end must not
        // have moved "2" or "1" from there.
        EXPECT_EQ(keys[static_cast<size_t>(members) - 2], "2");
        EXPECT_EQ(keys[static_cast<size_t>(members) - 1], "1");
        EXPECT_EQ(keys.back(), "new");
        EXPECT_EQ(o["2"], "second");
        EXPECT_EQ(o["1"], nlohmann::ordered_json::parse(R"({"x": [2]})"));
        EXPECT_EQ(o[std::to_string(members)], members);
    }
}

TEST(JsonParse, ScalarsListsAndFaults) {
    // 18446744073709551615 is the largest unsigned 64-bit integer; passing through a double would
    // change its digits.
    JsonParseResult r = ParseJson(R"([0, -7, 18446744073709551615, 0.5, "登录游戏", "a\"b", null, true, {}, []])");
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_EQ(r.value->dump(), R"([0,-7,18446744073709551615,0.5,"登录游戏","a\"b",null,true,{},[]])");
    EXPECT_TRUE(ParseJson("  42 ").value);

    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "{} {}", "nul", "\"open"}) {
        SCOPED_TRACE(bad);
        JsonParseResult f = ParseJson(bad);
        EXPECT_FALSE(f.value);
        EXPECT_FALSE(f.error.empty());
    }
}

TEST(JsonParse, BytesThatAreNotUtf8FailOrAreReplacedWhenAsked) {
    const std::string text = "{\"Name\": \"橘\xFF猫\", \"b\": \"\xE6\x97\", \"c\": \"\xC0\xAF\", \"d\": \"ok\"}";
    JsonParseResult strict = ParseJson(text);
    // Without options, one bad byte refuses the whole text.
    EXPECT_FALSE(strict.value);

    JsonParseOptions lenient;
    lenient.replaceInvalidUtf8 = true;
    JsonParseResult r = ParseJson(text, lenient);
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_EQ((*r.value)["Name"], "橘\uFFFD猫");
    EXPECT_EQ((*r.value)["b"], "\uFFFD\uFFFD");  // a sequence cut short: each byte replaced
    EXPECT_EQ((*r.value)["c"], "\uFFFD\uFFFD");  // an overlong form
    EXPECT_EQ((*r.value)["d"], "ok");
    // One byte in "Name", two in "b" and two in "c": the count is of bytes, not of damaged
    // strings.
    EXPECT_EQ(r.replacedBytes, 5u);

    JsonParseResult valid = ParseJson("[\"橘猫\"]", lenient);
    ASSERT_TRUE(valid.value);
    EXPECT_EQ(valid.replacedBytes, 0u);
    // Outside a text a replaced byte is still not JSON.
    EXPECT_FALSE(ParseJson("[1]\xFF", lenient).value);
}

}  // namespace
