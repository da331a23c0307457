#pragma once
// The UI framework over the project's packaged assets (assets/ of the source tree), with an
// empty panel registry: for tests of the packaged templates.
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/fs/Paths.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIData.h"

namespace uitest {

inline void StartUIOverPackagedAssets() {
    engine::Startup::Init();
    vantor::RegisterUIComponents();
    engine::Engine::ResetForTests();
    engine::Resources::UnloadUnusedAssets();
    const char* dir = std::getenv("GIN_SOURCE_DIR");
    engine::Paths::SetPackagedDataPath(std::string(dir ? dir : GIN_SOURCE_DIR) + "/assets");
    vantor::UIDataTable::ClearForTests();
}

inline void StopUIOverPackagedAssets() {
    engine::Engine::ResetForTests();
    vantor::UIDataTable::ClearForTests();
    engine::Paths::SetPackagedDataPath("");
}

}  // namespace uitest
