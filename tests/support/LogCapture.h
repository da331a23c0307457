#pragma once
// Collects what reaches the platform log while it lives, with standard error kept quiet. The
// framework's log writes through the platform log and shares its level, so one capture serves
// engine and framework tests alike. The level is opened fully unless a test names one (either
// layer's level enumeration: they have the same values); echo and level are restored afterwards.
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/PlatformLog.h"

namespace testsupport {

class LogCapture {
public:
    struct Entry {
        std::string text;
        engine::LogType type;
    };

    LogCapture() : LogCapture(engine::LogLevel::All) {}
    template <class Level>
        requires std::is_enum_v<Level>
    explicit LogCapture(Level level) : echo_(engine::PlatformLog::EchoToStderr()), level_(engine::PlatformLog::Level()) {
        engine::PlatformLog::SetLevel(static_cast<engine::LogLevel>(static_cast<int>(level)));
        engine::PlatformLog::SetEchoToStderr(false);
        id_ = engine::PlatformLog::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard<std::mutex> lock(mutex_);
            entries_.push_back({m, t});
        });
    }
    ~LogCapture() {
        engine::PlatformLog::Unsubscribe(id_);
        engine::PlatformLog::SetEchoToStderr(echo_);
        engine::PlatformLog::SetLevel(level_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> entries() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    size_t count(engine::LogType type) const {
        size_t n = 0;
        for (const auto& e : entries()) n += e.type == type;
        return n;
    }
    // Entries whose text contains `part`.
    size_t countContaining(const std::string& part) const {
        size_t n = 0;
        for (const auto& e : entries()) n += e.text.find(part) != std::string::npos;
        return n;
    }
    bool contains(const std::string& part) const { return countContaining(part) > 0; }
    // An entry of exactly this text and type.
    bool has(const std::string& text, engine::LogType type) const {
        for (const auto& e : entries())
            if (e.text == text && e.type == type) return true;
        return false;
    }
    std::vector<std::string> texts(engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& e : entries())
            if (e.type == type) out.push_back(e.text);
        return out;
    }
    bool empty() const { return entries().empty(); }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    bool echo_;
    engine::LogLevel level_;
    int id_ = 0;
};

}  // namespace testsupport
