/*
 * Checks that session values are kept by key and pushed into bound properties of other objects.
 * Sessions is used through static calls without an instance, so the tests share its state; each
 * one works with a key of its own. A label with a write-only property stands at the receiving end
 * and keeps what arrives, from which the tests read how often, in what form and in what order the
 * bindings ran.
 */
#include "framework/asxml/sessions.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Value;

/// Records every value that its property is given.
class Label final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    std::vector<Value> written;
    std::vector<std::string>* log = nullptr; ///< Shared by several labels, to show the order.
};

const platform::ClassInfo& Label::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<Label, platform::Object>("tests.Label").writeOnly("text", [](Label& label, Value value) {
            // The text is taken before the value is moved away below.
            if (label.log) {
                label.log->push_back(value.toText());
            }
            label.written.push_back(std::move(value));
        });
    return info;
}

TEST(Sessions, KeepsValuesByKey) {
    // This needs a key that nothing has set before in the same process.
    EXPECT_FALSE(Sessions::isset("URL_MASTER"));
    EXPECT_EQ(support::errorOf([] { (void)Sessions::get("URL_MASTER"); }), "session \"URL_MASTER\" doesn't exist");
    Sessions::set("URL_MASTER", "http://127.0.0.1:8417/");
    EXPECT_EQ(Sessions::get("URL_MASTER"), Value("http://127.0.0.1:8417/"));
    // Setting null removes the key, so reading it raises an error again.
    Sessions::set("URL_MASTER", nullptr);
    EXPECT_FALSE(Sessions::isset("URL_MASTER"));
    EXPECT_THROW((void)Sessions::get("URL_MASTER"), platform::Error);
}

TEST(Sessions, BindingsFollowEverySet) {
    const auto plain = std::make_shared<Label>();
    const auto framed = std::make_shared<Label>();
    Sessions::addBinding("nb_pts", plain, "text", "", "");
    Sessions::addBinding("nb_pts", framed, "text", "Points: ", " pts");
    EXPECT_TRUE(plain->written.empty());

    // The same value is set twice because a binding must write again even when nothing changed.
    Sessions::set("nb_pts", 1200);
    Sessions::set("nb_pts", 1200);
    EXPECT_EQ(plain->written, (std::vector<Value>{1200, 1200}));
    EXPECT_EQ(framed->written, (std::vector<Value>{"Points: 1200 pts", "Points: 1200 pts"}));

    // A binding added to a key that is set applies every binding of the key.
    const auto late = std::make_shared<Label>();
    Sessions::addBinding("nb_pts", late, "text", "", "");
    EXPECT_EQ(late->written, std::vector<Value>{1200});
    EXPECT_EQ(plain->written.size(), 3U);

    // Null reaches a plain binding as it is, while a framed one joins it as empty text, which
    // leaves two spaces.
    Sessions::set("nb_pts", nullptr);
    EXPECT_TRUE(late->written.back().isNothing());
    EXPECT_EQ(framed->written.back(), Value("Points:  pts"));
}

TEST(Sessions, BindingsApplyInTheOrderAdded) {
    std::vector<std::string> log;
    const auto first = std::make_shared<Label>();
    const auto second = std::make_shared<Label>();
    first->log = &log;
    second->log = &log;
    // The object named second is bound first, so its prefix must lead both rounds.
    Sessions::addBinding("k", second, "text", "2:", "");
    Sessions::addBinding("k", first, "text", "1:", "");
    Sessions::set("k", "v");
    Sessions::set("k", "w");
    EXPECT_EQ(log, (std::vector<std::string>{"2:v", "1:v", "2:w", "1:w"}));
}

} // namespace
} // namespace tamblor::framework
