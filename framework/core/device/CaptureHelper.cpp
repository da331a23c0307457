/*
 * Turns a frame into a JPEG in the capture folder and reports the outcome through a callback or
 * listener. Pixels come from two process-wide function slots, one for screen rectangles and one
 * for camera renders; when a slot is empty or yields no valid image, a blank frame takes its place
 * and the later steps run unchanged. The UI region capture only turns its anchors into a pixel
 * rectangle and hands that to the rectangle capture, which waits, reads, sends the end event and
 * writes.
 */
#include "framework/core/device/CaptureHelper.h"

#include <cmath>

#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/time/Time.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "framework/core/base/UIServices.h"

namespace vantor {

namespace {

// Empty until a reader is installed. The static is built on first use, so installing one during
// another file's static initialization also works.
CaptureHelper::ScreenReader& ReaderSlot() {
    static CaptureHelper::ScreenReader r;
    return r;
}
CaptureHelper::CameraRenderer& RendererSlot() {
    static CaptureHelper::CameraRenderer r;
    return r;
}

std::string HashedFileName(const std::string& text) { return std::to_string(DataClassNameHash(text)) + ".jpg"; }

RgbImage BlankFrame(int width, int height) {
    Log::i("[CaptureHelper] no renderer: writing a blank {0}x{1} image", width, height);
    return RgbImage(width, height);
}

bool WriteJpeg(const RgbImage& image, const std::string& path) {
    const std::vector<uint8_t> bytes = JpegEncoder::Encode(image);
    // An empty encoding counts as failure before the path is touched, so an earlier file of that
    // name stays.
    if (bytes.empty()) return false;
    return engine::fs::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SendCaptureEvent(EngineEventID id) { EventSystem::S().Send(id); }

}  // namespace

void CaptureHelper::SetScreenReader(ScreenReader reader) { ReaderSlot() = std::move(reader); }
void CaptureHelper::SetCameraRenderer(CameraRenderer renderer) { RendererSlot() = std::move(renderer); }

std::string CaptureHelper::persistentDataPath4Capture() {
    // Cached per persistent folder, so that a changed folder (tests, --data-dir) is followed.
    static std::string base, folder;
    const std::string now = engine::Paths::PersistentDataPath();
    // The directory test also recreates a folder deleted while the program runs.
    if (now != base || !engine::fs::IsDirectory(folder)) {
        base = now;
        folder = engine::fs::Join(now, "Capture") + "/";
        engine::fs::CreateDirectories(folder);
    }
    return folder;
}

std::string CaptureHelper::GetTextureSavePath(std::string_view prefixName) {
    return persistentDataPath4Capture() + HashedFileName(std::string(prefixName) + engine::Application::identifier);
}

std::string CaptureHelper::GetTextureSavePath(const engine::Component* camera) {
    const std::string name = camera && camera->gameObject() ? camera->gameObject()->name() : std::string();
    // The frame number is read at the call, so a second call in a later frame gives another path;
    // keep the result instead of asking again.
    return persistentDataPath4Capture() +
           HashedFileName(name + std::to_string(engine::Time::frameCount()) + engine::Application::identifier);
}

engine::Routine CaptureHelper::CaptureAsUITransform(std::string prefixName, engine::Transform* leftBottom,
                                                    engine::Transform* topRight, CaptureCallback callBack,
                                                    bool sendEvent) {
    const std::optional<engine::Vector3> lb =
        leftBottom ? UIServices::UIWorldToScreen(leftBottom->position()) : std::nullopt;
    const std::optional<engine::Vector3> tr = topRight ? UIServices::UIWorldToScreen(topRight->position()) : std::nullopt;
    // Fails before the begin event goes out, so listeners get no begin without an end.
    if (!lb || !tr) {
        Log::e("[CaptureHelper] cannot place the capture region: no UI camera or no anchor");
        if (callBack) callBack(false, GetTextureSavePath(prefixName));
        co_return;
    }
    if (sendEvent) SendCaptureEvent(EngineEventID::OnShareCaptureBegin);
    // Casts drop the fraction, and the size comes from the unrounded difference: x from 10.6 to
    // 110.4 gives x = 10 and w = 99. Swapped anchors give a negative size, which the rectangle
    // capture rejects.
    const int x = static_cast<int>(lb->x), y = static_cast<int>(lb->y);
    const int w = static_cast<int>(tr->x - lb->x), h = static_cast<int>(tr->y - lb->y);
    co_await CaptureScreenTexture(std::move(prefixName), x, y, w, h, std::move(callBack), sendEvent);
}

engine::Routine CaptureHelper::CaptureScreenTexture(std::string prefixName, int capX, int capY, int width, int height,
                                                    CaptureCallback callBack, bool sendEvent) {
    co_await engine::EndOfFrame();
    const std::string path = GetTextureSavePath(prefixName);
    if (width <= 0 || height <= 0) {
        Log::e("[CaptureHelper] empty capture region {0}x{1}", width, height);
        // Sent on this path too, to close a begin sent by the UI region capture.
        if (sendEvent) SendCaptureEvent(EngineEventID::OnShareCaptureEnd);
        if (callBack) callBack(false, path);
        co_return;
    }
    std::optional<RgbImage> frame;
    if (const auto& reader = ReaderSlot()) frame = reader(capX, capY, width, height);
    RgbImage image = frame && frame->valid() ? std::move(*frame) : BlankFrame(width, height);
    // Marks the end of the read only: the file is not yet written, and the callback comes later.
    if (sendEvent) SendCaptureEvent(EngineEventID::OnShareCaptureEnd);
    const bool ok = WriteJpeg(image, path);
    if (!ok) Log::e("[CaptureHelper] could not write the capture to " + path);
    if (callBack) callBack(ok, path);
}

engine::Routine CaptureHelper::Capture(engine::Component* camera, bool autoSave, CameraListener listener) {
    engine::Ref<engine::Component> cam(camera);
    if (!listener || !cam) co_return;
    co_await engine::EndOfFrame();
    // The camera can be destroyed during the wait; the listener is then not called.
    if (!cam) co_return;
    const int w = engine::Screen::width, h = engine::Screen::height;
    std::optional<RgbImage> frame;
    if (const auto& render = RendererSlot()) frame = render(cam.get(), w, h);
    auto image = std::make_shared<RgbImage>(frame && frame->valid() ? std::move(*frame) : BlankFrame(w, h));
    std::string path;
    if (autoSave) {
        path = GetTextureSavePath(cam.get());
        if (WriteJpeg(*image, path)) {
            Log::i("Success Save Capture to:" + path);
        } else {
            Log::e("[CaptureHelper] could not write the capture to " + path);
            // A failed write looks to the listener like an unsaved capture: it gets the image with
            // an empty path.
            path.clear();
        }
    }
    listener(image, path);
}

void CaptureHelperTester::Start() {
    engine::Component* camera = UIServices::UICamera();
    if (camera == nullptr) return;
    StartCoroutine(CaptureHelper::Capture(camera, false, [this](std::shared_ptr<RgbImage> img, std::string) {
        m_Tex = std::move(img);
        if (show) show(m_Tex);
    }));
}

}  // namespace vantor
