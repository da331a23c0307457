/*
 * Checks how sprites are found by name in one set and across a stack of sets, how the JSON form of
 * a set is parsed, and how packaged sets back the framework's sprite lookup. The first three tests
 * work on objects and text held in memory. The last one writes files into a temporary directory
 * and follows a request from CustomExtensions::FindSprite through the loader to the shared
 * handler. It changes process-wide state, the packaged data path and the global handler, and so
 * clears both before it returns.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "framework/core/TempDir.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/scene/SpriteExtensions.h"
#include "framework/ui/SpritesData.h"
#include "framework/ui/SpritesHandler.h"

using namespace vantor;
using testsupport::LogCapture;
using vantor::test::TempDir;

namespace {

// The tests compare the returned pointers, so two sprites with one name can still be told apart.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name, int width = 10) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = width;
    return s;
}

std::shared_ptr<SpritesData> Set(std::vector<std::shared_ptr<engine::Sprite>> sprites) {
    return std::make_shared<SpritesData>("set", std::move(sprites));
}

}  // namespace

TEST(SpritesDataTest, FindsByNameWithTheEarliestOfADuplicateNameAndSkipsEmptyEntries) {
    const auto first = Sprite("club_1", 1), second = Sprite("club_1", 2), heart = Sprite("heart_7");
    // The null sits ahead of the heart, so finding heart_7 shows that the search steps over an
    // empty entry. The two club_1 sprites are at index 0 and 3, and index 0 has to win.
    const SpritesData data("cards", {first, nullptr, heart, second});
    EXPECT_EQ(data.Find("club_1"), first);
    EXPECT_EQ(data.Find("heart_7"), heart);
    EXPECT_EQ(data.Find("spade_2"), nullptr);
    // An empty name matches nothing, not even the null entry.
    EXPECT_EQ(data.Find(""), nullptr);
    EXPECT_EQ(SpritesData().Find("club_1"), nullptr);
}

TEST(SpritesHandlerTest, SearchesTheLastSetFirstAndSkipsEmptySets) {
    const auto early = Sprite("back", 1), late = Sprite("back", 2), only = Sprite("joker");
    // Searching from the back, "back" is met first in the set at index 2. "joker" is not there, so
    // the search passes the null at index 1 and ends at index 0.
    SpritesHandler handler({Set({early, only}), nullptr, Set({late})});
    EXPECT_EQ(handler.FindSprite("back"), late);
    EXPECT_EQ(handler.FindSprite("joker"), only);
    EXPECT_EQ(handler.FindSprite("none"), nullptr);
    EXPECT_EQ(SpritesHandler().FindSprite("back"), nullptr);

    // Only a sprite data set replaces the sets.
    EXPECT_FALSE(handler.UseSingleDataSet(ResAsset(Sprite("back"))));
    // An asset that holds nothing is refused as well. A refusal leaves the stack as it was, with
    // the null entry still counted among the three.
    EXPECT_FALSE(handler.UseSingleDataSet(ResAsset()));
    EXPECT_EQ(handler.spritesData().size(), 3u);
    const auto replacement = Set({Sprite("other")});
    EXPECT_TRUE(handler.UseSingleDataSet(ResAsset(replacement)));
    ASSERT_EQ(handler.spritesData().size(), 1u);
    EXPECT_EQ(handler.spritesData()[0], replacement);
    // The earlier sets are dropped rather than kept below the replacement, so their names no
    // longer resolve.
    EXPECT_EQ(handler.FindSprite("back"), nullptr);
}

TEST(SpritesDataTest, PackagedFormRefusesMalformedFiles) {
    struct Case {
        const char* text;
        const char* reason;  // part of the reason, or null when the file is usable
    };
    // The first two rows parse; the others each break one rule and give a fragment of the expected
    // reason. A pivot may be an object with x and y, as here, or a list of two numbers, as in the
    // end-to-end test; a list of one is refused.
    for (const Case& c : {
             Case{R"({"sprites":[]})", nullptr},
             Case{R"({"atlasName":"A","sprites":[{"name":"x","width":1,"height":2,"pivot":{"x":0,"y":1}}]})", nullptr},
             Case{"[1,2]", "not a JSON object"},
             Case{"{broken", "not a JSON object"},
             Case{R"({"atlasName":3,"sprites":[]})", "atlasName"},
             Case{R"({"atlasName":"A"})", "\"sprites\" must be a list"},
             Case{R"({"sprites":[{"width":1,"height":1}]})", "needs a \"name\""},
             Case{R"({"sprites":[{"name":"x","width":-1,"height":1}]})", "whole numbers"},
             Case{R"({"sprites":[{"name":"x","width":1.5,"height":1}]})", "whole numbers"},
             Case{R"({"sprites":[{"name":"x","width":1,"height":1,"pivot":[1]}]})", "pivot"},
             Case{R"({"sprites":[7]})", "resource path or a sprite description"},
         }) {
        SCOPED_TRACE(c.text);
        std::string why;
        const auto data = SpritesData::FromJson(c.text, "File", &why);
        if (c.reason == nullptr) {
            // Printing the reason makes an unexpected refusal explain itself.
            EXPECT_NE(data, nullptr) << why;
        } else {
            EXPECT_EQ(data, nullptr);
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
    // Without an atlasName the set takes the second argument as its name. The reason pointer may
    // be left out.
    EXPECT_EQ(SpritesData::FromJson(R"({"sprites":[]})", "File")->atlasName(), "File");
}

TEST(SpriteLookupEndToEnd, PackagedSetsServeTheFrameworkLookupOnceInstalled) {
    TempDir assets;
    ASSERT_TRUE(engine::fs::WriteAtomic(assets / "Resources/Sprites/joker.sprite.json",
                                        R"({"name":"joker","width":190,"height":271})"));
    ASSERT_TRUE(engine::fs::WriteAtomic(
        assets / "Resources/Atlas/cards.sprites.json",
        R"({"atlasName":"Cards","sprites":["Sprites/joker","Sprites/missing",
            {"name":"club_1","width":190,"height":271,"pivot":[0.5,0.25]}]})"));
    ASSERT_TRUE(engine::fs::WriteAtomic(assets / "Resources/Atlas/backs.sprites.json",
                                        R"({"sprites":[{"name":"back_blue","width":190,"height":271}]})"));
    // Short names such as Sprites/joker resolve below Resources in this directory, so the path has
    // to be set before the first lookup.
    engine::Paths::SetPackagedDataPath(assets.path());
    SpritesHandler::InstallSpriteLookup();
    PackagedResLoader loader;
    LogCapture log;

    // A packaged sprite by its own path.
    const auto joker = CustomExtensions::FindSprite(loader, "Atlas/cards", "Sprites/joker");
    ASSERT_NE(joker, nullptr);
    EXPECT_EQ(joker->name, "joker");

    // A sprite of the set: the direct load fails (and says so), the set serves it.
    const auto club = CustomExtensions::FindSprite(loader, "Atlas/cards", "club_1");
    ASSERT_NE(club, nullptr);
    // The second number of the pivot list is y, and 0.25 is exact in a float, so plain equality
    // holds.
    EXPECT_EQ(club->pivot.y, 0.25f);
    EXPECT_EQ(log.countContaining("Failed to Load Res:club_1"), 1u);
    // The set's packaged sprite is in it under its own name; the missing one is left out.
    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Atlas/cards", "joker"), joker);

    // The next fallback replaces the shared set.
    ASSERT_NE(CustomExtensions::FindSprite(loader, "Atlas/backs", "back_blue"), nullptr);
    // The global handler is reached through a base type; the cast confirms that a SpritesHandler
    // is installed there.
    auto* shared = dynamic_cast<SpritesHandler*>(CustomExtensions::GlobalSprHandler());
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared->spritesData().size(), 1u);
    // backs.sprites.json gives no atlasName, so the set is named after the last part of its path.
    EXPECT_EQ(shared->spritesData()[0]->atlasName(), "backs");
    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Atlas/backs", "club_1"), nullptr);
    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Atlas/none", "club_1"), nullptr);

    // Both settings outlive this test, and the directory behind the path does not.
    CustomExtensions::SetGlobalSprHandler(nullptr);
    engine::Paths::SetPackagedDataPath("");
}
