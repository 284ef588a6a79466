#include "support/child_process.hpp"
#include "support/driver/app_driver.hpp"
#include "support/temporary_folder.hpp"

#include "platform/files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace tamblor::shell {
namespace {

namespace fs = std::filesystem;
using support::ChildProcess;

/// The driver program installed with its data beside it, as the game is, with some files changed or left out.
class Installation final {
public:
    /// @param changes  by path in the data: a new content, or nothing to leave the file out
    explicit Installation(const std::map<std::string, std::optional<std::string>>& changes) {
        const fs::path built = ChildProcess::built("app_driver");
        const fs::path shipped = built.parent_path().parent_path() / "share" / "tamblor";
        const fs::path data = fs::path(_folder.path()) / "share" / "tamblor";
        fs::create_directories(data);
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            const bool touched =
                std::ranges::any_of(changes, [&](const auto& c) { return c.first.starts_with(name + "/"); });
            if (!touched) {
                fs::create_directory_symlink(fs::canonical(entry.path()), data / name);
                continue;
            }
            fs::create_directory(data / name);
            for (const fs::directory_entry& file : fs::directory_iterator(fs::canonical(entry.path()))) {
                if (!changes.contains(name + "/" + file.path().filename().string())) {
                    fs::create_symlink(file.path(), data / name / file.path().filename());
                }
            }
        }
        for (const auto& [path, content] : changes) {
            if (content) {
                std::ofstream(data / path, std::ios::binary) << *content;
            }
        }
        fs::create_directory(fs::path(_folder.path()) / "bin");
        _program = (fs::path(_folder.path()) / "bin" / "app_driver").string();
        // The program finds its data from its own path: a link would lead back to the build.
        std::error_code error;
        fs::create_hard_link(built, _program, error);
        if (error) {
            fs::copy_file(built, _program);
        }
    }

    [[nodiscard]] const std::string& program() const { return _program; }

private:
    support::TemporaryFolder _folder;
    std::string _program;
};

ChildProcess::Options optionsFor(const std::string& dataHome) {
    ChildProcess::Options options;
    options.environment = {"XDG_DATA_HOME=" + dataHome, "DBUS_SESSION_BUS_ADDRESS=disabled:", "TAMBLOR_HOSTVARS"};
    options.mergeErrors = true;
    return options;
}

std::vector<std::string> linesOf(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

/// What start-up wrote beside the driver's answers: the lines of standard error.
std::vector<std::string> errorLines(const std::string& output) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(output)) {
        if (!line.starts_with("{")) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

/// A data file that is missing or refused ends the program with one line that names it, where it used to leave the
/// cover up for ever.
TEST(StartUpProgram, AMissingOrRefusedDataFileEndsItWithOneLine) {
    struct Case {
        const char* file;
        std::optional<std::string> content; ///< Nothing: missing.
        const char* fault;
    };
    // Level 2 with a wind of 7.
    std::string windy = platform::Files::read("xml/maps.xml");
    std::size_t wind = 0;
    for (int level = 0; level <= 2; ++level) {
        wind = windy.find("<wind>", wind) + 6;
    }
    windy.replace(wind, windy.find("</wind>", wind) - wind, "7");
    // The first ten levels alone: the practice list has fifty, and a player far on would open a level past them.
    std::string short_ = platform::Files::read("xml/maps.xml");
    std::size_t tenth = 0;
    for (int level = 0; level < 10; ++level) {
        tenth = short_.find("</map>", tenth) + 6;
    }
    short_ = short_.substr(0, tenth) + "\n</maps>\n";
    // Level 1 with a help curve longer than any flight: each of its dots would be drawn at the player's turn.
    std::string longCurve = platform::Files::read("xml/maps.xml");
    const std::size_t curve = longCurve.find("<curvePoints>", longCurve.find("</map>")) + 13;
    longCurve.insert(curve, [] {
        std::string points;
        for (int i = 0; i < 1800; ++i) {
            points += "100,200;";
        }
        return points;
    }());
    // Well formed, and deeper than any reader goes.
    const std::string deep = R"({"lvl":[)" + std::string(250, '[') + std::string(250, ']') + "]}";
    // Read by the markup as the text of an attribute, where its fault used to be named as the markup's.
    std::string unclosed = platform::Files::read("xml/constantes.xml");
    unclosed.insert(unclosed.find("<constantes>") + 12, "<unclosed>");
    const Case cases[] = {
        {"interface-runtime/text.css", std::nullopt, "no such file"},
        {"interface-runtime/layout.css", std::nullopt, "no such file"},
        {"interface-runtime/states.xml", std::nullopt, "no such file"},
        {"interface-runtime/effects.css", std::nullopt, "no such file"},
        {"interface-runtime/main.xml", std::nullopt, "no such file"},
        {"interface-runtime/hostvars.xml", std::nullopt, "no such file"},
        {"xml/maps.xml", std::nullopt, "no such file"},
        {"xml/gamedata.json", std::nullopt, "no such file"},
        {"xml/constantes.xml", std::nullopt, "no such file"},
        {"xml/ranking-empty.xml", std::nullopt, "no such file"},
        {"xml/maps.xml", windy, "level 2: wind"},
        {"xml/maps.xml", short_, "has 10 levels, and the practice list needs 50"},
        {"xml/maps.xml", longCurve, "level 1: curvePoints: more than 1800 points"},
        {"xml/gamedata.json", "{\"lvl\":7}", "lvl"},
        {"xml/gamedata.json", deep, "nests deeper than 200 levels"},
        {"xml/constantes.xml", unclosed, "malformed XML"},
        {"interface-runtime/layout.css", "", "no rule for the classes of the markup"},
        // Without its typeface every text in that font is left blank, the nickname prompt among them.
        {"typefaces/Lato-Bold.ttf", std::nullopt, "the font is missing"},
        {"typefaces/LeagueSpartan-ExtraBold.otf", "not a font", "typefaces/LeagueSpartan-ExtraBold.otf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.content ? " refused" : " missing"));
        const Installation installation({{c.file, c.content}});
        const support::TemporaryFolder home;
        ChildProcess game({installation.program(), "--server", "http://127.0.0.1:1/"}, optionsFor(home.path()));
        game.writeLine("wait 3000");
        const ChildProcess::Result result = game.finish();
        EXPECT_EQ(result.status, 1) << result.output;
        const std::vector<std::string> errors = errorLines(result.output);
        EXPECT_THAT(errors,
                    testing::ElementsAre(testing::AllOf(testing::HasSubstr(c.file), testing::HasSubstr(c.fault))))
            << result.output;
    }
}

/// A second game on a store would write its older values over the first's when it closes: it is refused at once,
/// and the first plays on. The lock goes with a killed game.
TEST(StartUpProgram, OneGameAtATimeOnAStore) {
    const support::TemporaryFolder home;
    const fs::path store = fs::path(home.path()) / "tamblor" / "tamblor_cookie.json";
    const std::vector<std::string> command = {ChildProcess::built("app_driver"), "--server", "http://127.0.0.1:1/"};
    ChildProcess first(command, optionsFor(home.path()));
    for (const char* line :
         {"wait 3000", "click text_edit_nickname_init", "type Zola", "click btn_init_ok", "wait 500"}) {
        first.writeLine(line);
        EXPECT_EQ(first.readLine(), "{\"ok\":true}");
    }
    const std::string saved = readAll(store);
    ASSERT_THAT(saved, testing::HasSubstr("Zola"));

    ChildProcess second(command, optionsFor(home.path()));
    second.writeLine("wait 3000");
    const ChildProcess::Result refused = second.finish();
    EXPECT_EQ(refused.status, 1) << refused.output;
    const std::vector<std::string> errors = errorLines(refused.output);
    ASSERT_EQ(errors.size(), 1U) << refused.output;
    EXPECT_THAT(errors[0], testing::HasSubstr("in use by another game"));
    EXPECT_THAT(errors[0], testing::HasSubstr("id_cookie"));
    EXPECT_EQ(readAll(store), saved);

    // Another store on the same computer is another player's.
    ChildProcess::Options own = optionsFor(home.path());
    own.environment.back() = "TAMBLOR_HOSTVARS=id_cookie=2";
    ChildProcess other(command, own);
    other.writeLine("wait 3000");
    other.writeLine("state");
    EXPECT_EQ(other.readLine(), "{\"ok\":true}");
    EXPECT_THAT(other.readLine().value_or(""), testing::HasSubstr("\"screen\":\"popup_init\""));

    first.writeLine("state");
    EXPECT_THAT(first.readLine().value_or(""), testing::HasSubstr("\"screen\":\"home\""));
    kill(first.id(), SIGKILL);
    EXPECT_EQ(first.finish().status, 128 + SIGKILL);

    ChildProcess after(command, optionsFor(home.path()));
    after.writeLine("wait 3000");
    after.writeLine("state");
    EXPECT_EQ(after.readLine(), "{\"ok\":true}");
    EXPECT_THAT(after.readLine().value_or(""), testing::HasSubstr("\"screen\":\"home\""));
    const ChildProcess::Result closed = after.finish();
    EXPECT_EQ(closed.status, 0) << closed.output;
}

/// Saves cut short leave drafts beside the store, and nothing else ever removes them: the game's start does, for its
/// own store alone.
TEST(StartUpProgram, RemovesTheDraftsOfItsOwnStore) {
    const support::TemporaryFolder home;
    const fs::path folder = fs::path(home.path()) / "tamblor";
    const std::vector<std::string> drafts = {"tamblor_cookie.json.draft-Ab12Cd", "tamblor_cookie.json.draft-zzzzzz",
                                             "tamblor_cookie.json.Ab12Cd", "tamblor_cookie.json.zzzzz9"};
    const std::vector<std::string> kept = {"tamblor_cookie.json.damaged", "tamblor_cookie2.json.draft-Ab12Cd",
                                           "tamblor_cookie.json.Ab12C",   "tamblor_cookie.jsonAb12Cd",
                                           "tamblor_cookie.json.backup",  "tamblor_cookie.json.draft-Ab12C"};
    for (const std::vector<std::string>* names : {&drafts, &kept}) {
        for (const std::string& name : *names) {
            fs::create_directories(folder);
            std::ofstream(folder / name) << std::string(1000, 'x');
        }
    }
    support::AppDriver::Options options;
    options.dataHome = home.path();
    support::AppDriver game(options);
    game.wait(3000);
    ASSERT_EQ(game.screen(), "popup_init");
    for (const std::string& name : drafts) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
    EXPECT_EQ(game.errors(), 0);
}

} // namespace
} // namespace tamblor::shell
