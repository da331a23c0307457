/*
 * Covers finding a sprite by name and the loader that reads packaged files. The lookup first asks
 * the loader for an asset with the sprite's own name; only when that yields no sprite does it load
 * the data set, hand it to the global handler and ask the handler for the name. The fakes record
 * what was loaded and how often the set was replaced, so the tests can check the steps as well as
 * the result. The last test drives the real loader over files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/LogCapture.h"
#include "framework/core/TempDir.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/resources/Resources.h"
#include "framework/core/scene/SpriteExtensions.h"

using namespace vantor;
using testsupport::LogCapture;
using vantor::test::TempDir;

namespace {

// Stands for the UI framework's sprite data set.
struct FakeSet {
    // The one sprite name this set contains.
    std::string only;
};

// Serves assets from a map and notes every requested name in order, misses included. An unknown
// name gives an empty ResAsset, as for a failed load.
class FakeLoader final : public ISyncResLoader {
public:
    std::map<std::string, ResAsset> assets;
    std::vector<std::string> asked;
    ResAsset LoadSync(const std::string& name) override {
        asked.push_back(name);
        const auto it = assets.find(name);
        return it == assets.end() ? ResAsset() : it->second;
    }
};

class FakeHandler final : public ISpritesHandler {
public:
    std::shared_ptr<FakeSet> set;
    int replaced = 0;
    bool UseSingleDataSet(const ResAsset& asset) override {
        auto s = asset.As<FakeSet>();
        // An asset of another type is refused before anything changes, so the previous set stays
        // in use and replaced is not counted up.
        if (!s) return false;
        set = std::move(s);
        ++replaced;
        return true;
    }
    std::shared_ptr<engine::Sprite> FindSprite(const std::string& name) const override {
        if (!set || set->only != name) return nullptr;
        auto sprite = std::make_shared<engine::Sprite>();
        // The prefix lets a test tell a sprite made by the handler from one the loader returned
        // directly.
        sprite->name = "from set " + name;
        return sprite;
    }
};

std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// Installs a new handler for each test and removes it afterwards, because the handler is global
// and would otherwise carry its set into the next test.
class SpriteLookupTest : public ::testing::Test {
protected:
    void SetUp() override { CustomExtensions::SetGlobalSprHandler(handler); }
    void TearDown() override { CustomExtensions::SetGlobalSprHandler(nullptr); }
    std::shared_ptr<FakeHandler> handler = std::make_shared<FakeHandler>();
    FakeLoader loader;
};

}  // namespace

TEST_F(SpriteLookupTest, ASpriteOfThatNameWinsWithoutTouchingTheSets) {
    const auto direct = Sprite("joker");
    loader.assets["joker"] = ResAsset(direct);
    // This set contains a joker as well, so the result shows which source takes precedence.
    loader.assets["Atlas/cards"] = ResAsset(std::make_shared<FakeSet>(FakeSet{"joker"}));

    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Atlas/cards", "joker"), direct);
    EXPECT_EQ(loader.asked, std::vector<std::string>{"joker"});
    EXPECT_EQ(handler->replaced, 0);
}

TEST_F(SpriteLookupTest, OtherwiseTheDataSetBecomesTheSharedHandlersOnlySet) {
    loader.assets["Atlas/cards"] = ResAsset(std::make_shared<FakeSet>(FakeSet{"club_1"}));
    loader.assets["Atlas/backs"] = ResAsset(std::make_shared<FakeSet>(FakeSet{"back_blue"}));

    const auto club = CustomExtensions::FindSprite(loader, "Atlas/cards", "club_1");
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->name, "from set club_1");
    // The order matters: the sprite's own name is tried first and the set only after that has
    // missed.
    EXPECT_EQ(loader.asked, (std::vector<std::string>{"club_1", "Atlas/cards"}));

    // Each fallback replaces the shared set, also when the name is not in the new one.
    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Atlas/backs", "club_1"), nullptr);
    EXPECT_EQ(handler->replaced, 2);
    EXPECT_EQ(handler->set->only, "back_blue");
    EXPECT_EQ(CustomExtensions::GlobalSprHandler(), handler.get());
}

TEST_F(SpriteLookupTest, NothingIsFoundWhenTheAssetIsNoDataSetOrNoHandlerIsInstalled) {
    loader.assets["Atlas/cards"] = ResAsset(std::make_shared<FakeSet>(FakeSet{"club_1"}));
    loader.assets["Texts/readme"] = ResAsset(std::make_shared<engine::TextAsset>());
    // Gives the handler a valid set first, so the failed lookups that follow have something they
    // could wrongly replace.
    ASSERT_NE(CustomExtensions::FindSprite(loader, "Atlas/cards", "club_1"), nullptr);

    // Neither a text nor a missing asset touches the set the handler has.
    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Texts/readme", "club_1"), nullptr);
    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Atlas/missing", "club_1"), nullptr);
    EXPECT_EQ(handler->replaced, 1);
    EXPECT_EQ(handler->set->only, "club_1");

    // The same lookup succeeded above. Without a handler nothing can read the data set, even
    // though it loads.
    CustomExtensions::SetGlobalSprHandler(nullptr);
    EXPECT_EQ(CustomExtensions::GlobalSprHandler(), nullptr);
    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Atlas/cards", "club_1"), nullptr);
}

namespace {
struct Recipe {
    std::string text;
};
}  // namespace

TEST(PackagedResLoaderTest, LoadsTheKindWhoseFileIsThereAndReportsMissingNames) {
    TempDir assets;
    ASSERT_TRUE(engine::fs::WriteAtomic(assets / "Resources/Sprites/back.sprite.json",
                                        R"({"name":"back","width":190,"height":271})"));
    ASSERT_TRUE(engine::fs::WriteAtomic(assets / "Resources/Food/soup.recipe.json", "hot water"));
    engine::Paths::SetPackagedDataPath(assets.path());
    // Both registrations are needed: this one teaches Resources how to turn such a file into a
    // Recipe, the one on PackagedResLoader makes the loader try that kind.
    engine::Resources::RegisterKind<Recipe>(".recipe.json", [](const engine::ResourceFile& f) {
        return std::make_shared<Recipe>(Recipe{f.content});
    });
    PackagedResLoader::RegisterKind<Recipe>(".recipe.json");
    PackagedResLoader loader;
    LogCapture log;

    // Names are passed without a suffix; the loader finds the kind by trying the registered ones.
    const auto back = loader.LoadSync("Sprites/back").As<engine::Sprite>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 190);
    const auto soup = loader.LoadSync("Food/soup").As<Recipe>();
    ASSERT_NE(soup, nullptr);
    EXPECT_EQ(soup->text, "hot water");
    EXPECT_TRUE(log.empty());  // no "not found" line for the kinds that were not there

    EXPECT_EQ(loader.LoadSync("Sprites/none").object, nullptr);
    EXPECT_EQ(log.countContaining("Failed to Load Res:Sprites/none"), 1u);
    EXPECT_EQ(loader.LoadSync("").object, nullptr);
    EXPECT_EQ(log.countContaining("Res Name Is Null."), 1u);

    // Through the lookup: a packaged sprite is found by its own name.
    EXPECT_EQ(CustomExtensions::FindSprite(loader, "Atlas/none", "Sprites/back"), back);
    // The packaged path is global and points into the temporary folder, so it is reset before the
    // test ends.
    engine::Paths::SetPackagedDataPath("");
}
