// The shot tracer, run as a program.

#include "support/child_process.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

using nlohmann::json;

// A fragment, not an object: it has no braces and ends in a comma, so each request puts a brace
// before it and its own fields after it. The ground fills rows 201 to 419, as 201 + 219 = 420.
const char* const FLAT = R"("size":[500,420],"solids":[[0,201,500,219]],"a":[100,200],"b":[400,200],)";

void expectPoints(const json& answer, const std::vector<std::pair<double, double>>& points) {
    // Both ASSERTs guard the indexing below: a const json must not be asked for a missing key, nor
    // an array read past its end.
    ASSERT_TRUE(answer.contains("points")) << answer.dump();
    ASSERT_EQ(answer["points"].size(), points.size()) << answer.dump();
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(answer["points"][i][0].get<double>(), points[i].first, 1e-6);
        EXPECT_NEAR(answer["points"][i][1].get<double>(), points[i].second, 1e-6);
    }
}

TEST(ShotTrace, AnswersEveryLineInOrder) {
    support::ChildProcess trace({support::ChildProcess::built("shot_trace")});
    const std::string lines[] = {
        std::string("{") + FLAT +
            R"("holes":[],"shooter":"A","wind":-0.1,"weapon":"banana","angle":-0.785,"power":0.5,"fuse":3})",
        "",
        R"({"size":[500,420]})",
        std::string("{") + FLAT +
            R"("holes":[[330,201,30]],"shooter":"B","wind":0,"weapon":"grenade","angle":-1.9,"power":0.3,"fuse":2})",
        std::string("{") + FLAT +
            R"("holes":[],"shooter":"A","wind":1.5,"weapon":"banana","angle":-0.785,"power":0.5,"fuse":3})",
        std::string("{") + FLAT +
            R"("holes":[],"shooter":"A","wind":1,"weapon":"shuriken","angle":-1.55,"power":0.6,"fuse":3})",
        "[1, 2]",
        "{\"size\":[1,\xff", // The parser quotes a byte that is not UTF-8 in its message.
    };
    // All requests go out before the first answer is read, so answers are matched to requests by
    // position alone.
    for (const std::string& line : lines) {
        trace.writeLine(line);
    }
    std::vector<json> answers;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const auto line = trace.readLine();
        ASSERT_TRUE(line);
        // Throws on an answer that is not valid JSON, so even the error about the stray byte must
        // be well formed.
        answers.push_back(json::parse(*line));
    }
    expectPoints(answers[0], {{382, 178}});
    EXPECT_EQ(answers[0]["outcome"], "kill");
    // Request 4 is request 0 with a wind of 1.5, while request 5 is answered with a wind of 1.
    for (const std::size_t bad : {1, 2, 4, 6, 7}) {
        SCOPED_TRACE(lines[bad]);
        EXPECT_TRUE(answers[bad].contains("error"));
    }
    expectPoints(answers[3], {{342.3597847233783, 221.05745942463716}});
    EXPECT_EQ(answers[3]["outcome"], "miss");
    expectPoints(answers[5], {{97, 174}, {139, 200}});
    EXPECT_EQ(answers[5]["outcome"], "autokill");
    EXPECT_EQ(trace.finish().status, 0);
}

} // namespace
} // namespace tamblor::sim
