#include "platform/service_state.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamblor::platform {
namespace {

std::vector<std::string>& droppedLog() {
    static std::vector<std::string> log;
    return log;
}

struct Counter {
    int value = 0;
};

Counter& counter() {
    static ServiceState<Counter> instance;
    return *instance;
}

/// Writes its name to the log as it goes, and, like a handler that calls back, reaches its own service then.
struct Named {
    std::string name;
    int visitsWhileDropped = 0;

    ~Named();
};

Named& older() {
    static ServiceState<Named> instance;
    return *instance;
}

Named& newer() {
    static ServiceState<Named> instance;
    return *instance;
}

Named::~Named() {
    if (name.empty()) {
        return;
    }
    droppedLog().push_back(name);
    (name == "older" ? older() : newer()).visitsWhileDropped += 1;
}

TEST(ServiceStates, StartEveryStateAgain) {
    counter().value = 7;
    ServiceStates::resetAll();
    EXPECT_EQ(counter().value, 0);
    counter().value = 3;
    EXPECT_EQ(counter().value, 3);
}

TEST(ServiceStates, DropTheNewestFirstAndLetTheDroppedReachAFreshState) {
    older().name = "older";
    newer().name = "newer";
    droppedLog().clear();
    ServiceStates::resetAll();
    EXPECT_EQ(droppedLog(), (std::vector<std::string>{"newer", "older"}));
    // Each one's last call reached a state made afresh, never the one going.
    EXPECT_EQ(older().visitsWhileDropped, 1);
    EXPECT_EQ(newer().visitsWhileDropped, 1);
    EXPECT_TRUE(older().name.empty());
}

TEST(ServiceStates, EveryTestStartsWithFreshServices) {
    // The test program starts them again before each test, so the earlier tests leave nothing here.
    EXPECT_EQ(counter().value, 0);
    EXPECT_TRUE(older().name.empty());
    EXPECT_EQ(older().visitsWhileDropped, 0);
    counter().value = 5;
}

TEST(ServiceStates, EveryTestStartsWithFreshServicesInAnyOrder) {
    EXPECT_EQ(counter().value, 0);
    counter().value = 6;
}

} // namespace
} // namespace tamblor::platform
