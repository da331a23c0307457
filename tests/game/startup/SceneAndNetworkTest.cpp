// The network watcher's warning rhythm and the scene logic's held load.
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "framework/ui/PackagedAssetsUI.h"
#include "game/startup/NetworkCheckController.h"
#include "game/startup/SceneLogicMgr.h"
#include "support/LogCapture.h"

namespace gin {
namespace {

// Drives the network watcher and the scene logic over the packaged UI assets with stepped game
// time. One test sets the reachability, calls the check by hand and counts warning requests in the
// log; the other asks for a scene change and counts frames until loading ends. Reachability is
// application-wide, so TearDown puts the local network back.
class SceneAndNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::StartUIOverPackagedAssets(); }
    void TearDown() override {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        uitest::StopUIOverPackagedAssets();
    }
    testsupport::LogCapture logs_;
};

TEST_F(SceneAndNetworkTest, TheWarningIsAskedForAtTheSecondCheckWithoutConnection) {
    using engine::NetworkReachability;
    // Fetched while still connected; otherwise its immediate check would be the first failed one,
    // and the first step below would already ask for the warning.
    NetworkCheckController* watcher = NetworkCheckController::S();  // checks once at once (connected)
    struct Step {
        NetworkReachability net;
        int warningRequests;  // open requests for the warning panel so far
    };
    // The first failure after a connected check asks for nothing, and each further one in a row
    // adds a request: 0, 1, 2. The carrier network starts the row afresh, so the next two give 2,
    // then 3.
    const Step steps[] = {
        {NetworkReachability::NotReachable, 0}, {NetworkReachability::NotReachable, 1},
        {NetworkReachability::NotReachable, 2}, {NetworkReachability::ViaCarrierDataNetwork, 2},
        {NetworkReachability::NotReachable, 2}, {NetworkReachability::NotReachable, 3},
    };
    for (const Step& s : steps) {
        engine::Application::SetInternetReachability(s.net);
        watcher->CheckNetworkState();
        EXPECT_EQ(watcher->m_NetworkWarn, s.net == NetworkReachability::NotReachable);
        // The network panels are not registered: each request ends in the manager's report.
        EXPECT_EQ(logs_.countContaining("UIID:5"), s.warningRequests);
    }
    EXPECT_EQ(NetworkCheckController::GetNetState(), 0);
    // The periodic check runs on game time.
    engine::Engine::StepSeconds(20.5f, 0.25f);
    // Still unreachable, so one more check within the 20.5 seconds takes the count from 3 to 4.
    EXPECT_EQ(logs_.countContaining("UIID:5"), 4);
}

TEST_F(SceneAndNetworkTest, ASceneChangeIsHeldUntilTheCountPassesAHundred) {
    SceneLogicMgr* mgr = SceneLogicMgr::S();
    mgr->Init();
    EXPECT_EQ(mgr->CurSceneEnum(), SceneEnum::Home);
    ASSERT_NE(mgr->CurScene(), nullptr);
    EXPECT_TRUE(dynamic_cast<SceneHome*>(mgr->CurScene())->m_SceneLoadSuccess);

    mgr->ChangeScene(SceneEnum::GameScene, false, {});
    mgr->ChangeScene(SceneEnum::Home, false, {});  // ignored while loading
    engine::Engine::StepSeconds(0.5f, 0.05f);
    int frames = 0;
    // The limit of 200 keeps an endless load from hanging the test; the check after the loop then
    // fails.
    while (mgr->loading() && frames < 200) {
        engine::Engine::StepFrames(1);
        ++frames;
    }
    EXPECT_FALSE(mgr->loading());
    EXPECT_GT(frames, 50);
    EXPECT_EQ(mgr->CurSceneEnum(), SceneEnum::GameScene);
    EXPECT_EQ(mgr->LastSceneEnum(), SceneEnum::Home);
    EXPECT_NE(dynamic_cast<SceneGame*>(mgr->CurScene()), nullptr);
}

}  // namespace
}  // namespace gin
