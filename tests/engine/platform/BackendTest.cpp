// The backend seam without a device: where the canvas lands in a window, and the frame loop on
// the headless backend.
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Coroutine.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Startup.h"

namespace engine {
namespace {

TEST(LetterboxTest, FitsTheCanvasAndCentresIt) {
    struct Case {
        Vector2 window;
        float scale;
        Vector2 offset;
    } cases[] = {
        {{540, 960}, 0.5f, {0, 0}},        // the same shape: no bars
        {{1080, 1920}, 1.0f, {0, 0}},
        {{1000, 960}, 0.5f, {230, 0}},     // wider: bars left and right
        {{540, 1200}, 0.5f, {0, 120}},     // taller: bars above and below
        {{1920, 1080}, 0.5625f, {656.25f, 0}},
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit({1080, 1920}, c.window);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.window.x << "x" << c.window.y;
        EXPECT_FLOAT_EQ(box.offset.x, c.offset.x) << c.window.x << "x" << c.window.y;
        EXPECT_FLOAT_EQ(box.offset.y, c.offset.y) << c.window.x << "x" << c.window.y;
    }
    // A window of no size leaves the canvas unscaled rather than dividing by zero.
    EXPECT_FLOAT_EQ(Letterbox::Fit({1080, 1920}, {0, 0}).scale, 1.0f);
}

TEST(LetterboxTest, CanvasPointsAndWindowPixelsRoundTripWithYFlipped) {
    const Letterbox box = Letterbox::Fit({1080, 1920}, {1000, 960});
    // The canvas's bottom-left corner is the window's lower-left corner of the picture.
    const Vector2 bottomLeft = box.CanvasToWindow({0, 0}, 1920);
    EXPECT_FLOAT_EQ(bottomLeft.x, 230);
    EXPECT_FLOAT_EQ(bottomLeft.y, 960);
    const Vector2 topRight = box.CanvasToWindow({1080, 1920}, 1920);
    EXPECT_FLOAT_EQ(topRight.x, 770);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    const Vector2 back = box.WindowToCanvas(box.CanvasToWindow({321, 1234}, 1920), 1920);
    EXPECT_NEAR(back.x, 321, 1e-3);
    EXPECT_NEAR(back.y, 1234, 1e-3);
}

class QuitCounter : public MonoBehaviour {
    ENGINE_COMPONENT(QuitCounter)
public:
    static inline int quits = 0;
    static inline int updates = 0;

protected:
    void Update() override { ++updates; }
    void OnApplicationQuit() override { ++quits; }
};

TEST(HeadlessFrameLoopTest, RunsTheFramesDeliversQuitAndHasNoScreenshot) {
    Engine::ResetForTests();
    const int fps = Application::targetFrameRate;
    Application::targetFrameRate = -1;  // unpaced
    QuitCounter::quits = QuitCounter::updates = 0;
    GameObject::Create("q")->AddComponent<QuitCounter>();
    auto backend = MakeHeadlessBackend();
    ASSERT_TRUE(backend->Open({}));
    EXPECT_EQ(backend->audio(), nullptr);

    RunOptions run;
    run.maxFrames = 5;
    EXPECT_TRUE(FrameLoop::Run(*backend, run));
    EXPECT_EQ(QuitCounter::updates, 5);
    EXPECT_EQ(QuitCounter::quits, 1);
    EXPECT_EQ(FrameLoop::Current(), nullptr);

    // A screenshot asked of a backend without pixels is a failure, not a silent success.
    run.screenshotFile = "/tmp/never-written.png";
    run.screenshotFrame = 2;
    EXPECT_FALSE(FrameLoop::Run(*backend, run));
    EXPECT_EQ(QuitCounter::updates, 7);

    // A quit request ends the loop before its frame limit.
    Application::Quit();
    run = {};
    run.maxFrames = 100;
    EXPECT_TRUE(FrameLoop::Run(*backend, run));
    EXPECT_EQ(QuitCounter::updates, 7);
    Application::targetFrameRate = fps;
    Engine::ResetForTests();
}

// A routine still waiting when the game quits ends at shutdown, while its owner and everything
// else live, not later among the program's objects being destroyed at exit: its locals may
// wait for a worker thread that still reads through them.
struct EndsWith {
    bool* ended;
    ~EndsWith() { *ended = true; }
};
Routine WaitsForever(bool* ended) {
    EndsWith guard{ended};
    for (;;) co_await NextFrame();
}

TEST(StartupTest, ShutdownEndsTheRoutinesStillWaiting) {
    Engine::ResetForTests();
    bool ended = false;
    auto* host = GameObject::Create("host")->AddComponent<QuitCounter>();
    host->StartCoroutine(WaitsForever(&ended));
    Engine::StepFrames(3);
    ASSERT_FALSE(ended);
    Startup::Shutdown();
    EXPECT_TRUE(ended);
    EXPECT_EQ(CoroutineScheduler::Get().count(), 0u);
    Engine::ResetForTests();
}

}  // namespace
}  // namespace engine
