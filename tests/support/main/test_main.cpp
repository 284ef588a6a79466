#include "platform/runtime.hpp"
#include "platform/service_state.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

/// Starts every test from the services of a program that has just started, so that a test program run whole,
/// with a filter or in a shuffled order, behaves as it does with one test in each process.
class FreshServices final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override {
        if (tamblor::platform::Runtime::exists()) {
            // Its stage and timers still reach into the services, which cannot start again under it.
            std::fprintf(stderr, "a runtime outlived the test before %s.%s\n", test.test_suite_name(), test.name());
            std::abort();
        }
        tamblor::platform::ServiceStates::resetAll();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return RUN_ALL_TESTS();
}
