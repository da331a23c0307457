#pragma once
// Resources kept loaded for the whole run, and shaders collected by name. ShaderFinder answers
// shader lookups from these first, then from the engine's built-in shaders. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Material.h"
#include "framework/res/AbstractRes.h"

namespace vantor {

class ResLoader;

class ResHolder {
public:
    static ResHolder& S();
    static ResHolder& ResetInstance();  // tests

    ResLoader* loader() const { return m_Loader; }
    // Queued on the holder's loader, never released.
    void AddRes(const std::string& name);
    // Queues every name and loads them; each loaded shader is added by its name.
    void LoadAllShader(const std::vector<std::string>& names);
    // False (warning "Already all Shader:") when a shader of that name is there already.
    bool AddShader(std::shared_ptr<engine::Shader> shader);
    // The collected shader of that name, else the engine's built-in one; null when neither.
    std::shared_ptr<engine::Shader> FindShader(const std::string& name) const;

private:
    ResHolder();
    void OnShaderLoadFinish(bool result, IRes* res);

    ResLoader* m_Loader = nullptr;
    std::unique_ptr<std::map<std::string, std::shared_ptr<engine::Shader>>> m_ShaderMap;
};

namespace ShaderFinder {
std::shared_ptr<engine::Shader> FindShader(const std::string& name);
// The registered resource of that name when its asset is a shader; null (error "Not Find
// Shader:") otherwise. An unsupported shader is answered with the error "Shader Not Support:".
std::shared_ptr<engine::Shader> FindShaderByFileName(const std::string& name);
}  // namespace ShaderFinder

}  // namespace vantor
