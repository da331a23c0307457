/*
 * Builds object trees from JSON templates, copies them into the scene and checks the copies. Text
 * is parsed into a prototype outside the scene, Instantiate copies the prototype, and
 * SerializeHierarchy turns a tree back into JSON. The Linker component carries a value and a
 * reference, so reading, writing and remapping of properties are covered as well. SetUp registers
 * the component types after the reset, because a template names them by type and an unregistered
 * type is an error.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/base/PlatformLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/fs/Paths.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;

namespace {
// A component with a value and a reference into its own hierarchy.
struct Linker : MonoBehaviour {
    ENGINE_COMPONENT(Linker)
public:
    int value = 0;
    Transform* target = nullptr;
    // The reference may resolve to nothing, hence the null check before transform() is called. A
    // template with such a dangling reference is then rejected as a whole, as the bad-input test
    // shows.
    void ReadProperties(const nlohmann::json& p, TemplateContext& ctx) override {
        value = p.value("value", 0);
        if (p.contains("target")) {
            GameObject* go = ctx.ResolveObject(p["target"]);
            target = go ? go->transform() : nullptr;
        }
    }
    // Without a target the key is left out, and ReadProperties then leaves target null, so an
    // empty reference stays empty through a round trip.
    void WriteProperties(nlohmann::json& p) const override {
        p["value"] = value;
        if (target) p["target"] = TemplateContext::MakeRef(gameObject(), target->gameObject());
    }
    // Swaps a pointer into the source tree for the matching object of the copy, so that two copies
    // do not share a target.
    void RemapReferences(const ReferenceMap& map) override { map.RemapInPlace(target); }
};

// The link sits on the root and names B/Deep, which comes later in the text, so it can be resolved
// only once the children exist. B is inactive to hold back Deep's Awake.
const char* kPanel = R"({
  "name": "Panel", "layer": 5,
  "components": [ { "type": "Linker", "props": { "value": 7, "target": { "ref": "B/Deep" } } } ],
  "children": [
    { "name": "A", "transform": { "localPosition": [1, 2, 0] } },
    { "name": "B", "active": false, "children": [ { "name": "Deep", "components": [ { "type": "Recorder" } ] } ] },
    { "name": "C", "tag": "Card" }
  ]
})";
}  // namespace

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        RegisterEngineComponents();
        ComponentRegistry::Get().Register<Linker>();
        ComponentRegistry::Get().Register<Recorder>();
        Startup::Init();
        Calls().clear();
    }
    void TearDown() override { Engine::ResetForTests(); }
};

TEST_F(TemplateTest, InstantiateCopiesComponentsReferencesAndSiblingOrder) {
    auto asset = TemplateAsset::FromText(kPanel, "panel");
    ASSERT_TRUE(asset);
    EXPECT_TRUE(Calls().empty()) << "a template's components never run";
    EXPECT_EQ(GameObject::Find("Panel"), nullptr) << "templates are not in the scene";

    Transform* parent = GameObject::Create("Canvas")->transform();
    parent->set_localPosition({100, 0, 0});
    GameObject* copy = Instantiate(*asset, parent, false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->layer(), 5);
    ASSERT_EQ(copy->transform()->childCount(), 3);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "A");
    EXPECT_EQ(copy->transform()->GetChild(2)->gameObject()->tag(), "Card");
    // The parent's 100, Panel's 0 and A's 1 add up to 101: with false the copy keeps its local
    // placement and follows the parent.
    EXPECT_FLOAT_EQ(copy->transform()->GetChild(0)->position().x, 101);
    auto* link = copy->GetComponent<Linker>();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->value, 7);
    EXPECT_EQ(link->target, copy->transform()->Find("B/Deep")) << "references point into the copy";
    EXPECT_TRUE(Calls().empty()) << "Deep lies under an inactive node: no Awake yet";
    copy->transform()->Find("B")->gameObject()->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    // Round trip: serialising the copy gives a template that builds the same tree.
    const nlohmann::json j = SerializeHierarchy(copy);
    auto again = TemplateAsset::FromJson(j, "roundtrip");
    ASSERT_TRUE(again);
    // The JSON was taken after B was switched on, so this compares the copy with its own round
    // trip and not with kPanel.
    EXPECT_EQ(SerializeHierarchy(again->prototype()), j);
}

TEST_F(TemplateTest, BadInputGivesOneLineAndNothing) {
    PlatformLog::SetEchoToStderr(false);
    int errors = 0;
    const int sub = PlatformLog::Subscribe([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Error) ++errors;
    });
    const std::size_t before = Scene::Get().objectCount();
    EXPECT_FALSE(TemplateAsset::FromText("{ not json", "bad"));
    EXPECT_FALSE(TemplateAsset::FromText(R"({"name":"x","components":[{"type":"Nope"}]})", "unknown"));
    EXPECT_FALSE(TemplateAsset::FromText(
        R"({"name":"x","components":[{"type":"Linker","props":{"target":{"ref":"Missing"}}}]})", "dangling"));
    EXPECT_FALSE(TemplateAsset::FromText(R"({"name":"x","transform":{"localPosition":"oops"}})", "badvalue"));
    // The callback writes to the local counter by reference, so it must be unsubscribed before the
    // test returns. The four bad inputs above give one error line each.
    PlatformLog::Unsubscribe(sub);
    PlatformLog::SetEchoToStderr(true);
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(Scene::Get().objectCount(), before) << "no half-built objects are left behind";
}

TEST_F(TemplateTest, InstantiateKeepingWorldPlacement) {
    GameObject* original = GameObject::Create("orig");
    original->transform()->set_localPosition({3, 4, 0});
    Transform* parent = GameObject::Create("parent")->transform();
    parent->set_localPosition({1, 1, 0});
    // Keeping the world placement leaves world x at 3, so local x becomes 3 - 1 = 2. The second
    // copy keeps local x at 3 and lands at 1 + 3 = 4.
    GameObject* kept = Instantiate(original, parent, true);
    EXPECT_FLOAT_EQ(kept->transform()->position().x, 3);
    EXPECT_FLOAT_EQ(kept->transform()->localPosition().x, 2);
    GameObject* local = Instantiate(original, parent, false);
    EXPECT_FLOAT_EQ(local->transform()->position().x, 4);
}

TEST_F(TemplateTest, PackagedTemplatesLoadSynchronouslyAndAsynchronously) {
    const std::string dir = ::testing::TempDir() + "/gin-templates";
    std::filesystem::create_directories(dir + "/Resources/Panels");
    { std::ofstream(dir + "/Resources/Panels/Small.prefab.json") << kPanel; }
    Paths::SetPackagedDataPath(dir);
    // The name is looked up below Resources in the packaged folder, with .prefab.json added to it.
    auto sync = LoadTemplate("Panels/Small");
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->prototype()->name(), "Panel");
    std::shared_ptr<TemplateAsset> async;
    Resources::LoadAsync<TemplateAsset>("Panels/Small", [&](std::shared_ptr<TemplateAsset> a) { async = a; });
    EXPECT_FALSE(async) << "delivered by the frame, not inside the call";
    Engine::Step(0.016f);
    EXPECT_EQ(async, sync) << "one cached asset";
    Paths::SetPackagedDataPath("");
}
