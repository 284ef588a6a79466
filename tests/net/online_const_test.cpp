/*
 * Drives OnlineConst against the Cookie store to check where a constant gets its value. The calls
 * have one order: syncLocal takes the stored values and fills gaps from the defaults, syncOnline
 * then lays the server's object over them, and get reads the result as text. Both syncs also write
 * to the store, so the tests look at get and at Cookie side by side. The later tests bound how
 * many keys without a default are kept.
 */
#include "framework/cookie.hpp"
#include "net/online_const.hpp"
#include "platform/trace.hpp"
#include "records/const.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tamblor::net {
namespace {

using framework::Cookie;
using platform::Value;
using records::Const;

TEST(OnlineConst, RefusesUseBeforeTheStoreIsRead) {
    EXPECT_EQ(support::errorOf([] { (void)OnlineConst::get("grenade_bh"); }), "you must call syncLocal before");
    EXPECT_EQ(support::errorOf([] { OnlineConst::syncOnline(nlohmann::json::object()); }),
              "you must call syncLocal before calling syncOnline");
}

TEST(OnlineConst, StartsFromTheStoreAndFillsItsGaps) {
    Cookie::setValue("shuriken_ws", "0.3");
    Cookie::setValue("grenade_bh", 0); // A stored 0 counts as missing.
    Cookie::setValue("fb_replay", 0.9);
    OnlineConst::syncLocal(Const::DEFAULT_ONLINE_CONST);
    EXPECT_EQ(OnlineConst::get("shuriken_ws"), "0.3");
    EXPECT_EQ(OnlineConst::get("grenade_bh"), "0.6");
    EXPECT_EQ(OnlineConst::get("fb_replay"), "0.9");
    EXPECT_EQ(OnlineConst::get("wi_id"), "");
    EXPECT_EQ(OnlineConst::get("url_v2.ios"), "");
    // The default is written back, so "0.6" replaces the stored 0 in the store as well as in what
    // get returns.
    EXPECT_EQ(Cookie::g("grenade_bh"), Value("0.6"));
    EXPECT_EQ(Cookie::g("shuriken_ang"), Value("0.05"));
    EXPECT_EQ(support::errorOf([] { (void)OnlineConst::get("url_v2"); }), "OnlineConst 'url_v2' doesn't exist");
}

TEST(OnlineConst, TakesWhatTheServerChanged) {
    Cookie::setValue("shuriken_ang", "0.05");
    OnlineConst::syncLocal(Const::DEFAULT_ONLINE_CONST);
    OnlineConst::syncOnline({{"shuriken_ang", 0.05}, {"grenade_bh", "0.8"}, {"shuriken_ws", 0.2}, {"new_key", "on"}});
    EXPECT_EQ(Cookie::g("shuriken_ang"), Value("0.05")); // Loosely equal: the stored text stays.
    EXPECT_EQ(OnlineConst::get("grenade_bh"), "0.8");
    EXPECT_EQ(Cookie::g("grenade_bh"), Value("0.8"));
    EXPECT_EQ(OnlineConst::get("shuriken_ws"), "0.2");
    // get turns the number into text, but the store keeps the kind that the server sent, here a
    // number.
    EXPECT_EQ(Cookie::g("shuriken_ws"), Value(0.2));
    EXPECT_EQ(OnlineConst::get("new_key"), "on");

    // The next run reads only the keys that it has defaults for.
    OnlineConst::syncLocal(Const::DEFAULT_ONLINE_CONST);
    EXPECT_EQ(OnlineConst::get("grenade_bh"), "0.8");
    // new_key is still in the store from the first syncOnline, but as it has no default syncLocal
    // passes over it.
    EXPECT_EQ(support::errorOf([] { (void)OnlineConst::get("new_key"); }), "OnlineConst 'new_key' doesn't exist");
    // The value equals the stored one, so it counts as unchanged and get still knows no such key;
    // a different value, "off" below, brings it in.
    OnlineConst::syncOnline({{"new_key", "on"}});
    EXPECT_THROW((void)OnlineConst::get("new_key"), std::exception);
    OnlineConst::syncOnline({{"new_key", "off"}});
    EXPECT_EQ(OnlineConst::get("new_key"), "off");
}

TEST(OnlineConst, DefaultsReachTheDiskAtTheNextSave) {
    support::TestRuntime runtime;
    Cookie::init("a");
    OnlineConst::syncLocal(Const::DEFAULT_ONLINE_CONST);
    Cookie::save();
    // Opening another store and coming back makes the values checked below come from the disk, not
    // from memory.
    Cookie::init("b");
    Cookie::init("a");
    EXPECT_EQ(Cookie::g("shuriken_ws"), Value("0"));
    EXPECT_EQ(Cookie::g("url_v2.and"), Value(Const::defaultOnlineConst("url_v2.and")));
}

/// The keys of the store that neither the player's state nor a default names.
std::vector<std::string> otherKeys() {
    std::vector<std::string> others;
    for (const std::string& key : Cookie::keys()) {
        // Goes by the prefix alone, so the key of 64 letters o in the next test is left out of the
        // count.
        if (key.starts_with("other")) {
            others.push_back(key);
        }
    }
    return others;
}

TEST(OnlineConst, KeepsAFewOfTheServersOtherKeysAndEveryDefault) {
    OnlineConst::syncLocal(Const::DEFAULT_ONLINE_CONST);
    nlohmann::json sent = {{std::string(OnlineConst::MAX_KEY_BYTES + 1, 'o'), "long"},
                           {std::string(OnlineConst::MAX_KEY_BYTES, 'o'), "fits"},
                           {"url_v2.ios", "store"}};
    // 42 keys sent have no default: these 40 and the two made of the letter o. With 26 dropped, 16
    // stay: the one of 64 bytes and other100 to other114. The one of 65 bytes and other115 to
    // other139 make up the 26.
    for (int i = 0; i < 40; ++i) {
        sent["other" + std::to_string(100 + i)] = "1";
    }
    std::vector<std::string> lines;
    const TraceSink previous = setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    OnlineConst::syncOnline(sent);
    // Put back before the first ASSERT, which could return early and leave a sink that writes to a
    // dead vector.
    setTraceSink(previous);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(lines[0].starts_with("OnlineConst: 26 keys without a default dropped")) << lines[0];
    EXPECT_EQ(otherKeys().size(), OnlineConst::MAX_OTHER_KEYS - 1) << "the key of 64 bytes came first";
    EXPECT_EQ(Cookie::g(std::string(OnlineConst::MAX_KEY_BYTES, 'o')), Value("fits"));
    EXPECT_EQ(Cookie::g(std::string(OnlineConst::MAX_KEY_BYTES + 1, 'o')), Value());
    EXPECT_EQ(Cookie::g("other100"), Value("1"));
    EXPECT_EQ(Cookie::g("other115"), Value()) << "past the bound";
    EXPECT_EQ(OnlineConst::get("url_v2.ios"), "store");

    // The next sync's new keys find no room; the keys held are still updated, and so is every default.
    OnlineConst::syncOnline({{"other000", "new"}, {"other100", "2"}, {"wi_id", "5"}});
    // Sorting before other100 wins it nothing: a key already held is not pushed out.
    EXPECT_EQ(Cookie::g("other000"), Value());
    EXPECT_EQ(OnlineConst::get("other100"), "2");
    EXPECT_EQ(OnlineConst::get("wi_id"), "5");
    EXPECT_EQ(otherKeys().size(), OnlineConst::MAX_OTHER_KEYS - 1);
}

TEST(OnlineConst, DropsFromTheStoreWhatPassesTheBounds) {
    Cookie::setValue("nickname", "Kiki");
    Cookie::setValue("index_map_complete", 4);
    for (int i = 0; i < 40; ++i) {
        Cookie::setValue("other" + std::to_string(100 + i), "1");
    }
    Cookie::setValue("other" + std::string(OnlineConst::MAX_KEY_BYTES, 'x'), "long");
    OnlineConst::syncLocal(Const::DEFAULT_ONLINE_CONST);
    // No key of 64 bytes takes a place here, so all 16 go to this prefix: other100 to other115.
    EXPECT_EQ(otherKeys().size(), OnlineConst::MAX_OTHER_KEYS);
    EXPECT_EQ(Cookie::g("other100"), Value("1")) << "the first in order stay";
    EXPECT_EQ(Cookie::g("other" + std::string(OnlineConst::MAX_KEY_BYTES, 'x')), Value());
    // The player's own state has no default either, yet it is neither dropped nor counted against
    // the bound.
    EXPECT_EQ(Cookie::g("nickname"), Value("Kiki"));
    EXPECT_EQ(Cookie::g("index_map_complete"), Value(4));
    EXPECT_EQ(OnlineConst::get("shuriken_ws"), "0");
}

} // namespace
} // namespace tamblor::net
