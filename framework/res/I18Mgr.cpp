/*
 * Chooses the language from the saved preference or else the system, reduces its code to a
 * lower-case prefix and hands that to TDLanguageTable. Init and SwitchLanguage share
 * CheckLanguageEnvironment, which reads the choice back from PlayerPrefs, so a new choice must be
 * saved before it is called.
 */
#include "framework/res/I18Mgr.h"

#include "engine/base/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/ResLog.h"

namespace vantor {

I18Mgr& I18Mgr::S() {
    static I18Mgr instance;
    return instance;
}

std::string I18Mgr::LAN_KEY_COUNTRY() { return "lan_key_" + engine::Application::productName; }

std::optional<std::string> I18Mgr::CodeOf(int language) {
    // Indexed by the language number, so the order must match that numbering and the last entry
    // belongs to kUnknown.
    static const char* const kCodes[] = {
        "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fu", "fr",
        "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "nn", "pl", "pt", "ro",
        "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh_Hans", "tw_Hant",
        nullptr,  // Hindi
        "en",     // Unknown
    };
    if (language < 0 || language > kUnknown || kCodes[language] == nullptr) return std::nullopt;
    return std::string(kCodes[language]);
}

void I18Mgr::Init() {
    CheckLanguageEnvironment();
    TDLanguageTable::RegisterAsTextSource();
    reslog::Info("Init[I18Mgr]");
}

void I18Mgr::CheckLanguageEnvironment() {
    // -1 means that no choice has been saved.
    int language = engine::PlayerPrefs::GetInt(LAN_KEY, -1);
    if (language < 0) language = static_cast<int>(engine::Application::systemLanguage());
    m_Language = language;
    // A language without a code leaves the earlier prefix in place.
    if (auto code = CodeOf(language)) {
        SetLang(*code);
        if (language == kUnknown) m_Language = kEnglish;
    }
    const std::string countryKey = LAN_KEY_COUNTRY();
    // Written only while the key is absent, so later language switches do not change the country
    // code.
    if (!engine::PlayerPrefs::HasKey(countryKey) && m_LanguagePrefix)
        engine::PlayerPrefs::SetString(countryKey, *m_LanguagePrefix);
}

void I18Mgr::SetLang(const std::string& code) {
    std::string prefix = code;
    auto underscore = code.find('_');
    // "zh_Hans" becomes "zh"; a code that starts with "_" is kept whole.
    if (underscore != std::string::npos && underscore > 0) prefix = code.substr(0, underscore);
    for (char& c : prefix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    m_LanguagePrefix = prefix;
    TDLanguageTable::SetLanguagePrefix(m_LanguagePrefix);
}

void I18Mgr::SwitchLanguage(int language) {
    if (language == m_Language) return;
    m_Language = language;
    engine::PlayerPrefs::SetInt(LAN_KEY, language);
    CheckLanguageEnvironment();
    // Sent last, so listeners already find the new prefix in the table.
    EventSystem::S().Send(EngineEventID::OnLanguageChange);
}

std::string I18Mgr::GetCountryCode() const { return engine::PlayerPrefs::GetString(LAN_KEY_COUNTRY(), "en"); }

void I18Mgr::ResetForTests() {
    m_Language = kUnknown;
    m_LanguagePrefix.reset();
    TDLanguageTable::SetLanguagePrefix(std::nullopt);
}

}  // namespace vantor
