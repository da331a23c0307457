/*
 * Checks how shaders are looked up by name and how renderers share materials or take their own
 * copy. The fixture writes small shader and material files into a temporary folder and makes it
 * the packaged data path, so lookups go through the real loading code. The first test covers
 * shader defaults and material properties; the second instantiates one template twice and compares
 * the material pointers of its renderers before and after one of them asks for its own.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "../fs/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/media/MediaComponents.h"
#include "engine/media/Renderer.h"
#include "engine/resources/Resources.h"

using namespace engine;
using testsupport::LogCapture;

namespace {
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        RegisterMediaComponents();
        Paths::SetPackagedDataPath(dir.path());
        Put("Shaders/UI/Grey.shader.json", R"({"name": "UI/Grey", "floats": {"_GrayFactor": 0}})");
        Put("Shaders/Fx/Clip.shader.json", R"({"name": "Fx/Clip", "supported": false, "floats": {"_MinX": -1}})");
        Put("Materials/clip.mat.json", R"({"shader": "Fx/Clip", "floats": {"_MaxX": 2}})");
    }
    void TearDown() override {
        // Objects go first, so that the materials and shaders they hold are no longer in use when
        // unused assets are unloaded. The path is cleared once nothing depends on the folder.
        Engine::ResetForTests();
        Resources::UnloadUnusedAssets();
        Paths::SetPackagedDataPath("");
    }
    // An ASSERT in a helper leaves only the helper, so a failed write is recorded but SetUp still
    // goes on to its next line.
    void Put(const std::string& rel, const std::string& content) {
        ASSERT_TRUE(fs::WriteAtomic(dir / ("Resources/" + rel), content));
    }
    enginetest::TempFolder dir;
};
}  // namespace

TEST_F(MaterialTest, ShadersAreFoundByNameWithTheirSupportAndDefaults) {
    auto builtIn = std::make_shared<Shader>();
    builtIn->name = "Test/Builtin";
    builtIn->floatDefaults["_Radium"] = 0.5f;
    Shader::AddBuiltIn(builtIn);
    EXPECT_EQ(Shader::Find("Test/Builtin"), builtIn);

    auto grey = Shader::Find("UI/Grey");
    ASSERT_TRUE(grey);
    EXPECT_TRUE(grey->isSupported);
    EXPECT_EQ(Shader::Find("UI/Grey"), grey) << "shared";
    auto clip = Shader::Find("Fx/Clip");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->isSupported);
    {
        LogCapture capture;
        EXPECT_EQ(Shader::Find("Nope/Missing"), nullptr);
        EXPECT_EQ(Shader::Find(""), nullptr);
    }

    // A property exists if the shader gives a default for it or the material has set it; reading
    // one that is neither gives 0.
    Material m(grey);
    EXPECT_EQ(m.name, "UI/Grey");
    EXPECT_TRUE(m.HasProperty("_GrayFactor"));
    EXPECT_FALSE(m.HasProperty("_Other"));
    EXPECT_FLOAT_EQ(m.GetFloat("_GrayFactor"), 0.0f);
    m.SetFloat("_GrayFactor", 0.75f);
    m.SetFloat("_Other", 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_GrayFactor"), 0.75f);
    EXPECT_TRUE(m.HasProperty("_Other"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Unset"), 0.0f);
    // The fixture does not remove built-ins, so the test does. builtIn still points to the shader
    // here, which shows that lookup depends on the registration alone.
    Shader::RemoveBuiltIn("Test/Builtin");
    LogCapture capture;
    EXPECT_EQ(Shader::Find("Test/Builtin"), nullptr);
}

TEST_F(MaterialTest, SharedMaterialsChangeForEveryUserAndInstancesOnlyForTheirRenderer) {
    auto asset = TemplateAsset::FromText(R"({"name": "Fx", "children": [
        {"name": "A", "components": [{"type": "ParticleSystemRenderer", "props": {"material": "Materials/clip", "sortingOrder": 3}}]},
        {"name": "B", "components": [{"type": "ParticleSystemRenderer", "props": {"material": "Materials/clip"}}]},
        {"name": "C", "components": [{"type": "Renderer", "props": {"material": {"shader": "UI/Grey", "floats": {"_GrayFactor": 1}}}}]}]})",
                                         "fx");
    ASSERT_TRUE(asset);
    GameObject* copy1 = Instantiate(*asset);
    GameObject* copy2 = Instantiate(*asset);
    // Asking for the base type Renderer also finds the ParticleSystemRenderer on A and B.
    auto renderer = [](GameObject* root, const char* child) {
        return root->transform()->Find(child)->gameObject()->GetComponent<Renderer>();
    };
    Renderer* a1 = renderer(copy1, "A");
    Renderer* b1 = renderer(copy1, "B");
    Renderer* a2 = renderer(copy2, "A");
    ASSERT_TRUE(a1->sharedMaterial());
    EXPECT_EQ(a1->sharedMaterial(), b1->sharedMaterial()) << "one packaged material";
    EXPECT_EQ(a1->sharedMaterial(), a2->sharedMaterial());
    // The material file sets only _MaxX; the -1 comes from the defaults of its shader.
    EXPECT_FLOAT_EQ(a1->sharedMaterial()->GetFloat("_MinX"), -1.0f);
    EXPECT_FLOAT_EQ(a1->sharedMaterial()->GetFloat("_MaxX"), 2.0f);
    EXPECT_EQ(a1->sortingOrder, 3);

    // A mask that writes the shared material changes every user.
    b1->sharedMaterial()->SetFloat("_MinY", 0.25f);
    EXPECT_FLOAT_EQ(a2->sharedMaterial()->GetFloat("_MinY"), 0.25f);

    // One that writes a renderer's own material changes that renderer only.
    const auto& own = a1->material();
    EXPECT_NE(own, b1->sharedMaterial());
    // The material file gives no name, so "clip" comes from the last part of its path.
    EXPECT_EQ(own->name, "clip (Instance)");
    EXPECT_EQ(a1->sharedMaterial(), own) << "the instance is the renderer's material from now on";
    EXPECT_EQ(a1->material(), own) << "made once";
    own->SetFloat("_MinY", 0.5f);
    EXPECT_FLOAT_EQ(b1->sharedMaterial()->GetFloat("_MinY"), 0.25f);
    EXPECT_FLOAT_EQ(own->GetFloat("_MaxX"), 2.0f) << "the instance starts as a copy";

    // A copy of a renderer shares its current material until it asks for its own.
    GameObject* again = Instantiate(a1->gameObject());
    Renderer* a3 = again->GetComponent<Renderer>();
    EXPECT_EQ(a3->sharedMaterial(), own);
    // own is already an instance, but it was made for another renderer, so a3 gets a further copy.
    EXPECT_NE(a3->material(), own);

    Renderer* c1 = renderer(copy1, "C");
    Renderer* c2 = renderer(copy2, "C");
    EXPECT_EQ(c1->sharedMaterial(), c2->sharedMaterial()) << "an inline material is the template's, shared";
    EXPECT_FLOAT_EQ(c1->sharedMaterial()->GetFloat("_GrayFactor"), 1.0f);
    EXPECT_EQ(c1->sharedMaterial()->shader, Shader::Find("UI/Grey"));

    // Without any material, material() gives a plain one.
    auto* bare = GameObject::Create("bare")->AddComponent<Renderer>();
    // Checked before material() is called, because that call gives the renderer a material and so
    // changes what sharedMaterial() returns.
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    ASSERT_TRUE(bare->material());
    EXPECT_EQ(bare->material()->shader, nullptr);

    // A packaged material is written as its path and an inline one as its content. B and C are the
    // children to look at, because A of this copy now has an instance of its own.
    const nlohmann::json written = SerializeHierarchy(copy1);
    EXPECT_EQ(written["children"][1]["components"][0]["props"]["material"], "Materials/clip");
    EXPECT_EQ(written["children"][2]["components"][0]["props"]["material"]["shader"], "UI/Grey");

    LogCapture capture;
    // One float given as text fails the whole template, with a single log entry.
    EXPECT_FALSE(TemplateAsset::FromText(
        R"({"name": "Bad", "components": [{"type": "Renderer", "props": {"material": {"floats": {"_X": "big"}}}}]})", "bad"));
    EXPECT_EQ(capture.entries().size(), 1u);
}
