/*
 * Keeps one loader and a map of shaders for the whole run. LoadAllShader queues names on the
 * loader, and each finished load comes back through OnShaderLoadFinish, which puts the shader into
 * the map under its own name. Lookups by shader name read that map before asking the engine, while
 * lookups by file name go to the resource manager.
 */
#include "framework/res/ResHolder.h"

#include "framework/res/ResLoader.h"
#include "framework/res/ResLog.h"
#include "framework/res/ResMgr.h"

namespace vantor {

namespace {
ResHolder*& Slot() {
    static ResHolder* instance = nullptr;
    return instance;
}
}  // namespace

ResHolder::ResHolder() : m_Loader(ResLoader::Allocate("ResHolder")) {}

ResHolder& ResHolder::S() {
    if (!Slot()) Slot() = new ResHolder();  // lives for the whole run
    return *Slot();
}

ResHolder& ResHolder::ResetInstance() {
    // The holder does not release its loader when deleted, so the loader is recycled first.
    if (Slot() && Slot()->m_Loader) Slot()->m_Loader->Recycle2Cache();
    delete Slot();
    Slot() = new ResHolder();
    return *Slot();
}

void ResHolder::AddRes(const std::string& name) {
    // This only queues; loading starts with a later load call on the same loader.
    if (m_Loader) m_Loader->Add2Load(name, nullptr, true);
}

void ResHolder::LoadAllShader(const std::vector<std::string>& names) {
    if (names.empty() || !m_Loader) return;
    for (const auto& name : names) m_Loader->Add2Load(name, [this](bool ok, IRes* res) { OnShaderLoadFinish(ok, res); }, true);
    m_Loader->LoadAsync();
}

void ResHolder::OnShaderLoadFinish(bool result, IRes* res) {
    // A failed load adds nothing, so FindShader goes on to the engine's shader.
    if (!result || !res) return;
    if (auto shader = res->asset().As<engine::Shader>()) AddShader(std::move(shader));
}

bool ResHolder::AddShader(std::shared_ptr<engine::Shader> shader) {
    if (!shader) return false;
    if (!m_ShaderMap) m_ShaderMap = std::make_unique<std::map<std::string, std::shared_ptr<engine::Shader>>>();
    if (m_ShaderMap->count(shader->name)) {
        reslog::Warning("Already all Shader:" + shader->name);
        return false;
    }
    // The name is copied into the key before the pointer is moved into the value.
    m_ShaderMap->emplace(shader->name, std::move(shader));
    return true;
}

std::shared_ptr<engine::Shader> ResHolder::FindShader(const std::string& name) const {
    if (m_ShaderMap)
        if (auto it = m_ShaderMap->find(name); it != m_ShaderMap->end()) return it->second;
    return engine::Shader::Find(name);
}

std::shared_ptr<engine::Shader> ShaderFinder::FindShader(const std::string& name) { return ResHolder::S().FindShader(name); }

std::shared_ptr<engine::Shader> ShaderFinder::FindShaderByFileName(const std::string& name) {
    // Nothing is loaded here: a resource without a loaded shader counts as not found.
    ResMgr* mgr = ResMgr::S();
    IRes* res = mgr ? mgr->GetRes(name, false) : nullptr;
    auto shader = res ? res->asset().As<engine::Shader>() : nullptr;
    if (!shader) {
        reslog::Error("Not Find Shader:" + name);
        return nullptr;
    }
    if (!shader->isSupported) reslog::Error("Shader Not Support:" + name);
    return shader;
}

}  // namespace vantor
