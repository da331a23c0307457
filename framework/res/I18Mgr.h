#pragma once
// The language of the run: the stored choice ("lan_key", an engine system-language number), or
// the device language when none is stored; and the language prefix that names the language
// table ("language_" + prefix).
#include <optional>
#include <string>

namespace vantor {

class I18Mgr {
public:
    static constexpr const char* LAN_KEY = "lan_key";
    static constexpr int kUnknown = 43;
    static constexpr int kEnglish = 10;

    static I18Mgr& S();

    // "lan_key_" + the application's product name: the language prefix of the first run.
    static std::string LAN_KEY_COUNTRY();

    // Chooses the language (before any table is read), logs "Init[I18Mgr]" and makes the
    // framework's date texts take their words from the language table.
    void Init();
    void CheckLanguageEnvironment();
    // The prefix is the code up to its first underscore (unless it starts with one), lower case.
    void SetLang(const std::string& code);
    // Stores a new language, chooses it and sends EngineEventID::OnLanguageChange on the global
    // event bus (table modules then re-read the language table); nothing when it is the
    // current language.
    void SwitchLanguage(int language);

    int language() const { return m_Language; }
    const std::optional<std::string>& langugePrefix() const { return m_LanguagePrefix; }
    // The prefix stored at the first run, "en" when none was stored.
    std::string GetCountryCode() const;

    // The code of an engine system-language number ("fu" for Finnish, none for Hindi and for
    // numbers above 43; 43, unknown, gives "en").
    static std::optional<std::string> CodeOf(int language);

    // Back to the state before Init (tests).
    void ResetForTests();

private:
    I18Mgr() = default;

    int m_Language = kUnknown;
    std::optional<std::string> m_LanguagePrefix;
};

}  // namespace vantor
