#pragma once
// A fresh world for the resource-loading tests: scratch persistent and packaged folders, an
// empty scene (so a new resource manager), an empty resource list table and no preferences.
// Bundles are packed by the build's own packaging code from files given as (path, content).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PanelSamples.h"
#include "ResTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Startup.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/BundlePacker.h"
#include "framework/res/ProjectPathConfig.h"
#include "framework/res/ResLoader.h"
#include "framework/res/ResMgr.h"

namespace restest {

using Files = std::vector<std::pair<std::string, std::string>>;

class ResWorld {
public:
    ResWorld() {
        engine::Startup::Init();
        engine::Engine::ResetForTests();
        engine::PlayerPrefs::SetFolder(folders_.persistent());
        engine::PlayerPrefs::DeleteAll();
        folders_.Packaged("Resources/Config/ProjectConfig.json", "{}");
        vantor::ProjectPathConfig::Reset();
        vantor::AssetDataTable::ResetInstance();
    }
    ~ResWorld() {
        engine::Engine::ResetForTests();  // the resource manager goes with the scene
        vantor::AssetDataTable::ResetInstance();
        vantor::ProjectPathConfig::Reset();
    }
    ResWorld(const ResWorld&) = delete;
    ResWorld& operator=(const ResWorld&) = delete;

    const DataFolders& folders() const { return folders_; }
    vantor::ResMgr& mgr() { return *vantor::ResMgr::S(); }

    // Packs bundle sources into the packaged bundle folder ("Assets/") and reloads the lists.
    void PackPackaged(const Files& sources, int64_t buildTime = 1000) {
        Pack(sources, folders_.packaged() + "/Assets/", buildTime);
        Reload();
    }
    static void Pack(const Files& sources, const std::string& outFolder, int64_t buildTime) {
        const std::string src = engine::fs::Join(engine::Paths::TemporaryPath(), "bundle-src-" + engine::NewGuid());
        for (const auto& [path, content] : sources) engine::fs::WriteAtomic(src + "/" + path, content);
        std::string error;
        ASSERT_TRUE(vantor::BundlePacker::Pack(src, outFolder, buildTime, &error)) << error;
        engine::fs::Remove(src);
    }
    void Reload() { mgr().ReloadABTable(); }

    static void Frames(int n) { engine::Engine::StepFrames(n); }
    // Steps frames until `done` holds (at most `limit` frames).
    template <class F>
    static bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) engine::Engine::Step(1.0f / 60.0f);
        return done();
    }

private:
    DataFolders folders_;
};

}  // namespace restest
