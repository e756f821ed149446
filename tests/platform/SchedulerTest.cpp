/*
 * Steps a Scheduler and an Animator by hand with fixed amounts of time and checks which calls,
 * events and clips come out. Nothing runs until Advance or Update is called, so each test first
 * sets up its calls or triggers and then moves time. Callbacks capture local counters by
 * reference, and the counters' addresses often serve as the owners that CancelAll goes by.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Animator.h"
#include "platform/Scheduler.h"

namespace fw {
namespace {

TEST(Scheduler, CallsDueTogetherRunInSchedulingOrder) {
    Scheduler s;
    std::string order;
    int a = 0, b = 0;
    s.Invoke(&a, 0.5f, [&] { order += "1"; });
    s.Invoke(&b, 0.5f, [&] { order += "2"; });
    s.Invoke(&a, 0.2f, [&] { order += "0"; });
    s.Invoke(&a, 0.5f, [&] { order += "3"; });
    // One step passes every due time: the call at 0.2 runs first though scheduled third, then
    // those at 0.5 in the order they were made, whoever owns them.
    s.Advance(1);
    EXPECT_EQ(order, "0123");
}

TEST(Scheduler, RepeatingCallsKeepTheirRhythm) {
    Scheduler s;
    int ticks = 0;
    s.InvokeRepeating(&ticks, 0.1f, 1.f, [&] { ++ticks; });
    for (int i = 0; i < 35; ++i) s.Advance(0.1f);  // 3.5 s: at 0.1, 1.1, 2.1, 3.1
    EXPECT_EQ(ticks, 4);
}

TEST(Scheduler, CancelAllRemovesOnlyThatOwnersCalls) {
    Scheduler s;
    int mine = 0, theirs = 0;
    s.Invoke(&mine, 0.1f, [&] { ++mine; });
    s.InvokeRepeating(&mine, 0.1f, 0.1f, [&] { ++mine; });
    s.Invoke(&theirs, 0.1f, [&] { ++theirs; });
    s.CancelAll(&mine);
    s.Advance(1);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
    EXPECT_FALSE(s.HasPending(&mine));
}

TEST(Scheduler, ACallMayCancelItsOwnRepeatingCall) {
    Scheduler s;
    int ticks = 0;
    s.InvokeRepeating(&ticks, 0.f, 0.1f, [&] {
        // Cancels from inside the running callback, so the scheduler must neither touch the
        // removed entry afterwards nor schedule it again.
        if (++ticks == 3) s.CancelAll(&ticks);
    });
    s.Advance(2);
    EXPECT_EQ(ticks, 3);
}

TEST(Scheduler, TimeScaleZeroStopsGameTimeButNotRealTimeRoutines) {
    Scheduler s;
    int game = 0, real = 0;
    s.Invoke(&game, 0.5f, [&] { ++game; });
    // The value returned is the wait until the next run: 1, 2 and 3 s fall within the first 3.5 s,
    // and the fourth run comes at 4 s.
    s.StartRoutine(&real, 1.f, [&] {
        ++real;
        return 1.f;
    });
    s.SetTimeScale(0);
    s.Advance(3.5f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 3);
    s.SetTimeScale(1);
    s.Advance(0.5f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 4);
}

// Attack names Idle as its next clip, but with resumes set it returns to the loop it interrupted.
// Death has no next clip and holds its end.
AnimatorData Clips() {
    return {"Idle",
            {{.name = "Idle", .length = 1, .loop = true},
             {.name = "Run", .length = 0.5f, .loop = true},
             {.name = "Attack", .length = 0.5f, .next = "Idle", .speedParameter = "speed",
              .events = {{0.25f, "Hit"}}, .resumes = true},
             {.name = "GetHit", .length = 0.3f, .next = "Idle"},
             {.name = "Death", .length = 0.5f, .ignores = {"GetHit"}}}};
}

TEST(Animator, EventsFireOncePerPassAtTheClipsSpeed) {
    AnimatorData data = Clips();
    Animator a(data);
    int hits = 0;
    a.On("Hit", [&] { ++hits; });
    a.SetTrigger("Attack");
    // At double speed the event at 0.25 s comes after 0.125 s: the first update reaches 0.2 in the
    // clip, the second 0.4, the third runs past its end at 0.5.
    a.SetFloat("speed", 2);  // plays in 0.25 s
    a.Update(0.1f);
    EXPECT_EQ(hits, 0);
    a.Update(0.1f);
    EXPECT_EQ(hits, 1);
    a.Update(0.1f);
    EXPECT_EQ(a.current().name, "Idle");
    EXPECT_EQ(hits, 1);
}

TEST(Animator, ClipsChainResumeOrHoldAsTold) {
    AnimatorData data = Clips();
    Animator a(data);
    a.SetTrigger("Run");
    a.SetTrigger("Attack");
    a.Update(0.6f);
    EXPECT_EQ(a.current().name, "Run");  // a swing while running runs on
    a.SetTrigger("GetHit");
    a.Update(0.4f);
    EXPECT_EQ(a.current().name, "Idle");
    a.SetTrigger("Death");
    a.SetTrigger("GetHit");  // ignored while falling
    a.Update(5);
    EXPECT_EQ(a.current().name, "Death");
    EXPECT_FLOAT_EQ(a.progress(), 1);
    a.SetTrigger("Idle");  // a pooled tree starts over
    EXPECT_EQ(a.current().name, "Idle");
}

}  // namespace
}  // namespace fw
