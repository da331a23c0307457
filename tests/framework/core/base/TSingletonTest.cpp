/*
 * Checks how a lazily made singleton is set up, shared between threads, replaced and left after a
 * failing hook. S() hands out the current instance and ResetInstance() installs a new one; both
 * lead to OnSingletonInit, which runs once for an instance. The helper types count or disturb that
 * hook through static members, which outlive the single instances and are shared by the tests that
 * use the type.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/core/base/TSingleton.h"

using vantor::TSingleton;

namespace {

struct Slow : TSingleton<Slow> {
    static inline std::atomic<int> inits{0};
    Slow* seenInHook = nullptr;
    void OnSingletonInit() override {
        ++inits;
        seenInHook = &S();  // re-entry from the hook: the instance being set up
        // Holds the hook open so the other threads arrive while setup is still running; ready is
        // set only afterwards, so a thread let through early would read false.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ready = true;
    }
    bool ready = false;
};

struct Counted : TSingleton<Counted> {
    static inline int inits = 0;
    void OnSingletonInit() override { ++inits; }
};

struct Throws : TSingleton<Throws> {
    static inline bool armed = false;
    void OnSingletonInit() override {
        if (armed) {
            // Disarmed before the throw, so the hook fails once and a later run of it would
            // succeed.
            armed = false;
            throw std::runtime_error("hook");
        }
    }
};

}  // namespace

TEST(TSingleton, ConcurrentFirstUseMakesOneInstanceSetUpOnceAndFinished) {
    std::vector<std::thread> threads;
    std::vector<Slow*> seen(8);
    std::vector<bool> ready(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            seen[static_cast<size_t>(i)] = &Slow::S();
            ready[static_cast<size_t>(i)] = Slow::S().ready;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Slow::inits, 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(seen[static_cast<size_t>(i)], seen[0]);
        EXPECT_TRUE(ready[static_cast<size_t>(i)]);  // nobody got it before its hook finished
    }
    EXPECT_EQ(seen[0]->seenInHook, seen[0]);
}

TEST(TSingleton, ResetInstanceGivesFreshInstancesEachSetUpOnce) {
    Counted& first = Counted::S();
    EXPECT_EQ(&Counted::S(), &first);
    // The counter is static and may already have been raised, so the check below compares against
    // this value: two resets add exactly 2.
    const int before = Counted::inits;
    Counted& a = Counted::ResetInstance();
    Counted& b = Counted::ResetInstance();
    EXPECT_NE(&a, &first);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(&Counted::S(), &b);
    EXPECT_EQ(Counted::inits, before + 2);
}

TEST(TSingleton, AHookThatThrowsReachesTheCallerAndTheInstanceStays) {
    Throws::armed = true;
    Throws* made = nullptr;
    try {
        Throws::ResetInstance();
    } catch (const std::runtime_error&) {
        made = &Throws::S();  // the instance whose hook threw stays
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&Throws::S(), made);
}
