/*
 * Checks a binary heap of borrowed element pointers that can be ordered smallest or largest first.
 * Positions start at 1, and the heap tells each element its position through set_heapIndex, so a
 * caller can change a score and then ask for a repair at that index. ExpectValid checks both the
 * order and these indices, and Drain runs it after each pop. The tests own the elements through
 * unique_ptr or as locals and must keep them alive while a heap holds them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "framework/core/collections/BinaryHeap.h"

using vantor::BinaryHeap;
using vantor::eBinaryHeapBuildMode;
using vantor::eBinaryHeapSortMode;

namespace {

// The score is read through sortScore whenever the heap compares, so changing it while the element
// is in a heap breaks the order until RebuildAtIndex is called. index starts at -1, which is no
// valid position.
struct E : vantor::IBinaryHeapElement {
    explicit E(float s, int tag = 0) : score(s), tag(tag) {}
    float score;
    int tag;
    int index = -1;
    float sortScore() const override { return score; }
    void set_heapIndex(int i) override { index = i; }
};

std::vector<std::unique_ptr<E>> Make(std::initializer_list<float> scores) {
    std::vector<std::unique_ptr<E>> v;
    for (float s : scores) v.push_back(std::make_unique<E>(s));
    return v;
}

std::vector<E*> Ptrs(const std::vector<std::unique_ptr<E>>& v) {
    std::vector<E*> p;
    for (auto& e : v) p.push_back(e.get());
    return p;
}

// Heap order and every element's index equal to its position.
void ExpectValid(const BinaryHeap<E>& h) {
    // With positions from 1, the parent of i is i / 2: positions 2 and 3 both have parent 1. The
    // ASSERT macros need a void function and leave only this helper, so the calling test carries
    // on after a failure.
    for (int i = 1; i <= h.count(); ++i) {
        ASSERT_EQ(h.GetElement(i)->index, i);
        if (i > 1) {
            const float parent = h.GetElement(i / 2)->score, child = h.GetElement(i)->score;
            if (h.sortMode() == eBinaryHeapSortMode::kMin) ASSERT_LE(parent, child);
            else ASSERT_GE(parent, child);
        }
    }
}

// Empties the heap: Pop returns null once nothing is left, which ends the loop.
std::vector<float> Drain(BinaryHeap<E>& h) {
    std::vector<float> out;
    while (E* e = h.Pop()) {
        out.push_back(e->score);
        ExpectValid(h);
    }
    return out;
}

}  // namespace

TEST(BinaryHeap, GrowsInExactSteps) {
    // The pairs fit the larger of from + 4 and 1.6 times from, rounded to the nearest whole
    // number: 16 gives 25.6, so 26, while 5 gives 8 by the factor but 9 by the fixed step.
    const std::pair<long, long> steps[] = {{10, 16}, {16, 26}, {26, 42}, {42, 67}, {67, 107}, {107, 171},
                                           {171, 274}, {0, 4}, {1, 5}, {5, 9}, {7, 11}, {8, 13}};
    for (auto [from, to] : steps) EXPECT_EQ(BinaryHeap<E>::GrownLength(from), to) << from;

    BinaryHeap<E> h(10, eBinaryHeapSortMode::kMin);
    // Falling scores in a smallest-first heap make each new element climb all the way to the top,
    // the longest path an insertion can take.
    auto elems = Make({9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6, -7});
    std::vector<int> lengths;
    for (auto& e : elems) {
        h.Insert(e.get());
        lengths.push_back(h.length());
    }
    // The 10th element needs position 10: the first growth, to 16; the 16th the next, to 26.
    EXPECT_EQ(lengths[8], 10);
    EXPECT_EQ(lengths[9], 16);
    EXPECT_EQ(lengths[14], 16);
    EXPECT_EQ(lengths[15], 26);
    ExpectValid(h);

    // A bulk insertion sizes the storage to exactly what it needs.
    BinaryHeap<E> b(4, eBinaryHeapSortMode::kMin);
    auto more = Make({1, 2, 3, 4, 5, 6});
    b.Insert(Ptrs(more), eBinaryHeapBuildMode::kNLog);
    // Six elements plus the unused position 0 make 7.
    EXPECT_EQ(b.length(), 7);
    b.Clear();
    EXPECT_EQ(b.length(), 10);
    EXPECT_FALSE(b.HasValue());
}

TEST(BinaryHeap, PopsInOrderForBothModesAndBothBuilds) {
    for (auto build : {eBinaryHeapBuildMode::kNLog, eBinaryHeapBuildMode::kN}) {
        auto elems = Make({5, 3, 8, 1});
        // A starting length of 2 is too small for four elements, so the insertion has to enlarge
        // the storage as well.
        BinaryHeap<E> min(2, eBinaryHeapSortMode::kMin);
        min.Insert(Ptrs(elems), build);
        ExpectValid(min);
        // The drain also frees the elements for the second heap; an element has one index field
        // and cannot serve two heaps at once.
        EXPECT_EQ(Drain(min), (std::vector<float>{1, 3, 5, 8}));
        BinaryHeap<E> max(2, eBinaryHeapSortMode::kMax);
        max.Insert(Ptrs(elems), build);
        EXPECT_EQ(Drain(max), (std::vector<float>{8, 5, 3, 1}));
        EXPECT_EQ(max.Pop(), nullptr);
        EXPECT_FALSE(max.HasValue());
    }
    auto elems = Make({4, 2, 9});
    BinaryHeap<E> fromArray(Ptrs(elems), eBinaryHeapSortMode::kMin);
    EXPECT_EQ(fromArray.length(), 4);
    EXPECT_EQ(fromArray.Top()->score, 2);
}

TEST(BinaryHeap, SortRemoveAndRebuildKeepTheInvariant) {
    auto elems = Make({1, 2, 3});
    BinaryHeap<E> h(10, eBinaryHeapSortMode::kMin);
    for (auto& e : elems) h.Insert(e.get());
    h.Sort(eBinaryHeapSortMode::kMax);
    EXPECT_EQ(h.Top()->score, 3);
    ExpectValid(h);
    h.Sort(eBinaryHeapSortMode::kMax);  // no change
    EXPECT_EQ(h.Top()->score, 3);

    // Positions 0 and 4 lie outside 1 to 3, so both calls are ignored and the count stays 3.
    h.RemoveAt(0);
    h.RemoveAt(4);
    EXPECT_EQ(h.count(), 3);
    E* last = h.GetElement(3);
    h.RemoveAt(3);  // the last position: just dropped
    EXPECT_EQ(h.count(), 2);
    EXPECT_EQ(h.GetElement(3), nullptr);
    EXPECT_NE(last, h.GetElement(1));
    ExpectValid(h);

    // Random mix of inserts, pops, removals and score changes.
    std::mt19937 rng(7);
    // Owns the elements for the whole test, since the heap only drops its pointer on a pop or
    // removal.
    std::vector<std::unique_ptr<E>> pool;
    BinaryHeap<E> r(1, eBinaryHeapSortMode::kMin);
    for (int step = 0; step < 2000; ++step) {
        const int op = static_cast<int>(rng() % 4);
        // Inserting below two elements also keeps the count non-zero for the modulo in the later
        // branches.
        if (op == 0 || r.count() < 2) {
            // Only 50 different scores over 2000 steps, so ties come up often.
            pool.push_back(std::make_unique<E>(static_cast<float>(rng() % 50)));
            r.Insert(pool.back().get());
        } else if (op == 1) {
            r.Pop();
        } else if (op == 2) {
            r.RemoveAt(1 + static_cast<int>(rng() % static_cast<unsigned>(r.count())));
        } else {
            E* e = r.GetElement(1 + static_cast<int>(rng() % static_cast<unsigned>(r.count())));
            // The new score may be lower or higher than the old one, so the repair must be able to
            // move the element up or down.
            e->score = static_cast<float>(rng() % 50);
            r.RebuildAtIndex(e->index);
        }
        ExpectValid(r);
    }
    std::vector<float> out = Drain(r);
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
}

TEST(BinaryHeap, NullsAreRefusedAndEqualScoresDoNotOvertake) {
    BinaryHeap<E> h(10, eBinaryHeapSortMode::kMin);
    E a(1, 1), b(1, 2);
    h.Insert(&a);
    h.Insert(&b);
    EXPECT_EQ(h.GetElement(1), &a);  // the second did not climb over the first
    try {
        h.Insert(static_cast<E*>(nullptr));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "BinaryHeap Not Support Insert Null Object");
    }
    E c(0);
    // c has score 0 and would become the top if it were inserted. Count 2 and top a show that the
    // null rejects the whole batch, including the valid element before it.
    std::vector<E*> withNull = {&c, nullptr};
    EXPECT_THROW(h.Insert(withNull, eBinaryHeapBuildMode::kN), std::invalid_argument);
    EXPECT_EQ(h.count(), 2);
    EXPECT_EQ(h.Top(), &a);
}
