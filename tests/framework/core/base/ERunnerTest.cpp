/*
 * Checks callback chains and the runner that invokes one and reports a failure instead of letting
 * the exception escape. A chain is built from method or lambda handlers, extended with += and cut
 * with -=, then called directly or passed to ERunner::Run. The short form of that call logs a
 * failure; the form with a leading Failure argument stores it there and leaves logging to
 * LogFailure. A LogCapture has to exist before the call whose log entries it is meant to hold.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/core/base/ERunner.h"
#include "support/LogCapture.h"

using namespace vantor;
using testsupport::LogCapture;

namespace {
struct Owner {
    int calls = 0;
    void OnTick(int n) { calls += n; }
    void Other(int) {}
};
}  // namespace

TEST(Run, ChainsHandlersInOrderAndRemovesTheSameHandler) {
    Owner a, b;
    std::string order;
    vantor::Run<int> run(&a, &Owner::OnTick);
    run += vantor::Run<int>::Handler(&b, &Owner::OnTick);
    run += vantor::Run<int>([&](int n) { order += std::to_string(n); });
    run(2);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(order, "2");

    run -= vantor::Run<int>::Handler(&a, &Owner::OnTick);     // equal, not identical
    run -= vantor::Run<int>::Handler(&b, &Owner::Other);      // another method: not found
    // Only b's OnTick and the lambda are left in the chain, so a stays at 2 while b goes from 2 to
    // 3.
    run(1);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 3);
    EXPECT_EQ(run.size(), 2u);
}

TEST(Run, HandlerThatChangesTheChainTakesEffectFromTheNextCall) {
    vantor::Run<> run;
    int first = 0, added = 0;
    vantor::Run<>::Handler late = vantor::Run<>::Handler::FromCallable([&] { ++added; });
    run += vantor::Run<>::Handler::FromCallable([&] {
        ++first;
        run += late;
    });
    run();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    // The first handler appends late once more here, but only the entry added during the first
    // call was in the chain when this call began, so added is 1 and not 2.
    run();
    EXPECT_EQ(added, 1);
}

TEST(ERunner, ReportsWhetherTheCallbackRanToItsEnd) {
    struct Case {
        const char* name;
        vantor::Run<int, std::string> run;
        bool ok;
        size_t logged;
    };
    int seen = 0;
    Case cases[] = {
        {"returns", [&](int n, std::string s) { seen = n + static_cast<int>(s.size()); }, true, 0},
        {"throws std", [](int, std::string) { throw std::runtime_error("boom"); }, false, 1},
        {"throws other", [](int, std::string) { throw 42; }, false, 1},
        {"empty", nullptr, false, 1},
    };
    for (auto& c : cases) {
        // A fresh capture per case keeps the entry of the previous case out of this count.
        LogCapture log;
        EXPECT_EQ(ERunner::Run(c.run, 3, "ab"), c.ok) << c.name;
        EXPECT_EQ(log.entries().size(), c.logged) << c.name;
    }
    EXPECT_EQ(seen, 5);
}

TEST(ERunner, ThrowingCallbackIsLoggedOnceAsException) {
    LogCapture log;
    vantor::Run<> run = [] { throw std::runtime_error("broken callback"); };
    EXPECT_FALSE(ERunner::Run(run));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, engine::LogType::Exception);
    EXPECT_EQ(log.entries()[0].text, "broken callback");
}

TEST(ERunner, OutFormHandsTheFailureBackWithoutLogging) {
    LogCapture log;
    // Starts non-null so that the successful call below can be seen to clear it.
    ERunner::Failure f = std::make_exception_ptr(1);
    vantor::Run<int, int, int> sum = [](int a, int b, int c) {
        if (a + b + c != 6) throw std::logic_error("bad sum");
    };
    EXPECT_TRUE(ERunner::Run(f, sum, 1, 2, 3));
    EXPECT_FALSE(f) << "success clears the failure";

    // The sum is 3, so the callback throws; f keeps the exception with its type, which the rethrow
    // checks.
    EXPECT_FALSE(ERunner::Run(f, sum, 1, 1, 1));
    ASSERT_TRUE(f);
    EXPECT_THROW(std::rethrow_exception(f), std::logic_error);

    EXPECT_FALSE(ERunner::Run(f, vantor::Run<>()));
    EXPECT_TRUE(f) << "an empty callback is a failure too";
    EXPECT_TRUE(log.empty());

    ERunner::LogFailure(f);
    EXPECT_EQ(log.entries().size(), 1u);
}
