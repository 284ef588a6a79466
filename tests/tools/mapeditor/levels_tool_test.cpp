// The campaign's build tool, run as a program on the shipped campaign.

#include "platform/files.hpp"
#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tamblor::mapeditor {
namespace {

// Runs the built tool with the given arguments after its own path and waits for it to end. Error
// text is merged into the output, so a test can look for reports and complaints in one string.
support::ChildProcess::Result runLevels(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{support::ChildProcess::built("tamblor-levels")};
    command.insert(command.end(), arguments.begin(), arguments.end());
    support::ChildProcess levels(command, {.environment = {}, .mergeErrors = true});
    return levels.finish();
}

TEST(LevelsTool, FindsThatTheCampaignGetsHarder) {
    const auto result = runLevels({"difficulty"});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("level 49: kills"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("page 4: mean kills"), std::string::npos) << result.output;
    // The words must be absent: the tool names a place where the difficulty fails to climb, and
    // the status alone would not show why a run failed.
    EXPECT_EQ(result.output.find("not rising"), std::string::npos) << result.output;
}

TEST(LevelsTool, AuthorWritesTheShippedMapsFile) {
    support::TemporaryFolder folder;
    const std::string file = folder.path() + "/maps.xml";
    const auto result = runLevels({"author", file});
    // Stops here on failure, since without a written file the comparison below would only repeat
    // the same fault.
    ASSERT_EQ(result.status, 0) << result.output;
    // Binary mode keeps line endings as written, so the comparison is byte for byte.
    std::ifstream written(file, std::ios::binary);
    std::stringstream content;
    content << written.rdbuf();
    support::TestRuntime runtime;
    EXPECT_EQ(content.str(), platform::Files::read("xml/maps.xml")) << "data/xml/maps.xml is written again";
}

TEST(LevelsTool, TriesLevelsFromAFileAndTellsAnUntrueHint) {
    // A short calm level, then the same skyline under a gale at the player's back with a hint that says the
    // gale is against the player: A stands on the right and throws left, the wind blows to the left.
    support::TemporaryFolder folder;
    const std::string sky = "T55/150 T60/170B H60 T50/155 H50 T45/165 H55 T55/150 H60 T60/185A";
    // The second level carries the prefix "3=", yet the report calls it level 1: levels from a
    // file are numbered by their place in it, from 0, and the comment line does not count.
    const std::string file = folder.write("try.txt", "# two levels\n0|0||" + sky +
                                                         "\n3=-1|1|A gale blows against "
                                                         "you: throw high, and hard.|" +
                                                         sky + "\n");
    const auto result = runLevels({"difficulty", file});
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("level  0: kills"), std::string::npos) << result.output;
    // The file's wind of -1 blows left and A throws left, so seen from the thrower it is +1.0 from
    // behind.
    EXPECT_NE(result.output.find("wind +1.0 behind"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("level 1: the wind hint is not true: the wind is not against the player"),
              std::string::npos)
        << result.output;
    // Level 0 has an empty hint field, so there is nothing to judge.
    EXPECT_EQ(result.output.find("level 0: the wind hint"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("UNFAIR"), std::string::npos) << result.output;
}

TEST(LevelsTool, RefusesALevelNumberThatIsNone) {
    support::TemporaryFolder folder;
    // A letter, a negative number, a fraction and nothing at all before the equals sign. The level
    // text behind the prefix stays the same, so the prefix is what differs between runs.
    for (const std::string prefix : {"x=", "-3=", "2.5=", "="}) {
        const std::string file = folder.write("try.txt", prefix + "0|0||T60/160A H60 T50/145 H55 T60/170B\n");
        const auto result = runLevels({"difficulty", file});
        EXPECT_EQ(result.status, 1) << prefix;
        EXPECT_NE(result.output.find("not a level number"), std::string::npos) << prefix << ": " << result.output;
    }
}

} // namespace
} // namespace tamblor::mapeditor
