#pragma once
// Application-wide settings and facts about the running program and its device. Settings are
// plain static fields, read and written from the main thread; the quit request may come from any
// thread. Facts that come from the device (language, network, screen) are detected once and may
// be overridden, which tests use.
#include <atomic>
#include <string>

namespace engine {

// The device's language, numbered as saved preferences and language tables expect.
enum class SystemLanguage {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
    French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
    Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
    Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
    Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
    Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Hindi = 42,
    Unknown = 43,
};
// The language's English name ("English", "ChineseSimplified", ...).
const char* ToString(SystemLanguage language);
// The language named by a locale text such as "en_US.UTF-8", "pt_BR" or "zh_TW"; Unknown for
// "C", "POSIX", an empty text or a language not in the list.
SystemLanguage LanguageFromLocale(const std::string& locale);

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class Application {
public:
    // Frames per second the frame driver aims at; -1 means as fast as possible.
    static inline int targetFrameRate = 60;
    // 0: do not wait for the display; n: present every n-th display refresh.
    static inline int vSyncCount = 0;
    // Whether frames keep running while the application is in the background.
    static inline bool runInBackground = false;
    static inline bool multiTouchEnabled = true;
    // Seconds of inactivity before the screen dims; NeverSleep or SystemSetting.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static inline int sleepTimeout = SystemSetting;

    // Asks the frame driver to stop after the current frame.
    static void Quit() { quitRequested_.store(true); }
    static bool isQuitRequested() { return quitRequested_.load(); }
    // Clears the request (tests that run the frame driver more than once).
    static void ResetQuitRequest() { quitRequested_.store(false); }

    // The product that runs on the engine, set by its executable before anything reads them:
    // its name, version and reverse-domain identifier, and the name of its folder under the
    // user's data and temporary folders (see fs/Paths.h). Empty until then.
    static inline std::string productName;
    static inline std::string version;
    static inline std::string identifier;
    static inline std::string dataFolderName;
    // The operating system family: "Linux" here.
    static std::string platform();

    // The device language; detected from the locale (LC_ALL, then LC_MESSAGES, then LANG) on
    // first use unless set.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // ViaLocalAreaNetwork when a network interface other than loopback is up, else
    // NotReachable; checked on every call unless set.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    // Back to detection for the language and the network.
    static void ResetDeviceFacts();

private:
    static inline std::atomic<bool> quitRequested_{false};
};

// The screen the game draws on: a phone held upright until a window says otherwise.
class Screen {
public:
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 440.0f;
};

}  // namespace engine
