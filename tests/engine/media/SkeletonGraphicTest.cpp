/*
 * Checks that skeleton graphics play named animations on tracks and call their handlers at the
 * right time and in the right order. Most tests take the badge description parsed in SetUp, set an
 * animation on the graphic's animation state, step the engine and compare a log of handler calls
 * or the track time. Others cover building and rebuilding the skeleton, skins, colour, validation
 * of descriptions and data given through templates. An entry belongs to the state that made it:
 * replacing or clearing it fires End, while re-initialising the graphic drops the state without a
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "../fs/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/media/MediaComponents.h"
#include "engine/media/MediaLog.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

using namespace engine;
using testsupport::LogCapture;

namespace {

// Times are binary fractions and frames are 1/8 s, so "reached" is exact.
const char* kBadge = R"({
  "name": "badge",
  "skins": ["default", "add", "minus"],
  "animations": [
    { "name": "appear", "duration": 1.0,
      "events": [ {"name": "end", "time": 1.0}, {"name": "open", "time": 0.375} ] },
    { "name": "idle", "duration": 0.5, "events": [ {"name": "tick", "time": 0} ] },
    { "name": "flash", "duration": 0 }
  ]
})";
// Three frames reach "open" at 0.375 s and eight reach the end of "appear" at 1.0 s.
constexpr float kFrame = 0.125f;

// What a graphic's handlers saw, with the scaled clock at the time.
struct EventLog {
    std::vector<std::string> lines;
    // std::to_string gives six decimals and five characters keep three of them, so 1 becomes
    // "1.000". The text is cut, not rounded, and keeps this form for times below ten seconds.
    void Add(const std::string& what) { lines.push_back(what + "@" + std::to_string(Time::time()).substr(0, 5)); }
};

class SkeletonGraphicTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        RegisterMediaComponents();
        media_detail::ForgetReportsForTests();
        data = SkeletonData::FromText(kBadge, "Spine/badge");
        // A fatal failure in SetUp keeps the test body from running, so tests can use data without
        // checking it.
        ASSERT_TRUE(data);
    }
    void TearDown() override {
        Time::set_timeScale(1);
        Engine::ResetForTests();
    }
    // The component is added to an active object and gets its data afterwards; the animation state
    // can be used right after that, without a frame in between.
    SkeletonGraphic* MakeGraphic(const std::string& name = "badge") {
        auto* g = GameObject::Create(name)->AddComponent<SkeletonGraphic>();
        g->SetSkeletonData(data);
        return g;
    }
    // The handlers keep a reference to log, so it must live as long as they can fire. END is in
    // capitals because "appear" also has an event named "end", and the two would otherwise give
    // the same line.
    static void Watch(TrackEntry& e, EventLog& log) {
        e.Event.Add(TrackEntry::EventCallback::Entry::FromCallable(
            [&log](TrackEntry* t, const SkeletonEvent& ev) { log.Add(t->animationName() + ":" + ev.name); }));
        e.Complete.Add(TrackEntry::Callback::Entry::FromCallable(
            [&log](TrackEntry* t) { log.Add(t->animationName() + ":complete"); }));
        e.End.Add(TrackEntry::Callback::Entry::FromCallable([&log](TrackEntry* t) { log.Add(t->animationName() + ":END"); }));
    }
    // Shared by the graphics a test makes, each of which has its own skeleton and animation state.
    std::shared_ptr<SkeletonData> data;
};

}  // namespace

TEST_F(SkeletonGraphicTest, NamedEventsAndCompletionFireWhenTheScaledClockReachesThem) {
    SkeletonGraphic* g = MakeGraphic();
    EventLog log;
    auto entry = g->animationState()->SetAnimation(0, "appear", false);
    ASSERT_TRUE(entry);
    Watch(*entry, log);
    // The state-wide list hears the same events after the entry's own handlers.
    g->animationState()->Event.Add(TrackEntry::EventCallback::Entry::FromCallable(
        [&log](TrackEntry*, const SkeletonEvent& ev) { log.Add("state:" + ev.name); }));

    Engine::StepFrames(2, kFrame);
    EXPECT_TRUE(log.lines.empty()) << "nothing before 0.375 s";
    Engine::Step(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"appear:open@0.375", "state:open@0.375"}));

    // A paused game clock holds the animation.
    Time::set_timeScale(0);
    Engine::StepFrames(20, kFrame);
    EXPECT_FLOAT_EQ(entry->trackTime(), 0.375f);
    Time::set_timeScale(1);

    // Four frames bring the track to 0.875 and the next to 1.0; the paused frames added nothing.
    Engine::StepFrames(4, kFrame);
    EXPECT_FALSE(entry->isComplete());
    Engine::Step(kFrame);  // track time 1.0: the event at the very end, then the completion
    EXPECT_EQ(log.lines, (std::vector<std::string>{"appear:open@0.375", "state:open@0.375", "appear:end@1.000",
                                                   "state:end@1.000", "appear:complete@1.000"}));
    EXPECT_TRUE(entry->isComplete());
    EXPECT_TRUE(entry->isCurrent()) << "a finished entry holds its last frame";

    Engine::StepFrames(16, kFrame);
    EXPECT_EQ(log.lines.size(), 5u) << "a non-looping entry completes once";
    EXPECT_FLOAT_EQ(entry->animationTime(), 1.0f);
}

TEST_F(SkeletonGraphicTest, ACompletionHandlerCanChainALoopOnTheSameTrack) {
    // The banner pattern: "appear" once, then "idle" looping when it completes.
    SkeletonGraphic* g = MakeGraphic();
    EventLog log;
    std::shared_ptr<TrackEntry> idle;
    auto appear = g->animationState()->SetAnimation(0, "appear", false);
    Watch(*appear, log);
    // Added after the handler from Watch, so "complete" is logged before the replacement made here
    // logs END. idle is declared outside because the test needs the entry after the handler has
    // returned.
    appear->Complete.Add(TrackEntry::Callback::Entry::FromCallable([&](TrackEntry*) {
        idle = g->animationState()->SetAnimation(0, "idle", true);
        Watch(*idle, log);
    }));

    Engine::StepFrames(8, kFrame);  // t = 1.0
    ASSERT_TRUE(idle);
    EXPECT_FALSE(appear->isCurrent());
    EXPECT_EQ(g->animationState()->GetCurrent(0), idle);
    EXPECT_EQ(idle->trackTime(), 0.0f) << "an entry set by a handler starts with the next update";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"appear:open@0.375", "appear:end@1.000", "appear:complete@1.000",
                                                   "appear:END@1.000"}))
        << "the replaced entry ends; the completion's later handlers still ran";

    log.lines.clear();
    // The first update takes idle to 0.125 and fires the tick at 0. On each half second the
    // finished cycle completes before the next one ticks, so the last line already belongs to a
    // third cycle.
    Engine::StepFrames(8, kFrame);  // idle plays 1.0 s: two cycles, "tick" at the start of each
    EXPECT_EQ(log.lines, (std::vector<std::string>{"idle:tick@1.125", "idle:complete@1.500", "idle:tick@1.500",
                                                   "idle:complete@2.000", "idle:tick@2.000"}));

    // One long frame crosses several cycles; everything still fires, in order.
    log.lines.clear();
    // Takes the track from 1.0 to 1.3, inside the third cycle, so nothing fires.
    Engine::Step(0.3f);
    // The higher limit lets the one-second step through whole. The track goes from 1.3 to 2.3 and
    // crosses 1.5 and 2.0; the four lines all carry 3.300 because the clock has already moved on
    // when handlers run.
    Time::set_maximumDeltaTime(2.0f);
    Engine::Step(1.0f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"idle:complete@3.300", "idle:tick@3.300", "idle:complete@3.300",
                                                   "idle:tick@3.300"}));
    Time::set_maximumDeltaTime(0.3333333f);
}

TEST_F(SkeletonGraphicTest, ReplacingOrClearingEndsAnEntryAndAMissingAnimationChangesNothing) {
    SkeletonGraphic* g = MakeGraphic("missing-anim");
    AnimationState* st = g->animationState();
    EventLog log;
    auto first = st->SetAnimation(0, "idle", true);
    Watch(*first, log);
    auto second = st->SetAnimation(0, "idle", true);  // the same animation again restarts it
    EXPECT_EQ(log.lines, (std::vector<std::string>{"idle:END@0.000"}));
    EXPECT_FALSE(first->isCurrent());
    EXPECT_TRUE(second->isCurrent());

    {
        LogCapture capture;
        EXPECT_EQ(st->SetAnimation(0, "dissapear", false), nullptr);
        EXPECT_EQ(st->SetAnimation(0, "dissapear", false), nullptr);
        EXPECT_EQ(capture.entries().size(), 1u) << "a missing animation is reported once";
        EXPECT_TRUE(capture.contains("dissapear"));
        // A negative track is refused even for a known animation. The call comes after the entry
        // count, so the test says nothing about whether it logs.
        EXPECT_EQ(st->SetAnimation(-1, "idle", false), nullptr);
    }
    EXPECT_EQ(st->GetCurrent(0), second) << "the track keeps what it had";

    // Tracks are independent; clearing one ends its entry only.
    auto other = st->SetAnimation(2, "appear", false);
    Watch(*other, log);
    Watch(*second, log);
    log.lines.clear();
    // No frame runs before the checks, so the entry ends at once in spite of the 0.2.
    st->SetEmptyAnimation(0, 0.2f);
    EXPECT_EQ(st->GetCurrent(0), nullptr);
    EXPECT_EQ(st->GetCurrent(1), nullptr);
    EXPECT_EQ(st->GetCurrent(2), other);
    st->ClearTracks();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"idle:END@0.000", "appear:END@0.000"}));
    st->ClearTrack(7);  // nothing there
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SkeletonGraphicTest, ZeroLengthLoopsCompleteOncePerUpdate) {
    SkeletonGraphic* g = MakeGraphic();
    int completes = 0;
    auto e = g->animationState()->SetAnimation(0, "flash", true);
    e->Complete.Add(TrackEntry::Callback::Entry::FromCallable([&](TrackEntry*) { ++completes; }));
    // A length of 0 gives no cycle count to divide out, so the rule is one completion for each
    // update: three frames, three calls. Without looping the entry completes once and no more.
    Engine::StepFrames(3, kFrame);
    EXPECT_EQ(completes, 3);
    auto once = g->animationState()->SetAnimation(0, "flash", false);
    int onceCompletes = 0;
    once->Complete.Add(TrackEntry::Callback::Entry::FromCallable([&](TrackEntry*) { ++onceCompletes; }));
    Engine::StepFrames(3, kFrame);
    EXPECT_EQ(onceCompletes, 1);
}

TEST_F(SkeletonGraphicTest, UnscaledGraphicsIgnoreTheTimeScaleAndInactiveOnesHoldTheirPlace) {
    SkeletonGraphic* scaled = MakeGraphic();
    SkeletonGraphic* unscaled = MakeGraphic();
    unscaled->unscaledTime = true;
    SkeletonGraphic* hidden = MakeGraphic();
    auto a = scaled->animationState()->SetAnimation(0, "appear", false);
    auto b = unscaled->animationState()->SetAnimation(0, "appear", false);
    auto c = hidden->animationState()->SetAnimation(0, "appear", false);
    hidden->gameObject()->SetActive(false);
    scaled->timeScale = 2.0f;
    // Halves game time: a 0.125 s frame counts 0.0625 s, four make 0.25 s, and the graphic's own
    // timeScale of 2 brings that to 0.5.
    Time::set_timeScale(0.5f);
    Engine::StepFrames(4, kFrame);  // 0.5 s of unscaled time
    EXPECT_FLOAT_EQ(a->trackTime(), 0.5f);  // 0.25 s of game time, twice as fast
    EXPECT_FLOAT_EQ(b->trackTime(), 0.5f);
    EXPECT_FLOAT_EQ(c->trackTime(), 0.0f);
    // Frames spent inactive are not made up: after one active frame the track is at 0.0625, not at
    // 5 x 0.0625 = 0.3125.
    hidden->gameObject()->SetActive(true);
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(c->trackTime(), 0.0625f);
}

TEST_F(SkeletonGraphicTest, SkinsAndReinitialisation) {
    // Set up while still inactive: the skeleton is built on first use.
    GameObject* go = GameObject::Create("knock");
    // Must come before AddComponent, so that Awake has not run when skeleton() is first asked for.
    go->SetActive(false);
    auto* g = go->AddComponent<SkeletonGraphic>();
    g->SetSkeletonData(data);
    ASSERT_TRUE(g->skeleton());
    EXPECT_EQ(g->skeleton()->skin(), data->defaultSkin());
    EXPECT_NE(g->skeleton()->data().FindSkin("add"), nullptr);
    EXPECT_EQ(g->skeleton()->data().FindSkin("knock_en"), nullptr);
    EXPECT_TRUE(g->skeleton()->SetSkin("minus"));
    EXPECT_EQ(g->skeleton()->skin()->name, "minus");
    {
        LogCapture capture;
        EXPECT_FALSE(g->skeleton()->SetSkin("bot_99"));
        EXPECT_FALSE(g->skeleton()->SetSkin("bot_99"));
        EXPECT_EQ(capture.entries().size(), 1u);
        auto other = SkeletonData::FromText(R"({"skins": ["add"]})", "other");
        // The graphic's data has a skin named "add" too, so the refusal rests on which data the
        // skin belongs to and not on its name.
        EXPECT_FALSE(g->skeleton()->SetSkin(other->FindSkin("add"))) << "a skin of other data";
    }
    EXPECT_EQ(g->skeleton()->skin()->name, "minus") << "a refused skin changes nothing";
    go->SetActive(true);
    EXPECT_EQ(g->skeleton()->skin()->name, "minus") << "Awake keeps what was built";

    // Re-initialising with a new initial skin rebuilds everything; old handlers are dropped.
    int oldEnds = 0;
    auto old = g->animationState()->SetAnimation(0, "appear", false);
    old->End.Add(TrackEntry::Callback::Entry::FromCallable([&](TrackEntry*) { ++oldEnds; }));
    // Setting these fields changes nothing by itself. Initialize(false) leaves an existing
    // skeleton alone; Initialize(true) replaces skeleton and state, applies the skin and starts
    // idle on track 0.
    g->initialSkinName = "add";
    g->startingAnimation = "idle";
    g->startingLoop = true;
    g->Initialize(false);
    EXPECT_EQ(g->skeleton()->skin()->name, "minus") << "without overwrite nothing changes";
    g->Initialize(true);
    EXPECT_EQ(g->skeleton()->skin()->name, "add");
    EXPECT_FALSE(old->isCurrent());
    // Dropping a state differs from clearing its tracks: End does not fire, so code that waits for
    // it gets no call after a re-initialisation.
    EXPECT_EQ(oldEnds, 0);
    auto start = g->animationState()->GetCurrent(0);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->animationName(), "idle");
    EXPECT_TRUE(start->loop);
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(start->trackTime(), kFrame);

    // An initial skin the data lacks falls back to the default skin.
    g->initialSkinName = "ghost";
    {
        LogCapture capture;
        g->Initialize(true);
    }
    // The fallback is the data's default skin, not "add", which was in use until now.
    EXPECT_EQ(g->skeleton()->skin(), data->defaultSkin());

    // Without data there is nothing to build.
    auto* empty = GameObject::Create("empty")->AddComponent<SkeletonGraphic>();
    EXPECT_FALSE(empty->IsValid());
    EXPECT_EQ(empty->skeleton(), nullptr);
    EXPECT_EQ(empty->animationState(), nullptr);
    Engine::Step(kFrame);
}

TEST_F(SkeletonGraphicTest, ReinitialisingFromAHandlerOfTheOldStateIsSafe) {
    SkeletonGraphic* g = MakeGraphic();
    g->initialSkinName = "add";
    int later = 0;
    auto e = g->animationState()->SetAnimation(0, "appear", false);
    // "open" fires on the third frame, and the handler replaces the very state that is calling it.
    // It must ask g for the state again after Initialize, since a pointer taken earlier would
    // refer to the dropped one.
    e->Event.Add(TrackEntry::EventCallback::Entry::FromCallable([&](TrackEntry*, const SkeletonEvent&) {
        g->Initialize(true);
        g->animationState()->SetAnimation(0, "idle", true);
    }));
    e->Complete.Add(TrackEntry::Callback::Entry::FromCallable([&](TrackEntry*) { ++later; }));
    // Ten frames are 1.25 s, long enough for "appear" to complete at 1.0 had its entry gone on.
    Engine::StepFrames(10, kFrame);
    EXPECT_EQ(later, 0) << "nothing fires for an entry of a dropped state";
    EXPECT_EQ(g->animationState()->GetCurrent(0)->animationName(), "idle");
    EXPECT_EQ(g->skeleton()->skin()->name, "add");
}

TEST_F(SkeletonGraphicTest, AlphaFadesThroughTheColourInterfaces) {
    SkeletonGraphic* g = MakeGraphic();
    IAlphaAccess* alpha = g;
    IColorAccess* colour = g;
    alpha->SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(g->color().a, 0.0f);
    // SetColor replaces the alpha as well, so the alpha read next is 1 and no longer the 0 set
    // before: both interfaces work on one colour.
    colour->SetColor(Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(alpha->GetAlpha(), 1.0f);
    alpha->SetAlpha(0.25f);
    EXPECT_EQ(colour->GetColor(), Color(1, 0.5f, 0.25f, 0.25f)) << "a fade keeps the colour";
}

TEST_F(SkeletonGraphicTest, DescriptionsAreCheckedWhole) {
    // Each text is valid JSON, because it goes through json::parse first, and is paired with a
    // fragment its error must contain. Text that is not JSON goes through FromText below, which
    // logs instead of filling an error string.
    const std::pair<const char*, const char*> bad[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"skins": ["a", "a"]})", "appears twice"},
        {R"({"skins": [""]})", "non-empty"},
        {R"({"animations": [{"name": "x"}]})", "duration"},
        {R"({"animations": [{"name": "x", "duration": -1}]})", "duration"},
        {R"({"animations": [{"name": "x", "duration": 1}, {"name": "x", "duration": 2}]})", "appears twice"},
        {R"({"animations": [{"name": "x", "duration": 1, "events": [{"name": "late", "time": 1.5}]}]})", "within"},
        {R"({"animations": [{"name": "x", "duration": 1, "events": [{"time": 0.5}]}]})", "event needs"},
    };
    for (const auto& [text, reason] : bad) {
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(nlohmann::json::parse(text), "bad", error), nullptr) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
    LogCapture capture;
    EXPECT_EQ(SkeletonData::FromText("{not json", "broken"), nullptr);
    EXPECT_EQ(capture.entries().size(), 1u);

    // What it holds survives a round trip; events are in time order.
    const auto& appear = *data->FindAnimation("appear");
    ASSERT_EQ(appear.events.size(), 2u);
    EXPECT_EQ(appear.events[0].name, "open");
    std::string error;
    auto again = SkeletonData::Parse(data->ToJson(), "copy", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->ToJson(), data->ToJson());
    // The name inside the description wins over the "copy" passed to Parse.
    EXPECT_EQ(again->name(), "badge");
}

TEST_F(SkeletonGraphicTest, TemplatesGiveDataInlineOrByPackagedPath) {
    enginetest::TempFolder dir;
    Paths::SetPackagedDataPath(dir.path());
    ASSERT_TRUE(fs::WriteAtomic(dir / "Resources/Spine/badge.skeleton.json", kBadge));

    // Spliced into the template unquoted, so that skeletonData is an object there: a string is
    // taken as a path, an object as the data itself.
    const std::string inlineData = nlohmann::json::parse(kBadge).dump();
    auto asset = TemplateAsset::FromText(R"({"name": "Panel", "children": [
        {"name": "Win", "components": [{"type": "SkeletonGraphic", "props": {
            "skeletonData": "Spine/badge", "initialSkinName": "add", "startingAnimation": "appear",
            "color": [1, 1, 1, 0.5]}}]},
        {"name": "Lose", "components": [{"type": "SkeletonGraphic", "props": {"skeletonData": )" +
                                             inlineData + R"(, "unscaledTime": true}}]}]})",
                                         "panel");
    ASSERT_TRUE(asset);
    GameObject* a = Instantiate(*asset);
    GameObject* b = Instantiate(*asset);
    auto* winA = a->transform()->Find("Win")->gameObject()->GetComponent<SkeletonGraphic>();
    auto* winB = b->transform()->Find("Win")->gameObject()->GetComponent<SkeletonGraphic>();
    auto* lose = a->transform()->Find("Lose")->gameObject()->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(winA && winB && lose);
    EXPECT_EQ(winA->skeletonData(), winB->skeletonData()) << "copies share the data";
    EXPECT_EQ(winA->skeletonData(), Resources::Load<SkeletonData>("Spine/badge"));
    EXPECT_EQ(winA->skeleton()->skin()->name, "add");
    EXPECT_FLOAT_EQ(winA->GetAlpha(), 0.5f);
    EXPECT_TRUE(lose->unscaledTime);
    EXPECT_NE(lose->skeletonData()->FindAnimation("idle"), nullptr);

    // Copies play independently.
    auto entryA = winA->animationState()->GetCurrent(0);
    ASSERT_TRUE(entryA);
    // "appear" was started on both copies by startingAnimation. Replacing it on b after one frame
    // leaves the entry of a running, to 2 x 0.125 = 0.25 s.
    Engine::Step(kFrame);
    winB->animationState()->SetAnimation(0, "idle", true);
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(entryA->trackTime(), 0.25f);
    EXPECT_EQ(winB->animationState()->GetCurrent(0)->animationName(), "idle");

    // Data that came from a path is written back as the path; inline data is written out in full,
    // here with its three skins.
    nlohmann::json written = SerializeHierarchy(a);
    const auto& props = written["children"][0]["components"][0]["props"];
    EXPECT_EQ(props["skeletonData"], "Spine/badge");
    EXPECT_EQ(written["children"][1]["components"][0]["props"]["skeletonData"]["skins"].size(), 3u);

    // A malformed inline description fails the template with one line; a missing packaged one
    // leaves the graphic without data.
    {
        LogCapture capture;
        EXPECT_FALSE(TemplateAsset::FromText(
            R"({"name": "X", "components": [{"type": "SkeletonGraphic", "props": {"skeletonData": {"skins": [1]}}}]})",
            "bad-panel"));
        EXPECT_EQ(capture.entries().size(), 1u);
        auto missing = TemplateAsset::FromText(
            R"({"name": "Y", "components": [{"type": "SkeletonGraphic", "props": {"skeletonData": "Spine/none"}}]})",
            "missing-panel");
        ASSERT_TRUE(missing);
        EXPECT_FALSE(missing->prototype()->GetComponent<SkeletonGraphic>()->IsValid());
    }
    // What holds the data is released first, the template with its prototype and then the
    // instances, so that unloading can drop it. The path is cleared while dir still exists, since
    // dir is local to this test.
    asset.reset();
    Engine::ResetForTests();
    Resources::UnloadUnusedAssets();
    Paths::SetPackagedDataPath("");
}
