#include "support/child_process.hpp"
#include "support/driver/app_driver.hpp"
#include "support/temporary_folder.hpp"

#include "framework/ajax.hpp"
#include "platform/files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>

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

/// What a save left when the game was killed during it goes at the next start, for the game's own store alone; a
/// player's own file beside the store stays, whatever its name.
TEST(StartUpProgram, RemovesTheDraftsOfItsOwnStoreAlone) {
    struct File {
        const char* name;
        fs::perms mode;
        const char* content; ///< Nothing: an empty folder.
    };
    constexpr fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
    constexpr fs::perms shared = own | fs::perms::group_read | fs::perms::others_read;
    const char* whole = "{\n\t\"id_user\": \"aZ09bY18cX\",\n\t\"nb_pts\": 1000.0\n}";
    const char* cut = "{\n\t\"id_user\": \"aZ09b";
    // Saves make their drafts with mkstemp, as the store's name, a word and six letters or digits, mode 0600; saves
    // before that word left the name and the six alone. Either holds the start of the store, or all of it.
    const std::vector<File> drafts = {
        {"tamblor_cookie.json.draft-Ab12Cd", own, cut}, {"tamblor_cookie.json.draft-zzzzzz", own, whole},
        {"tamblor_cookie.json.draft-q0Q0q0", own, ""},  {"tamblor_cookie.json.Ab12Cd", own, cut},
        {"tamblor_cookie.json.zzzzz9", own, ""},
    };
    const std::vector<File> kept = {
        // A player's copies of the store.
        {"tamblor_cookie.json.bak001", own, whole},
        {"tamblor_cookie.json.Backup", shared, whole},
        {"tamblor_cookie.json.2026v1", own, whole},
        {"tamblor_cookie.json.backup", own, whole},
        // Files that no save made: their mode or their content is not a save's.
        {"tamblor_cookie.json.draft-mine01", shared, cut},
        {"tamblor_cookie.json.draft-notes1", own, "notes of mine"},
        {"tamblor_cookie.json.notes1", own, "notes of mine"},
        {"tamblor_cookie.json.Album1", own, nullptr},
        // Not a draft's name, or another store's.
        {"tamblor_cookie.json.damaged", own, cut},
        {"tamblor_cookie2.json.draft-Ab12Cd", own, cut},
        {"tamblor_cookie.json.Ab12C", own, cut},
        {"tamblor_cookie.jsonAb12Cd", own, cut},
        {"tamblor_cookie.json.draft-Ab12C", own, cut},
    };
    const support::TemporaryFolder home;
    const fs::path folder = fs::path(home.path()) / "tamblor";
    fs::create_directories(folder);
    for (const std::vector<File>* files : {&drafts, &kept}) {
        for (const File& file : *files) {
            if (file.content) {
                std::ofstream(folder / file.name) << file.content;
            } else {
                fs::create_directory(folder / file.name);
            }
            fs::permissions(folder / file.name, file.content ? file.mode : fs::perms::owner_all);
        }
    }
    support::AppDriver::Options options;
    options.dataHome = home.path();
    support::AppDriver game(options);
    game.wait(3000);
    ASSERT_EQ(game.screen(), "popup_init");
    for (const File& file : drafts) {
        EXPECT_FALSE(fs::exists(folder / file.name)) << file.name;
    }
    for (const File& file : kept) {
        EXPECT_TRUE(fs::exists(folder / file.name)) << file.name;
        if (file.content) {
            EXPECT_EQ(readAll(folder / file.name), file.content) << file.name;
        }
    }
    EXPECT_EQ(game.errors(), 0);
}

/// A lock that cannot be taken where saves can be written may well be another game's: that game would lose to this
/// one's older values, so the store counts as held. Where nothing can be saved, nothing is lost, and the game plays.
TEST(StartUpProgram, AStoreWhoseLockCannotBeTakenCountsAsHeld) {
    const support::TemporaryFolder home;
    const fs::path folder = fs::path(home.path()) / "tamblor";
    fs::create_directories(folder / "tamblor_cookie.json.lock");
    ChildProcess game({ChildProcess::built("app_driver"), "--server", "http://127.0.0.1:1/"}, optionsFor(home.path()));
    game.writeLine("wait 3000");
    const ChildProcess::Result refused = game.finish();
    EXPECT_EQ(refused.status, 1) << refused.output;
    const std::vector<std::string> errors = errorLines(refused.output);
    ASSERT_EQ(errors.size(), 1U) << refused.output;
    EXPECT_THAT(errors[0], testing::HasSubstr("in use by another game"));
    EXPECT_THAT(errors[0], testing::HasSubstr("tamblor_cookie.json.lock"));
    EXPECT_FALSE(fs::exists(folder / "tamblor_cookie.json"));
}

/// Two users on one store: the game that the administrator ran there holds a lock that the player's account cannot
/// open. The player's game is refused while that game runs, and after it too while its lock stays, rather than undo
/// what it saved.
TEST(StartUpProgram, AGameOfAnotherUserOnTheStoreIsRefused) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "runs a game as another user";
    }
    constexpr uid_t player = 65534;
    const support::TemporaryFolder home;
    const fs::path folder = fs::path(home.path()) / "tamblor";
    const fs::path own = fs::path(home.path()) / "player";
    fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const fs::path& path : {folder, own}) {
        fs::create_directories(path);
        ASSERT_EQ(chown(path.c_str(), player, player), 0);
    }
    const auto asPlayer = [&](const std::string& dataHome) {
        ChildProcess::Options options = optionsFor(dataHome);
        options.environment.push_back("HOME=" + own.string());
        options.environment.push_back("TMPDIR=" + own.string());
        return ChildProcess({"setpriv", "--reuid=" + std::to_string(player), "--regid=" + std::to_string(player),
                             "--clear-groups", "--", ChildProcess::built("app_driver"), "--server",
                             "http://127.0.0.1:1/"},
                            options);
    };
    const auto expectRefused = [&](ChildProcess& game) {
        game.writeLine("wait 3000");
        const ChildProcess::Result refused = game.finish();
        EXPECT_EQ(refused.status, 1) << refused.output;
        const std::vector<std::string> errors = errorLines(refused.output);
        ASSERT_EQ(errors.size(), 1U) << refused.output;
        EXPECT_THAT(errors[0], testing::HasSubstr("in use by another game"));
    };

    ChildProcess first({ChildProcess::built("app_driver"), "--server", "http://127.0.0.1:1/"}, optionsFor(home.path()));
    for (const char* line :
         {"wait 3000", "click text_edit_nickname_init", "type Zola", "click btn_init_ok", "wait 500"}) {
        first.writeLine(line);
        EXPECT_EQ(first.readLine(), "{\"ok\":true}");
    }
    const std::string saved = readAll(folder / "tamblor_cookie.json");
    ASSERT_THAT(saved, testing::HasSubstr("Zola"));
    {
        ChildProcess second = asPlayer(home.path());
        expectRefused(second);
    }
    EXPECT_EQ(readAll(folder / "tamblor_cookie.json"), saved);
    first.writeLine("state");
    EXPECT_THAT(first.readLine().value_or(""), testing::HasSubstr("\"screen\":\"home\""));
    EXPECT_EQ(first.finish().status, 0);
    {
        ChildProcess after = asPlayer(home.path());
        expectRefused(after);
    }
    EXPECT_EQ(readAll(folder / "tamblor_cookie.json"), saved);

    // A store folder of the administrator's that the player cannot write: no save can reach it, and the game plays.
    const fs::path admin = fs::path(home.path()) / "admin";
    fs::create_directories(admin / "tamblor");
    ChildProcess readOnly = asPlayer(admin);
    readOnly.writeLine("wait 3000");
    readOnly.writeLine("state");
    EXPECT_EQ(readOnly.readLine(), "{\"ok\":true}");
    EXPECT_THAT(readOnly.readLine().value_or(""), testing::HasSubstr("\"screen\":\"popup_init\""));
}

/// The pages that hand a form to the browser may hold a password: the game's next start removes those of earlier runs.
/// A page or a folder of the player's own beside them stays, whatever its name.
TEST(StartUpProgram, RemovesTheFormPagesOfEarlierRunsAlone) {
    const support::TemporaryFolder home;
    const fs::path folder = fs::path(home.path()) / "tamblor";
    fs::create_directories(folder / "form-album1.html");
    const std::map<std::string, std::string> players = {
        {"form-backup.html", "<!DOCTYPE html>\n<html><body>my page</body></html>\n"},
        {"form-a1b2c3.html", "<form method=\"post\"></form>\n"},
        {"form-notes.html", "notes"},
    };
    for (const auto& [name, content] : players) {
        std::ofstream(folder / name) << content;
    }
    fs::permissions(folder / "form-a1b2c3.html", fs::perms::owner_read | fs::perms::owner_write);
    const auto pages = [&] {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("form-") && !players.contains(name) && name != "form-album1.html") {
                names.push_back(name);
            }
        }
        return names;
    };
    const auto expectPlayersFiles = [&] {
        EXPECT_TRUE(fs::is_directory(folder / "form-album1.html"));
        for (const auto& [name, content] : players) {
            EXPECT_EQ(readAll(folder / name), content) << name;
        }
    };
    support::AppDriver::Options options;
    options.dataHome = home.path();
    // One game per process: the registry of ids lasts for the life of the program.
    EXPECT_EXIT(
        {
            support::AppDriver game(options);
            game.wait(3000);
            for (int form = 0; form < 2; ++form) {
                const auto ajax = std::make_shared<framework::Ajax>();
                ajax->varsIn["password"] = "s3cret";
                ajax->call("https://store.example/account", true, "_blank");
            }
            std::exit(game.screen() == "popup_init" && game.errors() == 0 ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
    expectPlayersFiles();
    ASSERT_EQ(pages().size(), 1U) << "a page goes with the next one";
    support::AppDriver next(options);
    next.wait(3000);
    ASSERT_EQ(next.screen(), "popup_init");
    EXPECT_THAT(pages(), testing::IsEmpty());
    expectPlayersFiles();
    EXPECT_EQ(next.errors(), 0);
}

/// A driver that a test kills, or that ends by `exit`, has no time to remove its folder: it still leaves none in the
/// temporary directory, where thousands of runs would gather.
TEST(StartUpProgram, AKilledDriverLeavesNoFolderInTheTemporaryDirectory) {
    const support::TemporaryFolder temporary;
    const char* before = std::getenv("TMPDIR");
    const std::optional<std::string> previous = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("TMPDIR", temporary.path().c_str(), 1);
    {
        ChildProcess game({ChildProcess::built("app_driver"), "--server", "http://127.0.0.1:1/"},
                          optionsFor(temporary.path() + "/home"));
        game.writeLine("wait 100");
        EXPECT_EQ(game.readLine(), "{\"ok\":true}");
        kill(game.id(), SIGKILL);
        EXPECT_EQ(game.finish().status, 128 + SIGKILL);
    }
    // As a test's child ends, without unwinding the driver.
    EXPECT_EXIT(
        {
            support::AppDriver game;
            game.wait(100);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
    if (previous) {
        setenv("TMPDIR", previous->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(temporary.path())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(left, testing::IsSubsetOf({"home"}));
}

} // namespace
} // namespace tamblor::shell
