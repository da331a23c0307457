/*
 * Subscribes to the platform log on construction, stores each message with its type under a mutex,
 * and on destruction ends the subscription and restores the earlier echo setting. A test keeps one
 * in scope around the code it watches, then asks Count or Contains.
 */
#pragma once
// Collects what the platform log receives while it lives, and keeps standard error quiet.
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/PlatformLog.h"

namespace enginetest {

class LogCapture {
public:
    struct Line { std::string text; engine::LogType type; };

    LogCapture() : echo_(engine::PlatformLog::EchoToStderr()) {
        engine::PlatformLog::SetEchoToStderr(false);
        id_ = engine::PlatformLog::Subscribe(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                std::lock_guard<std::mutex> lock(mutex_);
                lines.push_back({m, t});
            });
    }
    ~LogCapture() {
        engine::PlatformLog::Unsubscribe(id_);
        engine::PlatformLog::SetEchoToStderr(echo_);
    }
    // The subscribed callback holds this object's address, and a copy's destructor would
    // unsubscribe the same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t Count(engine::LogType type) const {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t n = 0;
        for (const auto& l : lines) n += l.type == type;
        return n;
    }
    bool Contains(const std::string& part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<Line> lines;  // read it once the logging threads are done

private:
    // Mutable so that the const queries can lock it too.
    mutable std::mutex mutex_;
    bool echo_;
    int id_ = 0;
};

}  // namespace enginetest
