/*
 * Runs the capture coroutines on a component and steps the engine by one frame, since the image is
 * taken at the end of the frame. Replaceable hooks supply the pixels, either from the screen or
 * from a camera, and without a screen hook a blank image is written. The results are checked
 * through the callback, the begin and end events, and the JPEG files decoded from a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/device/CaptureHelper.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/base/UIServices.h"
#include "JpegTestDecoder.h"
#include "support/LogCapture.h"
#include "framework/core/TempDir.h"

using testsupport::LogCapture;

using namespace engine;
using namespace vantor;

namespace {
// An empty component that gives the capture coroutines something to run on.
struct Owner : MonoBehaviour {
    ENGINE_COMPONENT(Owner)
};
struct FakeCamera : Behaviour {
    ENGINE_COMPONENT(FakeCamera)
};

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
// After a failure the caller still gets an image, though perhaps an empty one.
RgbImage ReadJpeg(const std::string& path) {
    std::vector<uint8_t> bytes;
    RgbImage img;
    EXPECT_TRUE(fs::ReadBytes(path, bytes)) << path;
    EXPECT_TRUE(test::JpegTestDecoder::Decode(bytes, img)) << path;
    return img;
}
}  // namespace

class CaptureHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Paths::SetPersistentDataPath(dir.path());
        owner = GameObject::Create("owner")->AddComponent<Owner>();
        EventSystem::S().Register(EngineEventID::OnShareCaptureBegin, OnEvent(this, &CaptureHelperTest::OnCapture));
        EventSystem::S().Register(EngineEventID::OnShareCaptureEnd, OnEvent(this, &CaptureHelperTest::OnCapture));
    }
    void TearDown() override {
        EventSystem::S().UnRegister(EngineEventID::OnShareCaptureBegin, OnEvent(this, &CaptureHelperTest::OnCapture));
        EventSystem::S().UnRegister(EngineEventID::OnShareCaptureEnd, OnEvent(this, &CaptureHelperTest::OnCapture));
        // The hooks are static and would carry over into the next test. Their lambdas also refer
        // to locals of the test that has just ended.
        CaptureHelper::SetScreenReader(nullptr);
        CaptureHelper::SetCameraRenderer(nullptr);
        UIServices::Reset();
        Paths::SetPersistentDataPath("");
        Engine::ResetForTests();
    }
    // Stores the event keys in order of arrival, so a test can check both which events came and
    // their sequence.
    void OnCapture(int key, const EventParams&) { events.push_back(key); }

    test::TempDir dir;
    testsupport::LogCapture log;
    Owner* owner = nullptr;
    std::vector<int> events;
};

TEST_F(CaptureHelperTest, HeadlessRectangleCaptureWritesABlankJpegAfterTheFrame) {
    bool done = false, ok = false;
    std::string path;
    owner->StartCoroutine(CaptureHelper::CaptureScreenTexture("share", 10, 20, 40, 24, [&](bool success, std::string p) {
        done = true;
        ok = success;
        path = p;
    }, true));
    EXPECT_FALSE(done) << "waits for the end of the frame";
    Engine::Step(0.016f);
    ASSERT_TRUE(done);
    EXPECT_TRUE(ok);
    // The file name is a hash of the prefix joined to the application identifier, so the same
    // prefix leads to the same file.
    EXPECT_EQ(path, dir.path() + "/Capture/" +
                        std::to_string(DataClassNameHash(std::string("share") + Application::identifier)) + ".jpg");
    const RgbImage img = ReadJpeg(path);
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 24);
    // JPEG is lossy, so black may come back slightly off zero. A channel sum below 6 leaves room
    // for that.
    EXPECT_LT(img.at(5, 5)[0] + img.at(5, 5)[1] + img.at(5, 5)[2], 6) << "blank";
    EXPECT_EQ(log.countContaining("no renderer: writing a blank 40x24 image"), 1u);
    // A plain rectangle capture sends the end event alone. The begin event belongs to the capture
    // between UI anchors.
    EXPECT_EQ(events, (std::vector<int>{static_cast<int>(EngineEventID::OnShareCaptureEnd)}));
}

TEST_F(CaptureHelperTest, TheRendererFrameIsWrittenAndTheSamePrefixReplacesTheFile) {
    std::vector<std::array<int, 4>> reads;
    CaptureHelper::SetScreenReader([&](int x, int y, int w, int h) -> std::optional<RgbImage> {
        reads.push_back({x, y, w, h});
        return RgbImage(w, h, 250, 10, 10);
    });
    std::vector<std::string> paths;
    auto cb = [&](bool success, std::string p) {
        EXPECT_TRUE(success);
        paths.push_back(p);
    };
    owner->StartCoroutine(CaptureHelper::CaptureScreenTexture("same", 0, 0, 16, 16, cb, false));
    Engine::Step(0.016f);
    // This reader does not write to reads, so the final count of one shows that the first reader
    // was not called again.
    CaptureHelper::SetScreenReader([&](int, int, int w, int h) -> std::optional<RgbImage> { return RgbImage(w, h, 10, 250, 10); });
    owner->StartCoroutine(CaptureHelper::CaptureScreenTexture("same", 0, 0, 8, 8, cb, false));
    Engine::Step(0.016f);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], paths[1]);
    const RgbImage img = ReadJpeg(paths[1]);
    EXPECT_EQ(img.width, 8) << "the second capture replaced the first";
    // Green was 250 before encoding, and the looser bound allows for the compression loss.
    EXPECT_GT(img.at(4, 4)[1], 230);
    EXPECT_EQ(reads.size(), 1u);
    EXPECT_TRUE(events.empty()) << "no events without sendEvent";
}

TEST_F(CaptureHelperTest, RegionBetweenUIAnchorsSendsBeginAndEnd) {
    // The fractions make truncation visible. The corner (1, 2) maps to (10.7, 20.2) and (5, 4)
    // maps to (50.7, 40.2), which gives the origin 10, 20 and a size of 40 by 20.
    UIServices::SetUIWorldToScreen([](Vector3 world) { return Vector3(world.x * 10 + 0.7f, world.y * 10 + 0.2f, 0); });
    GameObject* lb = GameObject::Create("lb");
    GameObject* tr = GameObject::Create("tr");
    lb->transform()->set_position({1, 2, 0});
    tr->transform()->set_position({5, 4, 0});
    std::array<int, 4> read{};
    CaptureHelper::SetScreenReader([&](int x, int y, int w, int h) -> std::optional<RgbImage> {
        read = {x, y, w, h};
        return RgbImage(w, h, 1, 2, 3);
    });
    bool ok = false;
    owner->StartCoroutine(CaptureHelper::CaptureAsUITransform("region", lb->transform(), tr->transform(),
                                                              [&](bool success, std::string) { ok = success; }, true));
    // The begin event is sent while StartCoroutine runs, before any frame step, which lets
    // listeners react before the picture is taken.
    EXPECT_EQ(events, (std::vector<int>{static_cast<int>(EngineEventID::OnShareCaptureBegin)}));
    Engine::Step(0.016f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read, (std::array<int, 4>{10, 20, 40, 20})) << "each value truncated";
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CaptureHelperTest, FailuresAreReportedThroughTheCallback) {
    std::vector<bool> results;
    auto cb = [&](bool success, std::string) { results.push_back(success); };
    GameObject* anchor = GameObject::Create("anchor");
    // No world-to-screen mapping is set in this test, so this capture fails before it sends its
    // begin event. The one below fails because its width is zero.
    owner->StartCoroutine(CaptureHelper::CaptureAsUITransform("x", anchor->transform(), anchor->transform(), cb, true));
    owner->StartCoroutine(CaptureHelper::CaptureScreenTexture("x", 0, 0, 0, 10, cb, false));
    Engine::Step(0.016f);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(events.empty()) << "nothing began without a UI camera";
    EXPECT_EQ(log.count(LogType::Error), 2u);

    // A capture folder that cannot be written to.
    fs::Remove(dir.path() + "/Capture");
    // With a plain file at that path the capture folder cannot be created, so the write fails and
    // the callback receives false.
    ASSERT_TRUE(fs::WriteAtomic(dir.path() + "/Capture", "a file in the way"));
    owner->StartCoroutine(CaptureHelper::CaptureScreenTexture("x", 0, 0, 4, 4, cb, false));
    Engine::Step(0.016f);
    EXPECT_EQ(results.back(), false);
}

TEST_F(CaptureHelperTest, CameraCaptureRendersAtScreenSizeAndSavesOnlyWhenAsked) {
    // The camera capture takes its size from these static values. They are set back at the end of
    // the test, because the fixture does not do it.
    Screen::width = 64;
    Screen::height = 32;
    FakeCamera* cam = GameObject::Create("UICamera")->AddComponent<FakeCamera>();
    CaptureHelper::SetCameraRenderer([&](Component* c, int w, int h) -> std::optional<RgbImage> {
        EXPECT_EQ(c, cam);
        return RgbImage(w, h, 0, 0, 255);
    });
    std::shared_ptr<RgbImage> got;
    std::string savedPath = "unset";
    owner->StartCoroutine(CaptureHelper::Capture(cam, true, [&](std::shared_ptr<RgbImage> img, std::string p) {
        got = img;
        savedPath = p;
    }));
    Engine::Step(0.016f);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 64);
    EXPECT_EQ(got->height, 32);
    EXPECT_FALSE(savedPath.empty());
    EXPECT_TRUE(fs::Exists(savedPath));
    EXPECT_EQ(log.countContaining("Success Save Capture to:" + savedPath), 1u);

    // Without saving, the listener still gets the image, but the path is empty.
    owner->StartCoroutine(CaptureHelper::Capture(cam, false, [&](std::shared_ptr<RgbImage>, std::string p) { savedPath = p; }));
    Engine::Step(0.016f);
    EXPECT_EQ(savedPath, "");

    // Without a listener, or with a camera gone before the frame ends, nothing happens.
    int calls = 0;
    // Both this renderer and the second listener below add to calls, so a total of zero shows that
    // neither of them ran.
    CaptureHelper::SetCameraRenderer([&](Component*, int, int) -> std::optional<RgbImage> {
        ++calls;
        return std::nullopt;
    });
    owner->StartCoroutine(CaptureHelper::Capture(cam, true, nullptr));
    owner->StartCoroutine(CaptureHelper::Capture(cam, true, [&](std::shared_ptr<RgbImage>, std::string) { ++calls; }));
    // The camera goes away while the second capture is waiting for the end of the frame. The
    // coroutine lives on owner, so it still resumes and has to notice that the camera is gone.
    Object::DestroyImmediate(cam->gameObject());
    Engine::Step(0.016f);
    EXPECT_EQ(calls, 0);
    Screen::width = 1080;
    Screen::height = 1920;
}
