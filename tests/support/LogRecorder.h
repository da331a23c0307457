/*
 * Lets a test check what the code under test has logged. Construction saves the echo flag and the
 * framework log level, changes both and subscribes a callback that appends to a list; destruction
 * undoes this. The callback and the queries share one mutex, so lines may arrive from another
 * thread while a test is counting.
 */
#pragma once
// Records what reaches the platform log while it lives, with the framework's log level opened
// fully and standard error kept quiet; both are restored afterwards.
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "framework/core/text/Log.h"

namespace testsupport {

class LogRecorder {
public:
    struct Line { std::string text; engine::LogType type; };

    LogRecorder() : echo_(engine::PlatformLog::EchoToStderr()), level_(vantor::Log::logLevel()) {
        engine::PlatformLog::SetEchoToStderr(false);
        vantor::Log::SetLogLevel(vantor::LogLevel::Max);
        // The callback keeps the message and its type and drops the middle argument. It captures
        // this, which is why the class cannot be copied.
        id_ = engine::PlatformLog::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back({m, t});
        });
    }
    ~LogRecorder() {
        // Unsubscribing comes first, so that no line is delivered to a recorder whose members are
        // about to go.
        engine::PlatformLog::Unsubscribe(id_);
        engine::PlatformLog::SetEchoToStderr(echo_);
        vantor::Log::SetLogLevel(level_);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    int Count(engine::LogType type) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) n += l.type == type;
        return n;
    }
    int CountContaining(const std::string& part) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) n += l.text.find(part) != std::string::npos;
        return n;
    }
    bool Has(const std::string& text, engine::LogType type) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& l : lines_)
            if (l.text == text && l.type == type) return true;
        return false;
    }
    // Returns copies in order of arrival, which stay valid after Clear.
    std::vector<std::string> Texts(engine::LogType type) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_)
            if (l.type == type) out.push_back(l.text);
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    bool echo_;
    vantor::LogLevel level_;
    int id_ = 0;
};

}  // namespace testsupport
