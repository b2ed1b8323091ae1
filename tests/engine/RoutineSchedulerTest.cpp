/*
 * Drives coroutine routines and delayed invokes through a scene, frame by frame, and checks when
 * they resume and when their frames are destroyed. The small coroutines write steps to a journal,
 * and Guard objects among their locals count the live frames, so a test can see both the order of
 * steps and the moment of destruction. The fixture owns the journal and the counter and builds a
 * parent and a child object with a Host each. A test starts routines, runs frames, then takes the
 * journal, which empties it for the next check.
 */
#include "engine/RoutineScheduler.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;

using Journal = std::vector<std::string>;

class Host : public engine::ComponentOf<Host> {};

// Counts its live instances: a routine's locals are destroyed when it is stopped.
struct Guard {
    // The counter belongs to the test and must outlive the routine, because the destructor writes
    // to it.
    explicit Guard(int* live) : live_(live) { ++*live_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { --*live_; }
    int* live_;
};

// Notes "<label><n>" at each step, waiting with `wait` between steps.
Routine Ticker(Journal* journal, std::string label, std::function<engine::WaitAwaiter()> wait, int* live) {
    // The guard lives in the coroutine's frame. The loop below has no end, so the count drops only
    // when the frame is destroyed from outside.
    Guard guard(live);
    for (int step = 0;; ++step) {
        journal->push_back(label + std::to_string(step));
        co_await wait();
    }
}

Routine Child(Journal* journal, int* live) {
    Guard guard(live);
    journal->push_back("child begins");
    co_await engine::NextFrame();
    journal->push_back("child ends");
}

Routine Parent(Journal* journal, int* live) {
    journal->push_back("parent begins");
    // The nested routine's frame belongs to this await: it runs its first step here, and this
    // routine goes on only once it has ended.
    co_await Child(journal, live);
    journal->push_back("parent resumes");
    co_await Child(journal, live);
    journal->push_back("parent ends");
}

Routine Thrower(Journal* journal) {
    journal->push_back("throw next frame");
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

// The callable is taken by value so that the coroutine frame holds its own copy. The lambda passed
// in is a temporary that is gone after the start, and what it captures by reference must still
// outlive the routine.
Routine Forever(std::function<void()> step) {
    for (;;) {
        step();
        co_await engine::NextFrame();
    }
}

class RoutineSchedulerTest : public testsupport::EngineFixture {
protected:
    // The child hangs under the object, so that switching off or destroying the parent can be seen
    // to reach a second component's routines.
    RoutineSchedulerTest() {
        LoadScene([this](Scene& scene) {
            object = &scene.CreateObject("Host");
            host = &object->AddComponent<Host>();
            child = &scene.CreateObject("Child", object);
            childHost = &child->AddComponent<Host>();
        });
    }

    Routine Tick(const std::string& label, std::function<engine::WaitAwaiter()> wait) {
        return Ticker(&journal, label, std::move(wait), &live);
    }
    // Leaves an empty journal behind, so each check sees only what happened since the previous
    // one.
    Journal Take() { return std::exchange(journal, {}); }

    GameObject* object = nullptr;
    Host* host = nullptr;
    GameObject* child = nullptr;
    Host* childHost = nullptr;
    Journal journal;
    int live = 0;
};

TEST_F(RoutineSchedulerTest, TheFirstStepRunsInsideStartAndWaitsEndByTheirClocks) {
    RunFrames(1);
    host->StartRoutine(Tick("s", [] { return engine::Wait(1.0); }));
    host->StartRoutine(Tick("r", [] { return engine::WaitRealtime(0.5); }));
    host->StartRoutine(Tick("n", [] { return engine::NextFrame(); }));
    EXPECT_EQ(Take(), (Journal{"s0", "r0", "n0"}));

    // Frames last 1/60 s, so 29 of them come one short of the 0.5 s wait, and only the frame by
    // frame ticker moves.
    RunFrames(29);
    EXPECT_EQ(Take().size(), 29u);  // n1..n29
    RunFrames(1);                   // half a second: the realtime wait is over
    EXPECT_EQ(Take(), (Journal{"r1", "n30"}));
    RunFrames(29);
    Take();
    RunFrames(1);  // sixty 1/60 s frames make one second of scaled time
    EXPECT_EQ(Take(), (Journal{"s1", "r2", "n60"}));

    // At time scale 0 scaled waits stand still; realtime waits and NextFrame go on.
    GetTime().SetTimeScale(0.0f);
    // 120 frames are two real seconds: r goes from r3 to r6 and n reaches n180, while s still
    // waits after s1.
    RunFrames(120);
    const Journal frozen = Take();
    EXPECT_EQ(std::count(frozen.begin(), frozen.end(), "s2"), 0);
    EXPECT_EQ(std::count(frozen.begin(), frozen.end(), "r4"), 1);
    EXPECT_EQ(std::count(frozen.begin(), frozen.end(), "n180"), 1);
    GetTime().SetTimeScale(2.0f);
    // At scale 2 a frame adds 1/30 s of scaled time, so 30 frames fill the one second s was
    // waiting for.
    RunFrames(30);
    const Journal fast = Take();
    EXPECT_EQ(std::count(fast.begin(), fast.end(), "s2"), 1);
    EXPECT_EQ(GetScene().Routines().RunningCount(), 3u);
}

TEST_F(RoutineSchedulerTest, AWaitNeverEndsInTheFrameItBegan) {
    int checks = 0;
    host->StartRoutine(Tick("zero", [] { return engine::Wait(0.0); }));
    host->StartRoutine(Tick("until", [&checks] {
        // The condition holds from the start, so only the rule that a wait lasts until a later
        // frame keeps this routine from running on without end.
        return engine::WaitUntil([&checks] {
            ++checks;
            return true;
        });
    }));
    EXPECT_EQ(Take(), (Journal{"zero0", "until0"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"zero1", "until1"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"zero2", "until2"}));
    // The condition is asked once in each of the two frames. Asking it also when a wait begins
    // would give 5: three beginnings and two frames.
    EXPECT_EQ(checks, 2);
}

TEST_F(RoutineSchedulerTest, RoutinesAndInvokesResumeInStartOrderAfterUpdate) {
    struct Updater : engine::ComponentOf<Updater> {
        Journal* journal = nullptr;
        void Update() override { journal->push_back("update"); }
    };
    object->AddComponent<Updater>().journal = &journal;
    host->StartRoutine(Tick("a", [] { return engine::NextFrame(); }));
    // A delay of zero still waits for the next pass. Routines and invokes share one order, so this
    // call lands between a and b.
    host->Invoke("call", 0.0, [this] { journal.push_back("invoke"); });
    childHost->StartRoutine(Tick("b", [] { return engine::NextFrame(); }));
    Take();
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"update", "a1", "invoke", "b1"}));
}

TEST_F(RoutineSchedulerTest, StopByHandleByNameAndAllDestroysTheFrames) {
    const RoutineHandle one = host->StartRoutine("Blink", Tick("x", [] { return engine::NextFrame(); }));
    host->StartRoutine("Blink", Tick("y", [] { return engine::NextFrame(); }));
    const RoutineHandle other = host->StartRoutine("Other", Tick("z", [] { return engine::NextFrame(); }));
    childHost->StartRoutine("Blink", Tick("c", [] { return engine::NextFrame(); }));
    EXPECT_EQ(live, 4);
    EXPECT_TRUE(host->IsRoutineRunning(one));

    // A handle picks out one routine: x ends, while y, started under the same name, goes on.
    host->StopRoutine(one);
    EXPECT_FALSE(host->IsRoutineRunning(one));
    EXPECT_EQ(live, 3);
    host->StopRoutine("Blink");  // y, not the child's routine of the same name
    EXPECT_EQ(live, 2);
    host->StopRoutine("");  // names nothing
    EXPECT_TRUE(host->IsRoutineRunning(other));
    // This ends z but reaches only the routines of this component. The child's c is the one left
    // alive.
    host->StopAllRoutines();
    EXPECT_EQ(live, 1);
    Take();
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"c1"}));
    host->StopRoutine(other);  // stopping a finished routine is harmless
    EXPECT_EQ(GetScene().Routines().RunningCount(), 1u);
}

TEST_F(RoutineSchedulerTest, StoppingFromInsideARoutineIsSafe) {
    RoutineHandle self;
    RoutineHandle victim;
    int steps = 0;
    victim = host->StartRoutine(Tick("v", [] { return engine::NextFrame(); }));
    self = host->StartRoutine(Forever([&] {
        ++steps;
        // The first step runs inside StartRoutine, before its result is assigned to self, so the
        // handle can be used from the second step on.
        if (steps == 2) {
            host->StopRoutine(victim);
            host->StopRoutine(self);
            // The routine counts as stopped at once, although its own step is still executing on
            // the frame that is to be destroyed.
            EXPECT_FALSE(host->IsRoutineRunning(self));
        }
    }));
    Take();
    RunFrames(1);  // v1 runs first (started first), then the stopper ends both
    EXPECT_EQ(Take(), (Journal{"v1"}));
    EXPECT_EQ(live, 0);
    RunFrames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(Take().empty());

    // A routine that stops every routine of its component from its own first step.
    const RoutineHandle suicidal = host->StartRoutine(Forever([&] { host->StopAllRoutines(); }));
    // The stop came before StartRoutine had returned, so the handle it gives back already names a
    // routine that is over.
    EXPECT_FALSE(host->IsRoutineRunning(suicidal));
    EXPECT_EQ(GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, RoutinesStartedDuringThePassRunTheirFirstStepAtOnceAndResumeNextPass) {
    bool started = false;
    host->StartRoutine(Forever([&] {
        // The outer routine's first step runs before any frame. Testing the frame count puts the
        // inner start off until the scheduler's first pass.
        if (!started && GetTime().FrameCount() == 1) {
            started = true;
            host->StartRoutine(Tick("late", [] { return engine::NextFrame(); }));
            journal.push_back("after start");
        }
    }));
    RunFrames(1);
    // The inner first step is done before StartRoutine returns, hence the order. There is no late1
    // yet: the running pass does not pick up what was started during it.
    EXPECT_EQ(Take(), (Journal{"late0", "after start"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"late1"}));
}

TEST_F(RoutineSchedulerTest, DeactivationStopsRoutinesAndInvokesButDisablingDoesNot) {
    host->StartRoutine(Tick("h", [] { return engine::NextFrame(); }));
    childHost->StartRoutine(Tick("c", [] { return engine::NextFrame(); }));
    childHost->Invoke("Later", 1.0, [this] { journal.push_back("invoked"); });
    Take();

    host->SetEnabled(false);
    RunFrames(1);
    // The steps go on with the component disabled; what stops a routine is its object becoming
    // inactive.
    EXPECT_EQ(Take(), (Journal{"h1", "c1"}));

    object->SetActive(false);  // the child's activity changes too
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(childHost->IsInvoking("Later"));
    // 90 frames are 1.5 s, past the invoke's delay of 1 s, so a call that had merely been
    // postponed would show up here.
    RunFrames(90);
    EXPECT_TRUE(Take().empty());

    // Starting on an inactive object is refused with an error.
    engine::LogCapture capture;
    const RoutineHandle refused = host->StartRoutine("Nope", Tick("n", [] { return engine::NextFrame(); }));
    // The caller can tell a refusal by the empty handle. The coroutine that was handed over does
    // not stay alive, and the error carries the routine's name.
    EXPECT_TRUE(refused.IsEmpty());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "\"Nope\""), 1);
}

TEST_F(RoutineSchedulerTest, DestroyStopsRoutinesAtTheEndOfTheFrameAndNoLongerResumesThem) {
    host->StartRoutine(Tick("h", [] { return engine::NextFrame(); }));
    RunFrames(1);
    Take();
    GetScene().Destroy(*object);
    EXPECT_EQ(live, 1);  // still there until the end of the frame
    // The request came between frames, so this whole frame runs with it pending: h2 is missing
    // from the journal, and the guard goes only when the frame ends.
    RunFrames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, NestedRoutinesRunInPlace) {
    host->StartRoutine(Parent(&journal, &live));
    EXPECT_EQ(Take(), (Journal{"parent begins", "child begins"}));
    RunFrames(1);
    // The caller resumes in the same pass as the nested routine finishes.
    EXPECT_EQ(Take(), (Journal{"child ends", "parent resumes", "child begins"}));
    // Only Child holds a guard. The first one's is already gone, so this is the second child,
    // suspended inside the parent.
    EXPECT_EQ(live, 1);

    // Stopping the outer routine destroys the nested one.
    host->StopAllRoutines();
    EXPECT_EQ(live, 0);
    RunFrames(2);
    EXPECT_TRUE(Take().empty());

    host->StartRoutine(Parent(&journal, &live));
    // Each child takes one frame to finish, so two frames bring the parent to its end, and it
    // leaves the scheduler without being stopped.
    RunFrames(2);
    EXPECT_EQ(Take(), (Journal{"parent begins", "child begins", "child ends", "parent resumes",
                               "child begins", "child ends", "parent ends"}));
    EXPECT_EQ(GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, AnExceptionEndsOnlyItsOwnRoutine) {
    engine::LogCapture capture;
    host->StartRoutine("Risky", Thrower(&journal));
    host->StartRoutine(Tick("ok", [] { return engine::NextFrame(); }));
    RunFrames(2);
    // Risky was started first and throws first in the pass, so ok1 shows that the pass went on
    // after the exception.
    EXPECT_EQ(Take(), (Journal{"throw next frame", "ok0", "ok1", "ok2"}));
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "boom"), 1);
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "\"Risky\""), 1);
    EXPECT_EQ(GetScene().Routines().RunningCount(), 1u);
}

TEST_F(RoutineSchedulerTest, InvokeRunsOnceInScaledTimeAndCanBeCancelled) {
    int calls = 0;
    host->Invoke("Once", 0.5, [&] { ++calls; });
    // Adding 100 would make a cancelled call stand out from the single step of the one that should
    // run.
    host->Invoke("Cancelled", 0.5, [&] { calls += 100; });
    host->Invoke("Cancelled", 0.6, [&] { calls += 100; });
    EXPECT_TRUE(host->IsInvoking("Cancelled"));
    // Both pending invokes of that name go with one call, whatever their delays.
    host->CancelInvoke("Cancelled");
    EXPECT_FALSE(host->IsInvoking("Cancelled"));
    EXPECT_TRUE(host->IsInvoking("Once"));

    GetTime().SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_EQ(calls, 0);
    GetTime().SetTimeScale(1.0f);
    // The 60 frozen frames added nothing, so the 0.5 s delay still needs 30 frames: 29 leave it
    // pending and one more fires it.
    RunFrames(29);
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking("Once"));
    RunFrames(60);
    EXPECT_EQ(calls, 1);

    host->Invoke("A", 1.0, [&] { ++calls; });
    host->Invoke("B", 1.0, [&] { ++calls; });
    // Without a name, the pending invokes of the component are dropped together.
    host->CancelInvoke();
    RunFrames(90);
    EXPECT_EQ(calls, 1);
}

}  // namespace
