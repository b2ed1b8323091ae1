/*
 * Runs tweens and sequences on a TweenManager and checks the animated values, the callbacks and
 * the life of the handles. A factory such as Scale or Float returns a handle, chained setters
 * configure it, and only Advance moves it, on either scaled or unscaled time. Sequences place
 * tweens, pauses and callbacks on one timeline that plays as a unit. The tests step through time
 * by exact amounts and compare values, completion counters and the names collected in log_.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using engine::Vector3;

// The tests drive their own manager with explicit deltas; the engine's frame is only used to destroy objects.
class TweenManagerTest : public testsupport::EngineFixture {
protected:
    TweenManagerTest() : ball_(GetScene().CreateObject("Ball")), panel_(GetScene().CreateObject("Panel")) {
        // The RectTransform makes the panel an interface object, which puts its tweens on unscaled
        // time by default. The Image gives Fade something to work on.
        panel_.AddComponent<engine::RectTransform>();
        panel_.AddComponent<engine::Image>();
    }

    // Scaled and unscaled time advance together.
    void Step(float seconds, int frames = 1) {
        // Each frame is an Advance of its own, so completions and tweens started by callbacks fall
        // between frames as they would in a running game.
        for (int i = 0; i < frames; ++i) {
            tweens_.Advance(seconds, seconds);
        }
    }

    float ScaleX(const GameObject& object) const { return object.GetTransform().LocalScale().x; }

    TweenManager tweens_;
    GameObject& ball_;   // a playfield object: scaled time
    GameObject& panel_;  // an interface object: unscaled time
    std::vector<std::string> log_;
};

TEST_F(TweenManagerTest, CompletesAtTheEndAndNotBefore) {
    int completions = 0;
    Tween tween = tweens_.Scale(ball_, {3.0f, 3.0f, 3.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FLOAT_EQ(ScaleX(ball_), 1.0f);  // nothing moves before the first Advance

    // Half of the second is gone: 1 + (3 - 1) * 0.5 = 2.
    Step(1.0f / 60.0f, 30);
    EXPECT_NEAR(ScaleX(ball_), 2.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    // After 59 of 60 frames the tween must still be running; finishing a frame early would show
    // here.
    Step(1.0f / 60.0f, 29);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
    Step(1.0f / 60.0f);  // sixty frames of 1/60 s make the second
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(ScaleX(ball_), 3.0f);
    EXPECT_FALSE(tween.IsActive());
    Step(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens_.ActiveCount(), 0u);

    // A delay holds the start; the start value is taken when the tween starts.
    tweens_.Scale(ball_, {1.0f, 1.0f, 1.0f}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    ball_.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Step(0.5f);  // 0.25 s into the tween, from 2
    // Halfway from 2 to 1. A start value taken when the tween was made, 3, would give 2 instead.
    EXPECT_FLOAT_EQ(ScaleX(ball_), 1.5f);
}

TEST_F(TweenManagerTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    int completions = 0;
    Tween plain = tweens_.Move(ball_, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Step(0.5f);
    // Without an argument the object stays where it is, at 5 of 10, and OnComplete is not run.
    plain.Kill();
    Step(0.5f);
    EXPECT_FLOAT_EQ(ball_.GetTransform().Position().x, 5.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(plain.IsActive());

    Tween completed = tweens_.Move(ball_, {-4.0f, 2.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    completed.Kill(true);  // before it ever ran: takes its start, lands on the end
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(ball_.GetTransform().Position().x, -4.0f);
    EXPECT_FLOAT_EQ(ball_.GetTransform().Position().y, 2.0f);
    completed.Kill(true);  // a dead handle does nothing
    completed.Complete();
    // Setters on a finished handle are harmless too, and they still return a handle that can be
    // chained.
    plain.SetEase(Ease::InBack).SetDelay(3.0f);
    EXPECT_EQ(completions, 1);
    // A default handle refers to no tween, so it reads as inactive and may be killed.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());

    // Everything running on one object at once, completed; other objects' tweens go on.
    Tween scale = tweens_.Scale(ball_, {2.0f, 2.0f, 2.0f}, 1.0f);
    Tween fade = tweens_.Fade(*panel_.GetComponent<engine::Image>(), 0.0f, 1.0f);
    tweens_.Move(ball_, {1.0f, 1.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    // The result counts the tweens that were stopped, here the scale and the move. The counter
    // rises by only one because the scale has no OnComplete.
    EXPECT_EQ(tweens_.KillTweensOf(ball_, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FLOAT_EQ(ScaleX(ball_), 2.0f);
    EXPECT_TRUE(fade.IsActive());
}

TEST_F(TweenManagerTest, InterfaceTweensRunOnUnscaledTimeAndPlayfieldTweensOnScaled) {
    tweens_.Scale(panel_, {2.0f, 2.0f, 1.0f}, 1.0f).SetEase(Ease::Linear);
    Tween playfield = tweens_.Scale(ball_, {2.0f, 2.0f, 1.0f}, 1.0f).SetEase(Ease::Linear);
    GameObject& forcedUnscaled = GetScene().CreateObject("Forced");
    // SetUpdate overrides the default taken from the target: true selects unscaled time and false
    // selects scaled time, even for an object with a RectTransform.
    tweens_.Scale(forcedUnscaled, {2.0f, 2.0f, 1.0f}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    GameObject& forcedScaled = GetScene().CreateObject("ForcedScaled");
    forcedScaled.AddComponent<engine::RectTransform>();
    tweens_.Scale(forcedScaled, {2.0f, 2.0f, 1.0f}, 1.0f).SetEase(Ease::Linear).SetUpdate(false);
    // A fade on a component takes its clock from the object that owns it, so this one is unscaled
    // like the panel.
    auto& group = panel_.AddComponent<engine::CanvasGroup>();
    tweens_.Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);

    tweens_.Advance(0.0f, 0.5f);  // time scale 0: scaled time stands still
    EXPECT_FLOAT_EQ(ScaleX(panel_), 1.5f);
    EXPECT_FLOAT_EQ(ScaleX(forcedUnscaled), 1.5f);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(ScaleX(ball_), 1.0f);
    EXPECT_FLOAT_EQ(ScaleX(forcedScaled), 1.0f);
    EXPECT_TRUE(playfield.IsActive());

    // A sequence follows its interface tweens unless told otherwise.
    GameObject& popup = GetScene().CreateObject("Popup");
    popup.AddComponent<engine::RectTransform>();
    Sequence byTarget = tweens_.CreateSequence().Append(tweens_.Scale(popup, {3.0f, 3.0f, 1.0f}, 1.0f));
    // With no target to follow, this sequence stays on scaled time.
    Sequence callbacksOnly = tweens_.CreateSequence().AppendInterval(0.25f).AppendCallback(
        [&] { log_.push_back("callbacks only"); });
    // Half a second of unscaled time would have carried the second sequence past its callback at
    // 0.25, so the empty log proves which clock it uses. The popup keeps the default ease, hence
    // only a check that it grew.
    tweens_.Advance(0.0f, 0.5f);
    EXPECT_GT(ScaleX(popup), 1.0f);
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(callbacksOnly.IsActive());
    EXPECT_TRUE(byTarget.IsActive());
}

TEST_F(TweenManagerTest, SequencePlacesTweensAndCallbacksInTimeOrder) {
    // Makes a tween that changes nothing and logs its name when it ends. The names carry the
    // expected start and end on the timeline.
    const auto track = [this](const char* name, float duration) {
        return tweens_.Float(0.0f, 1.0f, duration, [](float) {}).OnComplete([this, name] {
            log_.push_back(name);
        });
    };
    int completions = 0;
    Sequence sequence = tweens_.CreateSequence();
    // Append starts at the current end, and Join starts together with the tween appended before
    // it. A ends at 0.2, but B moves the end to 0.3, so C runs from 0.3 to 0.4. Insert and
    // InsertCallback use absolute times, and here they lie inside the existing length. The
    // interval then extends the total to 0.5.
    sequence.Append(track("A 0-0.2", 0.2f))
        .Join(track("B 0-0.3", 0.3f))
        .Append(track("C 0.3-0.4", 0.1f))
        .AppendCallback([this] { log_.push_back("after C 0.4"); })
        .Insert(0.05f, track("D 0.05-0.15", 0.1f))
        .InsertCallback(0.25f, [this] { log_.push_back("at 0.25"); })
        .AppendInterval(0.1f)
        .AppendCallback([this] { log_.push_back("end 0.5"); })
        .OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);

    // Steps of 0.05 s: each element fires in the step where its time comes.
    Step(0.05f, 4);
    EXPECT_EQ(log_, (std::vector<std::string>{"D 0.05-0.15", "A 0-0.2"}));
    // Nine steps make 0.45, so the last callback and the completion are still to come.
    Step(0.05f, 5);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(sequence.IsActive());
    // Elements that share a time run in the order they were added: C ends at 0.4 before the
    // callback appended after it.
    Step(0.05f);
    EXPECT_EQ(log_, (std::vector<std::string>{"D 0.05-0.15", "A 0-0.2", "at 0.25", "B 0-0.3", "C 0.3-0.4",
                                              "after C 0.4", "end 0.5"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsActive());

    // Completing early brings everything to its end and runs what is left, in order, once.
    log_.clear();
    Sequence early = tweens_.CreateSequence()
                         .Append(tweens_.Scale(ball_, {4.0f, 4.0f, 4.0f}, 1.0f))
                         .AppendCallback([this] { log_.push_back("closed"); })
                         .OnComplete([this] { log_.push_back("complete"); });
    Step(0.1f);
    // Only 0.1 s has passed, so the tween is unfinished and the callback at 1 s has not run.
    // Complete finishes the tween, runs that callback and then OnComplete; the step that follows
    // must not repeat them.
    early.Complete();
    Step(1.0f);
    EXPECT_FLOAT_EQ(ScaleX(ball_), 4.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"closed", "complete"}));

    // Killing without completing leaves the callbacks unrun.
    log_.clear();
    Sequence killed = tweens_.CreateSequence()
                          .Append(tweens_.Scale(ball_, {1.0f, 1.0f, 1.0f}, 1.0f))
                          .AppendCallback([this] { log_.push_back("closed"); });
    Step(0.5f);
    // Halfway through, the scale has left 4 but not reached 1, and it stays there.
    killed.Kill();
    Step(1.0f);
    EXPECT_TRUE(log_.empty());
    EXPECT_GT(ScaleX(ball_), 1.0f);
    EXPECT_EQ(tweens_.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, DestroyedTargetKillsItsTweensSilently) {
    GameObject& doomed = GetScene().CreateObject("Doomed");
    int completions = 0;
    Tween tween = tweens_.Scale(doomed, {2.0f, 2.0f, 2.0f}, 1.0f).OnComplete([&] { ++completions; });
    int sequenceCallbacks = 0;
    // The sequence owns a tween of the doomed object, so losing that target ends the whole
    // timeline, including the callback behind the tween.
    Sequence sequence =
        tweens_.CreateSequence().Append(tweens_.Move(doomed, {1.0f, 0.0f, 0.0f}, 1.0f)).AppendCallback([&] {
            ++sequenceCallbacks;
        });
    // A timeline of callbacks only, linked to the object whose callbacks it runs.
    Sequence linked = tweens_.CreateSequence()
                          .AppendInterval(1.0f)
                          .AppendCallback([&] { ++sequenceCallbacks; })
                          .SetLink(doomed);
    // A tween on another object shows that the cleanup touches only what belongs to the destroyed
    // one.
    Tween survivor = tweens_.Scale(ball_, {2.0f, 2.0f, 2.0f}, 1.0f);
    Step(0.5f);

    GetScene().Destroy(doomed);
    RunFrames(1);  // destroyed at the end of the frame
    // This brings the total to 1.5 s, past the end of each timeline here, so a callback that was
    // still alive would have fired.
    Step(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sequenceCallbacks, 0);
    EXPECT_FALSE(survivor.IsActive());  // it completed normally
    EXPECT_FLOAT_EQ(ScaleX(ball_), 2.0f);
    EXPECT_EQ(tweens_.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, CallbacksMayKillCompleteAndStartTweens) {
    // The handles are declared before the callbacks that capture them by reference, because those
    // callbacks run only during Step, after the handles have been assigned.
    Tween second;
    Tween third;
    Tween later;
    int thirdCompletions = 0;
    Tween first = tweens_.Float(0.0f, 1.0f, 0.1f, [](float) {});
    first.OnComplete([&] {
        first.Kill(true);  // itself, while completing: nothing more happens
        // Kill drops the second tween without its OnComplete, so "second" never reaches the log.
        // Complete runs the third tween's OnComplete right here, nested in the callback of the
        // first.
        second.Kill();
        third.Complete();
        later = tweens_.Scale(ball_, {5.0f, 5.0f, 5.0f}, 0.1f).SetEase(Ease::Linear);
    });
    second = tweens_.Float(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([this] { log_.push_back("second"); });
    third = tweens_.Float(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] {
        ++thirdCompletions;
        // The tween is already completing, so asking again must not run this callback a second
        // time; the count stays at 1.
        third.Kill(true);
    });
    Sequence selfStopping = tweens_.CreateSequence();
    // Both callbacks sit at time 0 and are due in the same step. Killing the sequence from the
    // first one must keep the second from running.
    selfStopping.AppendCallback([&] { selfStopping.Kill(); }).AppendCallback([this] {
        log_.push_back("never");
    });

    // Only the first tween is due after 0.1 s. The other two last a second, so if they end now,
    // its callback did it.
    Step(0.1f);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(thirdCompletions, 1);
    EXPECT_TRUE(later.IsActive());
    EXPECT_FLOAT_EQ(ScaleX(ball_), 1.0f);  // made inside this Advance: starts in the next
    Step(0.05f);
    // Half of 0.1 s takes the scale from 1 to 3 on its way to 5.
    EXPECT_FLOAT_EQ(ScaleX(ball_), 3.0f);
    Step(1.0f);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(tweens_.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, PunchGoesOutAndComesBack) {
    struct Case {
        float elasticity;
        float expectedLowest;  // as a fraction of the punch, on the far side
    };
    for (const Case& c : {Case{1.0f, -2.0f / 3.0f}, Case{0.0f, 0.0f}}) {
        // A punch swings around the scale it finds at the start, so both cases begin from 1.
        ball_.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        tweens_.PunchScale(ball_, {-0.3f, -0.3f, 0.0f}, 0.3f, 10, c.elasticity).SetEase(Ease::Linear);
        float smallest = 1.0f;
        float largest = 1.0f;
        // 300 steps of 1 ms cover the 0.3 s of the punch, fine enough to catch each peak within
        // the tolerance.
        for (int frame = 0; frame < 300; ++frame) {
            Step(0.001f);
            smallest = std::min(smallest, ScaleX(ball_));
            largest = std::max(largest, ScaleX(ball_));
            // The punch has no z part, so this axis must not move at all.
            EXPECT_FLOAT_EQ(ball_.GetTransform().LocalScale().z, 1.0f);
        }
        EXPECT_NEAR(smallest, 0.7f, 1e-3f) << c.elasticity;  // the first swing reaches the full punch
        // With elasticity 1 the swing back passes the rest value by two thirds of the punch: 1 +
        // 0.3 * 2 / 3 = 1.2. With elasticity 0 it does not pass it, and the largest value stays 1.
        EXPECT_NEAR(largest, 1.0f - 0.3f * c.expectedLowest, 1e-3f) << c.elasticity;
        EXPECT_FLOAT_EQ(ScaleX(ball_), 1.0f);  // and it ends at rest
        EXPECT_EQ(tweens_.ActiveCount(), 0u);
    }
}

TEST_F(TweenManagerTest, LoopsSnappingAndAxisMoves) {
    auto& rect = *panel_.GetComponent<engine::RectTransform>();
    rect.anchoredPosition = {7.0f, 0.0f};
    // Snapping rounds the written value to a whole number: 33.3 after 0.333 s becomes 33.
    tweens_.AnchorMoveY(rect, 100.0f, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
    Step(0.333f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 33.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 7.0f);  // the other axis is left alone
    // The step runs past the end at 1.333 s, and the value still lands on 100.
    Step(1.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100.0f);

    std::vector<float> values;
    int completions = 0;
    tweens_.Float(0.0f, 10.0f, 1.0f, [&](float value) { values.push_back(value); })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // The second loop plays backwards, so the times 0.5, 1, 1.5 and 2 give 5, 10, 5 and 0.
    // OnComplete waits for both loops and runs once.
    Step(0.5f, 4);
    EXPECT_EQ(values, (std::vector<float>{5.0f, 10.0f, 5.0f, 0.0f}));
    EXPECT_EQ(completions, 1);

    values.clear();
    Tween forever = tweens_.Float(0.0f, 10.0f, 1.0f, [&](float value) { values.push_back(value); })
                        .SetEase(Ease::Linear)
                        .SetLoops(-1);
    // Each loop starts again from 0, and time left over carries into the next: 1.5 s is halfway
    // through the second loop, giving 5, and 2.25 s is a quarter into the third, giving 2.5.
    Step(0.75f, 3);
    EXPECT_EQ(values, (std::vector<float>{7.5f, 5.0f, 2.5f}));
    EXPECT_TRUE(forever.IsActive());
    // A tween with -1 loops does not end by itself, and its setter writes to the local vector, so
    // it is stopped before that vector goes away.
    forever.Kill();
}

}  // namespace
