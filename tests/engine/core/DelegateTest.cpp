/*
 * Checks when two delegates count as equal and how a multicast list uses that equality to remove
 * entries. Handlers write to a log, which shows both who was called and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"

using namespace engine;

namespace {
struct Owner {
    std::vector<std::string>* log;
    std::string name;
    void A(int v) { log->push_back(name + ".A" + std::to_string(v)); }
    void B(int v) { log->push_back(name + ".B" + std::to_string(v)); }
};
// A free function has no owner to carry a log, so a test must set this before Free is called.
std::vector<std::string>* g_log;
void Free(int v) { g_log->push_back("free" + std::to_string(v)); }
}  // namespace

TEST(Delegate, EqualityIsSameHandlerOfSameOwner) {
    std::vector<std::string> log;
    Owner x{&log, "x"}, y{&log, "y"};
    using D = Delegate<void(int)>;
    EXPECT_EQ(D(&x, &Owner::A), D(&x, &Owner::A));
    EXPECT_NE(D(&x, &Owner::A), D(&x, &Owner::B));
    EXPECT_NE(D(&x, &Owner::A), D(&y, &Owner::A));
    EXPECT_EQ(D(&Free), D(&Free));
    static const char key[] = "k";
    // The two lambdas have different types; the shared owner and key are what make the delegates
    // equal.
    EXPECT_EQ(D::Bind(&x, key, [](int) {}), D::Bind(&x, key, [](int) {}));
    auto lambda = D::FromCallable([](int) {});
    // A copy keeps the identity of its original, while a second FromCallable makes a new one.
    auto copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, D::FromCallable([](int) {}));
    EXPECT_EQ(D(), D(nullptr));
}

TEST(Delegate, MulticastRemovesLastEqualAndInvokesASnapshot) {
    std::vector<std::string> log;
    g_log = &log;
    Owner x{&log, "x"};
    MulticastDelegate<void(int)> m;
    using D = Delegate<void(int)>;
    m += D(&x, &Owner::A);
    m += D(&Free);
    m += D(&x, &Owner::A);
    // From A, Free, A the second A is removed, leaving A before Free.
    EXPECT_TRUE(m.Remove(D(&x, &Owner::A)));
    m.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"x.A1", "free1"})) << "the last equal entry went";

    log.clear();
    // Edits during the call apply from the next call.
    m += D::FromCallable([&](int v) {
        log.push_back("edit" + std::to_string(v));
        m.Remove(D(&Free));
        m.Add(D(&x, &Owner::B));
    });
    m.Invoke(2);
    // Free still runs although the list changed during this call, and B does not run yet.
    EXPECT_EQ(log, (std::vector<std::string>{"x.A2", "free2", "edit2"}));
    log.clear();
    m.Invoke(3);
    EXPECT_EQ(log.front(), "x.A3");
    // The list is now A, the editing lambda, B. The lambda runs again too, so only the first and
    // last entries are checked.
    EXPECT_EQ(log.back(), "x.B3");
    EXPECT_FALSE(m.Contains(D(&Free)));
}
