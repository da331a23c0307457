/*
 * Works out the device's language from locale variables and its network state from the interface
 * list, and lets callers override both. One mutex-guarded record holds the two facts as optionals.
 * A detected language is stored there and reused, while a detected network state is never stored,
 * so that optional is filled only by an override. ResetDeviceFacts empties both, after which the
 * next language query reads the environment again.
 */
#include "engine/base/Application.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

namespace {

struct DeviceFacts {
    std::mutex mutex;
    std::optional<SystemLanguage> language;
    std::optional<NetworkReachability> reachability;
};

// Built on the first call, which C++ makes thread-safe, so code running during static
// initialisation can use it too.
DeviceFacts& Facts() {
    static DeviceFacts f;
    return f;
}

// Several codes may share a language, such as he and iw or nb, nn and no. Chinese has no row,
// because LanguageFromLocale settles zh by region before it searches here.
constexpr std::pair<const char*, SystemLanguage> kIsoCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};

SystemLanguage DetectLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first non-empty variable decides, even when its value names no known language:
        // LC_ALL=C with LANG=fr_FR gives Unknown, not French.
        if (v && *v) return LanguageFromLocale(v);
    }
    return SystemLanguage::Unknown;
}

NetworkReachability DetectReachability() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        // An interface is listed once per address, and entries of other families are passed over,
        // so one without an IP address does not count as a connection.
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace

const char* ToString(SystemLanguage l) {
    static constexpr const char* kNames[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
        "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
        "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
        "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
        "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
        "ChineseTraditional", "Hindi", "Unknown"};
    // The names stand in enum order, so the value is the index: 40 gives ChineseSimplified. A
    // number outside the enum, such as 99 or -1, gives Unknown.
    const int i = static_cast<int>(l);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "Unknown";
}

SystemLanguage LanguageFromLocale(const std::string& locale) {
    // "ll[_RR][.charset][@modifier]"
    std::string lang, region;
    size_t i = 0;
    // The cast to unsigned char matters because isalpha is undefined for most negative values. For
    // pt_BR.UTF-8 the two loops leave lang as pt and region as BR, and the dot ends the region.
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    if (lang == "zh") {
        // The region holds only the letters up to the next separator, so zh-Hant-TW is decided by
        // HANT and zh_CN.UTF-8 by CN; a bare zh stays plain Chinese.
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT") return SystemLanguage::ChineseTraditional;
        if (region == "CN" || region == "SG" || region == "HANS") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    for (const auto& [code, language] : kIsoCodes)
        if (lang == code) return language;
    return SystemLanguage::Unknown;
}

std::string Application::platform() { return "Linux"; }

SystemLanguage Application::systemLanguage() {
    auto& f = Facts();
    std::lock_guard<std::mutex> lock(f.mutex);
    // Detected under the lock, so simultaneous first callers detect once between them.
    if (!f.language) f.language = DetectLanguage();
    return *f.language;
}

void Application::SetSystemLanguage(SystemLanguage language) {
    auto& f = Facts();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.language = language;
}

NetworkReachability Application::internetReachability() {
    {
        auto& f = Facts();
        std::lock_guard<std::mutex> lock(f.mutex);
        // The block releases the lock before the interface query, so other threads are not held up
        // by it; an override set meanwhile takes effect from the next call.
        if (f.reachability) return *f.reachability;
    }
    return DetectReachability();
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    auto& f = Facts();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.reachability = reachability;
}

void Application::ResetDeviceFacts() {
    auto& f = Facts();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.language.reset();
    f.reachability.reset();
}

}  // namespace engine
