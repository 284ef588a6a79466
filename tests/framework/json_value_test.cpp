/*
 * Checks two uses of JSON: reading single fields of a server reply in a wanted kind, and turning a
 * whole document into a platform value and back. The field readers must give a fallback for an
 * absent or unsuitable field instead of throwing, while the converter must keep scalars and
 * nesting yet bound the depth it follows.
 */
#include "framework/json_value.hpp"
#include "platform/object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace tamblor::framework {
namespace {

TEST(JsonValue, ReadsServerFieldsWhateverTheirKind) {
    const auto reply = nlohmann::json::parse(R"({"n": 3, "t": "3", "e": "", "z": null, "w": "x", "b": true,
                                                  "s": "hi", "f": 2.5, "l": [1]})");
    EXPECT_EQ(realField(reply, "n"), 3);
    EXPECT_EQ(realField(reply, "t"), 3);
    // Empty text and null count as 0, but text that is no number and a missing field give NaN, so
    // a caller can tell them from a real zero.
    EXPECT_EQ(realField(reply, "e"), 0);
    EXPECT_EQ(realField(reply, "z"), 0);
    EXPECT_TRUE(std::isnan(realField(reply, "w")));
    EXPECT_TRUE(std::isnan(realField(reply, "missing")));
    // The integer reader drops the fraction, 2.5 to 2, and a missing field is 0 here because an
    // integer has no NaN.
    EXPECT_EQ(intField(reply, "f"), 2);
    EXPECT_EQ(intField(reply, "missing"), 0);
    EXPECT_EQ(textField(reply, "n"), "3");
    EXPECT_EQ(textField(reply, "f"), "2.5");
    EXPECT_EQ(textField(reply, "s"), "hi");
    EXPECT_EQ(textField(reply, "b"), "true");
    EXPECT_EQ(textField(reply, "z"), "");
    EXPECT_EQ(textField(reply, "missing"), "");
    EXPECT_EQ(textField(nlohmann::json::array(), "n"), "");
}

TEST(JsonValue, GoesThereAndBack) {
    const auto json = nlohmann::json::parse(R"({"a": [1, "two", false, null], "b": {"c": 4}})");
    const platform::Value value = valueFromJson(json);
    const auto record = value.object<platform::Object>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->getProperty("a").list().at(1).toText(), "two");
    EXPECT_TRUE(record->getProperty("a").list().at(3).isNothing());
    EXPECT_EQ(valueToJson(value), json);
}

TEST(JsonValue, DropsWhatIsNestedAbsurdlyDeep) {
    nlohmann::json deep = 1;
    for (int level = 0; level < 1000; ++level) {
        deep = nlohmann::json::array({deep});
    }
    const platform::Value value = valueFromJson(deep);
    int depth = 0;
    const platform::Value* at = &value;
    // Following the first item of each list counts the wrappers that survived, so the count must
    // end below the 1000 built above.
    while (at->isList() && !at->list().empty()) {
        at = &at->list().front();
        ++depth;
    }
    EXPECT_LT(depth, 1000);
    EXPECT_TRUE(at->isNothing() || at->isList());
}

} // namespace
} // namespace tamblor::framework
