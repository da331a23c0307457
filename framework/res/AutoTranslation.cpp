/*
 * Two components turn a stored key into the text shown on their object. Setting a key, waking up
 * and the static ReTranslationAll all end in Translate, which asks TDLanguageTable through LookUp;
 * AutoTranslation then passes the result through ApplyPostType, whose case changes run on MapCase
 * with UpperOf or LowerOf. ReTranslationAll starts from the object given to
 * TranslationUIRoot::Set, so it does nothing before that call. Reading template properties stores
 * the values without translating, which is left to Awake.
 */
#include "framework/res/AutoTranslation.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/Utf8.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/ResLog.h"

namespace vantor {
namespace {

// A function-local static is built at first use, so Set and Get do not depend on the order in
// which globals are initialised.
engine::Ref<engine::GameObject>& UIRoot() {
    static engine::Ref<engine::GameObject> root;
    return root;
}

// Arguments that are set but empty still go through GetFormat; Get serves components without an
// argument list.
std::string LookUp(const std::string& key, const std::optional<std::vector<FormatArg>>& args) {
    if (args) return TDLanguageTable::GetFormat(key, std::span<const FormatArg>(*args));
    return TDLanguageTable::Get(key);
}

// ---- Case of UTF-8 texts ------------------------------------------------------------------------
//
// Simple (one to one) case mappings of the scripts the game's languages are written in: Basic
// Latin, Latin-1, Latin Extended-A and -B (the parts used by European languages and Vietnamese),
// Latin Extended Additional, Greek and Cyrillic. A pair block is a range where upper and lower
// case alternate; `upperEven` tells whether the upper-case letter has the even code point.

struct PairBlock {
    char32_t first, last;
    bool upperEven;
};

// Code points that break the alternation, such as 0x0130, 0x0131, 0x0138, 0x0178 and 0x017F, lie
// in the gaps between blocks. A block must start on an upper-case letter and end on a lower-case
// one, or the c + 1 and c - 1 steps would leave it.
constexpr PairBlock kPairBlocks[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x01A0, 0x01A1, true},  {0x01AF, 0x01B0, false}, {0x01CD, 0x01DC, false},
    {0x01DE, 0x01EF, true},  {0x01F8, 0x021F, true},  {0x0222, 0x0233, true},  {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},
    {0x1EA0, 0x1EFF, true},
};

const PairBlock* PairBlockOf(char32_t c) {
    for (const auto& block : kPairBlocks)
        if (c >= block.first && c <= block.last) return &block;
    return nullptr;
}

// With upperEven, the odd 0x0101 is lower case and its partner is 0x0100; in the block from 0x0139
// the even 0x013A is the lower-case one.
bool IsUpperInBlock(const PairBlock& b, char32_t c) { return ((c % 2) == 0) == b.upperEven; }

char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c == 0x00B5) return 0x039C;
    // 0x00F7 is the division sign; minus 0x20 would turn it into the multiplication sign 0x00D7.
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    if (c == 0x0131) return 'I';
    if (c == 0x017F) return 'S';
    if (const PairBlock* b = PairBlockOf(c)) return IsUpperInBlock(*b, c) ? c : c - 1;
    // Final sigma 0x03C2 shares the capital 0x03A3 with 0x03C3; minus 0x20 would give the
    // unassigned 0x03A2.
    if (c >= 0x03B1 && c <= 0x03CB) return c == 0x03C2 ? 0x03A3 : c - 0x20;
    if (c == 0x03AC) return 0x0386;
    // Accented vowels lie at other distances from their capitals: 0x03AD - 0x25 is 0x0388, and
    // further down 0x03CD - 0x3F is 0x038E.
    if (c >= 0x03AD && c <= 0x03AF) return c - 0x25;
    if (c == 0x03CC) return 0x038C;
    if (c == 0x03CD || c == 0x03CE) return c - 0x3F;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if (c == 0x04CF) return 0x04C0;
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 0x20;
    if (c == 0x0178) return 0x00FF;
    // Dotted 0x0130 becomes a plain i, and UpperOf makes dotless 0x0131 a plain I, so neither
    // comes back after a change of case and its reverse.
    if (c == 0x0130) return 'i';
    if (const PairBlock* b = PairBlockOf(c)) return IsUpperInBlock(*b, c) ? c + 1 : c;
    if ((c >= 0x0391 && c <= 0x03A1) || (c >= 0x03A3 && c <= 0x03AB)) return c + 0x20;
    if (c == 0x0386) return 0x03AC;
    if (c >= 0x0388 && c <= 0x038A) return c + 0x25;
    if (c == 0x038C) return 0x03CC;
    if (c == 0x038E || c == 0x038F) return c + 0x3F;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c == 0x04C0) return 0x04CF;
    return c;
}

// Maps the first `limit` code points of `s`; the rest is copied as it is.
template <class Map>
std::string MapCase(const std::string& s, Map map, size_t limit) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    // A malformed piece counts towards the limit too, so with limit 1 a text that starts with one
    // comes back unchanged.
    for (size_t mapped = 0; i < s.size() && mapped < limit; ++mapped) {
        const engine::utf8::Sequence q = engine::utf8::At(s, i);
        if (q.valid) engine::utf8::Append(out, map(q.codePoint));
        else out.append(s, i, q.length);  // a malformed piece is copied as it is
        i += q.length;
    }
    out.append(s, i, std::string::npos);
    return out;
}

using PostType = AutoTranslation::TransTxtPostType;

// The index is the enum value: PostTypeOf casts it and WriteProperties looks names up by it, so
// the order must follow TransTxtPostType.
constexpr const char* kPostTypeNames[] = {"None", "ToUpper", "ToLower", "Capital1st", "Capital1stAny"};

// Accepts a whole number from 0 to 4 or an exactly spelled name; 5, 2.0 and "toupper" all reach
// the throw.
PostType PostTypeOf(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v >= 0 && v <= 4) return static_cast<PostType>(v);
    } else if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (int v = 0; v <= 4; ++v)
            if (name == kPostTypeNames[v]) return static_cast<PostType>(v);
    }
    throw std::invalid_argument("AutoTranslation: \"type\" must be None, ToUpper, ToLower, Capital1st or Capital1stAny");
}

std::string KeyOf(const nlohmann::json& props) {
    auto it = props.find("key");
    if (it == props.end()) return std::string();
    if (!it->is_string()) throw std::invalid_argument("\"key\" must be a text");
    return it->get<std::string>();
}

}  // namespace

// ---- TranslationUIRoot -------------------------------------------------------------------------

void TranslationUIRoot::Set(engine::GameObject* root) { UIRoot() = root; }
engine::GameObject* TranslationUIRoot::Get() { return UIRoot().get(); }

// ---- AutoTranslate -----------------------------------------------------------------------------

void AutoTranslate::SetKey(std::string key) {
    // m_Value stays, so arguments from an earlier SetKeyValue are used with the new key as well.
    m_Key = std::move(key);
    Translate();
}

void AutoTranslate::SetKeyValue(std::string key, std::vector<FormatArg> args) {
    m_Key = std::move(key);
    m_Value = std::move(args);
    Translate();
}

void AutoTranslate::Translate() {
    engine::GameObject* go = gameObject();
    if (!go) return;
    if (auto* text = go->GetComponent<engine::Text>()) {
        text->set_text(LookUp(m_Key, m_Value));
        return;
    }
    // Finding an image is enough to keep this quiet; its picture is not changed here.
    m_Image = go->GetComponent<engine::Image>();
    if (!m_Image) reslog::Error("Not Find Text Or Image Componment On:" + go->name());
}

void AutoTranslate::ReTranslationAll() {
    engine::GameObject* root = TranslationUIRoot::Get();
    if (!root) return;
    for (AutoTranslate* t : root->GetComponentsInChildren<AutoTranslate>()) t->Translate();
}

void AutoTranslate::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) { m_Key = KeyOf(props); }

void AutoTranslate::WriteProperties(nlohmann::json& props) const { props["key"] = m_Key; }

// ---- AutoTranslation ---------------------------------------------------------------------------

void AutoTranslation::SetKey(std::string key) {
    m_Key = std::move(key);
    Translate();
}

void AutoTranslation::SetKeyValue(std::string key, std::vector<FormatArg> args) {
    m_Key = std::move(key);
    m_Value = std::move(args);
    Translate();
}

void AutoTranslation::Translate() {
    engine::GameObject* go = gameObject();
    if (!go) return;
    // While no text is found the reference stays empty, so the search and the error repeat at the
    // next call.
    if (!m_Text) {
        m_Text = go->GetComponent<engine::Text>();
        if (!m_Text) {
            reslog::Error("Not Find Text Componment On:" + go->name());
            return;
        }
    }
    // The case change comes after formatting and so covers inserted arguments: with ToUpper, "hi
    // {0}" and "bob" show "HI BOB".
    m_Text->set_text(ApplyPostType(LookUp(m_Key, m_Value), m_Type));
}

void AutoTranslation::ReTranslationAll() {
    engine::GameObject* root = TranslationUIRoot::Get();
    if (!root) return;
    for (AutoTranslation* t : root->GetComponentsInChildren<AutoTranslation>()) t->Translate();
}

std::string AutoTranslation::ApplyPostType(const std::string& text, TransTxtPostType type) {
    if (text.empty()) return text;
    switch (type) {
        case TransTxtPostType::None:
            return text;
        case TransTxtPostType::ToUpper:
            return MapCase(text, UpperOf, std::string::npos);
        case TransTxtPostType::ToLower:
            return MapCase(text, LowerOf, std::string::npos);
        case TransTxtPostType::Capital1st:
            return MapCase(text, UpperOf, 1);
        case TransTxtPostType::Capital1stAny:
            // Tests the first byte: "élan" starts with 0xC3 and stays as it is, while Capital1st
            // makes it "Élan".
            if (text[0] >= 'a' && text[0] <= 'z') return MapCase(text, UpperOf, 1);
            return text;
    }
    return text;
}

void AutoTranslation::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    m_Key = KeyOf(props);
    // Without "type" the current post type stays, whereas a missing "key" has just emptied m_Key.
    if (auto it = props.find("type"); it != props.end()) m_Type = PostTypeOf(*it);
}

void AutoTranslation::WriteProperties(nlohmann::json& props) const {
    props["key"] = m_Key;
    props["type"] = kPostTypeNames[static_cast<int>(m_Type)];
}

// ---- Registration ------------------------------------------------------------------------------

void RegisterTranslationComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<AutoTranslate>();
    registry.Register<AutoTranslation>();
}

}  // namespace vantor
