/*
 * Exercises the tween service through a real world stepped in frames of a sixtieth of a second.
 * Tests create tweens, run an exact number of frames, then compare transforms, captured values and
 * callback counts, so durations are picked to end on whole frames. Timing, loops and delays come
 * first, then killing, destroyed targets, time scale and pausing, and lastly callbacks that end
 * their own tween, throw, or leave stale handles behind. A tween without a delay advances on its
 * first frame, while a delayed one spends its start frame writing the start value; the expected
 * frame counts rest on that difference.
 */
#include "engine/tween/tween_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// One step at 60 frames per second, so a duration of 1 takes 60 steps and 0.25 takes 15.
constexpr float kFrame = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so no tween or object carries over from one test
// to the next. Within a test, loops over cases share the same target and have to reset it
// themselves.
class TweenServiceTest : public ::testing::Test {
protected:
    // Must stay the first member: the target and the service reference below are initialised from
    // it, in declaration order.
    World world;
    Object* target = world.CreateObject("target");
    TweenService& tweens = Tweens(world);

    Transform& transform() { return target->transform(); }
    // Goes through the target on each call, so it must not be used after a test has destroyed the
    // target.
    float x() { return transform().position().x; }
};

// Every kind lands exactly on its end value on the frame its duration runs out, and not before.
struct KindCase {
    std::string name;
    std::function<TweenHandle(TweenService&, Transform&)> start;
    // Has to be false one frame before the end as well as true on the last one, so a case needs an
    // end value that differs from its start pose.
    std::function<bool(Transform&)> atEnd;
};

TEST_F(TweenServiceTest, EveryKindEndsExactlyAtItsDuration) {
    const Vector3 end(3, -2, 5);
    const Quaternion endRotation = Quaternion::Euler(30, 60, 0);
    const KindCase cases[] = {
        {"move", [&](TweenService& s, Transform& t) { return s.DoMove(t, end, 1); },
         [&](Transform& t) { return t.position() == end; }},
        {"relative move",
         [&](TweenService& s, Transform& t) {
             // A relative target is added to the start: (1, 1, 1) plus (1, 2, 3) gives (2, 3, 4).
             return s.DoMove(t, Vector3(1, 2, 3), 1).SetRelative();
         },
         [&](Transform& t) { return t.position() == Vector3(2, 3, 4); }},
        {"local move", [&](TweenService& s, Transform& t) { return s.DoLocalMove(t, end, 1); },
         [&](Transform& t) { return t.localPosition() == end; }},
        {"scale", [&](TweenService& s, Transform& t) { return s.DoScale(t, end, 1); },
         [&](Transform& t) { return t.localScale() == end; }},
        {"uniform scale", [&](TweenService& s, Transform& t) { return s.DoScale(t, 2.5f, 1); },
         [&](Transform& t) { return t.localScale() == Vector3(2.5f, 2.5f, 2.5f); }},
        {"rotate",
         [&](TweenService& s, Transform& t) { return s.DoRotate(t, Vector3(30, 60, 0), 1); },
         [&](Transform& t) { return ApproxEqual(t.rotation(), endRotation, 1e-3f); }},
        {"jump", [&](TweenService& s, Transform& t) { return s.DoJump(t, end, 2, 3, 1); },
         [&](Transform& t) { return t.position() == end; }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object* object = world.CreateObject(c.name);
        Transform& t = object->transform();
        // A start away from the origin keeps relative and absolute targets distinguishable.
        t.SetPosition(Vector3(1, 1, 1));
        t.SetRotation(Quaternion::Euler(0, -40, 10));
        const TweenHandle handle = c.start(tweens, t);
        // One frame short of the duration. With the default ease the absolute move has x at 3 -
        // 2/3600, about 2.9994, so the exact comparison still fails.
        world.RunFrames(59);
        EXPECT_FALSE(c.atEnd(t));
        EXPECT_TRUE(tweens.IsActive(handle));
        world.Step(kFrame);
        EXPECT_TRUE(c.atEnd(t));
        EXPECT_FALSE(tweens.IsActive(handle));
    }
}

TEST_F(TweenServiceTest, DefaultEaseIsOutQuadAndStartIsReadWhenTheTweenStarts) {
    tweens.DoMove(transform(), Vector3(10, 0, 0), 1).SetDelay(0.5f);
    world.RunFrames(10);
    transform().SetPosition(Vector3(2, 0, 0));  // moved during the delay: the tween starts here
    // The first 20 frames use up the rest of the half-second delay, and the tween starts on the
    // last of them. The other 30 are half its duration.
    world.RunFrames(20 + 30);
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, applied to the 8 units between the new
    // start at 2 and the target at 10. Reading the start at creation would give 7.5 instead of 8.
    EXPECT_NEAR(x(), 2 + 8 * 0.75f, 1e-3f);
}

TEST_F(TweenServiceTest, GenericFloatAndColourTweensUseTheirGetterAndSetter) {
    float value = 1;
    Color color = Color::White();
    tweens
        .TweenFloat(
            *target, [&] { return value; }, [&](float v) { value = v; }, 4, 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear);
    tweens
        .TweenColor(
            *target, [&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 0.5f)
        .SetEase(Ease::Linear);
    world.RunFrames(15);
    // The relative target of 4 makes the float run from 1 to 5, so half way is 3. The colour's
    // alpha runs from 1 to 0 and is at 0.5.
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    world.RunFrames(15);
    // Exact comparison on purpose: the last frame must write the end value itself, without
    // rounding left over from interpolation.
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(color, Color::Clear());
}

// A loop type and the x expected after two loops of a move from 0 to 1.
struct LoopCase {
    LoopType type;
    float endX;
};

TEST_F(TweenServiceTest, TwoLoopsPlayTwiceAndCompleteOnce) {
    // Restart plays 0 to 1 twice and ends at 1, Yoyo returns to 0, and Incremental adds a second
    // step of 1 to reach 2.
    const LoopCase cases[] = {
        {LoopType::Restart, 1}, {LoopType::Yoyo, 0}, {LoopType::Incremental, 2}};
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        transform().SetPosition(Vector3::Zero());
        int completions = 0;
        const TweenHandle h = tweens.DoMove(transform(), Vector3(1, 0, 0), 1)
                                  .SetEase(Ease::Linear)
                                  .SetLoops(2, c.type)
                                  .OnComplete([&] { ++completions; });
        world.RunFrames(59);
        EXPECT_NEAR(x(), 59 * kFrame, 1e-4f);
        world.Step(kFrame);  // the first loop ends: the second begins on this frame
        // Restart jumps back to 0 at the boundary. Yoyo and Incremental both carry on from 1, so x
        // is continuous for them.
        const float secondLoopStart = c.type == LoopType::Restart ? 0.0f : 1.0f;
        EXPECT_NEAR(x(), secondLoopStart, 1e-4f);
        world.Step(kFrame);
        // One frame into the second loop Yoyo is already heading back, at 1 - 1/60, while the
        // other two move up by 1/60.
        EXPECT_NEAR(x(), secondLoopStart + (c.type == LoopType::Yoyo ? -kFrame : kFrame), 1e-4f);
        EXPECT_EQ(completions, 0);
        // Together with the 61 frames already run this makes 120, exactly two loops.
        world.RunFrames(59);
        EXPECT_EQ(x(), c.endX);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tweens.IsActive(h));
        // Runs on past the end to show that completion does not fire a second time.
        world.RunFrames(30);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenServiceTest, EndlessLoopsRunUntilKilled) {
    int completions = 0;
    const TweenHandle h = tweens.DoMove(transform(), Vector3(1, 0, 0), 0.5f)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1, LoopType::Yoyo)
                              .OnComplete([&] { ++completions; });
    // 600 frames are 20 loops of half a second. An even count means the next Yoyo loop runs
    // forward, so 15 more frames bring x to 0.5; after an odd count it would be running backward.
    world.RunFrames(600 + 15);  // ten seconds, then a quarter of a loop
    EXPECT_TRUE(tweens.IsActive(h));
    EXPECT_NEAR(x(), 0.5f, 1e-3f);
    EXPECT_TRUE(tweens.Kill(h));
    EXPECT_FALSE(tweens.IsActive(h));
    // The handle no longer names an active tween, so a second kill reports false.
    EXPECT_FALSE(tweens.Kill(h));
    world.RunFrames(30);
    EXPECT_NEAR(x(), 0.5f, 1e-3f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenServiceTest, StartFiresOnceOnTheFirstUpdateAfterTheDelay) {
    int starts = 0;
    int updates = 0;
    tweens.DoMove(transform(), Vector3(1, 0, 0), 1)
        .SetDelay(0.5f)
        .OnStart([&] {
            ++starts;
            EXPECT_EQ(updates, 0);  // before the first value is written
        })
        .OnUpdate([&] { ++updates; });
    // One frame short of the 30 that the delay takes.
    world.RunFrames(29);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(x(), 0.0f);
    world.Step(kFrame);
    EXPECT_EQ(starts, 1);
    // The tween needs 60 of these frames to finish; the other 30 would expose a repeated start or
    // extra updates.
    world.RunFrames(90);
    EXPECT_EQ(starts, 1);
    // One update on the start frame plus 60 while moving.
    EXPECT_EQ(updates, 61);  // the start frame writes the start value too
}

TEST_F(TweenServiceTest, TweensCreatedByCallbacksWaitForTheNextFrame) {
    int chained = 0;
    tweens.DoMove(transform(), Vector3(1, 0, 0), 0.25f).OnComplete([&] {
        tweens.DoMove(transform(), Vector3(1, 5, 0), 0.25f).OnStart([&] { ++chained; });
    });
    // The first tween completes on frame 15 and its callback adds the second during that same
    // pass. The new tween is counted as active at once but must not start yet.
    world.RunFrames(15);
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(tweens.activeCount(), 1u);
    // The chained tween has no delay, so it starts and advances on frame 16 and ends on frame 30.
    world.RunFrames(15);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(transform().position(), Vector3(1, 5, 0));
}

TEST_F(TweenServiceTest, KillRunsCompletionOnlyWhenAsked) {
    // Both ways of killing run against the same set-up, so the completion count and the final
    // position are the only expected differences.
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        transform().SetPosition(Vector3::Zero());
        int completions = 0;
        const TweenHandle h = tweens.DoMove(transform(), Vector3(4, 0, 0), 1)
                                  .SetLoops(3, LoopType::Incremental)
                                  .OnComplete([&] { ++completions; });
        world.RunFrames(10);
        // A plain kill must leave the transform exactly here, without a last write.
        const float before = x();
        tweens.Kill(h, complete);
        EXPECT_EQ(completions, complete ? 1 : 0);
        // Completing covers the loops still to come: three steps of 4 end at 12. The position is
        // checked before another frame runs, so Kill itself has to write it.
        EXPECT_EQ(x(), complete ? 12.0f : before);
        world.RunFrames(120);
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

// A kill with completion after a given number of frames of a move from 0 to 4, and the x it must
// land on. A loop count of -1 means endless.
struct CompleteCase {
    LoopType type;
    int loops;
    int framesBeforeKill;
    float endX;
};

TEST_F(TweenServiceTest, KillWithCompletionLandsWhereTheLastLoopEnds) {
    // The one-second loops make 70 frames one full loop plus 10 frames, so those kills fall inside
    // the second loop.
    const CompleteCase cases[] = {
        {LoopType::Incremental, 3, 10, 12},  // three loops of +4
        {LoopType::Yoyo, 2, 10, 0},          // back at the start
        {LoopType::Yoyo, -1, 70, 0},         // endless, in a backward loop
        {LoopType::Restart, -1, 70, 4},      // endless: the end of the loop under way
    };
    for (const CompleteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
        transform().SetPosition(Vector3::Zero());
        const TweenHandle h =
            tweens.DoMove(transform(), Vector3(4, 0, 0), 1).SetLoops(c.loops, c.type);
        world.RunFrames(c.framesBeforeKill);
        tweens.Kill(h, true);
        EXPECT_EQ(x(), c.endX);
    }
}

TEST_F(TweenServiceTest, KillTweensOfTouchesOnlyThatObject) {
    Object* other = world.CreateObject("other");
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        int completions = 0;
        auto count = [&] { ++completions; };
        tweens.DoMove(transform(), Vector3(1, 0, 0), 1).OnComplete(count);
        tweens.DoScale(transform(), 2, 1).SetDelay(3).OnComplete(count);  // not started yet
        const TweenHandle kept = tweens.DoMove(other->transform(), Vector3(1, 0, 0), 5);
        // One frame puts the move under way while the scale tween still waits out its delay, so
        // the kill meets both states.
        world.Step(kFrame);
        EXPECT_EQ(KillTweensOf(*target, complete), 2);
        EXPECT_EQ(completions, complete ? 2 : 0);
        if (complete) {
            // The delayed tween had written nothing so far; completing it has to start it first
            // and then write its end value.
            EXPECT_EQ(transform().localScale(), Vector3(2, 2, 2));
        }
        EXPECT_TRUE(tweens.IsActive(kept));
        // Killed tweens leave the count at once, without waiting for a frame to free their slots.
        EXPECT_EQ(tweens.activeCount(), 1u);
        // Without this the tween on the other object would survive into the second round and make
        // its active count 2.
        tweens.Kill(kept);
        transform().SetLocalScale(Vector3::One());
    }
}

TEST_F(TweenServiceTest, DestroyedTargetKillsItsTweensSilently) {
    int calls = 0;
    auto count = [&] { ++calls; };
    // Endless, so that the destroyed target is what ends it and not its duration.
    const TweenHandle h = tweens.DoMove(transform(), Vector3(1, 0, 0), 1)
                              .SetLoops(-1)
                              .OnUpdate(count)
                              .OnComplete(count);
    world.Step(kFrame);
    EXPECT_EQ(calls, 1);
    world.Destroy(target);
    // Checked before the next frame: destroying the object has to end the tween right away.
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_EQ(tweens.activeCount(), 0u);
    world.RunFrames(120);
    EXPECT_EQ(calls, 1);
}

// A small component with one value for a getter and setter to reach into.
struct Label : Component {
    float alpha = 1;
};

TEST_F(TweenServiceTest, DestroyedOwnerComponentKillsAGenericTween) {
    Label* label = target->AddComponent<Label>();
    // Binding to the component makes it the guard. The object itself stays alive in this test, so
    // the guard alone has to end the tween.
    const TweenHandle h = tweens.TweenFloat(
        *label, [label] { return label->alpha; }, [label](float a) { label->alpha = a; }, 0, 1);
    world.RunFrames(10);
    world.Destroy(label);
    EXPECT_FALSE(tweens.IsActive(h));
    world.RunFrames(60);  // the setter would write into a destroyed component
}

TEST_F(TweenServiceTest, TimeScaleZeroFreezesAllButRealTimeTweens) {
    Object* realTime = world.CreateObject("real time");
    tweens.DoMove(transform(), Vector3(1, 0, 0), 1);
    // Asks for real time, so this tween keeps running while the time scale is 0.
    tweens.DoMove(realTime->transform(), Vector3(1, 0, 0), 1).SetUpdate(true);
    world.RunFrames(10);
    const float frozenAt = x();
    world.time().timeScale = 0;
    // With the 10 frames before, 110 frames of real time pass, more than the 60 that the real-time
    // tween needs.
    world.RunFrames(100);
    EXPECT_EQ(x(), frozenAt);
    EXPECT_EQ(realTime->transform().position().x, 1.0f);
    world.time().timeScale = 1;
    // 10 frames before the freeze and 50 after it make up the full second; the frozen frames must
    // not count.
    world.RunFrames(50);
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweenServiceTest, PausedTweensHoldTheirValue) {
    const TweenHandle h = tweens.DoMove(transform(), Vector3(1, 0, 0), 1);
    world.RunFrames(10);
    tweens.Pause(h);
    const float pausedAt = x();
    world.RunFrames(100);
    EXPECT_EQ(x(), pausedAt);
    EXPECT_TRUE(tweens.IsActive(h));
    // A paused tween stays active and keeps its slot; it just does not count as playing.
    EXPECT_FALSE(tweens.IsPlaying(h));
    tweens.Play(h);
    // Resumes after the 10 frames already played, so 50 complete the duration exactly.
    world.RunFrames(50);
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(TweenServiceTest, CallbacksMayKillTheirOwnTween) {
    int completions = 0;
    // Declared ahead of the tweens because their callbacks capture it by reference. It is assigned
    // before any callback can run, since updates happen in later frames.
    TweenHandle self;
    // Killing itself from its update, plainly and with completion, and completing its whole object
    // from its start: each ends the tween once, with at most one completion.
    self = tweens.DoMove(transform(), Vector3(1, 0, 0), 1)
               .OnUpdate([&] { tweens.Kill(self); })
               .OnComplete([&] { ++completions; });
    world.RunFrames(5);
    EXPECT_FALSE(tweens.IsActive(self));
    EXPECT_EQ(completions, 0);

    self = tweens.DoMove(transform(), Vector3(1, 0, 0), 1)
               .OnUpdate([&] { tweens.Kill(self, true); })
               .OnComplete([&] { ++completions; });
    world.RunFrames(5);
    // The first tween was killed without completing, so this single completion belongs to the
    // second one.
    EXPECT_EQ(completions, 1);

    tweens.DoMove(transform(), Vector3(2, 0, 0), 1)
        .OnStart([&] { tweens.KillTweensOf(*target, true); })
        .OnComplete([&] {
            ++completions;
            tweens.KillTweensOf(*target, true);  // already ended: must not complete again
        });
    world.RunFrames(5);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(x(), 2.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenServiceTest, CallbackDestroyingTheTargetEndsTheTweenSilently) {
    int completions = 0;
    tweens.DoMove(transform(), Vector3(1, 0, 0), 1)
        .OnStart([&] { world.Destroy(target); })
        .OnComplete([&] { ++completions; });
    // Longer than the tween's duration, so a tween that outlived its target would have completed
    // by now.
    world.RunFrames(90);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenServiceTest, AThrowingCallbackEndsOnlyItsTweenWithAnErrorLine) {
    // Has to exist before the step below, as the error line is logged while that frame runs.
    CapturingLog log;
    Object* other = world.CreateObject("other");
    int completions = 0;
    const TweenHandle failing = tweens.DoMove(transform(), Vector3(1, 0, 0), 1)
                                    .OnUpdate([] { throw std::runtime_error("no reel"); })
                                    .OnComplete([&] { ++completions; });
    // Created second, so it updates after the failing tween; it advances on that frame only if the
    // pass goes on after the exception.
    const TweenHandle healthy = tweens.DoMove(other->transform(), Vector3(1, 0, 0), 1);
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A tween stopped on an error: no reel"));
    EXPECT_FALSE(tweens.IsActive(failing));
    EXPECT_TRUE(tweens.IsActive(healthy));
    world.RunFrames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other->transform().position().x, 1.0f);
}

TEST_F(TweenServiceTest, StaleHandlesNeverNameALaterTween) {
    const TweenHandle first = tweens.DoMove(transform(), Vector3(1, 0, 0), 1);
    tweens.Kill(first);
    world.Step(kFrame);  // frees the slot
    const TweenHandle second = tweens.DoMove(transform(), Vector3(1, 0, 0), 1);
    // Shows that the slot really is reused. With a different index the old handle would be stale
    // for a simpler reason and the checks below would prove little.
    EXPECT_EQ(second.index, first.index);
    EXPECT_FALSE(tweens.IsActive(first));
    EXPECT_FALSE(tweens.Kill(first));
    // Had this reached the second tween, a delay of 100 seconds would keep x from arriving at 1
    // within the 60 frames below.
    tweens.Edit(first).SetDelay(100);
    EXPECT_TRUE(tweens.IsActive(second));
    world.RunFrames(60);
    EXPECT_EQ(x(), 1.0f);
}

}  // namespace
}  // namespace engine
