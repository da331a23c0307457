#pragma once
// A packaged, named list of sprites (a sprite sheet's worth of sprites looked up by name).
//
// Packaged form "<path>.sprites.json":
//   {"atlasName": "CardBacks",
//    "sprites": ["Sprites/back_red",                                    // a packaged sprite
//                {"name": "back_blue", "width": 190, "height": 271,     // or one described here,
//                 "pivot": [0.5, 0.5]}]}                                 // as in a .sprite.json
// "atlasName" defaults to the file's name. A packaged sprite that is missing is left out (the
// resources log it); a malformed file is refused as a whole.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Assets.h"

namespace vantor {

class SpritesData {
public:
    static constexpr const char* kSuffix = ".sprites.json";

    SpritesData() = default;
    SpritesData(std::string atlasName, std::vector<std::shared_ptr<engine::Sprite>> sprites)
        : m_AtlasName(std::move(atlasName)), m_SpriteList(std::move(sprites)) {}

    const std::string& atlasName() const { return m_AtlasName; }
    const std::vector<std::shared_ptr<engine::Sprite>>& spritesList() const { return m_SpriteList; }

    // Adds a sprite under its name (null and a name already present are ignored). The stored
    // list is kept even when the name map was not built yet.
    void AddSprite(std::shared_ptr<engine::Sprite> sprite);
    void ClearAllSprites();
    // A new name map from the list, from the last entry to the first, skipping empty entries.
    void BuildMap() const;

    // The sprite of that name, or null. The name map is built on the first lookup; when two
    // sprites share a name the earlier one in the list wins.
    std::shared_ptr<engine::Sprite> Find(const std::string& name) const;

    // The packaged form above; null with a reason in `error` when it is malformed. `fileName`
    // gives the default atlas name.
    static std::shared_ptr<SpritesData> FromJson(std::string_view text, const std::string& fileName,
                                                 std::string* error = nullptr);
    // Registers the kind with engine::Resources (files ending in kSuffix).
    static void RegisterResourceKind();

private:
    std::string m_AtlasName;
    std::vector<std::shared_ptr<engine::Sprite>> m_SpriteList;
    mutable std::optional<std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>> m_SpritesMap;
};

}  // namespace vantor
