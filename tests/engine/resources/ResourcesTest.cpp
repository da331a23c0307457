/*
 * Loads packaged assets from a temporary data folder and checks what comes back by path, by
 * folder, through the async queue, by registered kind and by decoding content directly. The
 * fixture writes real files under a Resources/ folder and points the engine's data path at it
 * before each test. Resources is used through static calls, so its cache and request queue outlive
 * a single test, and teardown has to empty them. Failures are seen as empty results plus captured
 * log lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <typeindex>

#include "support/LogCapture.h"
#include "../fs/TempFolder.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"

using engine::Resources;
namespace fs = engine::fs;
using testsupport::LogCapture;
using enginetest::TempFolder;

namespace {

// A packaged data folder of its own for each test.
class ResourcesTest : public ::testing::Test {
protected:
    // The data path is set before the files are written, and every file goes under Resources/, the
    // folder that load paths are relative to. Load paths leave out the suffix:
    // Config/AppConfig.json is loaded as "Config/AppConfig".
    void SetUp() override {
        engine::Paths::SetPackagedDataPath(dir.path());
        Put("Config/AppConfig.json", R"({"mode":1})");
        Put("Texts/hello.txt", "hello \xE2\x9C\x93\n");
        // The length is given explicitly because the content starts with a zero byte, at which the
        // plain C-string constructor would stop and yield an empty string.
        Put("Texts/raw.bytes", std::string("\x00\x01\xFF", 3));
        Put("Cards/back.sprite.json", R"({"name":"card_back","width":180,"height":252,"pivot":[0.5,0]})");
        Put("Cards/Faces/ace.sprite.json", R"({"width":90,"height":126,"pivot":{"x":0.25,"y":0.75}})");
        Put("Cards/notes.md", "not a resource kind");
        Put("Audio/card-wrong.clip.json", R"({"name":"card-wrong","length":0.42})");
    }
    // Pump comes first so that requests still queued are delivered while the data path is valid.
    // The unload then drops cached assets that nobody holds; the next test writes the same
    // relative paths and must not get this test's copies.
    void TearDown() override {
        Resources::Pump();
        Resources::UnloadUnusedAssets();
        engine::Paths::SetPackagedDataPath("");
    }
    // Takes the full file name with its suffix, relative to Resources/. A failed ASSERT returns
    // from this helper only; the calling test records the failure but runs on.
    void Put(const std::string& rel, const std::string& content) {
        ASSERT_TRUE(fs::WriteAtomic(dir / ("Resources/" + rel), content));
    }
    // A fixture member, so the folder outlives the test body and TearDown.
    TempFolder dir;
};

TEST_F(ResourcesTest, LoadsEachBuiltInKindByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Config/AppConfig"), std::optional<std::string>(R"({"mode":1})"));
    // A leading slash and doubled slashes are ignored: this path finds Texts/hello.txt.
    EXPECT_EQ(Resources::LoadText("/Texts//hello"), std::optional<std::string>("hello \xE2\x9C\x93\n"));
    const auto raw = Resources::LoadTextAsset("Texts/raw");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->name, "raw");
    EXPECT_EQ(raw->bytes(), std::string("\x00\x01\xFF", 3));

    const auto back = Resources::LoadSprite("Cards/back");
    ASSERT_TRUE(back);
    // The name in the JSON wins over the file's name, which would have given "back".
    EXPECT_EQ(back->name, "card_back");
    EXPECT_EQ(back->width, 180);
    EXPECT_EQ(back->height, 252);
    EXPECT_EQ(back->pivot, engine::Vector2(0.5f, 0.0f));
    // The pivot is a fraction of the size, so the pixel value is 0.5 * 180 = 90 across and 0 * 252
    // = 0 along the height.
    EXPECT_EQ(back->pivotPixels(), engine::Vector2(90.0f, 0.0f));
    const auto ace = Resources::LoadSprite("Cards/Faces/ace");
    ASSERT_TRUE(ace);
    EXPECT_EQ(ace->name, "ace");  // defaults to the file's name
    // The pivot may also be written as an object with x and y, as here, instead of the two-number
    // array used for the other card.
    EXPECT_EQ(ace->pivot, engine::Vector2(0.25f, 0.75f));

    const auto clip = Resources::LoadAudioClip("Audio/card-wrong");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "card-wrong");
    EXPECT_FLOAT_EQ(clip->length, 0.42f);

    // The same asset is shared until nobody holds it.
    EXPECT_EQ(Resources::LoadSprite("Cards/back"), back);
}

TEST_F(ResourcesTest, MissingOrBadResourcesGiveEmptyResultsAndOneLogLine) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Config/Missing").has_value());
    EXPECT_FALSE(Resources::LoadText("Config/Missing").has_value());
    EXPECT_EQ(log.entries().size(), 1u) << "a missing resource is reported once";
    EXPECT_TRUE(log.contains("Config/Missing"));
    EXPECT_FALSE(Resources::LoadSprite("Config/AppConfig"));  // a text is not a sprite
    // The target file does exist at that place, so only the refusal of ".." makes this load fail.
    EXPECT_FALSE(Resources::LoadText("../Resources/Texts/hello").has_value());  // stays inside
    EXPECT_FALSE(Resources::LoadText("").has_value());

    // In order: unparsable text, a missing height, a negative width, a fractional width, and a
    // pivot of the wrong type.
    const std::pair<const char*, const char*> badSprites[] = {
        {"Bad/a", "not json"}, {"Bad/b", R"({"width":1})"}, {"Bad/c", R"({"width":-1,"height":2})"},
        {"Bad/d", R"({"width":1.5,"height":2})"}, {"Bad/e", R"({"width":1,"height":2,"pivot":"middle"})"},
    };
    for (const auto& [path, content] : badSprites) {
        SCOPED_TRACE(path);
        Put(std::string(path) + ".sprite.json", content);
        // Counted again for every entry, so each bad file must add exactly one line of its own.
        const size_t before = log.entries().size();
        EXPECT_FALSE(Resources::LoadSprite(path));
        EXPECT_EQ(log.entries().size(), before + 1);
    }
    Put("Bad/clip.clip.json", R"({"length":"long"})");
    EXPECT_FALSE(Resources::LoadAudioClip("Bad/clip"));
    // Bad content is reported as an ordinary log line, not as an exception.
    EXPECT_EQ(log.count(engine::LogType::Exception), 0u);
}

TEST_F(ResourcesTest, LoadAllListsAFolderByKindAndLoadsOneKind) {
    const auto all = Resources::LoadAll("Cards");
    ASSERT_EQ(all.size(), 2u);  // notes.md is of no kind
    // Entries come in byte order of their paths, where capitals precede small letters:
    // "Cards/Faces/ace" sorts before "Cards/back".
    EXPECT_EQ(all[0].path, "Cards/Faces/ace");
    EXPECT_EQ(all[0].kind, "sprite");
    EXPECT_EQ(all[1].path, "Cards/back");

    const auto everything = Resources::LoadAll("");
    std::vector<std::string> paths;
    for (const auto& e : everything) paths.push_back(e.path + " " + e.kind);
    // The text kind covers several suffixes: the .json, .txt and .bytes files are all listed as
    // "text".
    EXPECT_EQ(paths, (std::vector<std::string>{"Audio/card-wrong audio clip", "Cards/Faces/ace sprite",
                                               "Cards/back sprite", "Config/AppConfig text", "Texts/hello text",
                                               "Texts/raw text"}));

    // The trailing slash makes no difference, and the typed result keeps the order of the listing.
    const auto sprites = Resources::LoadAll<engine::Sprite>("Cards/");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->name, "ace");
    EXPECT_EQ(sprites[1]->name, "card_back");
    EXPECT_TRUE(Resources::LoadAll<engine::TextAsset>("Cards").empty());
    EXPECT_TRUE(Resources::LoadAll("Nowhere").empty());
}

// Callbacks run inside Pump, never inside LoadAsync, so callers can rely on their own code
// finishing first. A failed load still calls back, with a null pointer.
TEST_F(ResourcesTest, AsyncLoadsArriveFromPumpOnly) {
    std::vector<std::string> arrived;
    auto request = Resources::LoadAsync<engine::Sprite>("Cards/back", [&](std::shared_ptr<engine::Sprite> s) {
        arrived.push_back(s ? s->name : "none");
        // A load started from a callback waits for the next pump.
        Resources::LoadAsync<engine::TextAsset>("Texts/hello", [&](std::shared_ptr<engine::TextAsset> t) {
            arrived.push_back(t ? t->name : "none");
        });
    });
    // Captures the log line caused by the missing clip below.
    LogCapture quiet;
    Resources::LoadAsync<engine::AudioClip>("Audio/none", [&](std::shared_ptr<engine::AudioClip> c) {
        arrived.push_back(c ? c->name : "none");
    });
    EXPECT_TRUE(arrived.empty());
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(Resources::PendingCount(), 2u);

    // Pump returns how many requests it delivered. The first call delivers the sprite and the
    // missing clip; the text load queued by the sprite's callback is left for the second call, and
    // the third finds nothing.
    EXPECT_EQ(Resources::Pump(), 2);
    EXPECT_EQ(arrived, (std::vector<std::string>{"card_back", "none"}));
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->asset<engine::Sprite>()->width, 180);
    EXPECT_EQ(Resources::Pump(), 1);
    EXPECT_EQ(arrived.back(), "hello");
    EXPECT_EQ(Resources::Pump(), 0);
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyWhatNobodyHolds) {
    auto held = Resources::LoadSprite("Cards/back");
    Resources::LoadSprite("Cards/Faces/ace");
    Resources::LoadText("Texts/hello");
    // The two dropped are the ace sprite, whose returned pointer was discarded, and the hello
    // text: LoadText hands out a string, so nothing holds the cached asset behind it.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
    EXPECT_EQ(Resources::LoadSprite("Cards/back"), held);  // still the cached one

    // A dropped asset is read again from disk.
    Put("Texts/hello.txt", "changed");
    EXPECT_EQ(Resources::LoadText("Texts/hello"), std::optional<std::string>("changed"));
}

// Another kind registered by its owner (as the scene core does for templates).
struct Recipe {
    // Filled from the file's name without folder or suffix: Food/soup.recipe.json gives "soup".
    std::string name;
    std::string body;
};

TEST_F(ResourcesTest, RegisteredKindsLoadByTheirSuffix) {
    Resources::RegisterKind<Recipe>(
        ".recipe.json",
        [](const engine::ResourceFile& f) -> std::shared_ptr<Recipe> {
            // A loader reports failure by returning null, which the caller of Load then receives.
            if (f.content.empty()) return nullptr;
            return std::make_shared<Recipe>(Recipe{f.name, f.content});
        },
        "recipe");
    Put("Food/soup.recipe.json", "water");
    Put("Food/empty.recipe.json", "");
    const auto soup = Resources::Load<Recipe>("Food/soup");
    ASSERT_TRUE(soup);
    EXPECT_EQ(soup->name, "soup");
    EXPECT_EQ(soup->body, "water");
    EXPECT_FALSE(Resources::Load<Recipe>("Food/empty"));
    // The listing goes by file name alone, so the empty recipe is counted even though loading it
    // fails.
    ASSERT_EQ(Resources::LoadAll("Food").size(), 2u);
    EXPECT_EQ(Resources::LoadAll("Food")[0].kind, "recipe");  // not "text": the longest suffix wins

    LogCapture log;
    // A type that no kind was registered for: the file exists, but the load fails and says so in
    // the log.
    struct Unknown {};
    EXPECT_FALSE(Resources::Load<Unknown>("Food/soup"));
    EXPECT_TRUE(log.contains("no loader"));
}

}  // namespace

TEST_F(ResourcesTest, AnyKindByTheFileThatIsThereAndDecodingByName) {
    LogCapture log;
    // Both "back.sprite.json" and a plain "back.json" text: the longer suffix wins.
    Put("Cards/back.json", "{}");
    // The caller names no type; the suffix of the file found decides it, and As gives null for any
    // other type.
    const engine::AnyResource back = Resources::LoadAny("Cards/back");
    ASSERT_TRUE(back.As<engine::Sprite>());
    EXPECT_EQ(back.As<engine::Sprite>(), Resources::LoadSprite("Cards/back")) << "shared with the typed load";
    EXPECT_TRUE(Resources::LoadAny("Texts/hello").As<engine::TextAsset>());
    EXPECT_FALSE(Resources::LoadAny("Texts/none"));
    EXPECT_FALSE(Resources::LoadAny("../x"));

    std::optional<engine::AnyResource> later;
    const auto request = Resources::LoadAnyAsync("Audio/card-wrong", [&](const engine::AnyResource& a) { later = a; });
    EXPECT_FALSE(later);
    Resources::Pump();
    ASSERT_TRUE(later && later->As<engine::AudioClip>());
    // The request names the type that was found, although the caller never asked for one.
    EXPECT_EQ(request->assetType(), std::type_index(typeid(engine::AudioClip)));

    // Content from elsewhere (an archive entry), by the suffix of its name, not cached.
    const auto decoded = Resources::Decode("ui/Face.sprite.json", R"({"width":4,"height":5})");
    ASSERT_TRUE(decoded.As<engine::Sprite>());
    EXPECT_EQ(decoded.As<engine::Sprite>()->name, "Face");
    // Each decode builds a new object, so equal content gives different pointers, unlike the
    // shared result of a load.
    EXPECT_NE(decoded.object, Resources::Decode("ui/Face.sprite.json", R"({"width":4,"height":5})").object);
    const size_t before = log.entries().size();
    EXPECT_FALSE(Resources::Decode("ui/notes.md", "text"));
    EXPECT_FALSE(Resources::Decode("ui/bad.sprite.json", "not json"));
    // One line for the suffix that belongs to no kind and one for the content that can't be
    // parsed.
    EXPECT_EQ(log.entries().size(), before + 2);
}
