/*
 * Builds sequences of tweens, callbacks and pauses, steps the engine frame by frame, and checks
 * which events occur in which frame and what values the targets show. The fixture counts frames
 * and stores each event as "frame:name", so a single list proves both order and timing. A default
 * step works out at a quarter of a second, which turns a time on the sequence into a frame number
 * by multiplying by four. A sequence drives its children, so control calls go to the sequence and
 * not to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using tweentest::Counts;

namespace {
class Sequences : public tweentest::TweenTest {
protected:
    std::vector<std::string> events;
    int frame = 0;

    // Gives entries such as "4:D.end", meaning that D ended during the fourth step.
    void Note(const std::string& what) { events.push_back(std::to_string(frame) + ":" + what); }
    void Run(int frames, float dt = tweentest::kDt) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so events of the first step carry the number 1.
            ++frame;
            Engine::Step(dt);
        }
    }
    // A float tween 0 -> 1 that notes its completion.
    Tween Part(const char* name, float duration, float* value) {
        // The callbacks keep the raw pointers, so both the float and the name must outlive the
        // tween.
        return Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1, duration)
            .OnComplete([this, name] { Note(std::string(name) + ".end"); });
    }

    // Starts: A 0.25, D 0.75, B and C 1.25, callback 2.25, callback 2.75 (the end).
    float a = 0, b = 0, c = 0, d = 0;
    // Append places an item at the current end, Join starts it together with the last appended
    // one, and Insert uses an absolute time. PrependInterval shifts everything placed before it by
    // 0.25: D goes from 0.5 to 0.75, and the total from 2.5 to 2.75.
    Sequence Build() {
        Sequence s = Tweens::Sequence();
        s.Append(Part("A", 1, &a))
            .Append(Part("B", 1, &b))
            .Join(Part("C", 0.5f, &c))
            .Insert(0.5f, Part("D", 0.25f, &d))
            .AppendCallback([this] { Note("cb1"); })
            .AppendInterval(0.5f)
            .AppendCallback([this] { Note("cb2"); })
            .PrependInterval(0.25f)
            .OnComplete([this] { Note("seq.end"); });
        return s;
    }
};
}  // namespace

TEST_F(Sequences, ItemsRunInTimeOrder) {
    Sequence s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), 2.75f);
    Run(1);
    EXPECT_EQ(a, 0.f) << "A starts at 0.25";
    Run(1);
    EXPECT_EQ(a, 0.25f);
    EXPECT_EQ(d, 0.f) << "D has not reached its start (0.75)";
    // Reaches frame 11, or 2.75 seconds. D ends at 1.0 (frame 4), A at 1.25 (5), C at 1.75 (7) and
    // B at 2.25 (9), where the first callback is due as well.
    Run(9);
    EXPECT_EQ(events, (std::vector<std::string>{"4:D.end", "5:A.end", "7:C.end", "9:B.end", "9:cb1", "11:cb2",
                                                "11:seq.end"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(a + b + c + d, 4.f);
}

TEST_F(Sequences, OneLongFrameKeepsTheOrder) {
    Sequence s = Build();
    s.SetUpdate(true);  // a long unscaled frame is not clamped by the maximum delta
    Run(1, 10);
    // Within one step the items are processed by start time, and in order of adding when they
    // start together. A is therefore reported before D, and B before C, although D and C end
    // earlier.
    EXPECT_EQ(events,
              (std::vector<std::string>{"1:A.end", "1:D.end", "1:B.end", "1:C.end", "1:cb1", "1:cb2", "1:seq.end"}));
    EXPECT_EQ(a + b + c + d, 4.f);
}

TEST_F(Sequences, CompleteAndKillReachTheChildren) {
    int kills = 0;
    Sequence s = Build();
    s.OnKill([&] { ++kills; });
    Run(2);
    // Runs the rest of the sequence at once, including its callbacks, and then ends it, which
    // fires OnKill once.
    s.Complete();
    EXPECT_EQ(events,
              (std::vector<std::string>{"2:A.end", "2:D.end", "2:B.end", "2:C.end", "2:cb1", "2:cb2", "2:seq.end"}));
    EXPECT_EQ(a + b + c + d, 4.f);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(s.IsActive());

    events.clear();
    // The tweens start from the current value, so the floats must be back at 0 for the second
    // half.
    a = b = c = d = 0;
    int childKills = 0;
    Sequence k = Tweens::Sequence();
    k.Append(Part("A", 1, &a).OnKill([&] { ++childKills; }));
    Run(2);
    k.Kill();
    Run(4);
    // Two steps took the value halfway. Kill leaves it there and, unlike Complete, fires no
    // completion callbacks.
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(childKills, 1) << "children end with their sequence";
    EXPECT_TRUE(events.empty());
}

TEST_F(Sequences, AChildStartsWhereThePreviousOneEnded) {
    Transform* t = NewTransform();
    Tweens::Sequence()
        .Append(Tweens::LocalMove(t, {1, 0, 0}, 1))
        .Append(Tweens::LocalMove(t, {1, 2, 0}, 1))
        .Append(Tweens::Scale(t, 2, 0.5f).SetDelay(0.5f));
    // Six frames are 1.5 seconds: the first move is done and the second, which began at (1, 0, 0),
    // is halfway.
    Run(6);
    EXPECT_EQ(t->localPosition(), Vector3(1, 1, 0));
    Run(2);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 0));
    Run(2);
    // The scale is placed at 2.0 and waits half a second, so at 2.5 seconds (frame 10) it is only
    // about to begin; it ends at 3.0.
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1)) << "a child's delay is part of its place in the sequence";
    Run(2);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(Sequences, LoopsRestartFromTheStartOrPlayBack) {
    struct Case {
        LoopType type;
        std::vector<float> x, y;  // at 0.25, 0.75, 1.25 and 1.75 seconds
        Vector3 end;
    };
    // One pass: x 0 -> 2 in the first half second, y 0 -> 2 in the second, a callback at 0.75.
    const Case cases[] = {
        {LoopType::Restart, {1, 2, 1, 2}, {0, 1, 0, 1}, {2, 2, 0}},  // every child shows its start again
        {LoopType::Yoyo, {1, 2, 2, 1}, {0, 1, 1, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        // Clears what the previous case left behind, after which the linear ease must be set
        // again: the expected values assume it.
        Tweens::Reset();
        Tweens::SetDefaultEase(Ease::Linear);
        Transform* t = NewTransform();
        int called = 0;
        Tweens::Sequence()
            .Append(Tweens::LocalMoveX(t, 2, 0.5f))
            .Append(Tweens::LocalMoveY(t, 2, 0.5f))
            .InsertCallback(0.75f, [&] { ++called; })
            .SetLoops(2, c.type);
        std::vector<float> xs, ys;
        Run(1);
        for (int i = 0; i < 4; ++i) {
            xs.push_back(t->localPosition().x);
            ys.push_back(t->localPosition().y);
            // The samples fall at 0.25, 0.75, 1.25 and 1.75 seconds, and the last single step
            // reaches 2.0, the end of the second pass.
            Run(i < 3 ? 2 : 1);
        }
        EXPECT_EQ(xs, c.x);
        EXPECT_EQ(ys, c.y);
        EXPECT_EQ(t->localPosition(), c.end);
        EXPECT_EQ(called, 2) << "once per pass, also on the way back";
    }
}

TEST_F(Sequences, ARestartedLoopStartsFromTheFirstLoopsStartValues) {
    // Two moves of the same property: the second one must not jump to its start value when the
    // second loop begins, before the first move has brought the value there.
    Transform* t = NewTransform();
    // A start other than 0 distinguishes returning to the first loop's start from falling back to
    // zero.
    t->set_localPosition({5, 0, 0});
    Tweens::Sequence().Append(Tweens::LocalMoveX(t, 7, 0.5f)).Append(Tweens::LocalMoveX(t, 9, 0.5f)).SetLoops(2);
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Run(1);
        xs.push_back(t->localPosition().x);
    }
    // At one second the second loop shows its start value 5, not the 9 that ended the first loop;
    // only the last loop stays at 9.
    EXPECT_EQ(xs, (std::vector<float>{6, 7, 8, 5, 6, 7, 8, 9}));
}

TEST_F(Sequences, EaseShapesTheSequenceTimeLine) {
    float v = 0;
    Tweens::Sequence().Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1)).SetEase(Ease::InQuad);
    Run(2);
    // The ease bends the sequence's own clock: half the time gives position 0.25, which the child
    // then shows.
    EXPECT_EQ(v, 0.25f);
}

TEST_F(Sequences, NestedSequences) {
    float x = 0, y = 0;
    Sequence inner = Tweens::Sequence();
    inner.Append(Part("x", 0.5f, &x)).Append(Part("y", 0.5f, &y));
    Sequence outer = Tweens::Sequence();
    outer.AppendInterval(0.5f).Append(inner).AppendCallback([this] { Note("outer.cb"); });
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    // At 0.75 seconds the inner sequence is 0.25 in, halfway through x.
    Run(3);
    EXPECT_EQ(x, 0.5f);
    EXPECT_TRUE(inner.IsPlaying());
    outer.Pause();
    EXPECT_FALSE(inner.IsPlaying()) << "a child plays only while its sequence plays";
    Run(2);
    outer.Play();
    Run(3);
    // Frames 4 and 5 pass while paused and move nothing, so x ends on the fourth playing frame,
    // numbered 6.
    EXPECT_EQ(events, (std::vector<std::string>{"6:x.end", "8:y.end", "8:outer.cb"}));
}

TEST_F(Sequences, KillingATargetTakesItsChildOutAndTheRestPlaysOn) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Counts n;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::LocalMoveX(a->transform(), 4, 1)).Join(Tweens::LocalMoveX(b->transform(), 4, 1));
    n.Watch(s);
    Run(1);
    // Killing by target returns the number of tweens ended: just this child, not its sequence.
    EXPECT_EQ(Tweens::Kill(a->transform()), 1);
    Object::Destroy(b);  // a destroyed target ends its child silently
    Run(4);
    // The value stays where the kill left it after one step, a quarter of the way to 4.
    EXPECT_EQ(a->transform()->localPosition().x, 1.f);
    EXPECT_EQ(n.completes, 1) << "the sequence still ends";
    EXPECT_EQ(n.kills, 1);
}

TEST_F(Sequences, BuildingMistakesAreRefusedWithAnError) {
    testsupport::LogCapture log;
    float v = 0;
    // Each call makes a fresh tween, since a tween can be placed in only one sequence.
    auto make = [&] { return Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1); };

    Tween started = make();
    Run(1);
    Sequence s = Tweens::Sequence();
    s.Append(started);                 // already running on its own
    Tween taken = make();
    s.Append(taken);
    Tweens::Sequence().Append(taken);  // already in a sequence
    s.Append(s);                       // itself
    s.Append(Tween());                 // empty
    s.Append(make().SetLoops(-1));     // endless: accepted, plays once
    EXPECT_EQ(log.count(LogType::Error), 5u);
    // Only two items were accepted, the taken tween and the endless one counted as a single pass,
    // at one second each.
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    EXPECT_TRUE(started.IsActive());

    Run(1);
    s.Append(make());  // the sequence has started
    EXPECT_EQ(log.count(LogType::Error), 6u);
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);

    // Calls meant for the sequence are ignored on its children (warnings).
    Tweens::SetLogLevel(TweenLogLevel::Warning);
    taken.Pause();
    taken.Complete();
    taken.SetLoops(3);
    // One warning for each call; the child keeps playing under its sequence's control.
    EXPECT_EQ(log.count(LogType::Warning), 3u);
    EXPECT_TRUE(taken.IsPlaying());
}
