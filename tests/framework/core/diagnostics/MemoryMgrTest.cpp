#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/diagnostics/MemoryMgr.h"
#include "framework/core/base/ResLoaderService.h"
#include "support/LogCapture.h"

using testsupport::LogCapture;

using namespace engine;
using namespace vantor;

class MemoryMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        MemoryMgr::ResetStates();
        MemoryMgr::SetMemoryProbe([this] { return figures; });
    }
    void TearDown() override {
        MemoryMgr::SetMemoryProbe(nullptr);
        ResLoaderService::SetCounters(nullptr);
        MemoryMgr::ResetStates();
        Engine::ResetForTests();
    }
    static int64_t MB(double m) { return static_cast<int64_t>(m * 1048576); }
    MemoryMgr::MemoryFigures figures;
};

TEST_F(MemoryMgrTest, HeapAlarmRaisesOnceAndAgainOnlyAfterDropping) {
    testsupport::LogCapture log;
    MemoryMgr* mgr = MemoryMgr::S();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->gameObject()->name(), "MemoryMgr");
    EXPECT_EQ(mgr->transform()->parent()->gameObject()->name(), "[App]");

    figures.heapUsedBytes = MB(40);
    mgr->MonitorMemorySize();
    EXPECT_TRUE(MemoryMgr::isFreeHeapMemory()) << "over 35 MB";
    EXPECT_FALSE(MemoryMgr::isFreeHeapMemory2());
    EXPECT_EQ(log.count(LogType::Error), 0u);

    figures.heapUsedBytes = MB(60);
    mgr->MonitorMemorySize();
    mgr->MonitorMemorySize();
    EXPECT_TRUE(MemoryMgr::isFreeHeapMemory2());
    EXPECT_EQ(log.countContaining("堆内存超标告警 ！当前堆内存使用量： 60M"), 1u) << "staying at 60 MB: no repeat";

    figures.heapUsedBytes = MB(45);  // back under the limit, still warned
    mgr->MonitorMemorySize();
    EXPECT_FALSE(MemoryMgr::isFreeHeapMemory2());
    figures.heapUsedBytes = MB(20);
    mgr->MonitorMemorySize();
    EXPECT_FALSE(MemoryMgr::isFreeHeapMemory());
    figures.heapUsedBytes = MB(60);
    mgr->MonitorMemorySize();
    EXPECT_EQ(log.countContaining("堆内存超标告警"), 2u);
}

TEST_F(MemoryMgrTest, TotalAlarmComparesTheReservedTotalAndReportsTheAllocatedOne) {
    testsupport::LogCapture log;
    MemoryMgr* mgr = MemoryMgr::S();
    figures.reservedBytes = MB(130);
    figures.allocatedBytes = MB(100);
    mgr->MonitorMemorySize();
    EXPECT_TRUE(MemoryMgr::isFreeMemory());
    EXPECT_FALSE(MemoryMgr::isFreeMemory2());
    figures.reservedBytes = MB(180);
    figures.allocatedBytes = MB(150);
    mgr->MonitorMemorySize();
    mgr->MonitorMemorySize();
    EXPECT_TRUE(MemoryMgr::isFreeMemory2());
    EXPECT_EQ(log.countContaining("总内存超标告警 ！当前总内存使用量： 150M"), 1u);
}

TEST_F(MemoryMgrTest, TheReadOutIsRecomputedEveryFrameWhileDisplayed) {
    testsupport::LogCapture log;
    MemoryMgr* mgr = MemoryMgr::S();
    mgr->Init();
    EXPECT_EQ(log.countContaining("InitMrmoryMgr"), 1u);
    figures = {MB(100), MB(64.5), MB(80), MB(32)};
    ResLoaderService::SetCounters([] { return ResLoaderService::Counters{3, 41, 2}; });
    Engine::Step(0.016f);
    ASSERT_EQ(mgr->lines().size(), 3u);
    EXPECT_EQ(mgr->lines()[0], "Reserved：100M, TotalAllocated:64.5M");
    EXPECT_EQ(mgr->lines()[1], "Heap：80M, HeadUsed:32M");
    EXPECT_EQ(mgr->lines()[2], "ResLoader:3, Res:41, AB:2");
    mgr->m_DisplayOnGUI = false;
    Engine::Step(0.016f);
    EXPECT_TRUE(mgr->lines().empty());
    EXPECT_FLOAT_EQ(MemoryMgr::ByteToM(1048576 * 3), 3.0f);
}

TEST_F(MemoryMgrTest, ShowFpsMeasuresFramesOverRealTime) {
    ShowFps* fps = ShowFps::S();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->gameObject()->name(), "Singleton of ShowFps");
    EXPECT_EQ(fps->style().fontSize, 36);
    Engine::StepFrames(40, 0.025f);  // 40 frames a second
    EXPECT_NEAR(fps->fps(), 40.0f, 2.5f);  // the first window also counts the starting frame
    Engine::StepFrames(20, 0.1f);
    EXPECT_NEAR(fps->fps(), 10.0f, 1.0f);
}
