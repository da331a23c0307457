// The backend without a device: the canvas is the screen, nothing is drawn or heard, and the
// input queue is fed only by what tests script.
#include <chrono>
#include <thread>

#include "engine/base/Application.h"
#include "engine/base/PlatformLog.h"
#include "engine/platform/Backend.h"

namespace engine {

namespace {

class HeadlessBackend final : public Backend {
public:
    const char* name() const override { return "headless"; }
    bool Open(const WindowOptions& options) override {
        Screen::width = options.canvasWidth;
        Screen::height = options.canvasHeight;
        return true;
    }
    void Close() override {}
    void PollEvents() override {}
    void Present(const DrawList&) override {}
    bool SaveScreenshot(const std::string&) override {
        PlatformLog::Warning("Headless: there are no pixels to take a screenshot of");
        return false;
    }
    IAudioSink* audio() override { return nullptr; }
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void WaitUntil(double seconds) override {
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(seconds)));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace engine
