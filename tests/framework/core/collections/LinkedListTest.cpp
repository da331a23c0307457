/*
 * Checks a linked list with inserts at both ends, removal by index or value, visitors and an
 * iterator, and then the stack. Most tests collect the values from head to tail and compare the
 * whole sequence, which shows broken links as well as wrong values. Reading from an empty list or
 * stack gives the default value, 0 for int, so IsEmpty is what tells a stored 0 from nothing.
 */
#include "framework/core/collections/LinkedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

std::vector<int> Collect(SCLinkedList<int>& list) {
    std::vector<int> out;
    list.Accept([&](int v) { out.push_back(v); });
    return out;
}

TEST(SCLinkedListTest, HeadAndTailInsertsKeepOrder) {
    SCLinkedList<int> list;
    list.InsertTail(2);
    EXPECT_EQ(list.HeadData(), 2);
    EXPECT_EQ(list.TailData(), 2);
    list.InsertHead(1);
    list.InsertTail(3);
    EXPECT_EQ(Collect(list), (std::vector<int>{1, 2, 3}));
    // Query returns the position counted from 0, or -1 when the value is absent.
    EXPECT_EQ(list.Query(3), 2);
    EXPECT_EQ(list.Query(9), -1);
}

TEST(SCLinkedListTest, RemoveAtCases) {
    struct Case {
        int index;
        bool result;
        std::vector<int> after;
    };
    const Case cases[] = {
        {-3, true, {20, 30}},  // 0 or below removes the head
        {0, true, {20, 30}},
        {1, true, {10, 30}},
        {2, true, {10, 20}},
        {3, false, {10, 20, 30}},  // the element count: nothing changes
        {7, false, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        // A new list per row, since a successful removal changes the contents.
        SCLinkedList<int> list;
        for (int v : {10, 20, 30}) list.InsertTail(v);
        EXPECT_EQ(list.RemoveAt(c.index), c.result) << c.index;
        EXPECT_EQ(Collect(list), c.after) << c.index;
    }
    SCLinkedList<int> empty;
    EXPECT_FALSE(empty.RemoveAt(0));
}

TEST(SCLinkedListTest, RemoveByValue) {
    SCLinkedList<int> list;
    for (int v : {5, 6, 5, 7}) list.InsertTail(v);
    EXPECT_TRUE(list.Remove(5));  // the head, first match only
    EXPECT_EQ(Collect(list), (std::vector<int>{6, 5, 7}));
    EXPECT_TRUE(list.Remove(5));
    EXPECT_EQ(list.Query(5), -1);
    EXPECT_TRUE(list.Remove(7));  // the tail
    EXPECT_EQ(list.TailData(), 6);
    EXPECT_FALSE(list.Remove(42));
    // The removals of 5, 5 and 7 leave only 6, so this one empties the list.
    list.RemoveHead();
    EXPECT_TRUE(list.IsEmpty());
    list.RemoveHead();  // stays empty
    EXPECT_TRUE(list.IsEmpty());
}

TEST(SCLinkedListTest, EmptyListDefaultsAndVisitors) {
    SCLinkedList<int> list;
    EXPECT_EQ(list.HeadData(), 0);
    EXPECT_EQ(list.TailData(), 0);
    EXPECT_FALSE(list.Iterator()->HasNext());
    int calls = 0;
    list.Accept([&](int) { ++calls; });
    // The second way to visit: an object that keeps its state between calls, so after the empty
    // walk its count is still 0 and the two elements bring it to 2.
    struct Counter : IListVisitor<int> {
        int n = 0;
        void Visit(int) override { ++n; }
    } counter;
    list.Accept(counter);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(counter.n, 0);

    list.InsertTail(1);
    list.InsertTail(2);
    list.Accept(counter);
    EXPECT_EQ(counter.n, 2);
}

TEST(SCLinkedListTest, IteratorWalksLiveChainAndSurvivesTheList) {
    // Held by pointer so that the list can be destroyed while the iterator is still in use.
    auto list = std::make_unique<SCLinkedList<int>>();
    for (int v : {1, 2, 3}) list->InsertTail(v);
    auto it = list->Iterator();
    ASSERT_TRUE(it->HasNext());
    EXPECT_EQ(it->Next(), 1);
    // The new node is linked behind 3, which the iterator has not passed yet, so it reaches 4 by
    // following the links.
    list->InsertTail(4);  // seen by the running walk
    list.reset();         // the iterator keeps its nodes alive
    std::vector<int> rest;
    while (it->HasNext()) rest.push_back(it->Next());
    EXPECT_EQ(rest, (std::vector<int>{2, 3, 4}));
}

TEST(SCLinkedListTest, LongListFreesWithoutRecursion) {
    SCLinkedList<int> list;
    // If each node freed its successor from its own destructor, 200000 nested calls could exhaust
    // the stack; the list going out of scope is the real check here.
    for (int i = 0; i < 200000; ++i) list.InsertHead(i);
    EXPECT_EQ(list.HeadData(), 199999);
}

TEST(SCStackTest, PushPopTop) {
    // Read and popped before any push, the state in which nothing has been stored yet.
    SCStack<int> never;
    EXPECT_TRUE(never.IsEmpty());
    EXPECT_EQ(never.Top(), 0);
    EXPECT_EQ(never.Pop(), 0);

    SCStack<int> stack;
    for (int v : {1, 2, 3}) stack.Push(v);
    EXPECT_EQ(stack.Top(), 3);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_EQ(stack.Pop(), 1);
    // A fourth pop after three pushes returns the default and leaves the stack empty and usable.
    EXPECT_EQ(stack.Pop(), 0);
    EXPECT_TRUE(stack.IsEmpty());
}

}  // namespace
}  // namespace vantor
