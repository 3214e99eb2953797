/*
 * Checks how JSON values are read and how a wrong one is described. JsonRead::Int and
 * JsonRead::Key throw a ShapeError whose text stays short however big the value is. JsonMembers
 * looks members up by key, and JsonRead::Field copies one into a variable when it is there.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/save/JsonRead.h"

namespace catcast {
namespace {

// Built in code, past any parser's limit: what a reader may still be handed.
Json NestedList(size_t depth) {
    // Depth 1 is the empty list itself, and the loop wraps it depth - 1 times without recursion.
    // Moving v avoids copying the whole nest at each step.
    Json v = Json::array();
    for (size_t i = 1; i < depth; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(v));
        v = std::move(outer);
    }
    return v;
}

TEST(JsonRead, AWrongValueIsDescribedShortlyWhateverItHolds) {
    Json wide = Json::object();
    for (int i = 0; i < 100000; ++i) JsonText::Append(wide, std::to_string(i), i);
    struct Case {
        const char* name;
        Json value;
        const char* found;
    } cases[] = {
        {"a list nested 100,000 deep", NestedList(100000), "found a list of 1 element"},
        {"an object of 100,000 members", std::move(wide), "found an object of 100000 members"},
        {"a long text", Json(std::string(1000000, 'a')), "found \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\""},
        {"a text cut inside a character", Json("a" + std::string(31, 'x') + "登录游戏"), "x登录...\""},
        {"a line break", Json("a\nb"), "found \"a\\nb\""},
        {"a float", Json(2.5), "found 2.5"},
    };
    // In the cut text, 32 one-byte characters and 登录 make 38 bytes; 游 would bring it to 41, so the
    // text ends before that character instead of inside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JsonRead::Int(c.value, "Gold");
            ADD_FAILURE() << "no error";
        } catch (const ShapeError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("\"Gold\" should be a 32-bit whole number, "), std::string::npos) << what;
            EXPECT_NE(what.find(c.found), std::string::npos) << what;
            EXPECT_LT(what.size(), 120u);
        }
    }
    try {
        JsonRead::Key(std::string(100000, 'k'), "Bag");
        ADD_FAILURE() << "no error";
    } catch (const ShapeError& e) {
        EXPECT_LT(std::string(e.what()).size(), 120u);
    }
}

TEST(JsonRead, MembersAreFoundInSmallAndLargeObjects) {
    for (int n : {0, 1, 16, 17, 5000}) {
        SCOPED_TRACE(n);
        Json obj = Json::object();
        for (int i = 0; i < n; ++i) JsonText::Append(obj, "k" + std::to_string(i), i);
        JsonText::Append(obj, "k0", "second k0");  // as the code may build it; the first counts
        const JsonMembers m(obj);
        // The step grows with n: 5000 members are sampled every 501, and for n of 0 or 1 the loop
        // does not run.
        for (int i = 1; i < n; i += 1 + n / 10) {
            ASSERT_NE(m.Find("k" + std::to_string(i)), nullptr);
            EXPECT_EQ(*m.Find("k" + std::to_string(i)), i);
        }
        // With n of 0 the loop above added nothing, so the k0 appended after it is the first one
        // and is found.
        EXPECT_EQ(*m.Find("k0"), n > 0 ? Json(0) : Json("second k0"));
        EXPECT_EQ(m.Find("absent"), nullptr);
        int32_t out = -1;
        JsonRead::Field(m, "k1", out);
        EXPECT_EQ(out, n > 1 ? 1 : -1);  // absent: left untouched
    }
}

}  // namespace
}  // namespace catcast
