/*
 * Drops repeated warnings by keeping the reported texts in one mutex-guarded set.
 */
#include "engine/media/MediaLog.h"

#include <mutex>
#include <unordered_set>

#include "engine/base/PlatformLog.h"

namespace engine::media_detail {

namespace {
std::mutex g_mutex;
// Allocated once and never freed, so reports made during static destruction still find a live set.
// Callers hold g_mutex.
std::unordered_set<std::string>& Seen() {
    static auto* seen = new std::unordered_set<std::string>();
    return *seen;
}
}  // namespace

void WarnOnce(const std::string& message) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto& seen = Seen();
        // After the clear, a message reported earlier is written once more.
        if (seen.size() >= 4096) seen.clear();  // a bounded memory of what was said
        if (!seen.insert(message).second) return;
    }
    PlatformLog::Warning(message);
}

void ForgetReportsForTests() {
    std::lock_guard<std::mutex> lock(g_mutex);
    Seen().clear();
}

}  // namespace engine::media_detail
