#pragma once
// Fills the panel registry: the two start panels before the logo panel opens (packaged
// resources), then, when the module is added during the start process, the framework's stock
// panels and the game's panels (asset-bundle names).
#include "framework/res/ModuleBases.h"

namespace gin {

class UIDataModule : public vantor::AbstractModule {
public:
    static constexpr const char* kPrefixPath = "Resources/UI/Panels/{0}";

    // Both descriptor kinds load from "Resources/UI/Panels/<name>" outside asset-bundle mode.
    static void InitUIPath();
    // Called by the game manager before it opens the logo panel; registers their class too.
    static void RegisterStaticPanel();
    // The framework's panels, then the game's, in asset-bundle mode.
    static void RegisterAllPanel();

protected:
    void OnComAwake() override;
};

}  // namespace gin
