// Batches of tables read on a worker thread while the main thread polls once per frame.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ResTestSupport.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/res/TableBase.h"
#include "framework/res/TableMgr.h"

using namespace vantor;

namespace {

// Runs batches of tables through the shared table manager and checks what the main thread can
// observe before, during and after a batch. Files go into test folders first, then a coroutine on
// a component reads the batch while the test steps frames; one test polls the work object instead.
// Parsing and publishing are separate steps: a parse hands back a commit, and the commits run once
// the batch has been read.
struct Host : engine::MonoBehaviour {
    ENGINE_COMPONENT(Host)
};

// Lets the test hold each table's parse until it says go, and see which parse has begun.
class Gates {
public:
    explicit Gates(int n) : entered_(n, false), released_(n, false) {}
    // Called on the worker. The predicate makes the order of the two sides irrelevant: if
    // Release(i) came first, released_[i] is already true and the wait returns at once. There is
    // no time limit here, so each gate that a parse enters has to be released for the batch to
    // end.
    void EnterAndWait(int i) {
        std::unique_lock<std::mutex> lock(m_);
        entered_[i] = true;
        cv_.notify_all();
        cv_.wait(lock, [&] { return released_[i]; });
    }
    void Release(int i) {
        std::lock_guard<std::mutex> lock(m_);
        released_[i] = true;
        // Both kinds of waiter share one condition variable, so all are woken and each rechecks
        // its own flag.
        cv_.notify_all();
    }
    void WaitEntered(int i) {
        std::unique_lock<std::mutex> lock(m_);
        ASSERT_TRUE(cv_.wait_for(lock, std::chrono::seconds(10), [&] { return entered_[i]; }));
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<bool> entered_, released_;
};

using TDItem = restest::IdNameRow;

class TDItemTable : public TableBase<TDItemTable, TDItem, int> {
public:
    static constexpr const char* kFileName = "Item";
    static constexpr const char* kTableClass = "TDItemTable";
    static constexpr const char* kRowClass = "TDItem";
    static int KeyOf(const TDItem& row) { return row.id; }
};

// Shares its row type with the other tables here, yet has rows of its own, because the table class
// itself is a template argument of the base.
class TDOtherTable : public TableBase<TDOtherTable, TDItem, int> {
public:
    static constexpr const char* kFileName = "Other";
    static constexpr const char* kTableClass = "TDOtherTable";
    static constexpr const char* kRowClass = "TDOther";
    static int KeyOf(const TDItem& row) { return row.id; }
};

class TDSpareTable : public TableBase<TDSpareTable, TDItem, int> {
public:
    static constexpr const char* kFileName = "Spare";
    static constexpr const char* kTableClass = "TDSpareTable";
    static constexpr const char* kRowClass = "TDSpare";
    static int KeyOf(const TDItem& row) { return row.id; }
};

// Descriptions, types and column names, one line each; rows of data start on the fourth line.
const char* kHead = "d\td\nint\tstring\nId\tName\n";

class TableMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        host = engine::GameObject::Create("tables")->AddComponent<Host>();
    }
    void TearDown() override { engine::Engine::ResetForTests(); }

    // Steps frames until `done` holds, with a bound so that a hang fails instead of blocking.
    void StepUntil(const std::function<bool()>& done) {
        // The frame time passed to Step is nominal, so the sleep is what gives the worker real
        // time: 2000 rounds allow it at least two seconds.
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }

    restest::DataFolders folders;
    restest::LogCapture log;
    Host* host = nullptr;
};

}  // namespace

TEST_F(TableMgrTest, ReadAllReportsProgressWhileTheMainThreadPollsAndPublishesAtTheEnd) {
    const char* names[] = {"A", "B", "C"};
    for (const char* n : names) folders.Packaged(std::string("config/") + n + ".txt", kHead);

    Gates gates(3);
    std::vector<std::string> published;  // main thread only
    std::vector<std::thread::id> parseThreads(3);
    std::vector<TDTableMetaData> list;
    for (int i = 0; i < 3; ++i) {
        // i is captured by value because the callback runs after the loop has moved on; what is
        // captured by reference has to live until the batch has finished.
        list.emplace_back(names[i], [&, i](const Bytes* data, TableCommit& commit) {
            parseThreads[i] = std::this_thread::get_id();
            ASSERT_NE(data, nullptr);
            // Storing a commit instead of pushing the name directly keeps published off the
            // worker, which is why it needs no lock.
            commit = [&published, i, &names] { published.push_back(names[i]); };
            gates.EnterAndWait(i);
        });
    }
    int finished = 0;
    size_t publishedAtFinish = 0;
    host->StartCoroutine(TableMgr::S().ReadAll(list, [&] {
        ++finished;
        publishedAtFinish = published.size();
    }));

    // The first step runs at once: loading, nothing finished yet.
    EXPECT_TRUE(TableMgr::S().isLoading());
    EXPECT_FLOAT_EQ(TableMgr::S().tableReadProgress(), 0.0f);

    gates.WaitEntered(0);
    gates.Release(0);
    // Parses run one after another, so the start of parse 1 proves that table 0 is done; the step
    // then lets the main thread poll, and progress becomes 1/3.
    gates.WaitEntered(1);
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(TableMgr::S().tableReadProgress(), 1.0f / 3.0f);

    gates.Release(1);
    gates.WaitEntered(2);
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(TableMgr::S().tableReadProgress(), 2.0f / 3.0f);
    EXPECT_TRUE(published.empty()) << "nothing is published while the batch runs";
    EXPECT_EQ(finished, 0);

    gates.Release(2);
    StepUntil([&] { return finished > 0; });
    EXPECT_FALSE(TableMgr::S().isLoading());
    EXPECT_EQ(published, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(publishedAtFinish, 3u) << "tables are published before the finish callback";
    for (const auto& id : parseThreads) EXPECT_NE(id, std::this_thread::get_id());

    engine::Engine::StepFrames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(TableMgrTest, PreReadAllParsesRealTablesAndCountsFailedOnes) {
    folders.Packaged("config/Item.txt", std::string(kHead) + "1\tone\n2\ttwo\n");
    folders.Packaged("config/Other.txt", std::string(kHead) + "7\tseven\n8\n");  // short second row
    // The first entry borrows a parse operation but names a file that does not exist. Its error is
    // logged as TDMissing, from the entry's name and not from TDSpare, and the two tables after it
    // are still read.
    TableConfig::preLoadTableArray = {TDTableMetaData("Missing", TDSpareTable::metaData().m_OnParse),
                                      TDItemTable::metaData(), TDOtherTable::metaData()};
    bool finished = false;
    host->StartCoroutine(TableMgr::S().PreReadAll([&] { finished = true; }));
    StepUntil([&] { return finished; });

    ASSERT_EQ(TDItemTable::count(), 2);
    EXPECT_EQ(TDItemTable::GetData(2)->name, "two");
    // The broken table keeps the rows read before the short row.
    ASSERT_EQ(TDOtherTable::count(), 1);
    EXPECT_EQ(TDOtherTable::GetData(7)->name, "seven");
    EXPECT_TRUE(log.has("Can't Find File config/Missing.txt", engine::LogType::Error));
    EXPECT_TRUE(log.has("Parse table error TDMissing", engine::LogType::Error));
    EXPECT_TRUE(log.has("Parse table error TDOther", engine::LogType::Error));
    EXPECT_TRUE(log.has("Parse Success TDItem", engine::LogType::Info));
    EXPECT_FALSE(TableMgr::S().isLoading());
    TableConfig::preLoadTableArray.clear();
}

TEST_F(TableMgrTest, BatchReadsThePersistentOverrideFirst) {
    folders.Packaged("config/Item.txt", std::string(kHead) + "1\tpackaged\n");
    folders.Override("config/Item.txt", std::string(kHead) + "1\tupdated\n");
    bool finished = false;
    host->StartCoroutine(TableMgr::S().ReadAll({TDItemTable::metaData()}, [&] { finished = true; }));
    StepUntil([&] { return finished; });
    EXPECT_EQ(TDItemTable::GetData(1)->name, "updated");
}

TEST_F(TableMgrTest, PolledVariantCallsItsCallbackOnce) {
    folders.Packaged("config/Item.txt", std::string(kHead) + "3\tthree\n");
    TableConfig::preLoadTableArray = {TDItemTable::metaData()};
    int calls = 0;
    auto work = TableMgr::S().PreReadAllTable([&] { ++calls; });
    // No frame is stepped: polling IsReadWorkFinish is enough to bring the work to its end,
    // publishing and callback included.
    for (int i = 0; i < 2000 && !TableMgr::S().IsReadWorkFinish(*work); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A poll after the end still answers true and, as the count shows, does not repeat the
    // callback.
    EXPECT_TRUE(TableMgr::S().IsReadWorkFinish(*work));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TDItemTable::GetData(3)->name, "three");
    TableConfig::preLoadTableArray.clear();
}
