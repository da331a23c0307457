/*
 * Steps tweens through frames of fixed length and compares the written values, the callback counts
 * and the state of the handles with numbers worked out by hand. A typical test makes a tween
 * through FloatProbe or a Tweens shortcut, attaches a Counts, advances time with Frames and reads
 * the result. The fixture makes the default ease linear, so after k quarter-second frames a
 * one-second tween has gone k/4 of its way; a test that calls Tweens::Reset has to set that ease
 * again. Setters and callbacks refer to locals of the test, so frames may be stepped only while
 * those are alive.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TweenFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using tweentest::Counts;
using tweentest::Group;
using tweentest::Tint;

namespace {
class Tweening : public tweentest::TweenTest {};

// A float tween 0 -> 4 over one second, recording what the setter receives.
struct FloatProbe {
    float value = 0;
    std::vector<float> writes;
    // Both lambdas hold this, so the probe must stay where it is and outlive the frames that run
    // its tween. The returned handle may be dropped: the tween runs on without it.
    Tween Make(float to = 4, float duration = 1) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              writes.push_back(v);
                          },
                          to, duration);
    }
};
}  // namespace

TEST_F(Tweening, MovesEachFrameAndFinishesExactlyAtItsDuration) {
    Transform* t = NewTransform();
    Counts n;
    Tween tw = Tweens::LocalMove(t, {4, 8, 0}, 1.0f);
    n.Watch(tw);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsPlaying());
    EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0)) << "nothing moves before the first frame";

    // Quarters of the way to {4, 8, 0}. They are exact in binary, which is why plain equality is
    // enough.
    const Vector3 expected[] = {{1, 2, 0}, {2, 4, 0}, {3, 6, 0}};
    for (const Vector3& e : expected) {
        Frames(1);
        EXPECT_EQ(t->localPosition(), e);
        EXPECT_EQ(n.completes, 0);
    }
    Frames(1);
    EXPECT_EQ(t->localPosition().x, 4.f);
    EXPECT_EQ(t->localPosition().y, 8.f);
    EXPECT_EQ(n.updates, 4);
    EXPECT_EQ(n.completes, 1);
    EXPECT_EQ(n.kills, 1) << "a finished tween ends by itself";
    EXPECT_FALSE(tw.IsActive());
    // The handle still answers for a tween that is over.
    EXPECT_FLOAT_EQ(tw.Elapsed(), 1.f);
    EXPECT_FLOAT_EQ(tw.Duration(), 1.f);

    // Moved away from the target by hand: a finished tween that still wrote would pull it back to
    // {4, 8, 0}.
    t->set_localPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(n.updates, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
    FloatProbe p;
    Counts n;
    Tween tw = p.Make(4, 1).SetDelay(0.5f);
    n.Watch(tw);
    Frames(1);
    EXPECT_TRUE(p.writes.empty());
    EXPECT_EQ(n.updates, 0);
    p.value = 2;  // moved by someone else while the tween waits
    // Two frames use up the 0.5 s delay exactly and leave no time for the move itself, so the
    // single write is the start value, read only now: 2 rather than the 0 it was at creation.
    Frames(1);    // the delay is over: the tween shows its start
    ASSERT_EQ(p.writes.size(), 1u);
    EXPECT_EQ(p.writes[0], 2.f);
    Frames(2);
    EXPECT_EQ(p.value, 3.f) << "half way from 2 to 4";
    Frames(2);
    EXPECT_EQ(p.value, 4.f);
    EXPECT_EQ(n.completes, 1);
    EXPECT_FLOAT_EQ(tw.Elapsed(), 1.f) << "the delay is not part of the elapsed time";
}

TEST_F(Tweening, RestartAndYoyoLoops) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> values;  // after each half second
    };
    // A value is taken every half loop, so the second entry shows what happens at a loop boundary.
    // Restart is already at the start of its next loop there (0), while its last loop stays at the
    // end (4). Yoyo runs back instead, so an even count of loops ends at 0 and an odd one at 4.
    const Case cases[] = {
        {2, LoopType::Restart, {2, 0, 2, 4}},
        {2, LoopType::Yoyo, {2, 4, 2, 0}},
        {3, LoopType::Yoyo, {2, 4, 2, 0, 2, 4}},
        {0, LoopType::Yoyo, {2, 4}},  // 0 counts as once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        // The reset also brings back the library's own default ease, which would bend the expected
        // values, so linear has to be set again for each case.
        Tweens::Reset();
        Tweens::SetDefaultEase(Ease::Linear);
        FloatProbe p;
        Counts n;
        Tween tw = p.Make().SetLoops(c.loops, c.type);
        n.Watch(tw);
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            Frames(2);
            seen.push_back(p.value);
        }
        EXPECT_EQ(seen, c.values);
        // Completion is reported once for the whole tween, not once per loop.
        EXPECT_EQ(n.completes, 1);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(Tweening, EndlessLoopsRunUntilKilled) {
    FloatProbe p;
    Counts n;
    Tween tw = p.Make().SetLoops(-1, LoopType::Yoyo);
    n.Watch(tw);
    Frames(400);  // 100 seconds
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(n.completes, 0);
    EXPECT_EQ(p.value, 0.f) << "an even number of yoyo loops ends back at the start";
    Frames(1);
    EXPECT_EQ(p.value, 1.f);
    // Killed at 1, a quarter into a forward loop, where a jump to either end of the loop would be
    // noticed.
    tw.Kill();
    Frames(2);
    EXPECT_EQ(p.value, 1.f);
    EXPECT_EQ(n.kills, 1);
    EXPECT_EQ(n.completes, 0);
}

TEST_F(Tweening, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    FloatProbe scaled, unscaled;
    scaled.Make();
    unscaled.Make().SetUpdate(true);
    bool called = false, calledUnscaled = false;
    Tweens::DelayedCall(0.5f, [&] { called = true; });
    Tweens::DelayedCall(0.5f, [&] { calledUnscaled = true; }, true);

    // At half speed two frames are 0.25 s of scaled and 0.5 s of unscaled time. The values are
    // therefore 4 * 0.25 = 1 and 4 * 0.5 = 2, and of the two calls due at 0.5 s only the unscaled
    // one has come.
    Time::set_timeScale(0.5f);
    Frames(2);
    EXPECT_EQ(scaled.value, 1.f);
    EXPECT_EQ(unscaled.value, 2.f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(calledUnscaled);

    Time::set_timeScale(0);
    Frames(2);
    EXPECT_EQ(scaled.value, 1.f) << "stopped time stops scaled tweens";
    EXPECT_EQ(scaled.writes.size(), 2u) << "and they write nothing";
    EXPECT_EQ(unscaled.value, 4.f);
    EXPECT_FALSE(called);

    // One frame now counts as 0.5 s, which takes the scaled time from 0.25 to 0.75 s: the value is
    // 3 and the scaled call is past its 0.5 s.
    Time::set_timeScale(2);
    Frames(1);
    EXPECT_EQ(scaled.value, 3.f);
    EXPECT_TRUE(called);
}

TEST_F(Tweening, KillLeavesTheValueCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        void (*end)(Tween&);
        float value;
        int completes;
    };
    // The last two columns are the value and the completion count after ending the tween at a
    // quarter of its way. Ending it plainly leaves 1 and reports no completion; completing it
    // writes 4 and reports one. OnKill is expected once either way.
    const Case cases[] = {
        {"Kill()", [](Tween& t) { t.Kill(); }, 1, 0},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 4, 1},
        {"Complete()", [](Tween& t) { t.Complete(); }, 4, 1},
        {"Tweens::KillAll()", [](Tween&) { Tweens::KillAll(); }, 1, 0},
        {"Tweens::KillAll(true)", [](Tween&) { Tweens::KillAll(true); }, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloatProbe p;
        Counts n;
        Tween tw = p.Make();
        n.Watch(tw);
        Frames(1);
        // The tween has to be over before this round ends, since its lambdas refer to p and n.
        // That also leaves KillAll just this one tween to act on.
        c.end(tw);
        EXPECT_EQ(p.value, c.value);
        EXPECT_EQ(n.completes, c.completes);
        EXPECT_EQ(n.kills, 1);
        EXPECT_FALSE(tw.IsActive());
        Frames(2);
        EXPECT_EQ(p.value, c.value);
        tw.Kill(true);  // over: no-op
        EXPECT_EQ(n.completes, c.completes);
        EXPECT_EQ(n.kills, 1);
    }
}

TEST_F(Tweening, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    FloatProbe p;
    Counts n;
    Tween tw = p.Make().SetLoops(-1, LoopType::Yoyo);
    n.Watch(tw);
    Frames(6);  // 1.5 s: in the second loop, on the way back
    EXPECT_EQ(p.value, 2.f);
    // The second loop runs from 4 back to 0, so its end is 0; a jump to the tween's target would
    // give 4.
    tw.Complete();
    EXPECT_EQ(p.value, 0.f);
    EXPECT_EQ(n.completes, 1);
    EXPECT_EQ(n.kills, 1);

    // Not started yet (in its delay): completing reads the start and shows the end.
    FloatProbe q;
    q.value = 1;
    q.Make(3, 1).SetDelay(5).SetLoops(-1).Complete();
    EXPECT_EQ(q.value, 3.f);
}

TEST_F(Tweening, PauseHoldsATweenWherePlayResumesIt) {
    FloatProbe p;
    Tween tw = p.Make();
    Frames(1);
    tw.Pause();
    EXPECT_TRUE(tw.IsActive());
    EXPECT_FALSE(tw.IsPlaying());
    // Paused frames add nothing to the elapsed time: if these three counted, the frame after Play
    // would give 4 instead of 2.
    Frames(3);
    EXPECT_EQ(p.value, 1.f);
    tw.Play();
    Frames(1);
    EXPECT_EQ(p.value, 2.f);
    Frames(2);
    EXPECT_EQ(p.value, 4.f);
}

TEST_F(Tweening, ValueTypes) {
    int i = 0;
    std::vector<int> ints;
    // The setter changes the very variable the getter returns, yet the steps stay even (2.5, 5,
    // 7.5, 10 before rounding), because the start is read once and not in each frame.
    Tweens::To([&] { return i; }, [&](int v) { ints.push_back(i = v); }, 10, 1);
    Vector2 v2{};
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, -2), 1);
    Color c = Color::black();
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 1);
    // The value type is the getter's: an int literal as the target still tweens a float.
    float f = 0;
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 1, 1);

    Frames(1);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(v2, Vector2(0.5f, -0.5f));
    // Black starts with alpha 1, so on the way to alpha 0 a quarter of the time leaves 0.75.
    EXPECT_EQ(c, Color(0.25f, 0.125f, 0, 0.75f));
    Frames(3);
    EXPECT_EQ(ints, (std::vector<int>{2, 5, 8, 10})) << "2.5 rounds to 2, 7.5 to 8 (half to even)";
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(v2, Vector2(2, -2));
}

TEST_F(Tweening, TransformShortcuts) {
    GameObject* parentGo = GameObject::Create("parent");
    parentGo->transform()->set_position({10, 0, 0});
    Transform* t = GameObject::Create("child", parentGo->transform())->transform();

    Tweens::Move(t, {14, 4, 0}, 1);  // world space
    // The child starts at world x 10, on its parent. Half way to {14, 4, 0} is {12, 2, 0} in the
    // world, which is {2, 2, 0} seen from the parent.
    Frames(2);
    EXPECT_EQ(t->position(), Vector3(12, 2, 0));
    EXPECT_EQ(t->localPosition(), Vector3(2, 2, 0));
    Frames(2);

    Transform* a = NewTransform("a");
    a->set_localPosition({1, 2, 3});
    // Three tweens work on one position at the same time. A tween that wrote the whole vector from
    // its own start would undo the other two. MoveY is a world move, but without a parent world
    // and local y agree.
    Tweens::LocalMoveX(a, 5, 1);
    Tweens::MoveY(a, -2, 1);
    Tweens::LocalMoveZ(a, 7, 1);
    Frames(4);
    EXPECT_EQ(a->localPosition(), Vector3(5, -2, 7)) << "each one moves only its own axis";

    Transform* s = NewTransform("s");
    Tweens::Scale(s, 3, 1);
    Frames(2);
    EXPECT_EQ(s->localScale(), Vector3(2, 2, 2));
    // The first scale has 0.5 s left, so both tweens end in the same frame. The first one writes
    // {3, 3, 3} there and the later one writes {1, 2, 3} after it, which is what remains.
    Tweens::Scale(s, Vector3(1, 2, 3), 0.5f);
    Frames(4);
    EXPECT_EQ(s->localScale(), Vector3(1, 2, 3)) << "the later tween wins on the shared property";
}

TEST_F(Tweening, RotationTurnsTheShortWay) {
    Transform* t = NewTransform();
    t->set_localEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 1);
    Frames(2);
    // Rotations are compared by the angle between them, because one rotation has several Euler
    // forms: 0 and 360 degrees are the same turn.
    EXPECT_TRUE(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 0, 0)) < 0.01f)
        << "half way from 350 to 10 is 0, not 180";
    Frames(2);
    EXPECT_TRUE(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 0, 10)) < 0.01f);

    Transform* w = NewTransform("w");
    Tweens::Rotate(w, {0, 0, -90}, 1);
    Frames(2);
    // The way round through 270 would be at 135 here.
    EXPECT_TRUE(Quaternion::Angle(w->rotation(), Quaternion::Euler(0, 0, -45)) < 0.01f);
}

TEST_F(Tweening, ColourAndAlphaOfComponents) {
    GameObject* go = GameObject::Create("ui");
    Tint* tint = go->AddComponent<Tint>();
    Group* group = go->AddComponent<Group>();
    tint->color = Color(1, 0.5f, 0.25f, 1);

    // The casts pass the interface part of each component, whose address may differ from that of
    // the component itself.
    Tweens::Fade(static_cast<IColorAccess*>(tint), 0, 1);
    Tweens::Fade(static_cast<IAlphaAccess*>(group), 0.5f, 1);
    Frames(2);
    EXPECT_EQ(tint->color, Color(1, 0.5f, 0.25f, 0.5f)) << "fading keeps the colour";
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    Frames(2);
    EXPECT_EQ(tint->color.a, 0.f);
    EXPECT_EQ(group->alpha, 0.5f);

    // Here the component goes in without a cast. The tween starts from what the fade left, with
    // alpha at 0.
    Tweens::Color(tint, Color::blue(), 1);
    Frames(4);
    EXPECT_EQ(tint->color, Color::blue());
}

TEST_F(Tweening, ADestroyedTargetEndsItsTweensSilently) {
    GameObject* go = GameObject::Create("card");
    Tint* tint = go->AddComponent<Tint>();
    int writes = 0;
    Counts n, m;
    // A tween made from bare lambdas knows no object, so SetTarget ties its life to go. The two
    // shortcuts below get no such call and still have to end with the object.
    Tween own = Tweens::To([&] { return 0.f; }, [&](float) { ++writes; }, 1, 1).SetTarget(go);
    n.Watch(own);
    Tween colour = Tweens::Fade(static_cast<IColorAccess*>(tint), 0, 1);
    m.Watch(colour);
    Tween move = Tweens::LocalMove(go->transform(), {5, 0, 0}, 1);
    Frames(1);
    EXPECT_EQ(writes, 1);

    Object::Destroy(go);  // gone at the end of this frame; the tweens still run in it
    Frames(1);
    EXPECT_EQ(writes, 2);
    // With the object gone the tweens are dropped before they reach a setter or callback. The two
    // updates counted belong to the two frames in which it still existed.
    Frames(3);
    EXPECT_EQ(writes, 2) << "no setter call into a destroyed object";
    EXPECT_EQ(n.updates, 2);
    EXPECT_EQ(n.completes + n.kills + m.completes + m.kills, 0) << "no callbacks either";
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(colour.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tint* tint = a->AddComponent<Tint>();
    Transform* ta = a->transform();

    Tween m1 = Tweens::LocalMove(ta, {4, 0, 0}, 1);
    Tween m2 = Tweens::Scale(ta, 2, 1);
    Tween other = Tweens::LocalMove(b->transform(), {4, 0, 0}, 1);
    Tween colour = Tweens::Color(static_cast<IColorAccess*>(tint), Color::red(), 1);
    Frames(1);

    // Kill returns how many tweens it ended: the move and the scale of ta. The colour tween
    // survives because its target is the Tint, although both sit on the same game object.
    EXPECT_EQ(Tweens::Kill(ta), 2);
    EXPECT_FALSE(m1.IsActive());
    EXPECT_FALSE(m2.IsActive());
    EXPECT_TRUE(other.IsActive());
    // The component, whichever of its bases names it.
    EXPECT_EQ(Tweens::Kill(tint), 1);
    EXPECT_FALSE(colour.IsActive());
    EXPECT_EQ(Tweens::Kill(a), 0) << "the game object is a target of its own";

    // With true the tween is completed first, so b jumps to 4, while ta, killed plainly after one
    // frame, stays at 1.
    EXPECT_EQ(Tweens::Kill(b->transform(), true), 1);
    EXPECT_EQ(b->transform()->localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(ta->localPosition(), Vector3(1, 0, 0));
    Frames(4);
    EXPECT_EQ(ta->localPosition(), Vector3(1, 0, 0));

    // Targets need not be engine objects.
    static int key;
    FloatProbe p;
    Tween keyed = p.Make().SetTarget(&key);
    EXPECT_EQ(Tweens::Kill(&key), 1);
    EXPECT_FALSE(keyed.IsActive());
}

TEST_F(Tweening, CallbacksMayKillCompleteAndCreateTweens) {
    // Kills itself in its update: no more writes, no OnComplete.
    FloatProbe a;
    Counts na;
    Tween ta = a.Make();
    na.Watch(ta);
    // This replaces the update callback set by Watch, so it has to count for itself. Were both
    // kept, the two updates expected below would be counted as four.
    ta.OnUpdate([&] {
        ++na.updates;
        if (a.value >= 2) ta.Kill();
    });
    // Completes itself in its first update.
    FloatProbe b;
    Counts nb;
    Tween tb = b.Make();
    nb.Watch(tb);
    tb.OnUpdate([&] { tb.Complete(); });
    // Starts another tween when done; that one moves from the next frame on.
    FloatProbe c, d;
    Tween next;
    // The callback runs in the middle of the first frame's step. The tween it makes is active at
    // once but gets no time from that frame, so three more frames bring d to 0.75. next is
    // declared first because the callback assigns to it later.
    c.Make(1, 0.25f).OnComplete([&] { next = d.Make(1, 1); });

    Frames(1);
    EXPECT_EQ(b.value, 4.f);
    EXPECT_EQ(nb.completes, 1);
    EXPECT_EQ(nb.kills, 1);
    EXPECT_TRUE(next.IsActive());
    EXPECT_TRUE(d.writes.empty());
    Frames(3);
    EXPECT_EQ(a.value, 2.f);
    EXPECT_EQ(na.updates, 2);
    EXPECT_EQ(na.completes, 0);
    EXPECT_EQ(na.kills, 1);
    EXPECT_EQ(d.value, 0.75f);
    EXPECT_EQ(nb.completes, 1);
}

TEST_F(Tweening, ACallbackThatThrowsEndsOnlyItsTween) {
    testsupport::LogCapture log;
    FloatProbe bad, good;
    bad.Make().OnUpdate([] { throw std::runtime_error("boom"); });
    good.Make();
    Frames(4);
    // The setter runs before the update callback, so the first quarter is written before the
    // throw. The single logged error shows that the tween ended there instead of throwing again in
    // each frame.
    EXPECT_EQ(bad.value, 1.f);
    EXPECT_EQ(good.value, 4.f);
    EXPECT_EQ(log.count(LogType::Error), 1u);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(Tweening, HandlesOutliveTheirTweensAndEmptyHandlesAreInert) {
    testsupport::LogCapture log;
    Tween empty;
    // The calls can be chained on a handle without a tween. The error count of 1 after the null
    // move below also shows that this chain logged none.
    empty.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0.f);

    Tween none = Tweens::Move(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(log.count(LogType::Error), 1u);

    // A tween whose callback holds its own handle is freed once it is over.
    FloatProbe p;
    // The tween holds the callback, and the callback holds a handle to the tween, a circle that
    // could keep all of it alive. After self.reset() the callback has the last shared pointer, so
    // watch expires only if the finished tween lets go of its callback.
    auto self = std::make_shared<Tween>();
    std::weak_ptr<Tween> watch = self;
    *self = p.Make().OnComplete([self] { (void)self; });
    self.reset();
    Frames(5);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Tweening, DefaultsAndLogLevel) {
    // Undoes the linear ease of SetUp, so that the library's own defaults can be read.
    Tweens::Reset();
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    EXPECT_EQ(Tweens::LogLevel(), TweenLogLevel::Error);
    FloatProbe p;
    p.Make(1, 1);
    // The ease is taken when a tween is made, so p keeps OutQuad: half way that is 1 - 0.5 * 0.5 =
    // 0.75, against 0.5 for the linear q.
    Tweens::SetDefaultEase(Ease::Linear);
    FloatProbe q;
    q.Make(1, 1);
    Frames(2);
    EXPECT_EQ(p.value, 0.75f) << "made under the default OutQuad";
    EXPECT_EQ(q.value, 0.5f);

    testsupport::LogCapture log;
    Tween started = q.Make();
    Frames(1);
    // The frame before has started the tween, and a delay is accepted only before that. At level
    // Error the warning is not logged, so the log stays empty until the level is lowered to
    // Warning.
    started.SetDelay(1);  // ignored: a warning, not an error
    EXPECT_TRUE(log.empty());
    Tweens::SetLogLevel(TweenLogLevel::Warning);
    started.SetDelay(1);
    EXPECT_EQ(log.count(LogType::Warning), 1u);
    Tweens::SetLogLevel(TweenLogLevel::Off);
    Tweens::Move(nullptr, {}, 1);
    EXPECT_EQ(log.count(LogType::Error), 0u);
}

TEST_F(Tweening, AnEngineResetKeepsOneFrameStep) {
    FloatProbe p;
    p.Make();
    Frames(1);
    Engine::ResetForTests();
    Tweens::Reset();
    Tweens::SetDefaultEase(Ease::Linear);
    FloatProbe q;
    q.Make();
    // One frame is a quarter of the way to 4. If the reset left two tween steps registered, q
    // would be at 2.
    Frames(1);
    EXPECT_EQ(q.value, 1.f) << "the tween step runs once per frame after a reset";
    EXPECT_EQ(p.writes.size(), 1u) << "the reset dropped the old tween";
}
