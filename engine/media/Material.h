#pragma once
// Shaders and materials as the headless engine keeps them: a shader is a name, whether the
// device can run it, and the float properties it declares with their defaults; a material is a
// shader plus float values by name. Nothing is drawn; the values are what effects set and
// tests read.
//
// Sharing: a material is held by shared_ptr. Everyone holding the same pointer sees the same
// values (a renderer's shared material); Renderer::material() makes a renderer its own copy.
//
// Descriptions (JSON):
//   shader   "<path>.shader.json":  {"name": "UI/Grey", "supported": true, "floats": {"_GrayFactor": 0}}
//   material "<path>.mat.json" or inline: {"name": "grey", "shader": "UI/Grey", "floats": {"_GrayFactor": 0.5}}
// "name" defaults to the resource's name, "supported" to true.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Shader {
public:
    std::string name;
    bool isSupported = true;
    std::map<std::string, float, std::less<>> floatDefaults;  // the declared float properties

    // The shader of that name: one added with AddBuiltIn, else the packaged description
    // "Shaders/<name>.shader.json"; null when neither exists (the resources log a missing file
    // once).
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Makes a shader findable by its name (replacing one of the same name).
    static void AddBuiltIn(std::shared_ptr<Shader> shader);
    static void RemoveBuiltIn(std::string_view name);

    // Null with the reason in `error` when malformed.
    static std::shared_ptr<Shader> FromJson(const nlohmann::json& j, const std::string& defaultName, std::string& error);
};

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    Material(const Material& other) = default;  // the same shader and values, independent from then on
    Material& operator=(const Material& other) = default;

    std::string name;
    std::shared_ptr<Shader> shader;

    // Sets a value, whether or not the shader declares the property.
    void SetFloat(std::string_view property, float value);
    // The value set, else the shader's default, else 0.
    float GetFloat(std::string_view property) const;
    // Declared by the shader or set on this material.
    bool HasProperty(std::string_view property) const;

    // A packaged material "<path>.mat.json", shared through the resource cache.
    static std::shared_ptr<Material> Load(const std::string& path);
    // Null with the reason in `error` when malformed. An unknown shader name leaves the
    // material without a shader.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& defaultName, std::string& error);
    nlohmann::json ToJson() const;

    // Makes the ".shader.json" and ".mat.json" kinds known to the resources.
    static void RegisterResourceKinds();

private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
