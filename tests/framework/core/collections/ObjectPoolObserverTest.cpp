/*
 * Checks a component that lists object pools with a name and a cached count for each. Registration
 * adds one entry to three parallel lists, with the count read at that moment; later changes in a
 * pool show up only after UpdateState reads the counts again. The observer keeps plain pointers to
 * the pools, so a pool must outlive the last refresh that reads it. The fixture resets the engine
 * around each test so that no game object carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/collections/ObjectPool.h"
#include "framework/core/collections/ObjectPoolObserver.h"

namespace vantor {

// The observer's registration and refresh are private (nothing in the game calls them yet).
struct ObjectPoolObserverAccess {
    // Reaching private members from outside needs friendship, so this struct has to keep the name
    // and namespace that the observer declares as its friend.
    static void Add(ObjectPoolObserver& o, const std::string& name, CountObserverAble* obj) {
        o.AddObserverObject(name, obj);
    }
    static void Update(ObjectPoolObserver& o) { o.UpdateState(); }
};

}  // namespace vantor

using namespace vantor;

namespace {

// The smallest element a pool accepts: it only stores the cached flag and has no state to reset.
struct Record : ICacheAble {
    bool flag = false;
    void OnCacheReset() override {}
    bool cacheFlag() const override { return flag; }
    void set_cacheFlag(bool v) override { flag = v; }
};
// A separate type, so that two pools of different element types can be registered side by side.
struct OtherRecord : Record {};

class ObjectPoolObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        // The component is created through a game object and the fixture only borrows the pointer;
        // it is not deleted here.
        observer = engine::GameObject::Create("PoolObserver")->AddComponent<ObjectPoolObserver>();
        ASSERT_NE(observer, nullptr);
    }
    void TearDown() override { engine::Engine::ResetForTests(); }
    ObjectPoolObserver* observer = nullptr;
};

}  // namespace

TEST_F(ObjectPoolObserverTest, StartsEmptyAndRecordsEachPoolWithItsCountAtTheSameIndex) {
    EXPECT_TRUE(observer->poolTypeArray().empty());
    EXPECT_TRUE(observer->poolCount().empty());
    EXPECT_TRUE(observer->observerObjectList().empty());

    ObjectPool<Record> records;
    // Up to 10 cached objects are allowed and 3 are made at once, so the count is 3 when the pool
    // is registered.
    records.Init(10, 3);
    ObjectPool<OtherRecord> others;  // no cache yet: counts 0
    ObjectPoolObserverAccess::Add(*observer, "Record", &records);
    ObjectPoolObserverAccess::Add(*observer, "OtherRecord", &others);

    EXPECT_EQ(observer->poolTypeArray(), (std::vector<std::string>{"Record", "OtherRecord"}));
    // No refresh has been run, so these counts were taken during registration.
    EXPECT_EQ(observer->poolCount(), (std::vector<int>{3, 0}));
    ASSERT_EQ(observer->observerObjectList().size(), 2u);
    EXPECT_EQ(observer->observerObjectList()[0], &records);
    EXPECT_EQ(observer->observerObjectList()[1], &others);
}

TEST_F(ObjectPoolObserverTest, CountsAreSnapshotsUntilTheNextRefresh) {
    ObjectPool<Record> records;
    records.Init(10, 3);
    ObjectPool<OtherRecord> others;
    ObjectPoolObserverAccess::Add(*observer, "Record", &records);
    ObjectPoolObserverAccess::Add(*observer, "OtherRecord", &others);

    Record* taken = records.Allocate();  // 3 -> 2
    // This pool has nothing cached, so the object is newly made; giving it back is what raises the
    // count to 1.
    OtherRecord* made = others.Allocate();
    ASSERT_TRUE(others.Recycle(made));   // 0 -> 1
    EXPECT_EQ(observer->poolCount(), (std::vector<int>{3, 0}));  // not refreshed yet

    ObjectPoolObserverAccess::Update(*observer);
    EXPECT_EQ(observer->poolCount(), (std::vector<int>{2, 1}));
    EXPECT_EQ(observer->poolTypeArray(), (std::vector<std::string>{"Record", "OtherRecord"}));

    ASSERT_TRUE(records.Recycle(taken));
    // Only the first pool changed, from 2 back to 3; the refresh reads both and the second stays
    // at 1.
    ObjectPoolObserverAccess::Update(*observer);
    EXPECT_EQ(observer->poolCount(), (std::vector<int>{3, 1}));
}

TEST_F(ObjectPoolObserverTest, ANullPoolIsIgnoredSoTheListsStayInStep) {
    ObjectPool<Record> records;
    records.Init(10, 2);
    // Registered first on purpose: if the name were stored without a pool, "Record" would move to
    // index 1 and no longer match its count.
    ObjectPoolObserverAccess::Add(*observer, "Missing", nullptr);
    ObjectPoolObserverAccess::Add(*observer, "Record", &records);
    ObjectPoolObserverAccess::Update(*observer);

    EXPECT_EQ(observer->poolTypeArray(), (std::vector<std::string>{"Record"}));
    EXPECT_EQ(observer->poolCount(), (std::vector<int>{2}));
    EXPECT_EQ(observer->observerObjectList().size(), 1u);
}
