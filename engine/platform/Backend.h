#pragma once
// What runs the engine on a device: a window with its events, a renderer of the draw list, an
// audio output and a frame clock. One backend runs at a time; the headless one (no window, no
// pixels, no sound) is what tests and simulations use, a window backend lives in a file of its
// own beside it. Nothing above the engine knows which one runs: the frame loop below talks to
// the backend, and the backend fills the engine's statics (Screen, the input queue, the focus
// and pause notifications, the quit request).
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class DrawList;
class IAudioSink;

struct WindowOptions {
    std::string title;
    // The canvas the templates are laid out for (portrait); the window shows it scaled and
    // letterboxed.
    int canvasWidth = 1080;
    int canvasHeight = 1920;
    // The window's first size in screen pixels (resizable afterwards).
    int windowWidth = 540;
    int windowHeight = 960;
    // Use the software renderer even where an accelerated one exists.
    bool software = false;
    // The font for text (a TrueType file).
    std::string fontFile;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;

    // Opens the window (and audio, where there is one) and sets Screen to the canvas. False,
    // with a log line, when the device offers none.
    virtual bool Open(const WindowOptions& options) = 0;
    virtual void Close() = 0;

    // Turns what the device reported since the last call into the engine's input queue and
    // notifications (pointer and keys, focus, pause, quit).
    virtual void PollEvents() = 0;
    // Draws the draw list and shows it.
    virtual void Present(const DrawList& list) = 0;
    // Writes the last presented frame to a PNG file; false when there are no pixels.
    virtual bool SaveScreenshot(const std::string& file) = 0;

    // The mixer the audio sources play through (null: silent).
    virtual IAudioSink* audio() = 0;

    // The frame clock: seconds since an arbitrary start, and waiting until a point of it.
    virtual double Now() = 0;
    virtual void WaitUntil(double seconds) = 0;
};

// A backend with no device: nothing drawn, nothing heard; the clock is the steady clock.
std::unique_ptr<Backend> MakeHeadlessBackend();

// Where a canvas of `canvas` size lands in a window of `window` size: scaled uniformly to fit,
// centred, with bars on the two remaining sides.
struct Letterbox {
    float scale = 1.0f;
    Vector2 offset;  // window pixels of the canvas's top-left corner

    static Letterbox Fit(Vector2 canvas, Vector2 window);
    // Canvas points have their origin at the bottom-left (y up); window pixels at the top-left.
    Vector2 CanvasToWindow(Vector2 canvasPoint, float canvasHeight) const;
    Vector2 WindowToCanvas(Vector2 windowPixel, float canvasHeight) const;
};

// The real frame loop on a backend.
struct RunOptions {
    int maxFrames = 0;            // 0: until a quit is requested
    std::string screenshotFile;   // written after `screenshotFrame` frames, then the loop ends
    int screenshotFrame = 0;
    // Runs after each frame is shown, with the frame's number from 0 (tests and tools drive a
    // running game through it).
    std::function<void(int frame)> afterFrame;
};
class FrameLoop {
public:
    // The running backend (null outside Run).
    static Backend* Current();
    // Each frame: the backend's events, one engine frame, the draw list presented; paced at
    // Application::targetFrameRate on the backend's clock. Installs the backend's audio output
    // for the sources while it runs. Delivers the quit notification before it returns. False when
    // the screenshot asked for could not be written.
    static bool Run(Backend& backend, const RunOptions& options);
};

}  // namespace engine
