/*
 * Checks an object pool with two separate limits, one on cached objects and one on objects made by
 * Allocate, and a small pool of lists. Allocate takes the most recently cached object or makes a
 * new one; Recycle resets an object and caches it, or returns false and leaves it with the caller.
 * Objects that are out of the pool belong to the test, which deletes them, while cached ones stay
 * with the pool. For both limits 0 means no limit, but a negative value blocks creation and leaves
 * the cache uncapped.
 */
#include <gtest/gtest.h>

#include "framework/core/base/AppConfig.h"
#include "framework/core/collections/ObjectPool.h"

using vantor::ListPool;
using vantor::ObjectPool;

namespace {

// The static counters show resets and destruction from outside, even for objects the pool has
// already deleted. Tests share them, so they are set to zero or compared with an earlier value.
struct Item : vantor::ICacheAble {
    static inline int resets = 0;
    static inline int alive = 0;
    Item() { ++alive; }
    ~Item() override { --alive; }
    int value = 0;
    bool flag = false;
    void OnCacheReset() override {
        ++resets;
        value = 0;
    }
    bool cacheFlag() const override { return flag; }
    void set_cacheFlag(bool v) override { flag = v; }
};

}  // namespace

TEST(ObjectPool, CacheCapRefusesAfterResettingOnce) {
    ObjectPool<Item> pool;
    pool.set_maxCacheCount(2);
    Item* a = pool.Allocate();
    Item* b = pool.Allocate();
    Item* c = pool.Allocate();
    EXPECT_TRUE(pool.Recycle(a));
    EXPECT_TRUE(pool.Recycle(b));
    Item::resets = 0;
    c->value = 5;
    EXPECT_FALSE(pool.Recycle(c));  // full: reset, refused, still ours
    EXPECT_EQ(Item::resets, 1);
    EXPECT_EQ(c->value, 0);
    // The cached flag of a is still set; accepting it twice would let the pool hand the same
    // object to two callers.
    EXPECT_FALSE(pool.Recycle(a));  // already cached
    EXPECT_FALSE(pool.Recycle(nullptr));
    EXPECT_EQ(pool.currentCount(), 2);
    EXPECT_EQ(pool.Allocate(), b);  // newest first
    EXPECT_FALSE(b->cacheFlag());
    // b was handed out again and c was refused, so both are the test's to delete; a is still
    // cached and must be left alone.
    delete b;
    delete c;
}

TEST(ObjectPool, CreationCapCountsOnlyWhatAllocateMade) {
    struct Row {
        int cap;
        int made;  // objects made before the first refusal on an empty cache
    };
    // A limit of 3 allows three objects, -1 allows none, and 0 never refuses, so the loop stops at
    // its own bound of 50.
    for (Row r : {Row{3, 3}, Row{-1, 0}, Row{0, 50}}) {
        ObjectPool<Item> pool;
        pool.set_maxCreateCount(r.cap);
        std::vector<Item*> got;
        for (int i = 0; i < 50; ++i) {
            Item* t = pool.Allocate();
            if (!t) break;
            got.push_back(t);
        }
        EXPECT_EQ(static_cast<int>(got.size()), r.made) << r.cap;
        if (r.cap > 0) {
            EXPECT_EQ(pool.Allocate(), nullptr);
            // The limit is used up, so only a returned object can make the next Allocate succeed.
            ASSERT_TRUE(pool.Recycle(got.back()));
            EXPECT_EQ(pool.Allocate(), got.back());  // handed out again without counting
            EXPECT_EQ(pool.createCount(), 3);
            Item outside;
            outside.flag = false;
            Item* given = new Item();
            EXPECT_TRUE(pool.Recycle(given));  // objects from outside are taken, not counted
            EXPECT_EQ(pool.createCount(), 3);
        }
        // The recycled object was taken out again before the outside one went in, so everything in
        // got is out of the pool and can be deleted here.
        for (Item* t : got) delete t;
    }
}

TEST(ObjectPool, InitFillsToItsTargetAndTrimmingKeepsTheOldest) {
    struct Row {
        int maxCount, initCount, cached, cap;
    };
    // The fill target is initCount, held down by maxCount when that is above 0: 10 becomes 5,
    // while 3 stays 3 without a cap. Objects made this way do not count towards createCount.
    for (Row r : {Row{5, 10, 5, 5}, Row{0, 3, 3, 0}, Row{10, 4, 4, 10}}) {
        ObjectPool<Item> pool;
        pool.Init(r.maxCount, r.initCount);
        EXPECT_EQ(pool.currentCount(), r.cached);
        EXPECT_EQ(pool.maxCacheCount(), r.cap);
        EXPECT_EQ(pool.createCount(), 0);
    }
    ObjectPool<Item> pool;
    pool.Init(0, 5);
    pool.Init(2, 1);  // already above target: nothing made, nothing removed
    EXPECT_EQ(pool.currentCount(), 5);
    pool.set_maxCacheCount(0);  // no cap: nothing removed
    EXPECT_EQ(pool.currentCount(), 5);

    std::vector<Item*> all;
    // Taking everything out and putting it back gives a known order, with all[0] at the bottom and
    // all[4] on top.
    for (int i = 0; i < 5; ++i) all.push_back(pool.Allocate());
    for (Item* t : all) EXPECT_TRUE(pool.Recycle(t));  // bottom: all[0]
    pool.set_maxCacheCount(-1);
    EXPECT_EQ(pool.currentCount(), 5);
    const int before = Item::alive;
    // Going from 5 to 2 removes from the top: all[4], all[3] and all[2] are deleted. The two that
    // remain then come out newest first.
    pool.set_maxCacheCount(2);
    EXPECT_EQ(pool.currentCount(), 2);
    EXPECT_EQ(Item::alive, before - 3);  // let go of and deleted
    EXPECT_EQ(pool.Allocate(), all[1]);
    EXPECT_EQ(pool.Allocate(), all[0]);
    delete all[0];
    delete all[1];
    ObjectPool<Item> empty;
    EXPECT_EQ(empty.currentCount(), 0);
}

TEST(ObjectPool, DebugBookkeepingOnlyInDebugMode) {
    for (auto mode : {vantor::APP_MODE::DebugMode, vantor::APP_MODE::ReleaseMode}) {
        vantor::AppConfig c;
        c.set_appMode(mode);
        // The mode is read from the shared configuration, so it has to be installed before the
        // pool is built and filled.
        vantor::AppConfig::SetInstance(c);
        ObjectPool<Item> pool;
        pool.Init(4, 1);
        EXPECT_EQ(pool.hasDebugMap(), mode == vantor::APP_MODE::DebugMode);
        Item* t = pool.Allocate();
        // Being handed out means no record; in debug mode recycling the object adds one.
        EXPECT_FALSE(pool.debugRecorded(t));
        pool.Recycle(t);
        EXPECT_EQ(pool.debugRecorded(t), mode == vantor::APP_MODE::DebugMode);
    }
    // Puts a default configuration back so that the last mode does not leak into later tests.
    vantor::AppConfig::SetInstance(vantor::AppConfig());
    // The per-type singleton.
    EXPECT_EQ(&ObjectPool<Item>::S(), &ObjectPool<Item>::S());
}

TEST(ListPool, HandsBackTheSameListEmptied) {
    auto l = ListPool<int>::Allocate();
    l->assign({1, 2, 3});
    // The address is noted before ownership moves back to the pool; it is only compared
    // afterwards.
    auto* raw = l.get();
    ListPool<int>::Recycle(std::move(l));
    // Null is ignored; if it were cached, the next Allocate would hand it out.
    ListPool<int>::Recycle(nullptr);
    auto again = ListPool<int>::Allocate();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->empty());
    EXPECT_TRUE(ListPool<int>::Allocate()->empty());
}
