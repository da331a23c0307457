/*
 * Subscribes to the platform log for as long as the object lives and stores each message with its
 * type for later queries. Construction saves the log level and the echo setting before changing
 * them, and destruction puts both back.
 */
#pragma once
// Collects what reaches the platform log while a test runs, and keeps standard error quiet.
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "framework/core/text/Log.h"

namespace vantor::test {

class LogCapture {
public:
    struct Entry {
        std::string text;
        engine::LogType type;
    };

    explicit LogCapture(LogLevel level = LogLevel::Max) : oldLevel_(Log::logLevel()), oldEcho_(engine::PlatformLog::EchoToStderr()) {
        Log::SetLogLevel(level);
        engine::PlatformLog::SetEchoToStderr(false);
        // The callback holds this object's address, which is why copying is deleted below.
        id_ = engine::PlatformLog::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard<std::mutex> lock(mutex_);
            entries_.push_back({m, t});
        });
    }
    ~LogCapture() {
        // Unsubscribing comes first, so that messages stop arriving before the entries are
        // destroyed.
        engine::PlatformLog::Unsubscribe(id_);
        engine::PlatformLog::SetEchoToStderr(oldEcho_);
        Log::SetLogLevel(oldLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy made under the lock. The counting methods loop over that copy, so messages
    // can still arrive meanwhile, and the mutex is never locked twice by one thread.
    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    size_t count(engine::LogType type) const {
        size_t n = 0;
        for (auto& e : entries()) n += e.type == type;
        return n;
    }
    // Entries whose text contains `part`.
    size_t countContaining(const std::string& part) const {
        size_t n = 0;
        for (auto& e : entries()) n += e.text.find(part) != std::string::npos;
        return n;
    }
    bool empty() const { return entries().empty(); }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int id_ = 0;
    LogLevel oldLevel_;
    bool oldEcho_;
};

}  // namespace vantor::test
