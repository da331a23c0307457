/*
 * Checks the object pools: filling them up front, handing copies out, taking them back, the two
 * caps and the clean-up. A pool clones a template, keeps idle copies under a container object and
 * gives out the one returned last. The manager finds pools by name and sends a returned copy to
 * its pool by the copy's own object name. Counts change at once, but destruction waits for the end
 * of the frame, so tests call EndFrame before they check that an object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/scene/GameObjectPool.h"
#include "support/LogCapture.h"

using namespace vantor;
using engine::Engine;
using engine::GameObject;
using testsupport::LogCapture;

namespace {
int g_resets = 0;
// Sits on the template, so the copies carry it too and the counter shows when the pool calls the
// reset hook.
struct Resettable : PoolObjectComponent {
    ENGINE_COMPONENT(Resettable)
public:
    void OnReset2Cache() override { ++g_resets; }
};

class GameObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        // The flag is static and would carry over from other tests; while it is set, new
        // singletons are not created.
        MonoSingleton::set_isApplicationQuit(false);
        AppConfig config;
        config.set_appMode(APP_MODE::DebugMode);
        AppConfig::SetInstance(config);
        g_resets = 0;
        prefab = GameObject::Create("FlyCoin");
        GameObject::Create("Icon", prefab->transform());
        prefab->AddComponent<Resettable>();
    }
    void TearDown() override {
        // The configuration is global as well, so the default is put back for the tests that
        // follow.
        AppConfig::SetInstance(AppConfig());
        Engine::ResetForTests();
    }
    static void EndFrame() { Engine::Step(0.016f); }  // deferred destruction happens here
    GameObject* prefab = nullptr;
};
}  // namespace

TEST_F(GameObjectPoolTest, PoolMadeUpFrontHoldsNamedCopiesHiddenByItsStrategy) {
    struct Case {
        IGameObjectPoolStrategy* strategy;
        bool containerActive;
        int layer;
    };
    // Without a strategy, idle copies are hidden by an inactive container and keep layer 0. The UI
    // strategy leaves the container active and hides them by layer.
    for (Case c : {Case{nullptr, false, 0}, Case{&UIPoolStrategy::S(), true, UIPoolStrategy::kHiddenLayer}}) {
        auto pool = GameObjectPoolMgr::S()->CreatePool("P", prefab, -1, 5, c.strategy);
        EXPECT_EQ(pool->currentCount(), 5);
        EXPECT_EQ(pool->createCount(), 5);
        GameObject* container = pool->container();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->name(), "P");
        EXPECT_EQ(container->transform()->parent(), GameObjectPoolMgr::S()->transform());
        EXPECT_EQ(container->activeSelf(), c.containerActive);
        EXPECT_EQ(container->transform()->childCount(), 5);
        for (auto* child : container->transform()->children()) {
            EXPECT_EQ(child->gameObject()->name(), "P");
            EXPECT_EQ(child->gameObject()->layer(), c.layer);
            EXPECT_EQ(child->Find("Icon")->gameObject()->layer(), c.layer);
        }
        if (c.strategy) {
            GameObject* out = pool->Allocate();
            EXPECT_EQ(out->layer(), UIPoolStrategy::kUILayer);
            // The layer change must reach the children of the copy too, or the icon would stay
            // hidden while its parent shows.
            EXPECT_EQ(out->transform()->Find("Icon")->gameObject()->layer(), UIPoolStrategy::kUILayer);
            pool->Recycle(out);
            EXPECT_EQ(out->layer(), UIPoolStrategy::kHiddenLayer);
        }
        // The container goes but the template stays, because the second pass builds its pool from
        // the same template.
        pool->RemoveAllObject(true, false);
    }
}

TEST_F(GameObjectPoolTest, FullCacheDestroysTheExtraCopyAfterResettingIt) {
    auto pool = GameObjectPoolMgr::S()->CreatePool("P", prefab, 10, 0, nullptr);
    std::vector<GameObject*> out;
    for (int i = 0; i < 11; ++i) out.push_back(pool->Allocate());
    EXPECT_EQ(pool->createCount(), 11);
    for (int i = 0; i < 10; ++i) pool->Recycle(out[i]);
    // Cleared here so that the first ten returns do not count and the check below sees the
    // eleventh alone.
    g_resets = 0;
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> extra = out[10];
    pool->Recycle(out[10]);
    EXPECT_EQ(g_resets, 1);
    EXPECT_EQ(pool->currentCount(), 10);
    EndFrame();
    EXPECT_FALSE(extra) << "a copy that does not fit is destroyed";
    // The eleventh copy never entered the cache, so the last one accepted, out[9], is on top.
    EXPECT_EQ(pool->Allocate(), out[9]) << "newest first";
}

TEST_F(GameObjectPoolTest, CreationCapRefusesQuietly) {
    LogCapture log;
    auto pool = GameObjectPoolMgr::S()->CreatePool("P", prefab, 10, 0, nullptr);
    pool->set_maxCreateCount(2);
    GameObject* a = pool->Allocate();
    EXPECT_NE(pool->Allocate(), nullptr);
    // Two copies are already out and the cap is 2, so this gives null without logging; callers
    // have to handle the null themselves.
    EXPECT_EQ(pool->Allocate(), nullptr);
    EXPECT_TRUE(log.empty());
    pool->Recycle(a);
    EXPECT_EQ(pool->Allocate(), a) << "a returned copy is handed out again without counting";
}

TEST_F(GameObjectPoolTest, CacheCapTrimsNewestFirstAndZeroNeverTrims) {
    // A cache limit of 0 with 5 copies made up front still holds all 5, so 0 means no limit here
    // and not an empty cache.
    auto pool = GameObjectPoolMgr::S()->CreatePool("P", prefab, 0, 5, nullptr);
    std::vector<engine::Ref<GameObject>> cached;
    for (auto* t : pool->container()->transform()->children()) cached.emplace_back(t->gameObject());
    pool->set_maxCacheCount(0);
    pool->set_maxCacheCount(-3);
    EXPECT_EQ(pool->currentCount(), 5);
    pool->set_maxCacheCount(2);
    // The count drops at once, from 5 to 2, while the three trimmed objects exist until the frame
    // ends.
    EXPECT_EQ(pool->currentCount(), 2);
    EndFrame();
    EXPECT_TRUE(cached[0] && cached[1]) << "the two oldest stay";
    EXPECT_FALSE(cached[2] || cached[3] || cached[4]) << "trimmed copies do not linger in the scene";
    EXPECT_EQ(pool->Allocate(), cached[1].get());
}

TEST_F(GameObjectPoolTest, RemoveAllObjectKeepsTheContainerUnlessAsked) {
    auto pool = GameObjectPoolMgr::S()->CreatePool("P", prefab, 10, 3, nullptr);
    GameObject* out = pool->Allocate();  // handed out, still under the container
    engine::Ref<GameObject> handedOut = out;
    pool->RemoveAllObject(false, false);
    EXPECT_EQ(pool->currentCount(), 0);
    EndFrame();
    ASSERT_NE(pool->container(), nullptr);
    // Of the three copies, two were idle and are destroyed; the one child left is the copy that
    // was handed out.
    EXPECT_EQ(pool->container()->transform()->childCount(), 1);
    EXPECT_TRUE(handedOut);

    engine::Ref<GameObject> tmpl = prefab;
    // The first flag removes the container, and with it the copy still in use, since that is
    // parented there. The second removes the template, after which the pool cannot allocate.
    pool->RemoveAllObject(true, true);
    EndFrame();
    EXPECT_EQ(pool->container(), nullptr);
    EXPECT_FALSE(handedOut);
    EXPECT_FALSE(tmpl);
    LogCapture log;
    EXPECT_EQ(pool->Allocate(), nullptr);
    EXPECT_EQ(log.countContaining("GameObjectPool Not Init With Prefab."), 1u);
}

TEST_F(GameObjectPoolTest, InitAndRecycleMistakesAreReported) {
    LogCapture log;
    auto pool = GameObjectPoolMgr::S()->CreatePool("P", prefab, 10, 1, nullptr);
    // A second initialisation is refused as a whole, so the old name stays in place.
    pool->InitPool("Q", nullptr, prefab, 3, 3, nullptr);
    EXPECT_EQ(log.countContaining("Already Init GameObjectPool."), 1u);
    EXPECT_EQ(pool->poolName(), "P");

    GameObject* cached = pool->container()->transform()->children()[0]->gameObject();
    // This copy was never handed out, so returning it must be caught; cached twice, it could later
    // go to two callers at once.
    pool->Recycle(cached);
    EXPECT_EQ(log.countContaining("ERROR: objectpool Dup Recycle:P"), 1u);
    EXPECT_EQ(pool->currentCount(), 1) << "not cached twice";
    pool->Recycle(nullptr);
}

TEST_F(GameObjectPoolTest, GroupFindsPoolsByNameAndCopiesByTheirObjectName) {
    LogCapture log;
    GameObjectPoolMgr* mgr = GameObjectPoolMgr::S();
    EXPECT_EQ(mgr->gameObject()->name(), "PoolMgr");
    mgr->AddPool("coin", prefab, 4, 2);
    // Adding a name that exists only logs an error, and the first pool stays in use.
    mgr->AddPool("coin", prefab, 4, 2);
    EXPECT_EQ(log.countContaining("Already Init GameObjectPool:coin"), 1u);
    EXPECT_TRUE(mgr->group().HasPool("coin"));

    GameObject* c = mgr->Allocate("coin");
    ASSERT_NE(c, nullptr);
    mgr->Recycle(c);
    EXPECT_EQ(mgr->group().GetPool("coin")->currentCount(), 2);

    EXPECT_EQ(mgr->Allocate("star"), nullptr);
    EXPECT_EQ(log.countContaining("Allocate Not Find Pool:star"), 1u);
    GameObject* renamed = mgr->Allocate("coin");
    // Copies find their way back by name, so code that renames one breaks the link and the copy is
    // not returned to its pool.
    renamed->set_name("coin (used)");
    mgr->Recycle(renamed);
    EXPECT_EQ(log.countContaining("Recycle Not Find Pool:coin (used)"), 1u);

    engine::Ref<GameObject> container = mgr->group().GetPool("coin")->container();
    mgr->RemovePool("coin", false);
    EndFrame();
    EXPECT_FALSE(mgr->group().HasPool("coin"));
    EXPECT_FALSE(container);
    EXPECT_TRUE(engine::Ref<GameObject>(prefab)) << "the template stays unless asked";
}
