// Texts that take their words from the language table, and their refresh after a language switch.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ResTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Startup.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/res/AutoTranslation.h"
#include "framework/res/I18Mgr.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/ModuleBases.h"
#include "framework/res/TableMgr.h"

using namespace vantor;
using engine::GameObject;
using engine::Text;
using PostType = AutoTranslation::TransTxtPostType;

namespace {

// Three tab-separated header rows that go before the data, so the first data row is line four. The
// packaged files in the language switch test start with them too.
const std::string kHead = "key\ttext\nstring\tstring\nKey\tValue\n";

// Parses from memory, with no file or table module involved. A later call in the same test changes
// the texts behind the keys, but labels already translated keep their old text until something
// makes them translate again.
void LoadLanguage(const std::string& rows) {
    const std::string text = kHead + rows;
    TDLanguageTable::Parse(Bytes(text.begin(), text.end()));
}

// Without a parent the object stands at the top level, which is how a test places a text outside
// the UI root.
GameObject* Ui(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::CreateWith<engine::RectTransform>(name, parent ? parent->transform() : nullptr);
}

// A label: a UI object with a text showing `shown`.
GameObject* Label(const std::string& name, GameObject* parent = nullptr, const std::string& shown = "unset") {
    // The text is filled before a test adds a translation component. The default "unset" thus
    // makes it visible when a component writes an empty text over it.
    GameObject* go = Ui(name, parent);
    go->AddComponent<Text>()->set_text(shown);
    return go;
}

// Needs an object that has a Text, since the component is used without a check.
std::string Shown(GameObject* go) { return go->GetComponent<Text>()->text(); }

// The language table and the UI root are static state that outlives a test, so both are set up or
// put back around each one.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Startup::Init();
        engine::Engine::ResetForTests();
        RegisterTranslationComponents();
        // "Score" has two placeholders: with the values 3 and 5 it reads "Score 3 of 5". "ready"
        // starts with a small letter, so that the types that raise the first letter have something
        // to change.
        LoadLanguage("Hello\tHello\nScore\tScore {0} of {1}\nready\tready to play\n");
    }
    void TearDown() override {
        TranslationUIRoot::Set(nullptr);
        engine::Engine::ResetForTests();
        TDLanguageTable::Parse(nullptr);
    }
    restest::LogCapture log;
};

}  // namespace

TEST_F(TranslationTest, BothComponentsTranslateWhenCreatedAndWhenTheirKeyChanges) {
    GameObject* a = Label("A");
    // Adding the component already runs a translation, so the "unset" of the label is gone before
    // a key is given.
    auto* translate = a->AddComponent<AutoTranslate>();
    EXPECT_EQ(Shown(a), "") << "created without a key: the empty text";
    translate->SetKey("Hello");
    EXPECT_EQ(Shown(a), "Hello");
    EXPECT_EQ(translate->sKey(), "Hello");
    translate->SetKeyValue("Score", {3, 5});
    EXPECT_EQ(Shown(a), "Score 3 of 5");

    GameObject* b = Label("B");
    auto* translation = b->AddComponent<AutoTranslation>();
    translation->set_type(PostType::ToUpper);
    // The post type works on the finished text, after the values are filled in: "Score one of 2.5"
    // becomes "SCORE ONE OF 2.5", so the inserted word is raised as well.
    translation->SetKeyValue("Score", {"one", 2.5});
    EXPECT_EQ(Shown(b), "SCORE ONE OF 2.5");
    translation->SetKey("null");
    EXPECT_EQ(Shown(b), "") << "a null marker is no key";

    // A key the table lacks shows the key itself (with the table's warning); formatting a key
    // without placeholders leaves it as it is.
    translate->SetKeyValue("Missing", {1});
    EXPECT_EQ(Shown(a), "Missing");
    EXPECT_TRUE(log.has("Can't find key Missing in TDLanguage", engine::LogType::Warning));
}

TEST_F(TranslationTest, ObjectsWithoutATextAreLeftAloneWithTheirOwnMessages) {
    GameObject* image = Ui("Flag");
    image->AddComponent<engine::Image>();
    image->AddComponent<AutoTranslate>()->SetKey("Hello");
    EXPECT_EQ(log.count(engine::LogType::Error), 0) << "an image is translated elsewhere";

    GameObject* bare = Ui("Bare");
    // The error comes from adding the component, before any key is set, and ends with the object's
    // name. AutoTranslate asks for a text or an image, while AutoTranslation below asks for a text
    // only, hence the two messages.
    bare->AddComponent<AutoTranslate>();
    EXPECT_TRUE(log.has("Not Find Text Or Image Componment On:Bare", engine::LogType::Error));

    GameObject* other = Ui("Other");
    auto* translation = other->AddComponent<AutoTranslation>();
    EXPECT_TRUE(log.has("Not Find Text Componment On:Other", engine::LogType::Error));
    // Once a text is there, the component finds it at its next translation.
    other->AddComponent<Text>();
    translation->SetKey("Hello");
    EXPECT_EQ(Shown(other), "Hello");
}

TEST_F(TranslationTest, PostTypesChangeTheShownText) {
    struct C { PostType type; std::string in, out; };
    // Case changes work on letters, not bytes: "ç" takes two bytes in UTF-8 and still becomes "Ç".
    // Capital1st raises "élan" to "Élan", while Capital1stAny leaves it alone. The "\xFF" "abc"
    // literals are split because a, b and c are hex digits and would otherwise be read as part of
    // the escape.
    const C cases[] = {
        {PostType::None, "hello World", "hello World"},
        {PostType::ToUpper, "ça va, élan", "ÇA VA, ÉLAN"},
        {PostType::ToUpper, "привет, ёж", "ПРИВЕТ, ЁЖ"},
        {PostType::ToUpper, "καλημέρα ς", "ΚΑΛΗΜΈΡΑ Σ"},
        {PostType::ToUpper, "tiếng việt đơn", "TIẾNG VIỆT ĐƠN"},
        {PostType::ToUpper, "straße", "STRAßE"},  // no one-letter capital
        {PostType::ToUpper, "\xFF" "abc", "\xFF" "ABC"},  // a malformed byte is kept
        {PostType::ToLower, "ÇA VA, ÉLAN ĞÜŞ", "ça va, élan ğüş"},
        {PostType::ToLower, "ПРИВЕТ ΑΘΗΝΑ ŞTIINŢĂ", "привет αθηνα ştiinţă"},
        {PostType::Capital1st, "élan vital", "Élan vital"},
        {PostType::Capital1st, "hello world", "Hello world"},
        {PostType::Capital1st, "1 more", "1 more"},
        {PostType::Capital1stAny, "hello world", "Hello world"},
        {PostType::Capital1stAny, "élan", "élan"},  // only a to z
        {PostType::Capital1stAny, "Hello", "Hello"},
    };
    // ApplyPostType is static, so the cases need no component, key or table.
    for (const auto& c : cases)
        EXPECT_EQ(AutoTranslation::ApplyPostType(c.in, c.type), c.out) << c.in << " type " << static_cast<int>(c.type);
    // An empty text has no first letter to raise, so the types that look at one must cope with its
    // absence.
    for (int t = 0; t <= 4; ++t) EXPECT_EQ(AutoTranslation::ApplyPostType("", static_cast<PostType>(t)), "");

    GameObject* go = Label("Go");
    auto* translation = go->AddComponent<AutoTranslation>();
    // The same rule, now by way of a component: the key "ready" gives "ready to play", and the
    // type then raises the "r".
    translation->set_type(PostType::Capital1stAny);
    translation->SetKey("ready");
    EXPECT_EQ(Shown(go), "Ready to play");
}

TEST_F(TranslationTest, TemplatesCarryTheKeyAndTypeAndCopiesTranslateThemselves) {
    // Title sets both a key and a type, Score a key only, with a Text that has no properties. In
    // both, the Text comes first in the component list, which puts the translation at index 1 when
    // the copy is written out below.
    const std::string json = R"({
        "name": "Panel", "transform": {"type": "RectTransform"},
        "children": [
            {"name": "Title", "transform": {"type": "RectTransform"},
             "components": [{"type": "Text", "props": {"text": "Title"}},
                            {"type": "AutoTranslation", "props": {"key": "ready", "type": "Capital1st"}}]},
            {"name": "Score", "transform": {"type": "RectTransform"},
             "components": [{"type": "Text"}, {"type": "AutoTranslate", "props": {"key": "Hello"}}]}
        ]})";
    auto asset = engine::TemplateAsset::FromText(json, "panel");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->prototype()->transform()->Find("Title")->gameObject()->GetComponent<Text>()->text(), "Title")
        << "the template itself is not translated";

    // Creating the copy is enough to translate it; no SetKey or Translate call is made on its
    // components before the texts are checked.
    GameObject* panel = engine::Instantiate(*asset);
    GameObject* title = panel->transform()->Find("Title")->gameObject();
    GameObject* score = panel->transform()->Find("Score")->gameObject();
    EXPECT_EQ(Shown(title), "Ready to play");
    EXPECT_EQ(Shown(score), "Hello");
    // The copy found its own text, not the original's.
    LoadLanguage("ready\tlet's go\nHello\tHi\n");
    // Only this one component is asked to translate. Had it kept a reference to the prototype's
    // text, "Let's go" would show up there, which is why the prototype is checked again
    // afterwards.
    title->GetComponent<AutoTranslation>()->Translate();
    EXPECT_EQ(Shown(title), "Let's go");
    EXPECT_EQ(asset->prototype()->transform()->Find("Title")->gameObject()->GetComponent<Text>()->text(), "Title");

    // What is written is the key and the name of the type, not the translated text or a number, so
    // the result can serve as template properties again.
    const nlohmann::json written = engine::SerializeHierarchy(panel);
    EXPECT_EQ(written["children"][0]["components"][1]["props"], (nlohmann::json{{"key", "ready"}, {"type", "Capital1st"}}));

    // Raw JSON fragments: an unknown type name with its quotes, a number and a boolean. Each must
    // make the whole template fail to load instead of falling back to some default type.
    for (const char* bad : {R"("Shout")", "7", R"(true)"}) {
        const std::string broken = std::string(R"({"name": "P", "transform": {"type": "RectTransform"},
            "components": [{"type": "AutoTranslation", "props": {"key": "x", "type": )") + bad + "}}]}";
        EXPECT_EQ(engine::TemplateAsset::FromText(broken, "broken"), nullptr) << bad;
    }
}

TEST_F(TranslationTest, ReTranslationAllRefreshesActiveTextsUnderTheUIRootOnly) {
    // The tree is UIRoot with Panel (T1, T2) and Hidden (T3) below it, while T4 stands outside.
    GameObject* root = Ui("UIRoot");
    GameObject* panel = Ui("Panel", root);
    GameObject* shownTranslation = Label("T1", panel);
    GameObject* shownTranslate = Label("T2", panel);
    GameObject* hidden = Ui("Hidden", root);
    GameObject* hiddenTranslation = Label("T3", hidden);
    GameObject* outside = Label("T4");
    for (GameObject* go : {shownTranslation, hiddenTranslation, outside}) go->AddComponent<AutoTranslation>()->SetKey("Hello");
    shownTranslate->AddComponent<AutoTranslate>()->SetKey("Hello");
    // Switched off only after T3 has translated, so its "Hello" further down means a skipped
    // refresh and not a text that was never set. The parent is what goes inactive here, not T3
    // itself.
    hidden->SetActive(false);

    LoadLanguage("Hello\tBonjour\n");
    AutoTranslation::ReTranslationAll();
    EXPECT_EQ(Shown(shownTranslation), "Hello") << "no UI root handed over yet: nothing to do";

    TranslationUIRoot::Set(root);
    AutoTranslation::ReTranslationAll();
    EXPECT_EQ(Shown(shownTranslation), "Bonjour");
    EXPECT_EQ(Shown(hiddenTranslation), "Hello") << "inactive objects are skipped";
    EXPECT_EQ(Shown(outside), "Hello") << "only texts under the UI root";
    EXPECT_EQ(Shown(shownTranslate), "Hello") << "each class refreshes its own components";
    // Works from the same root as the AutoTranslation call, but reaches only T2, the one label
    // with an AutoTranslate.
    AutoTranslate::ReTranslationAll();
    EXPECT_EQ(Shown(shownTranslate), "Bonjour");

    // DestroyImmediate takes effect within the call, so the root can be checked on the next line
    // without running a frame.
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(TranslationUIRoot::Get(), nullptr) << "a destroyed root reads as none";
    // Nothing is checked afterwards: the call just has to return with the root gone.
    AutoTranslation::ReTranslationAll();
}

namespace {

class LanguageTables : public AbstractTableModule {
protected:
    // The preload list is static and shared, so the test that uses this module empties it again at
    // its end.
    void InitPreLoadTableMetaData() override { TableConfig::preLoadTableArray = {TDLanguageTable::GetLanguageMetaData()}; }
};

// Adds nothing of its own; it is the component to which the test attaches the table module.
class Owner : public AbstractModuleMgr {};

}  // namespace

TEST_F(TranslationTest, ALanguageSwitchReTranslatesOpenPanelsBeforeItsFinishEvent) {
    restest::DataFolders folders;
    folders.Packaged("config/language.txt", kHead + "Hello\tHello\n");
    folders.Packaged("config/language_fr.txt", kHead + "Hello\tbonjour\n");
    engine::PlayerPrefs::SetFolder(folders.root() + "/prefs");
    engine::PlayerPrefs::DeleteAll();
    // Stored before Init runs. With language 10 the texts come from config/language.txt, with 14
    // from config/language_fr.txt.
    engine::PlayerPrefs::SetInt(I18Mgr::LAN_KEY, 10);
    I18Mgr::S().ResetForTests();
    I18Mgr::S().Init();

    // Runs at most 2000 frames with a pause of a millisecond after each, which gives loading some
    // real time and still ends if it hangs. The condition is asked once more on return, so that
    // the last frame counts too.
    auto stepUntil = [](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    auto* owner = GameObject::Create("GameMgr")->AddComponent<Owner>();
    LanguageTables* tables = owner->AddCom<LanguageTables>();
    ASSERT_TRUE(stepUntil([&] { return tables->isTableLoadFinish(); }));

    GameObject* root = Ui("UIRoot");
    TranslationUIRoot::Set(root);
    GameObject* title = Label("Title", root);
    auto* translation = title->AddComponent<AutoTranslation>();
    // The French file holds "bonjour" in small letters, so "Bonjour" below shows that the refresh
    // applies the post type again.
    translation->set_type(PostType::Capital1st);
    translation->SetKey("Hello");
    EXPECT_EQ(Shown(title), "Hello");

    std::string shownAtFinish;
    // Records the label at the moment of the event; a refresh that came after the event would
    // leave "Hello" here. The listener refers to locals of the test, so it has to be unregistered
    // before they go out of scope.
    OnEvent listener = OnEvent::FromCallable([&](int, const EventParams&) { shownAtFinish = Shown(title); });
    EventSystem::S().Register(EngineEventID::OnLanguageTableSwitchFinish, listener);
    I18Mgr::S().SwitchLanguage(14);  // French
    EXPECT_EQ(Shown(title), "Hello") << "the old text stays until the new table is read";
    // This wait only works because the switch takes back the finished state of the first load.
    // Otherwise it would return without running a frame and the title would still be "Hello".
    ASSERT_TRUE(stepUntil([&] { return tables->isTableLoadFinish(); }));
    EXPECT_EQ(Shown(title), "Bonjour");
    EXPECT_EQ(shownAtFinish, "Bonjour");
    EventSystem::S().UnRegister(EngineEventID::OnLanguageTableSwitchFinish, listener);

    owner->RemoveCom(static_cast<ICom*>(tables));
    engine::Engine::StepFrames(2);
    // The preload list, the preferences and I18Mgr are shared by the whole process, so they are
    // put back for the tests that follow.
    TableConfig::preLoadTableArray.clear();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetFolder("");
    I18Mgr::S().ResetForTests();
}
