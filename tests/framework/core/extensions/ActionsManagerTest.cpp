/*
 * Checks the small general helpers: running callbacks that may be unset, turning text into enum
 * values, combining flags, random picks and shuffles, and joining lists into text. The enum texts
 * come from EnumNames specializations, which pair each name with its value and are declared before
 * the tests that use them. The random tests assert what must hold for any outcome, so they need no
 * fixed seed.
 */
#include "framework/core/base/ActionsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/core/base/EnumExtensions.h"
#include "framework/core/text/IEnumerableExtentions.h"
#include "framework/core/random/ShuffleListExtensions.h"

namespace vantor {

enum class Level { Simple = 1, Low = 2, Medium = 3 };
// Single bits, so that values can be combined. Wide differs in its 64-bit base, which the flag
// helpers do not support: tests on it give false, changes throw.
enum class Flag : int32_t { None = 0, A = 1, B = 2, C = 4 };
enum class Wide : int64_t { X = 1 };

template <>
struct EnumNames<Level> {
    static constexpr EnumEntry<Level> entries[] = {{"Simple", Level::Simple}, {"Low", Level::Low}, {"Medium", Level::Medium}};
};
template <>
struct EnumNames<Flag> {
    static constexpr EnumEntry<Flag> entries[] = {{"None", Flag::None}, {"A", Flag::A}, {"B", Flag::B}, {"C", Flag::C}};
};

namespace {

// A scoped enum has no built-in |. The result may be a value without a name in the table, such as
// A | C = 5.
Flag operator|(Flag a, Flag b) { return static_cast<Flag>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); }

TEST(ActionsManagerTest, RunsOnlySetCallbacks) {
    int calls = 0;
    std::function<void()> none;
    // Calling an empty std::function directly would throw bad_function_call, and calling a null
    // function pointer is undefined, so RunAction has to check before the call.
    ActionsManager::RunAction(none);
    ActionsManager::RunAction(std::function<void(int, float)>{}, 1, 2.0f);
    engine::MulticastDelegate<void(int)> emptyList;
    ActionsManager::RunAction(emptyList, 1);
    void (*nullFn)(int) = nullptr;
    ActionsManager::RunAction(nullFn, 1);

    ActionsManager::RunAction(std::function<void()>([&] { ++calls; }));
    ActionsManager::RunAction(std::function<void(int, float)>([&](int i, float f) { calls += i + static_cast<int>(f); }), 2, 3.0f);
    engine::Delegate<void(int)> d = engine::Delegate<void(int)>::FromCallable([&](int i) { calls += i; });
    ActionsManager::RunAction(d, 10);
    // The sum is 1 from the plain callback, 2 + 3 from the one with two arguments and 10 from the
    // delegate.
    EXPECT_EQ(calls, 16);
}

TEST(ActionsManagerTest, ToEnumByName) {
    EXPECT_EQ(ActionsManager::ToEnum("", Level::Low, false), Level::Low);
    EXPECT_EQ(ActionsManager::ToEnum("Medium", Level::Low, false), Level::Medium);
    EXPECT_EQ(ActionsManager::ToEnum("medium", Level::Low, true), Level::Medium);
    EXPECT_THROW(ActionsManager::ToEnum("medium", Level::Low, false), std::invalid_argument);
    // The default does not cover an unknown name; that throws even when case is ignored.
    EXPECT_THROW(ActionsManager::ToEnum("Extreme", Level::Low, true), std::invalid_argument);
    EXPECT_EQ(ActionsManager::ToEnum(" 3 ", Level::Low, false), Level::Medium);  // a number names the value
    // A comma list is combined bit by bit: 1 | 4 = 5.
    EXPECT_EQ(ActionsManager::ToEnum("A, C", Flag::None, false), Flag::A | Flag::C);
}

TEST(EnumExtensionsTest, FlagOperations) {
    // A | B is 3, and 3 & 2 gives back 2, so B is present.
    EXPECT_TRUE(EnumExtensions::Has(Flag::A | Flag::B, Flag::B));
    EXPECT_FALSE(EnumExtensions::Has(Flag::A, Flag::B));
    EXPECT_TRUE(EnumExtensions::Is(Flag::A, Flag::A));
    EXPECT_FALSE(EnumExtensions::Is(Flag::A, Flag::B));
    EXPECT_EQ(EnumExtensions::Add(Flag::A, Flag::B), Flag::A | Flag::B);
    EXPECT_EQ(EnumExtensions::Remove(Flag::A | Flag::B, Flag::A), Flag::B);

    // False even for equal values, because the type is refused before its bits matter.
    EXPECT_FALSE(EnumExtensions::Has(Wide::X, Wide::X));
    EXPECT_FALSE(EnumExtensions::Is(Wide::X, Wide::X));
    try {
        // The two arguments may differ in type. The text names the 64-bit one, not the type of the
        // first argument.
        EnumExtensions::Add(Flag::A, Wide::X);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Could not append value from enumerated type 'Wide'.");
    }
    try {
        EnumExtensions::Remove(Wide::X, Wide::X);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Could not remove value from enumerated type 'Wide'.");
    }
}

TEST(ShuffleListExtensionsTest, RandomPicks) {
    std::vector<int> one{7};
    // With a single item the only valid index is 0; repeated draws would reveal a range that
    // reaches one too far.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ShuffleListExtensions::RandomItem(one), 7);
    std::vector<int> empty;
    try {
        ShuffleListExtensions::RandomItem(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        ShuffleListExtensions::RemoveRandom(empty);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
    // unique_ptr cannot be copied, so RemoveRandom has to move the item out and close the gap. A
    // moved-from null left in the list would break the dereference below.
    std::vector<std::unique_ptr<int>> items;
    for (int i = 0; i < 3; ++i) items.push_back(std::make_unique<int>(i));
    auto removed = ShuffleListExtensions::RemoveRandom(items);
    EXPECT_EQ(items.size(), 2u);
    for (auto& left : items) EXPECT_NE(*left, *removed);
}

TEST(ShuffleListExtensionsTest, ShuffleIsAPermutationAndReachesBothOrders) {
    std::vector<int> none;
    ShuffleListExtensions::Shuffle(none);
    std::vector<int> single{4};
    ShuffleListExtensions::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{4});

    std::set<std::vector<int>> seen;
    // Stops as soon as both orders have been seen. If they are equally likely, 200 equal results
    // in a row have a chance of 1 in 2^199, so a failure points at the shuffle.
    for (int i = 0; i < 200 && seen.size() < 2; ++i) {
        std::vector<int> two{1, 2};
        ShuffleListExtensions::Shuffle(two);
        seen.insert(two);
    }
    EXPECT_EQ(seen.size(), 2u);

    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    ShuffleListExtensions::Shuffle(many);
    // A multiset ignores order but keeps repeats, so a lost or doubled item shows.
    std::multiset<int> sorted(many.begin(), many.end());
    EXPECT_EQ(sorted, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(IEnumerableExtentionsTest, JoinDropsOnlyTheFinalSeparator) {
    EXPECT_EQ(IEnumerableExtentions::Join(std::vector<int>{1, 2, 3}, ","), "1,2,3");
    EXPECT_EQ(IEnumerableExtentions::Join(std::vector<int>{}, ","), "");
    EXPECT_EQ(IEnumerableExtentions::Join(std::vector<std::string>{"a", "b"}, ""), "ab");
    // An empty optional adds no text but keeps its separator, so positions stay countable: "1",
    // nothing, "3".
    EXPECT_EQ(IEnumerableExtentions::Join(std::vector<std::optional<int>>{1, std::nullopt, 3}, ", "), "1, , 3");
    const char* nothing = nullptr;
    // A null pointer is treated like the empty optional instead of being read as a string.
    EXPECT_EQ(IEnumerableExtentions::Join(std::vector<const char*>{"x", nothing, "y"}, "|"), "x||y");
    EXPECT_EQ(IEnumerableExtentions::Join(std::vector<std::string>{""}, "--"), "");
    EXPECT_EQ(IEnumerableExtentions::Join(std::vector<double>{1.5, 0.25}, ";"), "1.5;0.25");
    // Bools are written as words with a capital, not as 1 and 0.
    EXPECT_EQ(IEnumerableExtentions::Join(std::vector<bool>{true, false}, ";"), "True;False");
}

}  // namespace
}  // namespace vantor
