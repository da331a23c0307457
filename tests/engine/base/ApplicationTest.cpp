/*
 * Checks how locale names map to SystemLanguage values, and how the process-wide facts held by
 * Application are overridden and reset. The facts and the quit request are static state shared by
 * all tests in the process, so the second test resets both after changing them. The platform check
 * expects a Linux build.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"

using engine::Application;
using engine::LanguageFromLocale;
using engine::SystemLanguage;

namespace {

TEST(Application, LanguageComesFromTheLocaleName) {
    // The encoding after the dot and the modifier after @ do not matter. The region does for
    // Chinese: CN gives Simplified, TW Traditional, and a bare zh the general value. Names without
    // a known language give Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},  {"de_DE", SystemLanguage::German},
        {"pt_BR.utf8", SystemLanguage::Portuguese}, {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional}, {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},       {"fi_FI", SystemLanguage::Finnish},
        {"sr_RS@latin", SystemLanguage::SerboCroatian}, {"hi_IN", SystemLanguage::Hindi},
        {"C", SystemLanguage::Unknown},             {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},              {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, want] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(LanguageFromLocale(locale), want);
    }
    // The numbering saved preferences rely on.
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 43);
    EXPECT_STREQ(engine::ToString(SystemLanguage::English), "English");
    EXPECT_STREQ(engine::ToString(SystemLanguage::Unknown), "Unknown");
}

TEST(Application, DeviceFactsCanBeSetAndReset) {
    Application::SetSystemLanguage(SystemLanguage::French);
    Application::SetInternetReachability(engine::NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ViaCarrierDataNetwork);
    Application::ResetDeviceFacts();
    // The real value depends on the machine, so the test only asks that the override is gone.
    EXPECT_NE(Application::internetReachability(), engine::NetworkReachability::ViaCarrierDataNetwork);

    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    // Without this reset the request would still be set for whatever runs next in the process.
    Application::ResetQuitRequest();
    EXPECT_FALSE(Application::isQuitRequested());
    EXPECT_EQ(Application::platform(), "Linux");
}

}  // namespace
