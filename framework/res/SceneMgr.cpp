#include "framework/res/SceneMgr.h"

#include "engine/core/Template.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/ResKinds.h"
#include "framework/res/ResLoader.h"
#include "framework/res/ResLog.h"
#include "framework/res/ResMgr.h"

namespace vantor {

void SceneMgr::ReleaseCurrentLoader() {
    if (ResLoader* loader = std::exchange(m_CurrentLoader, nullptr)) {
        loader->ReleaseAllRes();
        loader->Recycle2Cache();
    }
}

void SceneMgr::OnDestroy() { ReleaseCurrentLoader(); }

std::string SceneMgr::GetSceneAssetBundleName(const std::string& sceneName) const {
    const AssetData* data = AssetDataTable::S().GetAssetData(sceneName);
    if (!data) {
        reslog::Error("Not Find AssetData For Asset:" + sceneName);
        return std::string();
    }
    const auto bundle = AssetDataTable::S().GetAssetBundleName(data->assetName(), data->assetBundleIndex());
    if (!bundle || bundle->empty()) {
        reslog::Error("Not Find AssetBundle In Config:" + std::to_string(data->assetBundleIndex()));
        return std::string();
    }
    return *bundle;
}

bool SceneMgr::AddSceneAB2Loader(const std::string& sceneName, ResLoader* loader) const {
    const std::string bundle = GetSceneAssetBundleName(sceneName);
    if (bundle.empty() || !loader) return false;
    loader->Add2Load(bundle, nullptr, true);
    return true;
}

void SceneMgr::UnloadSceneAssetBundle(const std::string& sceneName) {
    const std::string bundle = GetSceneAssetBundleName(sceneName);
    if (!bundle.empty() && m_CurrentLoader) m_CurrentLoader->ReleaseRes(bundle);
}

bool SceneMgr::OpenScene(const std::string& sceneName, engine::LoadSceneMode mode, bool bundleMode) {
    if (!bundleMode) return engine::Scene::Get().LoadScene(sceneName, mode);
    ResMgr* mgr = ResMgr::S();
    const std::string bundleName = GetSceneAssetBundleName(sceneName);
    AssetBundleRes* bundleRes = mgr && !bundleName.empty() ? mgr->GetRes<AssetBundleRes>(bundleName) : nullptr;
    const auto bundle = bundleRes ? bundleRes->assetBundle() : nullptr;
    const auto text = bundle ? bundle->ReadAsset(sceneName) : std::nullopt;
    const auto scene = text ? engine::TemplateAsset::FromText(*text, sceneName) : nullptr;
    return scene && engine::Scene::Get().LoadScene(*scene, sceneName, mode);
}

bool SceneMgr::LoadBuildInSceneSync(const std::string& sceneName, engine::LoadSceneMode mode) {
    ReleaseCurrentLoader();
    if (OpenScene(sceneName, mode, false)) return true;
    reslog::Error("SceneManager LoadBuildInSceneSysn Failed! SceneName:" + sceneName);
    return false;
}

void SceneMgr::LoadBuildInSceneAsync(const std::string& sceneName, Callback callback, engine::LoadSceneMode mode) {
    ReleaseCurrentLoader();
    StartCoroutine(SceneRoutine(sceneName, mode, false, std::move(callback)));
}

bool SceneMgr::LoadABSceneFromSync(const std::string& sceneName, engine::LoadSceneMode mode) {
    ResLoader* loader = ResLoader::Allocate("SceneMgr");
    if (!AddSceneAB2Loader(sceneName, loader)) {
        loader->Recycle2Cache();  // a loader that holds nothing goes back to its pool
        return false;
    }
    ReleaseCurrentLoader();
    m_CurrentLoader = loader;
    loader->LoadSync();
    const bool ok = OpenScene(sceneName, mode, true);
    if (!ok) reslog::Error("SceneManager LoadABSceneFromSync Failed! SceneName:" + sceneName);
    UnloadSceneAssetBundle(sceneName);
    return ok;
}

void SceneMgr::LoadABSceneAsync(const std::string& sceneName, Callback callback, engine::LoadSceneMode mode) {
    ResLoader* loader = ResLoader::Allocate("SceneMgr");
    if (!AddSceneAB2Loader(sceneName, loader)) {
        loader->Recycle2Cache();
        if (callback) callback(sceneName, false);
        return;
    }
    ReleaseCurrentLoader();
    m_CurrentLoader = loader;
    loader->LoadAsync([this, sceneName, callback = std::move(callback), mode]() mutable {
        StartCoroutine(SceneRoutine(sceneName, mode, true, std::move(callback)));
    });
}

engine::Routine SceneMgr::SceneRoutine(std::string sceneName, engine::LoadSceneMode mode, bool bundleMode, Callback callback) {
    // The scene opens at the start of the next frame's coroutine step, as an engine's
    // asynchronous scene load would finish.
    co_await engine::NextFrame();
    const bool done = OpenScene(sceneName, mode, bundleMode);
    if (bundleMode) {
        if (!done) reslog::Error("SceneManager LoadABSceneAsync Not Done! SceneName:" + sceneName);
        UnloadSceneAssetBundle(sceneName);
    } else if (!done) {
        reslog::Error("SceneManager LoadBuindInSceneAsync Not Done! SceneName:" + sceneName);
    }
    if (callback) callback(sceneName, done);
}

}  // namespace vantor
