// Atlas sprites, country icons, texture sprites and the height sorter.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Guid.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/media/Renderer.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/res/I18Mgr.h"
#include "framework/ui/SpriteHelpers.h"
#include "framework/ui/SpritesHandler.h"
#include "framework/ui/UIComponents.h"
#include "support/LogCapture.h"

using namespace vantor;

namespace {

// Each test works on a small packaged folder of its own, with one country atlas and one texture.
class SpriteHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Startup::Init();
        RegisterUIComponents();
        SpritesHandler::InstallSpriteLookup();
        engine::Engine::ResetForTests();
        root_ = engine::fs::Join(engine::Paths::TemporaryPath(), "sprite-test-" + engine::NewGuid());
        // Also creates Resources on the way. It has to come before the Write calls, because a file
        // stream does not create missing folders.
        engine::fs::CreateDirectories(root_ + "/Resources/Icons");
        engine::Paths::SetPackagedDataPath(root_);
        Write("Resources/CountriesAltas.sprites.json",
              R"({"sprites": [{"name": "US_en", "width": 30, "height": 20}, {"name": "FR_fr", "width": 24, "height": 16},
                              {"name": "FR_en", "width": 12, "height": 8}]})");
        Write("Resources/Icons/coin.texture.json", R"({"width": 64, "height": 32})");
        // The singletons are reset once the new folder is in place, so a sprite cached by an
        // earlier test cannot answer for this one.
        SpriteHandler::ResetInstance();
        SpriteLoader::ResetInstance();
    }
    void TearDown() override {
        // The language is shared by the whole process and the country test changes it, so it goes
        // back to English.
        I18Mgr::S().SetLang("en");
        engine::Engine::ResetForTests();
        // The next test uses the same resource names below another folder, so nothing loaded from
        // this one may stay.
        engine::Resources::UnloadUnusedAssets();
        engine::Paths::SetPackagedDataPath("");
        engine::fs::Remove(root_);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the call returns.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
    std::string root_;
    testsupport::LogCapture logs_;
};

}  // namespace

TEST_F(SpriteHelpersTest, CountryIconsFallBackToEnglishAndKeepTheImageWhenBothAreMissing) {
    struct Case {
        std::string lang, key;
        int width;  // 0: the image keeps its sprite
    };
    // Sprites are named key_language. "fr" with FR finds FR_fr (24). "fr" with US finds no US_fr
    // and takes US_en (30). "en" with FR takes FR_en (12). DE has neither, so the image is left
    // alone.
    const Case cases[] = {{"fr", "FR", 24}, {"fr", "US", 30}, {"en", "FR", 12}, {"fr", "DE", 0}};
    for (const Case& c : cases) {
        I18Mgr::S().SetLang(c.lang);
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Flag");
        auto* image = go->AddComponent<engine::Image>();
        // No sprite in the atlas is 1 wide, so a width of 1 afterwards proves that the image kept
        // this one.
        auto keep = std::make_shared<engine::Sprite>();
        keep->width = 1;
        image->set_sprite(keep);
        SpriteHandler::S().SetCountriesIcon(image, c.key, true);
        EXPECT_EQ(image->sprite()->width, c.width ? c.width : 1) << c.lang << c.key;
        if (c.width) {
            // The image's rectangle takes on the width of the icon, not just the sprite.
            EXPECT_EQ(dynamic_cast<engine::RectTransform*>(go->transform())->sizeDelta().x, c.width);
        }
    }
}

TEST_F(SpriteHelpersTest, AMissingAtlasIsReportedEveryTimeAndTexturesBecomeCentredSprites) {
    EXPECT_EQ(SpriteHandler::S().GetSprite("NoAtlas", "x"), nullptr);
    // Asked twice on purpose: the failed lookup is not remembered in silence, and each call logs
    // its own line.
    EXPECT_EQ(SpriteHandler::S().GetSprite("NoAtlas", "x"), nullptr);
    EXPECT_EQ(logs_.countContaining("Not Find Atlas:NoAtlas"), 2);

    // With a single argument the path names a texture, not an atlas. The sprite takes the size
    // from coin.texture.json and gets its pivot in the middle.
    auto sprite = SpriteHandler::S().GetSprite("Icons/coin");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 64);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    auto named = SpriteLoader::S().GetSpriteByName("Icons/coin");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, "Icons/coin");
    // Compares the sprites themselves, so this must be the same object as before and not a new one
    // with equal values.
    EXPECT_EQ(SpriteLoader::S().GetSpriteByName("Icons/coin"), named);  // cached
    EXPECT_EQ(SpriteLoader::S().GetSpriteByName("Icons/none"), nullptr);
}

TEST_F(SpriteHelpersTest, TheHeightSorterDrawsLowerObjectsInFrontAndCanRunOnce) {
    auto* root = engine::GameObject::Create("Root");
    auto* low = engine::GameObject::Create("Low", root->transform());
    auto* high = engine::GameObject::Create("High", root->transform());
    low->transform()->set_position({0, -1, 0});
    high->transform()->set_position({0, 2, 0});
    auto* lowR = low->AddComponent<engine::Renderer>();
    auto* highR = high->AddComponent<engine::Renderer>();
    // The option goes in by way of ReadProperties, the route that template properties take.
    nlohmann::json props = {{"runOnce", true}};
    auto* sorter = root->AddComponent<PosRendererSorter>();
    engine::TemplateContext ctx(root);
    sorter->ReadProperties(props, ctx);
    engine::Engine::StepFrames(1);
    // Both values fit -3000 - 100 * y: y = -1 gives -2900 and y = 2 gives -3200. The lower object
    // has the larger order and is drawn in front.
    EXPECT_EQ(lowR->sortingOrder, -2900);
    EXPECT_EQ(highR->sortingOrder, -3200);
    EXPECT_GT(lowR->sortingOrder, highR->sortingOrder);
    engine::Engine::StepFrames(1);
    // With runOnce the sorter removes itself after its work, while the orders it set stay on the
    // renderers.
    EXPECT_EQ(root->GetComponent<PosRendererSorter>(), nullptr);
}
