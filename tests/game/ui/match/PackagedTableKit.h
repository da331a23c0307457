#pragma once
// The match table over the packaged templates, for tests that open the real gaming panel: the
// UI framework over the packaged assets, the table's components and panels registered, fresh
// preferences and saved data, and a driver with no match.
#include <string>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestInput.h"
#include "framework/ui/UIMgr.h"
#include "game/cards/CardComponents.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/TableDriver.h"
#include "game/data/GameData.h"
#include "game/data/UIDataModule.h"
#include "game/data/UIID.h"
#include "game/match/GinGameManager.h"
#include "game/ui/match/GamingPanel.h"
#include "game/ui/match/TableComponents.h"
#include "tests/framework/ui/PackagedAssetsUI.h"

namespace gin::tabletest {

inline void StartPackagedTable(GameData& data) {
    uitest::StartUIOverPackagedAssets();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    RegisterTableComponents();
    RegisterStockComponents();
    UIDataModule::InitUIPath();
    UIDataModule::RegisterAllPanel();
    CardsHolder::ResetCardHolder();
    ITableDriver::OnGameFinishedCB.Clear();
    engine::PlayerPrefs::DeleteAll();
    data.InitWithEmptyData();
    GameData::SetCurrent(&data);
    GinGameManager::S().ResetForTests();
}

inline void StopPackagedTable() {
    GinGameManager::S().ResetForTests();
    GameData::SetCurrent(nullptr);
    engine::TestInput::Reset();
    uitest::StopUIOverPackagedAssets();
    CardsHolder::ResetCardHolder();
    ITableDriver::OnGameFinishedCB.Clear();
    engine::PlayerPrefs::DeleteAll();
}

// Opens the gaming panel and lets it start; null when it did not open.
inline GamingPanel* OpenGamingPanel() {
    GamingPanel* opened = nullptr;
    vantor::UIMgr::S()->OpenPanel(UIID::GamingPanel, vantor::Run<vantor::AbstractPanel*>([&](vantor::AbstractPanel* p) {
                                      opened = dynamic_cast<GamingPanel*>(p);
                                  }));
    engine::Engine::StepFrames(2);
    return opened;
}

// The object at `path` under the panel, or null.
inline engine::GameObject* Named(const GamingPanel* panel, const std::string& path) {
    engine::Transform* t = panel->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace gin::tabletest
