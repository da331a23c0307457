#pragma once
// Texts that localise themselves from the language table.
//
// A UI object whose text comes from the language table carries one of two components with the
// text's key (usually set in the panel's template). Each fills its object's text when it is
// created and whenever its key changes; after a language switch the table module re-reads the
// language table and then re-translates every AutoTranslation under the UI root
// (AutoTranslation::ReTranslationAll), so open panels follow the new language.
//
//  - AutoTranslate looks the object's text component up on every translation; an object with
//    an image and no text is left alone (images are translated by a component of the UI
//    framework).
//  - AutoTranslation keeps the text component it found first and can change the case of the
//    shown text (TransTxtPostType).
//
// Both are engine components, main thread only. Register them for templates with
// RegisterTranslationComponents(); template properties: "key" (text), and for AutoTranslation
// also "type" ("None", "ToUpper", "ToLower", "Capital1st", "Capital1stAny", or its number).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/text/Format.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vantor {

// The UI root of the panel manager: re-translation after a language switch looks only under
// it. The UI framework is built on top of this library, so the panel manager hands its root
// over here when it creates it. Held weakly: a destroyed root reads as none. Until a root is
// set, ReTranslationAll finds nothing to translate. Main thread only.
class TranslationUIRoot {
public:
    static void Set(engine::GameObject* root);
    static engine::GameObject* Get();
};

class AutoTranslate : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AutoTranslate)
public:
    AutoTranslate() = default;
    // A copy (instantiation) keeps the key and arguments; it finds its own image.
    AutoTranslate(const AutoTranslate& other) : MonoBehaviour(other), m_Key(other.m_Key), m_Value(other.m_Value) {}

    void SetKey(std::string key);
    // A key whose text has composite placeholders ("{0}", "{1}" ...) and the arguments for them.
    void SetKeyValue(std::string key, std::vector<FormatArg> args);
    const std::string& sKey() const { return m_Key; }

    // Sets the object's text from the language table: Get(key), or GetFormat(key, arguments)
    // when arguments were given. Without a text component, an object without an image either
    // logs the error "Not Find Text Or Image Componment On:" + the object's name.
    void Translate();

    // Translate on every AutoTranslate of an active object under the UI root.
    static void ReTranslationAll();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void Awake() override { Translate(); }

private:
    std::string m_Key;
    engine::Ref<engine::Image> m_Image;
    std::optional<std::vector<FormatArg>> m_Value;
};

class AutoTranslation : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AutoTranslation)
public:
    // How the looked-up text is changed before it is shown.
    enum class TransTxtPostType {
        None = 0,
        ToUpper = 1,        // the whole text upper case
        ToLower = 2,        // the whole text lower case
        Capital1st = 3,     // the first character upper case, the rest as it is
        Capital1stAny = 4,  // as Capital1st, but only when the text starts with a to z
    };

    AutoTranslation() = default;
    // A copy (instantiation) keeps the key, arguments and post type; it finds its own text.
    AutoTranslation(const AutoTranslation& other)
        : MonoBehaviour(other), m_Key(other.m_Key), m_Type(other.m_Type), m_Value(other.m_Value) {}

    void SetKey(std::string key);
    void SetKeyValue(std::string key, std::vector<FormatArg> args);
    const std::string& sKey() const { return m_Key; }
    TransTxtPostType type() const { return m_Type; }
    // Takes effect at the next translation.
    void set_type(TransTxtPostType type) { m_Type = type; }

    // Finds the object's text component once (an object without one logs the error
    // "Not Find Text Componment On:" + the object's name and is left alone), then sets it as
    // AutoTranslate does and applies the post type.
    void Translate();

    // Translate on every AutoTranslation of an active object under the UI root. The table
    // module calls it once the language table of a new language is read.
    static void ReTranslationAll();

    // The post type applied to a text. Case changes cover the letters of the Latin, Greek and
    // Cyrillic scripts (one code point to one code point, whatever the device language); other
    // characters and malformed UTF-8 bytes are kept as they are.
    static std::string ApplyPostType(const std::string& text, TransTxtPostType type);

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void Awake() override { Translate(); }

private:
    std::string m_Key;
    engine::Ref<engine::Text> m_Text;
    TransTxtPostType m_Type = TransTxtPostType::None;
    std::optional<std::vector<FormatArg>> m_Value;
};

// Registers AutoTranslate and AutoTranslation with the engine's ComponentRegistry so that
// templates can name them. Call once at start-up, after the engine's own registration; safe to
// call more than once.
void RegisterTranslationComponents();

}  // namespace vantor
