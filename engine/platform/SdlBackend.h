#pragma once
// The window backend on SDL2: a resizable window showing the canvas scaled and letterboxed, the
// draw list drawn with the accelerated renderer where there is one (else the software one),
// sprites from PNG files, text in a TrueType font, mouse and touch as pointer input, Escape as
// the back key, and the audio sources played through SDL2_mixer. Its SDL parts stay in its
// source file; this header needs no SDL.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace engine {

class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Whether SDL can open a window here (a display, or SDL_VIDEODRIVER naming a driver that
    // needs none, such as "offscreen").
    static bool DisplayAvailable();

    const char* name() const override { return "sdl2"; }
    bool Open(const WindowOptions& options) override;
    void Close() override;
    void PollEvents() override;
    void Present(const DrawList& list) override;
    bool SaveScreenshot(const std::string& file) override;
    IAudioSink* audio() override;
    double Now() override;
    void WaitUntil(double seconds) override;

    // Draws the list without showing it (benchmarks, captures).
    void Draw(const DrawList& list);
    // Draws the list and reads the window's pixels back, 4 bytes per pixel (r, g, b, a), rows
    // from the top.
    bool Capture(const DrawList& list, std::vector<std::uint8_t>& rgba, int& width, int& height);
    // The renderer's name ("software", "opengl", ...) once open.
    std::string rendererName() const;
    // Resizes the window as a user would (tests).
    void ResizeWindow(int width, int height);
    // The window pixel where a canvas point shows, and back.
    Vector2 CanvasToWindow(Vector2 canvasPoint) const;
    Vector2 WindowToCanvas(Vector2 windowPixel) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
