/*
 * Drives the engine's frames on whichever backend it is given and maps points between canvas and
 * window. Run installs the backend and its audio sink, repeats wait, poll, step and present until
 * a frame limit or a quit request, then sends the quit notification while both are still
 * installed.
 */
#include "engine/platform/Backend.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/base/PlatformLog.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/time/Time.h"
#include "engine/ui/DrawList.h"

namespace engine {

Letterbox Letterbox::Fit(Vector2 canvas, Vector2 window) {
    Letterbox box;
    if (canvas.x <= 0 || canvas.y <= 0 || window.x <= 0 || window.y <= 0) return box;
    // The smaller ratio keeps the whole canvas visible: 1080x1920 in a 1080x1080 window gives
    // scale 0.5625 and side bars of (1080 - 607.5) / 2 = 236.25 pixels.
    box.scale = std::min(window.x / canvas.x, window.y / canvas.y);
    box.offset = {(window.x - canvas.x * box.scale) * 0.5f, (window.y - canvas.y * box.scale) * 0.5f};
    return box;
}

Vector2 Letterbox::CanvasToWindow(Vector2 p, float canvasHeight) const {
    return {offset.x + p.x * scale, offset.y + (canvasHeight - p.y) * scale};
}

Vector2 Letterbox::WindowToCanvas(Vector2 p, float canvasHeight) const {
    const float s = scale > 0 ? scale : 1.0f;
    return {(p.x - offset.x) / s, canvasHeight - (p.y - offset.y) / s};
}

namespace {
Backend*& CurrentSlot() {
    static Backend* current = nullptr;
    return current;
}
}  // namespace

Backend* FrameLoop::Current() { return CurrentSlot(); }

bool FrameLoop::Run(Backend& backend, const RunOptions& options) {
    CurrentSlot() = &backend;
    IAudioSink* previousSink = AudioOutput::Sink();
    AudioOutput::SetSink(backend.audio());
    Time::SetManualRealtime(false);
    bool ok = true;
    double last = backend.Now();
    // A screenshot request replaces maxFrames by screenshotFrame; a limit of 0 runs until a quit.
    const int limit = options.screenshotFile.empty() ? options.maxFrames : options.screenshotFrame;
    for (int frame = 0; (limit <= 0 || frame < limit) && !Application::isQuitRequested(); ++frame) {
        const int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 0;
        // Counted from the previous frame's clock reading, so the time spent working is part of
        // the frame.
        if (fps > 0) backend.WaitUntil(last + 1.0 / fps);
        backend.PollEvents();
        const double now = backend.Now();
        const float dt = static_cast<float>(now - last);
        last = now;
        Engine::Step(dt);
        backend.Present(DrawList::Current());
        if (options.afterFrame) options.afterFrame(frame);
    }
    if (!options.screenshotFile.empty()) {
        ok = backend.SaveScreenshot(options.screenshotFile);
        if (ok) PlatformLog::Info("Screenshot written to " + options.screenshotFile);
        else PlatformLog::Error("Screenshot could not be written to " + options.screenshotFile);
    }
    Engine::SendQuit();
    AudioOutput::SetSink(previousSink);
    CurrentSlot() = nullptr;
    return ok;
}

}  // namespace engine
