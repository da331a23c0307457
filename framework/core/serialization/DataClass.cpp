#include "framework/core/serialization/DataClass.h"

#include <mutex>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/time/WallClock.h"

namespace vantor {

namespace {

// UTF-16 code units of a UTF-8 text; malformed bytes become U+FFFD, as the platform decodes them.
std::u16string Utf16(std::string_view s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        auto cont = [&](size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0u) == 0x80u; };
        if (c < 0x80u) {
            cp = c;
        } else if (c >= 0xC2u && c < 0xE0u && cont(1)) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if (c >= 0xE0u && c < 0xF0u && cont(1) && cont(2)) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
            if (cp < 0x800u || (cp >= 0xD800u && cp <= 0xDFFFu)) cp = 0xFFFD;
        } else if (c >= 0xF0u && c < 0xF5u && cont(1) && cont(2) && cont(3)) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
            if (cp < 0x10000u || cp > 0x10FFFFu) cp = 0xFFFD;
        }
        if (cp >= 0x10000u) {
            cp -= 0x10000u;
            out.push_back(static_cast<char16_t>(0xD800u + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00u + (cp & 0x3FFu)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

struct TimerHooks {
    std::mutex mutex;
    AutoSaveTimer::PostFn post;
    AutoSaveTimer::CancelFn cancel;
};
TimerHooks& Hooks() {
    static auto* hooks = new TimerHooks();  // lives for the whole run
    return *hooks;
}

}  // namespace

int32_t DataClassNameHash(std::string_view utf8) {
    const std::u16string units = Utf16(utf8);
    uint32_t h1 = 5381, h2 = 5381;
    for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

void AutoSaveTimer::Install(PostFn post, CancelFn cancel) {
    auto& h = Hooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.post = std::move(post);
    h.cancel = std::move(cancel);
}

bool AutoSaveTimer::installed() {
    auto& h = Hooks();
    std::lock_guard<std::mutex> lock(h.mutex);
    return static_cast<bool>(h.post);
}

int AutoSaveTimer::Post(float delaySeconds, int repeatCount, std::function<void(int)> callback) {
    PostFn post;
    {
        auto& h = Hooks();
        std::lock_guard<std::mutex> lock(h.mutex);
        post = h.post;
    }
    return post ? post(delaySeconds, repeatCount, std::move(callback)) : 0;
}

bool AutoSaveTimer::Cancel(int id) {
    CancelFn cancel;
    {
        auto& h = Hooks();
        std::lock_guard<std::mutex> lock(h.mutex);
        cancel = h.cancel;
    }
    return cancel && cancel(id);
}

namespace detail {

std::optional<std::string> MoveSaveFileAside(const std::string& path) {
    const std::string stamp = engine::WallClock::Now().ToString("yyyyMMdd-HHmmss");
    std::string aside = path + ".broken-" + stamp;
    for (int n = 2; engine::fs::Exists(aside); ++n) aside = path + ".broken-" + stamp + "-" + std::to_string(n);
    if (!engine::fs::Rename(path, aside)) return std::nullopt;
    return aside;
}

std::string SaveFolder() {
    const std::string folder = engine::fs::Join(engine::Paths::PersistentDataPath(), "cache") + "/";
    engine::fs::CreateDirectories(folder);
    return folder;
}

}  // namespace detail

}  // namespace vantor
