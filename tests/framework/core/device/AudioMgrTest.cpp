/*
 * Follows audio voices from the play call to their release, with simulated 50 ms frames instead of
 * real time. A fake loader queues its results, and an early-phase system installed by the fixture
 * delivers them on the next frame, so a clip starts one step after it is requested. The tests then
 * look at the start events of AudioOutput, the listeners, and whether a voice can still be found
 * by its id. The last tests use the framework's own loader on a packaged file, and the clip list
 * on its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Startup.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Assets.h"
#include "engine/time/Time.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/base/ResLoaderService.h"
#include "framework/core/time/Timer.h"
#include "support/LogCapture.h"
#include "framework/core/TempDir.h"

using testsupport::LogCapture;

using namespace engine;
using namespace vantor;
using AudioUnit = AudioMgr::AudioUnit;

namespace {

// Resources by name, delivered one frame after LoadAsync (in the frame's early phase).
struct FakeAssets {
    std::map<std::string, ResAsset> assets;
    // Results waiting for the next frame. The system installed in SetUp runs them, so no load
    // completes inside the play call that started it.
    std::vector<std::function<void()>> due;
    int started = 0;
    // Names whose load never finishes, neither way.
    std::set<std::string> never;
};
// Loaders are made by a factory with no access to the fixture, so they reach the current test's
// data through this pointer. SetUp sets it and TearDown clears it.
FakeAssets* g_Assets = nullptr;

// Collects requests in Add2Load and turns them into pending results in LoadAsync. The overall
// completion callback is ignored, so a result reaches the caller through the listener given with
// its name.
class FakeLoader final : public IResLoader {
public:
    void Add2Load(const std::string& name, Listener l, bool) override { queue_.push_back({name, std::move(l)}); }
    void LoadAsync(std::function<void()>) override {
        for (auto& [name, l] : queue_) {
            ++g_Assets->started;
            // The load counts as started, but nothing is queued, so the listener hears neither
            // success nor failure. The time-out test depends on this.
            if (g_Assets->never.count(name)) continue;
            // Everything is captured by value because queue_ is cleared below and the loader may
            // be gone when the result is delivered. The shared flag tells such a late result to do
            // nothing.
            g_Assets->due.push_back([alive = alive_, name = name, l = l] {
                if (!*alive) return;
                auto it = g_Assets->assets.find(name);
                if (it == g_Assets->assets.end()) l(false, ResAsset());
                else l(true, it->second);
            });
        }
        queue_.clear();
    }
    // Cancels results that are still pending. The flag is not set back to true, so a recycled
    // loader delivers nothing again.
    void Recycle2Cache() override { *alive_ = false; }
    ~FakeLoader() override { *alive_ = false; }

private:
    std::vector<std::pair<std::string, Listener>> queue_;
    // Pending results hold copies of this pointer, so the flag can still be read after the loader
    // has been destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::shared_ptr<AudioClip> Clip(const std::string& name, float length) {
    return std::make_shared<AudioClip>(AudioClip{name, length});
}

// Counts the start events of one clip, keeping one-shot starts apart from normal ones. Each
// comparison adds 0 or 1.
size_t Started(const std::string& clip, bool oneShot) {
    size_t n = 0;
    for (const auto& e : AudioOutput::Events()) n += e.clip == clip && e.oneShot == oneShot;
    return n;
}

}  // namespace

// Gives each test a reset engine, its own preferences folder and four resources. Three are clips
// of 1, 3 and 10 seconds, and "text" loads successfully but is not a clip.
class AudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        PlayerPrefs::SetFolder(dir.path());
        AudioOutput::Clear();
        g_Assets = &assets;
        assets.assets["tap"] = ResAsset(Clip("tap", 1.0f));
        assets.assets["long"] = ResAsset(Clip("long", 3.0f));
        assets.assets["music"] = ResAsset(Clip("music", 10.0f));
        assets.assets["text"] = ResAsset(std::make_shared<TextAsset>(TextAsset{"text", "not a clip"}));
        ResLoaderService::SetFactory([](const std::string&) { return std::make_unique<FakeLoader>(); });
        system = Engine::AddSystem(FramePhase::EarlyUpdate, [] {
            // The list is moved out before it runs, because a result may start another load that
            // appends to due. That load then waits for the next frame, and the loop does not walk
            // a vector that is changing.
            auto due = std::move(g_Assets->due);
            g_Assets->due.clear();
            for (auto& f : due) f();
        });
        // Taken last, so that the manager is created with the preferences folder and the loader
        // factory already in place.
        mgr = AudioMgr::S();
    }
    void TearDown() override {
        Engine::ResetForTests();
        Engine::RemoveSystem(system);
        // The pool is a singleton that outlives a single test, so the creation cap set by the
        // full-pool test has to be put back here. The cache limit of 5 is the one that test counts
        // on.
        ObjectPool<AudioUnit>::S().set_maxCreateCount(0);
        ObjectPool<AudioUnit>::S().set_maxCacheCount(5);
        ResLoaderService::SetFactory(nullptr);
        PlayerPrefs::SetFolder("");
        g_Assets = nullptr;
    }
    // Steps frames of 50 ms until `seconds` of unscaled time have passed.
    static void Wait(float seconds) { Engine::StepSeconds(seconds, 0.05f); }

    test::TempDir dir;
    FakeAssets assets;
    AudioMgr* mgr = nullptr;
    int system = 0;
};

TEST_F(AudioMgrTest, LivesOnItsScenePathWithTheMusicVoiceReserved) {
    EXPECT_EQ(mgr->gameObject()->name(), "AudioMgr");
    EXPECT_EQ(mgr->transform()->parent()->gameObject()->name(), "[Tools]");
    EXPECT_EQ(mgr->GetBGID(), -1) << "before any music";
    EXPECT_TRUE(mgr->isSoundEnable());
    EXPECT_TRUE(mgr->isMusicEnable());
    // Zero, a negative id and an id that was never handed out are all refused with false.
    for (int bad : {0, -1, 12345}) {
        EXPECT_FALSE(mgr->Stop(bad));
        EXPECT_FALSE(mgr->Pause(bad));
        EXPECT_FALSE(mgr->Resume(bad));
        EXPECT_FALSE(mgr->SetVolume(bad, 0.5f));
        EXPECT_FALSE(mgr->SetPitch(bad, 2));
        EXPECT_FALSE(mgr->SetOnFinishListener(bad, nullptr));
    }
    EXPECT_EQ(mgr->PlaySound("", false, nullptr, -1), -1);
}

TEST_F(AudioMgrTest, ASoundPlaysAndEndsAfterItsLengthPlusTheMargin) {
    std::vector<int> finished, stopped;
    const int id = mgr->PlaySound("tap", false, [&](int v) { finished.push_back(v); }, -1);
    ASSERT_GT(id, 0);
    // The stop listener can still be attached after the play call, because the clip arrives no
    // earlier than the next frame.
    AudioUnit::GetAudioUnitByID(id)->SetOnStopListener([&](int v) { stopped.push_back(v); });
    Engine::Step(0.05f);  // the clip arrives and starts
    EXPECT_EQ(Started("tap", false), 1u);
    // The clip starts at about 0.05 s and runs for 1.0 s plus a margin of 0.2 s, so the end is due
    // near 1.25 s. This wait reaches 1.10 s and the next one 1.30 s.
    Wait(1.05f);
    EXPECT_TRUE(finished.empty()) << "1.1 s: not yet";
    Wait(0.2f);
    EXPECT_EQ(finished, std::vector<int>{id});
    EXPECT_EQ(stopped, std::vector<int>{id});
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(id), nullptr) << "released";
    const int next = mgr->PlaySound("tap", false, nullptr, -1);
    EXPECT_GT(next, id) << "ids are never reused";
}

TEST_F(AudioMgrTest, WithSoundOffAVoiceStillRunsButNothingIsHeard) {
    std::vector<int> finished;
    const int musicId = mgr->PlayBg("music", true, nullptr, -1);
    Engine::Step(0.05f);
    mgr->set_isSoundEnable(false);
    EXPECT_EQ(PlayerPrefs::GetInt("sound_state_key_1087", -1), 0);
    // The voice gets an id and calls its finish listener even when muted, so code waiting for the
    // end of a sound still moves on.
    const int id = mgr->PlaySound("tap", false, [&](int v) { finished.push_back(v); }, -1);
    EXPECT_GT(id, 0);
    Wait(1.35f);
    EXPECT_EQ(Started("tap", false), 0u);
    EXPECT_EQ(finished, std::vector<int>{id});

    mgr->set_isSoundEnable(true);
    EXPECT_EQ(PlayerPrefs::GetInt("sound_state_key_1087", -1), 1);
    AudioSource* music = AudioUnit::GetAudioUnitByID(musicId)->audioSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->enabled());
    EXPECT_TRUE(music->isPlaying()) << "the music source is left alone";
    // A count of one shows that switching sound off and on again did not restart the music.
    EXPECT_EQ(Started("music", false), 1u);

    mgr->set_isMusicEnable(false);
    EXPECT_EQ(PlayerPrefs::GetInt("music_state_key_1088", -1), 0);
    EXPECT_FALSE(music->enabled());
}

TEST_F(AudioMgrTest, SwitchesAreReadFromThePreferencesAtSetUp) {
    // The preferences are written before the manager is destroyed, because the switches are read
    // when the next instance is set up.
    PlayerPrefs::SetInt(AudioMgr::SOUND_STATE_RECORD_KEY, 0);
    PlayerPrefs::SetInt(AudioMgr::MUSIC_STATE_RECORD_KEY, 0);
    // Destroying the object immediately makes the next S() call build a new manager instead of
    // returning the old one.
    Object::DestroyImmediate(mgr->gameObject());
    AudioMgr* fresh = AudioMgr::S();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isSoundEnable());
    EXPECT_FALSE(fresh->isMusicEnable());
}

TEST_F(AudioMgrTest, TheSameMusicTwiceKeepsPlayingANewOneRestarts) {
    int calls = 0;
    const int first = mgr->PlayBg("music", true, nullptr, -1);
    EXPECT_EQ(mgr->GetBGID(), first);
    Engine::Step(0.05f);
    Wait(1.0f);
    // Asking for the clip that is already playing returns the same id and replaces the listener,
    // which was null until now.
    EXPECT_EQ(mgr->PlayBg("music", true, [&](int) { ++calls; }, -1), first);
    // The total is 0.05 + 1.0 + 9.5 = 10.55 s, past the end of the first loop, which is due near
    // 10.25 s.
    Wait(9.5f);  // past 10.2 s from the start: the listener set later is the one called
    EXPECT_EQ(Started("music", false), 1u);
    EXPECT_EQ(calls, 1);
    const int second = mgr->PlayBg("long", true, nullptr, -1);
    EXPECT_GT(second, first);
    // The old voice is released within the PlayBg call, before the new clip has loaded.
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(first), nullptr) << "the old music was cleaned up";
    Engine::Step(0.05f);
    EXPECT_EQ(Started("long", false), 1u);
}

TEST_F(AudioMgrTest, SingletonSoundsAndOverlappingShots) {
    // The flag decides what happens when the clip already has a singleton voice. With false the
    // running voice stays and the call returns -1, while true stops it and starts a new one.
    const int a = mgr->PlaySoundSingleton("long", false);
    ASSERT_GT(a, 0);
    EXPECT_EQ(mgr->PlaySoundSingleton("long", false), -1);
    Engine::Step(0.05f);

    // The shot reuses the singleton voice and so returns its id, but it is recorded as a one-shot
    // start.
    EXPECT_EQ(mgr->PlaySoundShoot("long"), a) << "played again on the same voice";
    EXPECT_EQ(Started("long", true), 1u);
    Wait(2.0f);
    EXPECT_NE(AudioUnit::GetAudioUnitByID(a), nullptr) << "the shot restarted the end timer";

    const int b = mgr->PlaySoundSingleton("long", true);
    EXPECT_GT(b, a);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(a), nullptr) << "replaced: the first voice was stopped";
    Engine::Step(0.05f);
    // The replacement needs 3.0 s plus the 0.2 s margin after its clip arrives, so 3.3 s is enough
    // for it to end.
    Wait(3.3f);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(b), nullptr);
    const int c = mgr->PlaySoundSingleton("long", false);
    EXPECT_GT(c, b) << "the entry went with its voice";
    const int shot = mgr->PlaySoundShoot("tap");
    EXPECT_GT(shot, c) << "no singleton voice yet: one is started";
}

TEST_F(AudioMgrTest, PauseKeepsTheRemainingTimeForTheResume) {
    int finished = 0;
    const int id = mgr->PlaySound("long", false, [&](int) { ++finished; }, -1);
    Engine::Step(0.05f);  // started; ends at about 3.2 s from here
    Wait(1.0f);
    ASSERT_TRUE(mgr->Pause(id));
    Wait(5.0f);
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(mgr->Resume(id));
    // One of the 3.2 s had passed before the pause, which leaves 2.2 s. The 5 s spent paused do
    // not count: 2.05 s after the resume the voice still runs, and at 2.35 s it has ended.
    Wait(2.05f);
    EXPECT_EQ(finished, 0) << "2.2 s are left after the resume";
    Wait(0.3f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(id), nullptr);
}

TEST_F(AudioMgrTest, LoopingVoicesEndEveryLengthPlusMarginUntilStopped) {
    std::vector<int> ends;
    const int id = mgr->PlaySound("tap", true, [&](int v) { ends.push_back(v); }, -1);
    Engine::Step(0.05f);
    // The third loop would end at 3.6 s, so 0.2 s of it are left when the voice is paused here.
    Wait(3.4f);  // 1.2, 2.4
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(id)->playCount(), 2);
    ASSERT_TRUE(mgr->Pause(id));
    ASSERT_TRUE(mgr->Resume(id));
    // After the resume the third end comes at 0.2 s and the fourth at 0.2 + 1.2 = 1.4 s. Waiting
    // 1.0 s therefore sees three ends, and 2.2 s in total sees four, since the fifth is due only
    // at 2.6 s.
    Wait(1.0f);  // the rest of the third loop, then the repeating timer again
    EXPECT_EQ(ends.size(), 3u);
    Wait(1.2f);
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_TRUE(mgr->Stop(id));
    // Longer than two full loops, so a timer that survived the stop would show up as a fifth end.
    Wait(3.0f);
    EXPECT_EQ(ends.size(), 4u);
}

TEST_F(AudioMgrTest, LoadFailuresEndTheVoiceWithoutTheFinishListener) {
    testsupport::LogCapture log;
    int finished = 0;
    std::vector<int> stopped;
    // Two ways to fail: "nowhere" is unknown to the loader, which reports failure, while "text"
    // loads but holds no clip. Both release the voice and call the stop listener, but not the
    // finish listener.
    const int missing = mgr->PlaySound("nowhere", false, [&](int) { ++finished; }, -1);
    const int text = mgr->PlaySound("text", false, [&](int) { ++finished; }, -1);
    AudioUnit::GetAudioUnitByID(missing)->SetOnStopListener([&](int v) { stopped.push_back(v); });
    AudioUnit::GetAudioUnitByID(text)->SetOnStopListener([&](int v) { stopped.push_back(v); });
    Engine::Step(0.05f);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(missing), nullptr);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(text), nullptr);
    // The voices stop in the order in which their results were queued.
    EXPECT_EQ(stopped, (std::vector<int>{missing, text}));
    EXPECT_EQ(log.countContaining("Asset Is Invalid AudioClip:text"), 1u);
    Wait(2.0f);
    EXPECT_EQ(finished, 0);
}

TEST_F(AudioMgrTest, AVoiceReleasedIntoAFullPoolIsDroppedWithItsSource) {
    std::vector<int> ids;
    for (int i = 0; i < 7; ++i) ids.push_back(mgr->PlaySound("tap", false, nullptr, -1));
    Engine::Step(0.05f);
    // Each of the seven voices playing at once has its own source component on the manager's
    // object.
    EXPECT_EQ(mgr->gameObject()->GetComponents<AudioSource>().size(), 7u);
    // Five stopped voices fit in the cache and keep their sources for reuse. The other two are
    // dropped together with theirs.
    for (int id : ids) mgr->Stop(id);
    EXPECT_EQ(ObjectPool<AudioUnit>::S().currentCount(), 5);
    // The sources of the dropped voices are counted after a frame step, once their destruction has
    // taken effect.
    Engine::Step(0.05f);
    EXPECT_EQ(mgr->gameObject()->GetComponents<AudioSource>().size(), 5u) << "two sources destroyed";

    // A creation cap: no voice beyond it.
    mgr->set_maxPlaySoundCount(ObjectPool<AudioUnit>::S().createCount());
    std::vector<int> more;
    // The cap equals the number of voices created so far. The five cached ones can be played again
    // without creating anything, but a sixth would need a new voice, so that call returns -1.
    for (int i = 0; i < 5; ++i) more.push_back(mgr->PlaySound("tap", false, nullptr, -1));
    for (int id : more) EXPECT_GT(id, 0) << "cached voices need no creation";
    EXPECT_EQ(mgr->PlaySound("tap", false, nullptr, -1), -1) << "cap reached";
}

TEST_F(AudioMgrTest, AClipThatNeverLoadsEndsItsVoiceAfterTheTimeOut) {
    testsupport::LogCapture log;
    assets.never.insert("stuck");
    const size_t before = mgr->gameObject()->GetComponents<AudioSource>().size();
    int stopped = 0;
    const int first = mgr->PlaySound("stuck", false, nullptr, -1);
    AudioUnit::GetAudioUnitByID(first)->SetOnStopListener([&](int) { ++stopped; });
    // Stops half a second short of the time-out, and the next wait ends half a second past it, so
    // the release is pinned to that interval.
    Wait(AudioMgr::kLoadTimeout - 0.5f);
    EXPECT_NE(AudioUnit::GetAudioUnitByID(first), nullptr) << "still waiting";
    Wait(1.0f);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(first), nullptr);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(log.countContaining("did not load in time:stuck"), 1u);

    // A play every half second for a minute: the voices and sources stay within one time-out's
    // worth of plays instead of growing with every play.
    constexpr float kEvery = 0.5f;
    // The number of plays that fit into one time-out, plus one for the edge. A time-out of 10 s,
    // for example, would give 10 / 0.5 + 1 = 21.
    const size_t window = static_cast<size_t>(AudioMgr::kLoadTimeout / kEvery) + 1;
    for (int i = 0; i < 120; ++i) {
        mgr->PlaySound("stuck", false, nullptr, -1);
        Wait(kEvery);
        // Checked after every play, so a leak stops the test at the first play that goes over the
        // bound.
        ASSERT_LE(mgr->gameObject()->GetComponents<AudioSource>().size(), before + window) << "play " << i;
    }
    EXPECT_LE(AudioUnit::Registered().size(), window + 1);

    // A clip that loads still plays and ends as before.
    const int tap = mgr->PlaySound("tap", false, nullptr, -1);
    Engine::Step(0.05f);
    EXPECT_EQ(Started("tap", false), 1u);
    Wait(AudioMgr::kLoadTimeout + 1.0f);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(tap), nullptr) << "ended after its length";
}

TEST_F(AudioMgrTest, PositiveCustomEventIdsAreSentWithTheVoice) {
    std::vector<int> keys;
    struct Listener {
        std::vector<int>* keys;
        void On(int key, const EventParams& args) {
            keys->push_back(key);
            // The event carries the voice itself as its first argument, as a plain AudioUnit
            // pointer.
            EXPECT_NE(std::any_cast<AudioUnit*>(args.at(0)), nullptr);
        }
    } l{&keys};
    EventSystem::S().Register(4242, OnEvent(&l, &Listener::On));
    mgr->PlaySound("tap", false, nullptr, 4242);
    mgr->PlaySound("tap", false, nullptr, -1);
    Engine::Step(0.05f);
    Wait(1.3f);
    // A second OnEvent built from the same object and method identifies the registration. It has
    // to be removed before l goes out of scope.
    EventSystem::S().UnRegister(4242, OnEvent(&l, &Listener::On));
    // Two plays give one event, because an id of -1 means that none is sent.
    EXPECT_EQ(keys, std::vector<int>{4242});
}

TEST_F(AudioMgrTest, TheStandInLoaderReadsPackagedClips) {
    ResLoaderService::SetFactory(nullptr);
    Startup::Init();  // delivers packaged resources once per frame
    test::TempDir assetsDir;
    // The voice is requested by the path below Resources without the extension, while the start
    // event carries the name stored inside the file. The two differ here on purpose, so the count
    // of "beep" shows that the content was read.
    ASSERT_TRUE(fs::WriteAtomic(assetsDir / "Resources/Sounds/beep-fwd.clip.json", R"({"name":"beep","length":0.5})"));
    Paths::SetPackagedDataPath(assetsDir.path());
    int finished = 0;
    const int before = ResLoaderService::counters().activeResLoaderCount;
    const int id = mgr->PlaySound("Sounds/beep-fwd", false, [&](int) { ++finished; }, -1);
    // A voice holds one loader from the play call until its release, so the count is back at its
    // old value once the sound has ended.
    EXPECT_EQ(ResLoaderService::counters().activeResLoaderCount, before + 1);
    Wait(1.0f);
    EXPECT_EQ(Started("beep", false), 1u);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AudioUnit::GetAudioUnitByID(id), nullptr);
    EXPECT_EQ(ResLoaderService::counters().activeResLoaderCount, before);
    Paths::SetPackagedDataPath("");
}

TEST(AudioClipDataTest, IndexAddAndSort) {
    AudioClipData data;
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(data.Find("a"), nullptr);
    EXPECT_EQ(data.GetRandomClip(), nullptr);
    data.AddAudioClip(Clip("step_10", 1));
    data.AddAudioClip(Clip("step_2", 1));
    // A null clip is ignored, and so is a second clip with a known name. The first "step_2" keeps
    // its length of 1, and the list holds three entries.
    data.AddAudioClip(nullptr);
    data.AddAudioClip(Clip("step_2", 9));  // a name already present
    data.AddAudioClip(Clip("step_1", 1));
    ASSERT_EQ(data.audioClipList().size(), 3u);
    EXPECT_FLOAT_EQ(data.Find("step_2")->length, 1);
    // The index equals the size of the list, which gives null instead of reading past the end.
    EXPECT_EQ(data.GetAudioClip(3), nullptr);
    // Sorts by the number after the underscore. Plain text order would put "step_10" before
    // "step_2".
    data.SortAsFileName();
    EXPECT_EQ(data.GetAudioClip(0)->name, "step_1");
    EXPECT_EQ(data.GetAudioClip(1)->name, "step_2");
    EXPECT_EQ(data.GetAudioClip(2)->name, "step_10");
    for (int i = 0; i < 10; ++i) EXPECT_NE(data.GetRandomClip(), nullptr);

    data.AddAudioClip(Clip("step_x", 1));
    // "x" is not a number, so the sort throws and the clips stay where they were.
    EXPECT_THROW(data.SortAsFileName(), std::invalid_argument);
    EXPECT_EQ(data.GetAudioClip(3)->name, "step_x") << "order unchanged";
    data.ClearAllData();
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(data.Find("step_1"), nullptr);
}
