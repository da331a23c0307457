// Module manager, start process and table module.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ResTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/res/I18Mgr.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/ModuleBases.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/text/TypeName.h"
#include "framework/res/TableMgr.h"

using namespace vantor;

namespace first {
// Drives the module manager, the start process and the table module inside a freshly reset engine.
// The fixture puts a manager on a new game object; tests add modules through it and step frames by
// hand, which moves start-up nodes and table loads forward. Small subclasses make the results
// visible: the manager records registrations, and nodes write into a log shared through a static
// pointer. The two classes of this name collide once their namespaces are dropped.
class SameName : public AbstractModule {};
}  // namespace first
namespace second {
class SameName : public AbstractModule {};
}  // namespace second

namespace {

class Mgr : public AbstractModuleMgr {
public:
    std::vector<std::string> registered;

protected:
    void OnModuleRegister(IModule* m) override {
        // typeid on a reference to a polymorphic object yields the real type, so a Plain arriving
        // as IModule is recorded as "Plain". Applied to the pointer itself it would yield the same
        // pointer type for all modules.
        const IModule& ref = *m;
        registered.push_back(ShortTypeName(typeid(ref)));
    }
};

class Plain : public AbstractModule {};

struct Step : ExecuteNode {
    Step(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void OnBegin() override { log->push_back(name + ".begin"); }
    // Finishing on the first execution means a node depends on no outside event before the next
    // one may begin.
    void OnExecute() override { set_isFinish(true); }
    void OnEnd() override { log->push_back(name + ".end"); }
    std::vector<std::string>* log;
    std::string name;
};

class Process : public AbstractStartProcess {
public:
    // Set before the process is added: nodes copy this pointer when they are created, and the log
    // must outlive them.
    static inline std::vector<std::string>* s_Log = nullptr;
    static inline int s_Nodes = 2;

protected:
    void InitExechuteContainer() override {
        // With s_Nodes at 2 this appends n0 and n1; with 0 the container stays empty.
        for (int i = 0; i < s_Nodes; ++i) Append(std::make_shared<Step>(s_Log, "n" + std::to_string(i)));
    }
};

class Tables : public AbstractTableModule {
protected:
    void InitPreLoadTableMetaData() override { TableConfig::preLoadTableArray = {TDLanguageTable::GetLanguageMetaData()}; }
};

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the object is created, so the manager belongs to the new scene
        // and not to the one being discarded.
        engine::Engine::ResetForTests();
        mgr = engine::GameObject::Create("GameMgr")->AddComponent<Mgr>();
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        // This list is static and would otherwise carry over into the next test.
        TableConfig::preLoadTableArray.clear();
    }
    // The condition is checked before stepping, so one that already holds costs no frame. It is
    // evaluated again at the end and should have no side effects. A failed assertion here leaves
    // only this helper; the calling test goes on.
    void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    Mgr* mgr = nullptr;
    restest::LogCapture log;
};

}  // namespace

TEST_F(ModuleTest, ModulesRegisterByShortTypeName) {
    mgr->AddCom<Plain>();
    mgr->AddCom<first::SameName>();
    // Same short name as the module before it, so it is refused: two names are registered for
    // three calls, and the lookup still finds the first.
    mgr->AddCom<second::SameName>();
    EXPECT_EQ(mgr->registered, (std::vector<std::string>{"Plain", "SameName"}));
    EXPECT_TRUE(log.has("ModuleMgr Already Add Module:SameName", engine::LogType::Error));
    EXPECT_NE(mgr->GetModule<first::SameName>("SameName"), nullptr);
    EXPECT_EQ(mgr->GetModule("Nothing"), nullptr);
}

TEST_F(ModuleTest, StartProcessFinishesOnceAndRemovesItself) {
    std::vector<std::string> steps;
    Process::s_Log = &steps;
    Process::s_Nodes = 2;
    int finished = 0;
    engine::Engine::Step(1.0f / 60.0f);
    Process* process = mgr->AddMonoCom<Process>();
    process->SetFinishListener([&] {
        ++finished;
        steps.push_back("finish");
    });
    engine::Engine::StepFrames(10);
    EXPECT_EQ(finished, 1);
    // Nodes run strictly one after another, and the listener runs after the last end. Ten frames
    // leave room for a second call, which must not come.
    EXPECT_EQ(steps, (std::vector<std::string>{"n0.begin", "n0.end", "n1.begin", "n1.end", "finish"}));
    EXPECT_EQ(mgr->GetCom<Process>(), nullptr) << "the process left its actor";
    EXPECT_TRUE(log.has("#BaseStartProcess: OnAllExecuteNodeEnd", engine::LogType::Info));
}

TEST_F(ModuleTest, StartProcessWithoutNodesNeverFinishes) {
    std::vector<std::string> steps;
    Process::s_Log = &steps;
    Process::s_Nodes = 0;
    int finished = 0;
    engine::Engine::Step(1.0f / 60.0f);
    Process* process = mgr->AddMonoCom<Process>();
    process->SetFinishListener([&] { ++finished; });
    engine::Engine::StepFrames(5);
    // An empty container does not count as completed, so the process neither reports nor removes
    // itself.
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(process->totalSchedule(), 0.0f);
    EXPECT_NE(mgr->GetCom<Process>(), nullptr);
}

TEST_F(ModuleTest, TableModuleReadsAtStartAndAgainAfterALanguageSwitch) {
    restest::DataFolders folders;
    // Both files hold the same key, so the text found for Hello tells which file was read.
    const std::string head = "key\ttext\nstring\tstring\nKey\tValue\n";
    folders.Packaged("config/language.txt", head + "Hello\tHello\n");
    folders.Packaged("config/language_fr.txt", head + "Hello\tBonjour\n");
    // The folder is redirected before DeleteAll, so the wipe hits the scratch folder. The language
    // key must be stored before Init for the manager to start with it.
    engine::PlayerPrefs::SetFolder(folders.root() + "/prefs");
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(I18Mgr::LAN_KEY, 10);
    I18Mgr::S().ResetForTests();
    I18Mgr::S().Init();

    Tables* tables = mgr->AddCom<Tables>();
    EXPECT_FALSE(tables->isTableLoadFinish());
    StepUntil([&] { return tables->isTableLoadFinish(); });
    EXPECT_EQ(TDLanguageTable::Get("Hello"), "Hello");

    int switched = 0;
    OnEvent listener = OnEvent::FromCallable([&](int, const EventParams&) { ++switched; });
    EventSystem::S().Register(EngineEventID::OnLanguageTableSwitchFinish, listener);
    I18Mgr::S().SwitchLanguage(14);  // French
    // The flag drops within the switch itself; otherwise the wait below would pass on the result
    // of the first load.
    EXPECT_FALSE(tables->isTableLoadFinish());
    StepUntil([&] { return tables->isTableLoadFinish(); });
    EXPECT_EQ(TDLanguageTable::Get("Hello"), "Bonjour");
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(log.has("OnLanguageSwitchLoadFinish.", engine::LogType::Info));
    EventSystem::S().UnRegister(EngineEventID::OnLanguageTableSwitchFinish, listener);

    mgr->RemoveCom(static_cast<ICom*>(tables));
    I18Mgr::S().SwitchLanguage(10);  // a removed module no longer listens
    engine::Engine::StepFrames(3);
    // Deleted while the preferences still point into the scratch folder; after the change of
    // folder the call would no longer reach these keys.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetFolder("");
    I18Mgr::S().ResetForTests();
    TDLanguageTable::Parse(nullptr);
}
