/*
 * Enters the panels into the shared UIDataTable in two stages. RegisterStaticPanel adds the two
 * start panels with asset-bundle mode off; OnComAwake later runs RegisterAllPanel, which turns the
 * mode on and adds the framework's stock panels and the rows of kGamePanels. The mode belongs to
 * the table as a whole, so each stage sets it before its own AddPanelData calls. Both stages also
 * set the path prefix before they add a panel.
 */
#include "game/data/UIDataModule.h"

#include <utility>

#include "engine/core/Template.h"
#include "framework/ui/UIData.h"
#include "game/data/LogoPanel.h"
#include "game/data/UIID.h"

namespace gin {

namespace {

using vantor::EngineUI;
using vantor::UIDataTable;

struct GamePanel {
    UIID id;
    // Written out because it does not always follow from the id: UITopPanel lies in the
    // WorldUIPanel folder, and HowToPlay loads HowToPlayPanel.
    const char* path;
};

// Every game panel is a singleton with nothing cached.
constexpr GamePanel kGamePanels[] = {
    {UIID::GamingPanel, "GamePanel/GamingPanel/GamingPanel"},
    {UIID::RoundOverPanel, "GamePanel/RoundOverPanel/RoundOverPanel"},
    {UIID::SettingPanel, "GamePanel/SettingPanel/SettingPanel"},
    {UIID::HomePanel, "GamePanel/HomePanel/HomePanel"},
    {UIID::UITopPanel, "GamePanel/WorldUIPanel/UITopPanel"},
    {UIID::ShowRewardPanel, "GamePanel/ShowRewardPanel/ShowRewardPanel"},
    {UIID::SevenDayLoginPanel, "GamePanel/SevenDayLoginPanel/SevenDayLoginPanel"},
    {UIID::ReviewPanel, "GamePanel/ReviewPanel/ReviewPanel"},
    {UIID::ConfirmPanel, "GamePanel/ConfirmPanel/ConfirmPanel"},
    {UIID::GameEndPanel, "GamePanel/GameEndPanel/GameEndPanel"},
    {UIID::ThemePanel, "GamePanel/ThemePanel/ThemePanel"},
    {UIID::RankingPanel, "GamePanel/RankingPanel/RankingPanel"},
    {UIID::HeadPanel, "GamePanel/HeadPanel/HeadPanel"},
    {UIID::RoundResultPanel, "GamePanel/RoundResultPanel/RoundResultPanel"},
    {UIID::NotePanel, "GamePanel/NotePanel/NotePanel"},
    {UIID::CongratulationsPanel, "GamePanel/CongratulationsPanel/CongratulationsPanel"},
    {UIID::RankUpRanel, "GamePanel/RankUpRanel/RankUpRanel"},
    {UIID::BeforeGamingPanel, "GamePanel/BeforeGamingPanel/BeforeGamingPanel"},
    {UIID::TiePanel, "GamePanel/TiePanel/TiePanel"},
    {UIID::DailyTaskAchievementPanel, "GamePanel/DailyTaskAchievementPanel/DailyTaskAchievementPanel"},
    {UIID::HowToPlay, "GamePanel/HowToPlayPanel/HowToPlayPanel"},
    {UIID::SwitchScorePanel, "GamePanel/SwitchScorePanel/SwitchScorePanel"},
    {UIID::GameTipPanel, "GamePanel/GameTipPanel/GameTipPanel"},
    {UIID::AddExpPanel, "GamePanel/AddExpPanel/AddExpPanel"},
    {UIID::LevelUpPanel, "GamePanel/LevelUpPanel/LevelUpPanel"},
    {UIID::DailyTaskFinishAnimPanel, "GamePanel/DailyTaskAchievementPanel/DailyTaskFinishAnimPanel"},
    {UIID::CheatPanel, "GamePanel/CheatPanel/CheatPanel"},
    {UIID::DoubleExpActiviyPanel, "GamePanel/DoubleExpActiviyPanel/DoubleExpActiviyPanel"},
    {UIID::DoubleExpActiviyADPanel, "GamePanel/DoubleExpActiviyADPanel/DoubleExpActiviyADPanel"},
    {UIID::DayStreakPanel, "GamePanel/DayStreakPanel/DayStreakPanel"},
    {UIID::DayStreakInfoPanel, "GamePanel/DayStreakInfoPanel/DayStreakInfoPanel"},
};

}  // namespace

// The prefixes are static members of the two descriptor classes, so one call serves all panels and
// a second call just stores the same value. The panel's path takes the place of {0}:
// "LogoPanel/SplashPanel" becomes "Resources/UI/Panels/LogoPanel/SplashPanel".
void UIDataModule::InitUIPath() {
    vantor::PanelData::PREFIX_PATH = kPrefixPath;
    vantor::PageData::PREFIX_PATH = kPrefixPath;
}

void UIDataModule::RegisterStaticPanel() {
    // The start panels' class, before their templates are read.
    engine::ComponentRegistry::Get().Register<LogoPanel>();
    InitUIPath();
    UIDataTable::SetABMode(false);
    UIDataTable::AddPanelData(UIID::LogoPanel, std::nullopt, "LogoPanel/LogoPanel", true, 0);
    UIDataTable::AddPanelData(UIID::SplashPanel, std::nullopt, "LogoPanel/SplashPanel", true, 0);
}

// Sets no prefix itself, so a caller runs InitUIPath first, as OnComAwake does.
void UIDataModule::RegisterAllPanel() {
    UIDataTable::SetABMode(true);
    // The last two arguments are the singleton flag and the number of cached instances. Float
    // messages are not singletons; the other three stock panels are, with one instance cached.
    UIDataTable::AddPanelData(EngineUI::FloatMessagePanel, std::nullopt, "Common/FloatMessagePanel", false, 0);
    UIDataTable::AddPanelData(EngineUI::MsgBoxPanel, std::nullopt, "Common/MsgBoxPanel", true, 1);
    UIDataTable::AddPanelData(EngineUI::MaskPanel, std::nullopt, "Common/MaskPanel", true, 1);
    UIDataTable::AddPanelData(EngineUI::ColorFadeTransition, std::nullopt, "Common/ColorFadeTransition", true, 1);
    for (const GamePanel& p : kGamePanels) UIDataTable::AddPanelData(p.id, std::nullopt, p.path, true, 0);
}

void UIDataModule::OnComAwake() {
    InitUIPath();
    RegisterAllPanel();
}

}  // namespace gin
