// Hot update against a server on 127.0.0.1: the remote list is checked and compared, bundles are
// downloaded one at a time, verified, recorded and put in place; files that do not match are
// never used; failures are retried a bounded number of times; and names from outside never lead
// out of the folders they belong to.
#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "ResWorld.h"
#include "engine/core/Template.h"
#include "framework/core/crypto/EncryptUtil.h"
#include "framework/res/FilePath.h"
#include "framework/res/PathHelper.h"
#include "framework/res/ResDownloader.h"
#include "framework/res/ResUpdate.h"
#include "framework/res/SafePath.h"
#include "support/LoopbackHttpServer.h"

using namespace vantor;
using restest::ResWorld;
using Server = testsupport::LoopbackHttpServer;

namespace {

std::string ReadAll(const std::string& path) {
    std::vector<uint8_t> b;
    engine::fs::ReadBytes(path, b);
    return std::string(b.begin(), b.end());
}

std::string Sha(const std::string& s) { return EncryptUtil::Sha256(s); }

// Steps frames of a quarter second (the retry timer runs on them) while the download threads
// get real time, until `done` or ten seconds.
template <class F>
bool Until(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
        // A frame advances engine time by 0.25 s but costs little more than the 2 ms sleep, so
        // four frames pass an engine second in roughly 8 ms. Retry delays therefore do not slow
        // the tests down.
        engine::Engine::Step(0.25f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The condition is asked once more, so a result that arrives right at the deadline still
    // counts.
    return done();
}

// How the server answers a request for the bundle. The list is served unchanged in all modes, so a
// failure concerns the bundle alone.
enum class Mode { Good, WrongDigest, Truncated, Fail };

// The installed game has the bundles of version 1; the server offers version 2, in which only
// the gaming panel changed.
class HotUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<ResWorld>();
        world_->PackPackaged(Version(1), 1000);
        const std::string remote = world_->folders().root() + "/remote/";
        ResWorld::Pack(Version(2), remote, 2000);
        // These are the exact bytes the server sends and the tests later compare with the
        // installed files. Both are filled before the server exists and not changed afterwards, so
        // its threads read them without a lock.
        remoteList_ = ReadAll(remote + "ui/" + kAssetBundleConfigFile);
        remoteBundle_ = ReadAll(remote + "ui/gamepanel");
        server_ = std::make_unique<Server>([this](const Server::Request& r) { return Answer(r); });
        // The address is known once the server runs, so it is set after the server is created and
        // before any check.
        ResUpdateConfig::RES_WEB_URL = server_->Url("/");
        package_ = std::make_unique<ResPackage>("ui", "Assets/");
        // The package is told the size and SHA-256 of the list in advance; a downloaded list that
        // does not match them is not used.
        package_->SetConfigCheck({static_cast<int64_t>(remoteList_.size()), Sha(remoteList_)});
        // The manager is given a plain pointer while package_ keeps ownership, so the package has
        // to outlive the manager's use of it.
        ResUpdateMgr::ResetInstance().AddPackage(package_.get());
    }
    // The manager goes first because it works with the package and the server. The server is ended
    // while mutex_ and paths_ still exist: its handler uses them, and as they are declared after
    // server_, plain member destruction would end them before it.
    void TearDown() override {
        ResUpdateMgr::ResetInstance();
        ResUpdateConfig::RES_WEB_URL.clear();
        server_.reset();
        world_.reset();
    }

    // The version number goes into the name of the gaming panel, "GamingPanel1" or "GamingPanel2",
    // so a loaded panel tells which bundle it came from. The mask panel is the same in both
    // versions.
    static restest::Files Version(int v) {
        return {{"ui/GamePanel/GamingPanel.prefab.json", restest::PanelTemplate("GamingPanel" + std::to_string(v), 2)},
                {"ui/common/MaskPanel.prefab.json", restest::PanelTemplate("MaskPanel", 1)}};
    }

    // Called by the server for each request. Paths are noted under the lock before the reply is
    // chosen, so requests that end in 404 are recorded too. The list is requested below
    // "/Assets/", the bundle directly by its bundle name.
    Server::Answer Answer(const Server::Request& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        paths_.push_back(r.path);
        if (r.path == "/Assets/ui/asset_bundle_config.txt") return Server::Reply(200, "OK", remoteList_);
        if (r.path != "/ui/gamepanel") return Server::Reply(404, "Not Found", "");
        switch (mode_.load()) {
            case Mode::Good: return Server::Reply(200, "OK", remoteBundle_);
            case Mode::WrongDigest: {
                std::string other = remoteBundle_;
                // Flipping one bit keeps the length the same, so the digest is what has to reveal
                // the change.
                other[other.size() / 2] ^= 1;
                return Server::Reply(200, "OK", other);
            }
            case Mode::Truncated:
                // Half of the bytes go out under a success status together with the full size, so
                // the status code alone does not show that the file is incomplete.
                return Server::Reply(206, "Partial Content", remoteBundle_.substr(0, remoteBundle_.size() / 2), {},
                                     static_cast<long>(remoteBundle_.size()));
            case Mode::Fail: return Server::Reply(500, "Internal Server Error", "");
        }
        return Server::Reply(500, "?", "");
    }
    int BundleRequests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count(paths_.begin(), paths_.end(), "/ui/gamepanel"));
    }

    // The optional separates "no answer yet" from the answer false. A timeout is recorded as a
    // test failure and then returned as false.
    bool Check() {
        std::optional<bool> result;
        ResUpdateMgr::S().CheckUpdate([&](bool need) { result = need; });
        EXPECT_TRUE(Until([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    // A timeout returns an empty optional, which equals neither true nor false, so a caller's
    // comparison fails in both directions.
    std::optional<bool> Update() {
        std::optional<bool> result;
        ResUpdateMgr::S().StartUpdate([&](bool ok) { result = ok; });
        Until([&] { return result.has_value(); });
        return result;
    }
    std::string Res(const std::string& rel) const { return world_->folders().persistent() + "/Res/" + rel; }

    std::unique_ptr<ResWorld> world_;
    std::unique_ptr<Server> server_;
    std::unique_ptr<ResPackage> package_;
    std::string remoteList_, remoteBundle_;
    // Atomic because a test changes it while server threads may be reading it.
    std::atomic<Mode> mode_{Mode::Good};
    std::mutex mutex_;
    // Requested paths in order of arrival, guarded by mutex_. They accumulate for the whole test,
    // so a test with several rounds has to compare counts before and after.
    std::vector<std::string> paths_;
};

}  // namespace

TEST_F(HotUpdate, AVerifiedUpdateIsRecordedPutInPlaceAndUsed) {
    restest::LogCapture log;
    ASSERT_TRUE(Check());
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileCount(), 1) << "only the changed bundle";
    EXPECT_EQ(Update(), std::optional<bool>(true));
    // The bundle is requested as "/ui/gamepanel" but stored below "Res/Assets/", the same relative
    // place that the list uses.
    EXPECT_EQ(ReadAll(Res("Assets/ui/gamepanel")), remoteBundle_);
    EXPECT_EQ(ReadAll(Res("Assets/ui/asset_bundle_config.txt")), remoteList_) << "the new list is in place";
    EXPECT_FALSE(engine::fs::Exists(Res("Assets/ui/update_config.bin"))) << "the record is done with";
    EXPECT_EQ(ResUpdateMgr::S().alreadyUpdateFileCount(), 1);

    // At the next start the downloaded bundle replaces the packaged one.
    world_->Reload();
    ResLoader* loader = ResLoader::Allocate("Test");
    auto panel = loader->LoadSync("GamingPanel").As<engine::TemplateAsset>();
    ASSERT_NE(panel, nullptr);
    // Only version 2 of the template carries this name, so the panel was built from the downloaded
    // bytes and not from the packaged bundle.
    EXPECT_EQ(panel->prototype()->name(), "GamingPanel2");
    loader->Recycle2Cache();

    // Now nothing is newer, and an update has nothing to do.
    EXPECT_FALSE(Check());
    // Having nothing to download counts as success.
    EXPECT_EQ(Update(), std::optional<bool>(true));
}

TEST_F(HotUpdate, FilesThatDoNotMatchAreNeverUsedAndFailuresAreRetriedABoundedNumberOfTimes) {
    struct Case { Mode mode; const char* label; };
    for (const Case c : {Case{Mode::WrongDigest, "wrong digest"}, Case{Mode::Truncated, "truncated 206"},
                         Case{Mode::Fail, "failing server"}}) {
        SCOPED_TRACE(c.label);
        restest::LogCapture log;
        mode_ = c.mode;
        const int before = BundleRequests();
        ASSERT_TRUE(Check());
        EXPECT_EQ(Update(), std::optional<bool>(false));
        // One first attempt plus the retries: a limit of 3 would mean 4 requests. The message
        // below appears twice per retry, which would make 6.
        EXPECT_EQ(BundleRequests() - before, 1 + ResPackageHandler::kMaxRetries);
        EXPECT_EQ(log.countContaining("## Try Start Update Failed Res."), 2 * ResPackageHandler::kMaxRetries);
        EXPECT_FALSE(engine::fs::Exists(Res("Assets/ui/gamepanel"))) << "nothing that failed is written";
        EXPECT_FALSE(engine::fs::Exists(Res("Assets/ui/asset_bundle_config.txt"))) << "the new list stays out";
        // A failed update leaves the need for it standing, so the next round can check and try
        // again with the same manager.
        EXPECT_TRUE(ResUpdateMgr::S().needUpdate());
    }
    // A remote list that is not what the package expects is not used either.
    restest::LogCapture log;
    // The size is still right and just the digest differs, so the digest alone decides here. The
    // manager is reset below to drop what it kept from the earlier rounds.
    package_->SetConfigCheck({static_cast<int64_t>(remoteList_.size()), Sha("something else")});
    mode_ = Mode::Good;
    ResUpdateMgr::ResetInstance().AddPackage(package_.get());
    // A refused list reads as "no update needed"; the logged error is what tells it apart from
    // being up to date.
    EXPECT_FALSE(Check());
    EXPECT_TRUE(log.has("Download remote abConfig File Failed.", engine::LogType::Error));
}

TEST_F(HotUpdate, AnInterruptedUpdateGoesOnFromItsRecord) {
    restest::LogCapture log;
    struct Case { bool fileMatches; bool needsDownload; };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.fileMatches ? "the recorded file is there" : "the recorded file was damaged");
        world_->Reload();
        const auto* remote = [&] {
            AssetDataTable t;
            t.LoadPackageFromFile(world_->folders().root() + "/remote/ui/" + kAssetBundleConfigFile);
            // The table is local to the lambda and its units end with it, so a heap copy is
            // returned and deleted once the record has been written.
            return new ABUnit(*t.GetABUnit("ui/gamepanel"));
        }();
        // The added "x" changes both size and digest, so the file no longer fits its record.
        engine::fs::WriteAtomic(Res("Assets/ui/gamepanel"), c.fileMatches ? remoteBundle_ : remoteBundle_ + "x");
        // A record line is name, digest, size and build time, separated by colons and ended by a
        // newline.
        engine::fs::WriteAtomic(Res("Assets/ui/update_config.bin"),
                                remote->abName + ":" + remote->md5 + ":" + std::to_string(remote->fileSize) + ":" +
                                    std::to_string(remote->buildTime) + "\n");
        delete remote;
        // A new manager knows nothing of the earlier round, so the files on disk are all it can go
        // on from, as after a restart.
        ResUpdateMgr::ResetInstance().AddPackage(package_.get());
        // A recorded file that matches counts as done and is not downloaded again. One that does
        // not match is deleted, and the bundle is needed once more.
        EXPECT_EQ(Check(), c.needsDownload);
        EXPECT_EQ(engine::fs::Exists(Res("Assets/ui/gamepanel")), c.fileMatches) << "a file that does not match goes";
        engine::fs::Remove(Res("Assets/ui/update_config.bin"));
        engine::fs::Remove(Res("Assets/ui/gamepanel"));
    }
}

TEST_F(HotUpdate, BlackListedBundlesStayAsTheyAre) {
    // The entry is the bundle name as it stands in the list. It is the one changed bundle, so
    // nothing remains to update and the bundle is never requested.
    package_->updateBlackList().push_back("ui/gamepanel");
    EXPECT_FALSE(Check());
    EXPECT_EQ(Update(), std::optional<bool>(true));
    EXPECT_EQ(BundleRequests(), 0);
}

TEST_F(HotUpdate, TheNewestQueuedDownloadStartsFirst) {
    ResLoader* loader = ResLoader::Allocate("Test");
    for (const char* name : {"a", "b", "c"}) {
        const std::string res = std::string("HotUpdateRes:") + name;
        // Adding the name creates the resource that GetRes looks up next. Target and address have
        // to be set before LoadAsync starts the downloads.
        loader->Add2Load(res);
        world_->mgr().GetRes<HotUpdateRes>(res)->SetUpdateInfo(
            world_->folders().persistent() + "/Download/" + name, server_->Url(std::string("/q/") + name), 1, nullptr);
    }
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    // The server answers these paths with 404, yet the load still finishes, and each address is
    // requested once. The order of requests is all that matters here.
    ASSERT_TRUE(Until([&] { return done; }));
    std::vector<std::string> order;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& p : paths_)
            if (p.rfind("/q/", 0) == 0) order.push_back(p);
    }
    // The first starts at once; of the two waiting, the newer goes first.
    EXPECT_EQ(order, (std::vector<std::string>{"/q/a", "/q/c", "/q/b"}));
    loader->Recycle2Cache();
}

TEST(HostileNames, NamesFromOutsideStayInsideTheirFolder) {
    restest::DataFolders folders;
    const std::string root = folders.persistent() + "/Res";
    engine::fs::CreateDirectories(root + "/inside");
    engine::fs::CreateDirectories(folders.root() + "/outside");
    // "link/file" has a harmless form and is refused because the link leads out of the root.
    std::filesystem::create_directory_symlink(folders.root() + "/outside", root + "/link");
    struct Case { std::string name; bool allowed; };
    // Allowed names need not exist: nothing creates "Assets/ui/panel". Empty parts are refused,
    // including the one after a trailing slash, and so are names with a colon, be it a drive such
    // as "C:x" or a prefix such as "HotUpdateRes:x".
    const Case cases[] = {
        {"Assets/ui/panel", true}, {"inside/a.b-c_d", true},
        {"../x", false},           {"Assets/../../x", false},  {"/etc/passwd", false}, {"C:/Windows/x", false},
        {"C:x", false},            {"a\\..\\x", false},        {"a//b", false},        {"./a", false},
        {"", false},               {"a/", false},              {"link/file", false},   {"HotUpdateRes:x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SafePath::Under(root, c.name).has_value(), c.allowed) << c.name;
}

TEST(HostileNames, APackageArchiveWithAnEntryOutsideItsFolderOrALinkIsRefusedWhole) {
    ResWorld world;
    restest::LogCapture log;
    ResPackage package("ui/common", "Assets/");
    ResPackageHandler handler(&package);
    // The place where the handler looks for the package archive. Writing it there directly makes a
    // download unnecessary.
    const std::string archive = FilePath::persistentDownloadCachePath() + package.relativeLocalParentFolder() + package.zipFileName();
    struct Entry { std::string name; bool link; };
    auto write = [&](const std::vector<Entry>& entries) {
        engine::fs::CreateDirectories(PathHelper::GetFolderPath(archive));
        int err = 0;
        zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        for (const auto& e : entries) {
            const char* body = e.link ? "/etc" : "content";
            // The body is a string literal, which lives as long as the program, so no copy is made
            // and the final 0 tells libzip not to free it.
            zip_source_t* src = zip_source_buffer(z, body, std::strlen(body), 0);
            const zip_int64_t i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_OVERWRITE);
            ASSERT_GE(i, 0) << e.name;
            // For Unix entries the file mode sits in the upper 16 bits of the attributes. Type
            // 0120000 marks a symbolic link, 0777 is its permissions, and the entry's content,
            // "/etc", is the link target.
            if (e.link) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
        }
        ASSERT_EQ(zip_close(z), 0);
    };
    const std::string dest = FilePath::persistentDataPath4Res() + package.relativeLocalParentFolder();
    struct Case { std::vector<Entry> entries; bool ok; };
    // In the refused archives a good entry comes first. Extracting entry by entry would already
    // have written "common/a.txt" before reaching the bad one, so its absence shows that all names
    // are checked beforehand.
    const Case cases[] = {
        {{{"common/a.txt", false}, {"common/b/c.txt", false}}, true},
        {{{"common/a.txt", false}, {"../../evil.txt", false}}, false},
        {{{"common/a.txt", false}, {"/tmp/evil.txt", false}}, false},
        {{{"common/a.txt", false}, {"C:/evil.txt", false}}, false},
        {{{"common/a.txt", false}, {"common/link", true}}, false},
    };
    for (const auto& c : cases) {
        // Clears the result of the previous case; otherwise the file from the accepted archive
        // would still be there when the refused ones are checked.
        engine::fs::Remove(dest);
        write(c.entries);
        EXPECT_EQ(handler.UnZipPackage(), c.ok) << c.entries.back().name;
        EXPECT_EQ(engine::fs::Exists(dest + "common/a.txt"), c.ok) << "nothing is extracted from a refused archive";
    }
    EXPECT_FALSE(engine::fs::Exists(world.folders().persistent() + "/evil.txt"));
    EXPECT_FALSE(engine::fs::Exists(world.folders().root() + "/evil.txt"));
}

TEST(HostileNames, UpdateRecordsNamingPlacesOutsideAreRefused) {
    ResWorld world;
    restest::LogCapture log;
    const std::string victim = world.folders().persistent() + "/victim.txt";
    engine::fs::WriteAtomic(victim, "keep me");
    ResPackage package("ui", "Assets/");
    // The first two lines parse, and refusing their names is left to the handler. The empty line
    // and the one with too few fields give no record. "notanumber" ends the parse with an error,
    // so "ui/y" is never reached: two records in all.
    engine::fs::WriteAtomic(world.folders().persistent() + "/Res/Assets/ui/update_config.bin",
                            "../../victim.txt:abc:7:1\n/etc/passwd:abc:7:1\n\nshort:line\nui/x:d:notanumber:1\nui/y:d:1:1\n");
    std::string error;
    const auto records = ResUpdateRecord::Parse(ReadAll(world.folders().persistent() + "/Res/Assets/ui/update_config.bin"), &error);
    EXPECT_EQ(records.size(), 2u) << "the parse stops at the number that does not parse";
    EXPECT_FALSE(error.empty());
    ResPackageHandler handler(&package);
    handler.CheckUpdateList(nullptr);  // applies the record first; the list check itself fails (no digest)
    // Record names are taken relative to "Res/Assets/", from where "../../victim.txt" leads to
    // this file. Its content does not fit the record, and a file that does not fit is deleted, so
    // its survival shows that the name was refused first.
    EXPECT_EQ(ReadAll(victim), "keep me");
    EXPECT_EQ(log.countContaining("Update Record Refused:"), 2);
    // A refused record does not enter the shared bundle table either.
    EXPECT_EQ(AssetDataTable::S().GetABUnit("../../victim.txt"), nullptr);
}
