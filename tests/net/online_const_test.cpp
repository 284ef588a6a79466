#include "framework/cookie.hpp"
#include "net/online_const.hpp"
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
    EXPECT_EQ(Cookie::g("shuriken_ws"), Value(0.2));
    EXPECT_EQ(OnlineConst::get("new_key"), "on");

    // The next run reads only the keys that it has defaults for.
    OnlineConst::syncLocal(Const::DEFAULT_ONLINE_CONST);
    EXPECT_EQ(OnlineConst::get("grenade_bh"), "0.8");
    EXPECT_EQ(support::errorOf([] { (void)OnlineConst::get("new_key"); }), "OnlineConst 'new_key' doesn't exist");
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
    Cookie::init("b");
    Cookie::init("a");
    EXPECT_EQ(Cookie::g("shuriken_ws"), Value("0"));
    EXPECT_EQ(Cookie::g("url_v2.and"), Value(Const::defaultOnlineConst("url_v2.and")));
}

} // namespace
} // namespace tamblor::net
