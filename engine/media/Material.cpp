/*
 * Builds shaders and materials from JSON and answers float lookups in which a material's own value
 * comes before its shader's default. The loaders registered here parse a resource file, pass it to
 * FromJson and log the error text that comes back. A material refers to its shader by name, so
 * reading one can look up a built-in or load a shader resource in turn. Built-ins live in one
 * process-wide table that is searched first.
 */
#include "engine/media/Material.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/PlatformLog.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
using json = nlohmann::json;

// The std::less<> comparator lets find take a string_view without building a string. The map is
// not freed, so it stays usable while other statics are destroyed at exit.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& BuiltIns() {
    static auto* m = new std::map<std::string, std::shared_ptr<Shader>, std::less<>>();
    return *m;
}

// A missing "floats" is fine. On an error, the values read so far stay in `out`, so callers
// discard the object they were filling.
bool ReadFloats(const json& j, std::map<std::string, float, std::less<>>& out, std::string& error) {
    auto it = j.find("floats");
    if (it == j.end()) return true;
    if (!it->is_object()) {
        error = "\"floats\" must be an object of numbers";
        return false;
    }
    for (const auto& [k, v] : it->items()) {
        // The type is checked first because get would throw on a non-number. JSON text cannot
        // spell NaN or infinity, but a value built in code can hold them.
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            error = "float property \"" + k + "\" must be a number";
            return false;
        }
        out[k] = v.get<float>();
    }
    return true;
}

// Failure is told through `error` alone, since an empty string is also a legal name in the file.
std::string NameOr(const json& j, const std::string& fallback, std::string& error) {
    auto it = j.find("name");
    if (it == j.end()) return fallback;
    if (!it->is_string()) {
        error = "\"name\" must be a string";
        return {};
    }
    return it->get<std::string>();
}

void EnsureKinds() {
    // Initialising a function-local static runs the registration on the first call only; the comma
    // expression gives it a value to store.
    static const bool done = (Material::RegisterResourceKinds(), true);
    (void)done;
}
}  // namespace

// ---- Shader ----

std::shared_ptr<Shader> Shader::FromJson(const json& j, const std::string& defaultName, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto s = std::make_shared<Shader>();
    s->name = NameOr(j, defaultName, error);
    // Tests the caller's string, so `error` must be empty on entry or a valid shader is refused.
    if (!error.empty()) return nullptr;
    if (auto it = j.find("supported"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "\"supported\" must be true or false";
            return nullptr;
        }
        s->isSupported = it->get<bool>();
    }
    if (!ReadFloats(j, s->floatDefaults, error)) return nullptr;
    return s;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    // A built-in hides a shader resource of the same name.
    if (auto it = BuiltIns().find(name); it != BuiltIns().end()) return it->second;
    // Load needs the Shader kind registered first, and this may be the first use of it.
    EnsureKinds();
    return Resources::Load<Shader>("Shaders/" + std::string(name));
}

void Shader::AddBuiltIn(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    // std::move is only a cast, so the name is still readable for the key; the pointer is emptied
    // by the assignment itself. An earlier built-in of that name is replaced, and renaming the
    // shader later does not change its key.
    BuiltIns()[shader->name] = std::move(shader);
}

void Shader::RemoveBuiltIn(std::string_view name) {
    // Materials that already use the shader keep it alive through their own pointers.
    if (auto it = BuiltIns().find(name); it != BuiltIns().end()) BuiltIns().erase(it);
}

// ---- Material ----

Material::Material(std::shared_ptr<Shader> s) : name(s ? s->name : std::string()), shader(std::move(s)) {}

void Material::SetFloat(std::string_view property, float value) {
    // Writes only to the material's own map, so other materials sharing the shader do not see the
    // change.
    if (auto it = floats_.find(property); it != floats_.end()) it->second = value;
    else floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    // With a shader default of 0.5 and an own value of 0.8 this gives 0.8. A property found in
    // neither place reads 0, which only HasProperty can tell from a stored 0.
    if (auto it = floats_.find(property); it != floats_.end()) return it->second;
    if (shader)
        if (auto it = shader->floatDefaults.find(property); it != shader->floatDefaults.end()) return it->second;
    return 0.0f;
}

bool Material::HasProperty(std::string_view property) const {
    if (floats_.find(property) != floats_.end()) return true;
    return shader && shader->floatDefaults.find(property) != shader->floatDefaults.end();
}

std::shared_ptr<Material> Material::FromJson(const json& j, const std::string& defaultName, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    if (auto it = j.find("shader"); it != j.end()) {
        if (!it->is_string()) {
            error = "\"shader\" must be a shader name";
            return nullptr;
        }
        // No error is set when the name finds nothing; the material is then built with a null
        // shader, and lookups use its own floats.
        m->shader = Shader::Find(it->get<std::string>());
    }
    m->name = NameOr(j, defaultName, error);
    if (!error.empty()) return nullptr;
    if (!ReadFloats(j, m->floats_, error)) return nullptr;
    return m;
}

json Material::ToJson() const {
    json j;
    j["name"] = name;
    // The shader is saved by name only, and its defaults are left out: just the material's own
    // floats are written, so later changes to the defaults still reach a reloaded material.
    if (shader) j["shader"] = shader->name;
    json f = json::object();
    for (const auto& [k, v] : floats_) f[k] = v;
    j["floats"] = std::move(f);
    return j;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
    EnsureKinds();
    return Resources::Load<Material>(path);
}

void Material::RegisterResourceKinds() {
    Resources::RegisterKind<Shader>(
        ".shader.json",
        [](const ResourceFile& f) -> std::shared_ptr<Shader> {
            // With exceptions turned off, malformed text gives a discarded value, which must be
            // tested before use.
            const json j = json::parse(f.content, nullptr, false);
            std::string error = j.is_discarded() ? "malformed JSON" : "";
            // FromJson runs only while `error` is empty, as it requires. The resource's name
            // serves when the JSON has none.
            auto s = error.empty() ? Shader::FromJson(j, f.name, error) : nullptr;
            if (!s) PlatformLog::Error("Shader '" + f.path + "' not loaded: " + error);
            return s;
        },
        "shader");
    Resources::RegisterKind<Material>(
        ".mat.json",
        [](const ResourceFile& f) -> std::shared_ptr<Material> {
            const json j = json::parse(f.content, nullptr, false);
            std::string error = j.is_discarded() ? "malformed JSON" : "";
            // Can start a nested resource load, because FromJson looks up the shader the material
            // names.
            auto m = error.empty() ? Material::FromJson(j, f.name, error) : nullptr;
            if (!m) PlatformLog::Error("Material '" + f.path + "' not loaded: " + error);
            return m;
        },
        "material");
}

}  // namespace engine
