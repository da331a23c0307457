#pragma once
// Screenshots for sharing, saved as JPEG files in "<persistent data>/Capture/". The capture
// routines wait for the end of the current frame before they read the screen; start them on a
// component of the caller:
//
//     owner->StartCoroutine(CaptureHelper::CaptureScreenTexture("share", 0, 0, 540, 960,
//         [](bool ok, std::string path) { ... }, true));
//
// The frame comes from the renderer through the reader installed with SetScreenReader (and
// SetCameraRenderer for a camera's own render). Without one (headless) the routines write a
// blank (black) image of the requested size and say so in the log, so that everything after
// the read behaves as on a device.
//
// File names are the decimal 32-bit string hash of the save files (DataClassNameHash) of
//   - prefix name + package identifier, for region and rectangle captures (the same prefix
//     always replaces the same file);
//   - camera object name + frame number + package identifier, for camera captures.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Transform.h"
#include "framework/core/device/JpegEncoder.h"
#include "framework/core/base/Run.h"

namespace vantor {

class CaptureHelper {
public:
    // (success, path): path is where the file was (or would have been) written.
    using CaptureCallback = Run<bool, std::string>;
    // (image, path): the path is empty when nothing was saved.
    using CameraListener = Run<std::shared_ptr<RgbImage>, std::string>;

    // Reads the screen rectangle (pixels, origin bottom left) of the frame just drawn.
    using ScreenReader = std::function<std::optional<RgbImage>(int x, int y, int width, int height)>;
    // Renders `camera` into an image of the given size.
    using CameraRenderer = std::function<std::optional<RgbImage>(engine::Component* camera, int width, int height)>;
    static void SetScreenReader(ScreenReader reader);
    static void SetCameraRenderer(CameraRenderer renderer);

    // The capture folder, with a trailing "/"; created when missing.
    static std::string persistentDataPath4Capture();
    static std::string GetTextureSavePath(std::string_view prefixName);
    static std::string GetTextureSavePath(const engine::Component* camera);

    // The screen region between the screen positions of two UI transforms, projected with the
    // UI camera (UIServices). With `sendEvent`, OnShareCaptureBegin is sent before and
    // OnShareCaptureEnd after the read. Without a UI camera the anchors cannot be placed: an
    // error is logged and the callback gets false.
    static engine::Routine CaptureAsUITransform(std::string prefixName, engine::Transform* leftBottom,
                                                engine::Transform* topRight, CaptureCallback callBack, bool sendEvent);
    // The given screen rectangle; with `sendEvent`, OnShareCaptureEnd is sent after the read.
    // A width or height of 0 or below captures nothing: an error and false.
    static engine::Routine CaptureScreenTexture(std::string prefixName, int capX, int capY, int width, int height,
                                                CaptureCallback callBack, bool sendEvent);
    // A render of the camera at screen size. With `autoSave` the image is also written (logged
    // "Success Save Capture to:<path>"); the listener always gets the image. Nothing at all
    // without a listener or once the camera is gone.
    static engine::Routine Capture(engine::Component* camera, bool autoSave, CameraListener listener);
};

// A developer component: captures the UI camera once when created and keeps the image (shown
// through `show` when set).
class CaptureHelperTester : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CaptureHelperTester)
public:
    Run<std::shared_ptr<RgbImage>> show;  // stands for the raw image that displays the result
    std::shared_ptr<RgbImage> texture() const { return m_Tex; }

protected:
    void Start() override;
    void OnDestroy() override { m_Tex.reset(); }

private:
    std::shared_ptr<RgbImage> m_Tex;
};

}  // namespace vantor
