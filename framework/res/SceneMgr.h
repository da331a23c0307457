#pragma once
// Opens engine scenes: scenes built into the application (packaged scene templates, by path) or
// scenes kept in asset bundles (by the name the resource list gives them). A bundle scene's
// bundle is loaded through the manager's own loader, the scene opened, and the bundle released
// again; opening any scene first releases the loader of the scene opened before. Main thread.
#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Scene.h"
#include "framework/core/scene/MonoSingleton.h"

namespace vantor {

class ResLoader;

class SceneMgr : public TMonoSingleton<SceneMgr> {
public:
    using Callback = std::function<void(const std::string& sceneName, bool success)>;

    bool LoadBuildInSceneSync(const std::string& sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    void LoadBuildInSceneAsync(const std::string& sceneName, Callback callback,
                               engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    bool LoadABSceneFromSync(const std::string& sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    void LoadABSceneAsync(const std::string& sceneName, Callback callback,
                          engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

    // The bundle of a listed scene; empty (logged) when the list does not tell it.
    std::string GetSceneAssetBundleName(const std::string& sceneName) const;
    bool AddSceneAB2Loader(const std::string& sceneName, ResLoader* loader) const;
    void UnloadSceneAssetBundle(const std::string& sceneName);

    ResLoader* currentLoader() const { return m_CurrentLoader; }
    void OnDestroy() override;

private:
    void ReleaseCurrentLoader();
    // Opens the scene now: from its bundle in bundle mode, else as a packaged scene.
    bool OpenScene(const std::string& sceneName, engine::LoadSceneMode mode, bool bundleMode);
    engine::Routine SceneRoutine(std::string sceneName, engine::LoadSceneMode mode, bool bundleMode, Callback callback);

    ResLoader* m_CurrentLoader = nullptr;
};

}  // namespace vantor
