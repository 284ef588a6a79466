/*
 * Checks the persistent store behind the static Cookie calls, from opening and reading values to
 * saving, resetting and recovering from damaged files. The fixture builds a runtime whose settings
 * carry a recording keyring, so a test can compare three places: values in memory, the JSON file
 * in the store folder and the secret held by the keyring. Cookie::init opens a store by id,
 * Cookie::save writes it, and opening a different id closes the one before, which is how tests
 * imitate a second run. Keyring answers arrive only when the runtime advances, so advance(0) marks
 * the moment a stored password becomes known.
 */
#include "framework/cookie.hpp"
#include "platform/files.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace tamblor::framework {
namespace {

using platform::Value;

/// A keyring that remembers what it was given and answers lookups from a list set up by the test.
class RecordingKeyring final : public platform::Keyring {
public:
    // Holds the last secret given under each store id. Reading it with [] for an id never stored
    // adds an empty entry, so a comparison with a text fails instead of throwing.
    std::map<std::string, std::optional<std::string>> stored;

    void store(const std::string& name, const std::optional<std::string>& secret) override {
        stored[name] = secret;
        // Lookups are not overridden, so the base class must receive the secret too; otherwise a
        // later opening could not get the password back.
        Keyring::store(name, secret);
    }
};

class CookieTest : public testing::Test {
protected:
    CookieTest() : runtime(settings()) {}

    platform::Settings settings() {
        platform::Settings s;
        s.keyring = keyring;
        return s;
    }

    // The name is the one found on disk, so an id with escaped characters must be passed in its
    // escaped form.
    [[nodiscard]] std::string storePath(const std::string& name) {
        return runtime->settings().storeFolder + "/" + name + ".json";
    }

    void writeStore(const std::string& name, std::string_view content) {
        std::filesystem::create_directories(runtime->settings().storeFolder);
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the test opens the store.
        std::ofstream(storePath(name)) << content;
    }

    // A file that cannot be read gives a null JSON value, which makes a comparison fail cleanly;
    // malformed content makes parse throw.
    [[nodiscard]] nlohmann::json readStore(const std::string& name) {
        const std::optional<std::string> content = platform::Files::readAnywhere(storePath(name));
        return content ? nlohmann::json::parse(*content) : nlohmann::json();
    }

    // Must stay declared before the runtime: members are built in declaration order, and
    // settings() copies this pointer while the runtime is being constructed.
    std::shared_ptr<RecordingKeyring> keyring = std::make_shared<RecordingKeyring>();
    support::TestRuntime runtime;
};

TEST_F(CookieTest, KeepsEveryKindAcrossARun) {
    Cookie::init("a");
    Cookie::setValue("nickname", "Zoé");
    Cookie::setValue("nb_pts", 1250);
    Cookie::setValue("sound_active", false);
    Cookie::setValue("list_PW", Value::List{"x1", "x2"});
    Cookie::save();
    // Set after the save, so it lives in memory alone and has to be gone once the store is closed
    // and reopened.
    Cookie::setValue("unsaved", "lost");

    Cookie::init("b"); // Closes the first store.
    EXPECT_TRUE(Cookie::getValue("nickname").isNothing());
    Cookie::init("a");
    EXPECT_EQ(Cookie::getValue("nickname"), Value("Zoé"));
    EXPECT_EQ(Cookie::getValue("nb_pts"), Value(1250));
    EXPECT_EQ(Cookie::getValue("sound_active"), Value(false));
    EXPECT_EQ(Cookie::getValue("list_PW"), Value(Value::List{"x1", "x2"}));
    EXPECT_TRUE(Cookie::getValue("unsaved").isNothing());
}

TEST_F(CookieTest, DefinedMeansNoneOfTheEmptyValues) {
    struct Case {
        const char* name;
        Value value;
        bool defined;
    };
    // Emptiness depends on the type as well as the content: the number 0 counts as undefined,
    // while the text "0" is defined.
    const Case cases[] = {
        {"empty text", "", false}, {"zero", 0, false},    {"false", false, false}, {"empty list", Value::List{}, false},
        {"the text 0", "0", true}, {"a half", 0.5, true}, {"true", true, true},    {"a list", Value::List{"a"}, true},
    };
    EXPECT_FALSE(Cookie::isDefined("missing"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cookie::setValue("k", c.value);
        EXPECT_EQ(Cookie::isDefined("k"), c.defined);
    }
    Cookie::setValue("id_user", "");
    EXPECT_FALSE(Cookie::exists());
    Cookie::setValue("id_user", "aZ09bY18cX");
    EXPECT_TRUE(Cookie::exists());
}

TEST_F(CookieTest, WorksInMemoryBeforeItIsOpened) {
    // No store has been opened here, so values live in memory and save() must not even create the
    // folder.
    Cookie::setValue("level", 3);
    Cookie::addValue("level", 2);
    EXPECT_EQ(Cookie::getValue("level"), Value(5));
    Cookie::save();
    EXPECT_FALSE(std::filesystem::exists(runtime->settings().storeFolder));
}

TEST_F(CookieTest, AddsToNumbersAndTexts) {
    Cookie::init("a");
    // A text that reads as a number is added to as a number: "1000" and -50 give the number 950,
    // not a joined text.
    Cookie::setValue("nb_pts", "1000");
    Cookie::addValue("nb_pts", -50);
    EXPECT_EQ(Cookie::getValue("nb_pts"), Value(950));
    // Adding to a key that was never set gives NaN rather than 1, so a counter needs a starting
    // value first.
    Cookie::addValue("never_set", 1);
    EXPECT_TRUE(std::isnan(Cookie::getValue("never_set").toNumber()));
}

TEST_F(CookieTest, SimulatedValuesHideStoredOnesAndAreNeverSaved) {
    Cookie::init("a");
    Cookie::setValue("nb_pts", 1000);
    // The simulated 5000 covers the stored 1000 for readers, but save() still writes 1000, and the
    // next init drops the simulation.
    Cookie::setSimuleValue("nb_pts", 5000);
    EXPECT_EQ(Cookie::g("nb_pts"), Value(5000));
    Cookie::save();
    EXPECT_EQ(readStore("a")["nb_pts"], 1000);
    Cookie::init("a");
    EXPECT_EQ(Cookie::g("nb_pts"), Value(1000));
}

TEST_F(CookieTest, ASecondOpeningKeepsWhatIsInMemory) {
    Cookie::init("a");
    Cookie::setValue("id_user", "aZ09bY18cX");
    Cookie::save();
    // The server forgot the account: the id is emptied and the launch runs again.
    Cookie::setValue("id_user", "");
    Cookie::setSimuleValue("nb_pts", 1);
    // Opening the id that is already open must not read the file again, or the saved id_user would
    // replace the emptied one. Simulated values are still dropped.
    Cookie::init("a");
    EXPECT_FALSE(Cookie::exists());
    EXPECT_TRUE(Cookie::g("nb_pts").isNothing());
}

TEST_F(CookieTest, ResetEmptiesEveryKeyOnDisk) {
    Cookie::init("a");
    Cookie::setValue("id_user", "aZ09bY18cX");
    Cookie::setValue("nb_pts", 1000);
    // The file is rewritten without a call to save(), and the keys stay in it with empty texts as
    // values.
    Cookie::reset();
    EXPECT_EQ(readStore("a"), nlohmann::json({{"id_user", ""}, {"nb_pts", ""}}));
}

TEST_F(CookieTest, TheIdFromThePageStaysInTheStoreFolder) {
    // Both the slashes and the dots are escaped, "/" to %2F and "." to %2E, so the id stays one
    // file name and cannot climb out of the folder.
    Cookie::init("tamblor_cookie/../x");
    Cookie::setValue("id_user", "u");
    Cookie::save();
    const auto entries = std::filesystem::directory_iterator(runtime->settings().storeFolder);
    const std::filesystem::directory_entry only = *std::filesystem::begin(entries);
    EXPECT_TRUE(only.path().filename().string().starts_with("tamblor_cookie%2F%2E%2E%2Fx"));
    EXPECT_EQ(readStore("tamblor_cookie%2F%2E%2E%2Fx")["id_user"], "u");
}

TEST_F(CookieTest, ADamagedStoreIsSetAsideAndOpensEmpty) {
    // Nested past what any reader may recurse over: it would end the game at every launch.
    const std::string deep = "{\"id_user\":\"u\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // In order: an object cut short, two valid documents whose root is not an object, and an
    // object nested too deep.
    const std::vector<std::string> damaged = {"{\"id_user\":\"u\"", "[1,2]", "\"text\"", deep};
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content.substr(0, 40));
        writeStore("a", content);
        Cookie::init("a");
        EXPECT_FALSE(Cookie::exists());
        EXPECT_EQ(runtime.takeWarnings().size(), 1U);
        EXPECT_FALSE(std::filesystem::exists(storePath("a")));
        Cookie::setValue("nb_pts", 1);
        Cookie::save();
        EXPECT_EQ(readStore("a"), nlohmann::json({{"nb_pts", 1}}));
        // Opening another id closes "a"; without this the next round would keep the values in
        // memory and never read the new damaged file.
        Cookie::init("other");
        std::filesystem::remove(storePath("a"));
    }
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runtime->settings().storeFolder)) {
        setAside += entry.path().filename().string().starts_with("a.json.damaged") ? 1 : 0;
    }
    // Four rounds leave four files, so a later damaged store must not overwrite one set aside
    // earlier.
    EXPECT_EQ(setAside, 4);
}

TEST(Cookie, AFailedSaveOnlyLogs) {
    // /dev/null is not a folder, so nothing can be created below it and the save is bound to fail.
    support::TestRuntime elsewhere({.storeFolder = "/dev/null/store"});
    Cookie::init("a");
    Cookie::setValue("nb_pts", 1);
    EXPECT_NO_THROW(Cookie::save());
    EXPECT_EQ(elsewhere.takeWarnings().size(), 1U);
    EXPECT_EQ(Cookie::g("nb_pts"), Value(1));
}

TEST_F(CookieTest, ThePasswordGoesToTheKeyringAndNeverToTheFile) {
    std::vector<std::string> traces;
    const TraceSink previous = setTraceSink([&](std::string_view line) { traces.emplace_back(line); });
    Cookie::init("tamblor_cookie");
    // Lets the keyring answer for the first opening before a password is set.
    runtime->advance(0);
    Cookie::setValue("id_user", "aZ09bY18cX");
    Cookie::setValue("password", "s3cr3tpass");
    Cookie::save();
    EXPECT_EQ(keyring->stored["tamblor_cookie"], "s3cr3tpass");
    const std::optional<std::string> file = platform::Files::readAnywhere(storePath("tamblor_cookie"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find("s3cr3tpass"), std::string::npos);
    EXPECT_EQ(file->find("password"), std::string::npos);

    // Another run: the password is missing until the keyring answers.
    Cookie::init("other");
    Cookie::init("tamblor_cookie");
    bool known = false;
    Cookie::whenPasswordKnown([&] { known = true; });
    EXPECT_FALSE(known);
    EXPECT_TRUE(Cookie::g("password").isNothing());
    runtime->advance(0);
    EXPECT_TRUE(known);
    EXPECT_EQ(Cookie::g("password"), Value("s3cr3tpass"));
    // The sink refers to the local list of traces, so the previous one is put back before that
    // list goes away.
    setTraceSink(previous);
    for (const std::string& line : traces) {
        EXPECT_EQ(line.find("s3cr3tpass"), std::string::npos) << line;
    }
}

TEST_F(CookieTest, APasswordSetWhileTheKeyringThinksWins) {
    // The qualified call skips the recording override, so the old password is in the keyring but
    // not in the recorded map.
    keyring->Keyring::store("a", "old");
    Cookie::init("a");
    Cookie::setValue("password", "new");
    bool known = false;
    Cookie::whenPasswordKnown([&] { known = true; });
    EXPECT_TRUE(known);
    // The keyring's late answer, "old", arrives here and must not replace the password set
    // meanwhile.
    runtime->advance(0);
    EXPECT_EQ(Cookie::g("password"), Value("new"));
}

TEST_F(CookieTest, APasswordLeftInAnOldStoreMovesToTheKeyring) {
    writeStore("a", R"({"id_user":"u","password":"plain"})");
    // Opening alone moves the password and rewrites the file without it; no save() is needed.
    Cookie::init("a");
    EXPECT_EQ(Cookie::g("password"), Value("plain"));
    EXPECT_EQ(keyring->stored["a"], "plain");
    EXPECT_EQ(readStore("a"), nlohmann::json({{"id_user", "u"}}));
}

} // namespace
} // namespace tamblor::framework
