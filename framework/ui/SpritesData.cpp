/*
 * Holds a named set of sprites and reads it from a JSON resource file. The list is the source of
 * truth; the name map is derived from it on the first lookup or addition and then kept in step by
 * the methods that change the list. Where names repeat, the earliest sprite wins, both when the
 * map is built and when sprites are added. Loading reports its failure as text, which the
 * registered resource loader logs with the file name.
 */
#include "framework/ui/SpritesData.h"

#include <nlohmann/json.hpp>

#include "engine/base/PlatformLog.h"
#include "engine/resources/Resources.h"

namespace vantor {

namespace {

using json = nlohmann::json;

// Checks the 64-bit value before narrowing it to int, and leaves `out` untouched on failure.
bool WholePixels(const json& j, const char* field, int& out) {
    if (!j.contains(field) || !j[field].is_number_integer()) return false;
    const auto v = j[field].get<int64_t>();
    if (v < 0 || v > 1'000'000) return false;
    out = static_cast<int>(v);
    return true;
}

// An inline sprite description, with the fields of a packaged ".sprite.json".
std::shared_ptr<engine::Sprite> InlineSprite(const json& j, std::string& why) {
    auto s = std::make_shared<engine::Sprite>();
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get_ref<const std::string&>().empty()) {
        why = "a sprite needs a \"name\"";
        return nullptr;
    }
    s->name = j["name"].get<std::string>();
    if (!WholePixels(j, "width", s->width) || !WholePixels(j, "height", s->height)) {
        why = "sprite \"" + s->name + "\": \"width\" and \"height\" must be whole numbers of pixels";
        return nullptr;
    }
    // The pivot is optional, and without it the Sprite's default stays. One that is present but
    // malformed rejects the sprite.
    if (j.contains("pivot")) {
        const json& p = j["pivot"];
        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
            s->pivot = {p[0].get<float>(), p[1].get<float>()};
        } else if (p.is_object() && p.contains("x") && p.contains("y") && p["x"].is_number() && p["y"].is_number()) {
            s->pivot = {p["x"].get<float>(), p["y"].get<float>()};
        } else {
            why = "sprite \"" + s->name + "\": \"pivot\" must be [x, y] or {\"x\":..,\"y\":..}";
            return nullptr;
        }
    }
    return s;
}

}  // namespace

void SpritesData::BuildMap() const {
    // From the last entry to the first, so that the earliest sprite of a name is the one kept.
    m_SpritesMap.emplace();
    // For a list a1, b, a2, where a1 and a2 share a name, a2 is written first and a1 then replaces
    // it. Null entries are skipped.
    for (auto it = m_SpriteList.rbegin(); it != m_SpriteList.rend(); ++it)
        if (*it) (*m_SpritesMap)[(*it)->name] = *it;
}

void SpritesData::AddSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!sprite) return;
    // The map of a set loaded from its file is built from the stored list, so nothing is lost.
    if (!m_SpritesMap) BuildMap();
    // A name already present drops the new sprite and leaves list and map unchanged.
    if (m_SpritesMap->count(sprite->name)) return;
    (*m_SpritesMap)[sprite->name] = sprite;
    // Comes last because the move empties `sprite`, which the map entry above still needs.
    m_SpriteList.push_back(std::move(sprite));
}

void SpritesData::ClearAllSprites() {
    m_SpriteList.clear();
    // Leaves a built but empty map, so old names are gone and the next AddSprite needs no rebuild.
    m_SpritesMap.emplace();
}

std::shared_ptr<engine::Sprite> SpritesData::Find(const std::string& name) const {
    // An empty list returns before any map is built.
    if (name.empty() || m_SpriteList.empty()) return nullptr;
    if (!m_SpritesMap) BuildMap();
    const auto found = m_SpritesMap->find(name);
    return found == m_SpritesMap->end() ? nullptr : found->second;
}

// Returns null on failure and fills `error` if the caller passed one. One bad inline description
// or an entry of another type rejects the whole set, while a packaged sprite that cannot be loaded
// only shortens it.
std::shared_ptr<SpritesData> SpritesData::FromJson(std::string_view text, const std::string& fileName,
                                                   std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<SpritesData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    const json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    // The file name serves as the atlas name unless the JSON gives one.
    std::string atlas = fileName;
    if (j.contains("atlasName")) {
        if (!j["atlasName"].is_string()) return fail("\"atlasName\" must be a text");
        atlas = j["atlasName"].get<std::string>();
    }
    if (!j.contains("sprites") || !j["sprites"].is_array()) return fail("\"sprites\" must be a list");
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const json& entry : j["sprites"]) {
        if (entry.is_string()) {
            // A packaged sprite: one that is missing is logged by the resources and left out.
            if (auto s = engine::Resources::LoadSprite(entry.get<std::string>())) sprites.push_back(std::move(s));
        } else if (entry.is_object()) {
            std::string why;
            auto s = InlineSprite(entry, why);
            if (!s) return fail(why);
            sprites.push_back(std::move(s));
        } else {
            return fail("a sprite entry must be a resource path or a sprite description");
        }
    }
    return std::make_shared<SpritesData>(std::move(atlas), std::move(sprites));
}

// FromJson does not log its reason, so the loader does it here, where the file is known.
void SpritesData::RegisterResourceKind() {
    engine::Resources::RegisterKind<SpritesData>(
        kSuffix,
        [](const engine::ResourceFile& f) -> std::shared_ptr<SpritesData> {
            std::string why;
            auto data = FromJson(f.content, f.name, &why);
            if (!data) engine::PlatformLog::Error("Resources: \"" + f.file + "\" cannot be used: " + why);
            return data;
        },
        "sprite data");
}

}  // namespace vantor
