/*
 * Checks the life cycle of objects and components in a scene: waking, starting, updating,
 * disabling, deferred destruction, copying, reloading and queries. Most tests build a scene from a
 * callback, run frames and compare a journal in which Probe components note their handler calls,
 * so an expected list fixes both which handlers ran and in what order. Taking the journal empties
 * it, and tests often do so after the first frame to drop the launch calls. Raw pointers kept from
 * the build callback are valid only while their objects live; Ref is used where a test looks past
 * a destruction.
 */
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Scene;
using engine::Vector3;

using Journal = std::vector<std::string>;

// Writes every handler call as "<label>.<Handler>" into a journal shared by the test.
class Probe : public engine::ComponentOf<Probe> {
public:
    Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // The note comes before the hook, so whatever the hook causes follows this "Update" in the
        // journal.
        Note("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Lets a test create or destroy objects in the middle of the scene's update pass.
    std::function<void()> onUpdate;
    int value = 0;

private:
    void Note(const std::string& handler) { journal_->push_back(label_ + "." + handler); }

    // A pointer, so that a copy made by Instantiate writes into the same journal, under the same
    // label as its original.
    Journal* journal_;
    std::string label_;
};

// Has no handlers, so it leaves no trace in the journal. It gives the queries and copies a second
// component type, and the pointer shows what becomes of references when copied.
class Plain : public engine::ComponentOf<Plain> {
public:
    int value = 0;
    GameObject* target = nullptr;
};

// The first increment happens inside StartRoutine, so the count is one more than the number of
// frames the routine has been resumed in.
Routine CountFrames(int* runs) {
    for (;;) {
        ++*runs;
        co_await engine::NextFrame();
    }
}

class SceneTest : public testsupport::EngineFixture {
protected:
    Probe& AddProbe(GameObject& object, const std::string& label) {
        return object.AddComponent<Probe>(journal, label);
    }
    // The journal from here on.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;
};

TEST_F(SceneTest, LaunchRunsAwakeEnableThenStartsPauseResumeAndUpdateInCreationOrder) {
    LoadScene([&](Scene& scene) {
        GameObject& a = scene.CreateObject("A");
        AddProbe(a, "a1");
        AddProbe(a, "a2");
        GameObject& d = scene.CreateObject("D");
        AddProbe(d, "d");
        // Created after D under A: woken after D, by creation order rather than down the hierarchy.
        GameObject& c = scene.CreateObject("C", &a);
        AddProbe(c, "c");
        GameObject& hidden = scene.CreateObject("Hidden");
        AddProbe(hidden, "h");
        // The probe was added while the object was still active, yet no h.Awake appears below:
        // waking waits until the build callback is over.
        hidden.SetActive(false);
        GameObject& e = scene.CreateObject("E");
        // A disabled component is still awoken with its active object, but gets no OnEnable, and
        // no Start until it is enabled.
        AddProbe(e, "e").SetEnabled(false);
        EXPECT_TRUE(scene.IsBuilding());
    });
    // Each component gets its Awake and OnEnable together before the next one is awoken. A
    // component therefore cannot count on a later one being awake in its own OnEnable.
    EXPECT_EQ(Take(), (Journal{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "d.Awake", "d.OnEnable",
                               "c.Awake", "c.OnEnable", "e.Awake"}));

    RunFrames(1);
    // The frame makes three separate passes: the starts, then the launch resume, then the updates.
    // No Update runs before the last Start.
    EXPECT_EQ(Take(), (Journal{"a1.Start", "a2.Start", "d.Start", "c.Start", "a1.Pause(false)",
                               "a2.Pause(false)", "d.Pause(false)", "c.Pause(false)", "a1.Update",
                               "a2.Update", "d.Update", "c.Update"}));

    // The launch resume is raised once only.
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"a1.Update", "a2.Update", "d.Update", "c.Update"}));
}

TEST_F(SceneTest, ActivationOutsideTheBuildWakesInsideTheCallAndStartsNextFrame) {
    GameObject* hidden = nullptr;
    Probe* disabled = nullptr;
    LoadScene([&](Scene& scene) {
        hidden = &scene.CreateObject("Hidden");
        AddProbe(*hidden, "h");
        hidden->SetActive(false);
        disabled = &AddProbe(scene.CreateObject("E"), "e");
        disabled->SetEnabled(false);
    });
    RunFrames(1);
    Take();

    hidden->SetActive(true);
    disabled->SetEnabled(true);
    // The probe e was awoken in the build though disabled, so only its OnEnable is due. The object
    // of h was inactive then, so h gets both.
    EXPECT_EQ(Take(), (Journal{"h.Awake", "h.OnEnable", "e.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"h.Start", "e.Start", "h.Update", "e.Update"}));

    // Off and on again: no second Awake or Start; a disabled component gets no Update.
    hidden->SetActive(false);
    hidden->SetActive(true);
    disabled->SetEnabled(false);
    RunFrames(1);
    // The object's switch off and on is not merged: both handlers run inside their calls, even
    // with no frame between them.
    EXPECT_EQ(Take(), (Journal{"h.OnDisable", "h.OnEnable", "e.OnDisable", "h.Update"}));
}

TEST_F(SceneTest, ObjectsMadeDuringUpdateWakeAtOnceAndUpdateFromTheNextFrame) {
    Probe* maker = nullptr;
    LoadScene([&](Scene& scene) { maker = &AddProbe(scene.CreateObject("Maker"), "m"); });
    RunFrames(1);
    Take();
    maker->onUpdate = [&] {
        AddProbe(GetScene().CreateObject("New"), "n");
        maker->onUpdate = nullptr;
    };
    RunFrames(1);
    // The new probe is awake before the maker's Update returns, but the running pass does not
    // reach it, and it has had no Start yet.
    EXPECT_EQ(Take(), (Journal{"m.Update", "n.Awake", "n.OnEnable"}));
    RunFrames(1);
    // Starts come before the updates, so the new probe's Start precedes even the Update of the
    // older maker.
    EXPECT_EQ(Take(), (Journal{"n.Start", "m.Update", "n.Update"}));
}

// The update order is the objects' creation order, then attachment within an object: a component added
// later to an older object updates before every younger object, whether it was added between frames or
// by an Update of a younger object, and components without an Update of their own change nothing.
TEST_F(SceneTest, ComponentsAddedLaterToOlderObjectsUpdateInTheirObjectsPlace) {
    GameObject* older = nullptr;
    Probe* younger = nullptr;
    LoadScene([&](Scene& scene) {
        older = &scene.CreateObject("Older");
        older->AddComponent<Plain>();
        AddProbe(*older, "o1");
        younger = &AddProbe(scene.CreateObject("Younger"), "y");
    });
    RunFrames(2);
    Take();
    older->AddComponent<Plain>();
    // The plain component added just before sits between o1 and o2. It has no Update, and the
    // order of the two probes must not depend on it.
    AddProbe(*older, "o2");
    RunFrames(1);
    // Added between frames, o2 starts and updates in the very next frame and takes its place ahead
    // of the younger object.
    EXPECT_EQ(Take(), (Journal{"o2.Awake", "o2.OnEnable", "o2.Start", "o1.Update", "o2.Update", "y.Update"}));
    younger->onUpdate = [&] {
        AddProbe(*older, "o3");
        younger->onUpdate = nullptr;
    };
    RunFrames(1);
    // The older object's turn in this frame has passed when o3 is added, so o3 is awoken at once
    // and first updates a frame later.
    EXPECT_EQ(Take(), (Journal{"o1.Update", "o2.Update", "y.Update", "o3.Awake", "o3.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"o3.Start", "o1.Update", "o2.Update", "o3.Update", "y.Update"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesItsActiveChildrenOnly) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* offChild = nullptr;
    LoadScene([&](Scene& scene) {
        parent = &scene.CreateObject("Parent");
        AddProbe(*parent, "p");
        child = &scene.CreateObject("Child", parent);
        AddProbe(*child, "c");
        offChild = &scene.CreateObject("Off", parent);
        AddProbe(*offChild, "o");
        offChild->SetActive(false);
    });
    RunFrames(1);
    Take();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    // The probe o is missing: its object was already inactive and had never been awoken, so there
    // was nothing to disable.
    EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));

    // Switching the inactive child on under an inactive parent does not wake it.
    offChild->SetActive(true);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // One activation brings two cases: p and c were awake before and are only enabled again, while
    // o gets its first Awake because its object's own switch is now on.
    EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable", "o.Awake", "o.OnEnable"}));

    // Re-parenting under an inactive object counts as deactivation.
    GameObject& shelf = GetScene().CreateObject("Shelf");
    shelf.SetActive(false);
    // The child's own switch stays on. What changes is its activity in the hierarchy, and the
    // handlers follow that.
    child->GetTransform().SetParent(&shelf.GetTransform());
    EXPECT_EQ(Take(), (Journal{"c.OnDisable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* victim = nullptr;
    GameObject* child = nullptr;
    Probe* killer = nullptr;
    LoadScene([&](Scene& scene) {
        killer = &AddProbe(scene.CreateObject("Killer"), "k");
        victim = &scene.CreateObject("Victim");
        victim->SetTag("Target");
        AddProbe(*victim, "v");
        AddProbe(*victim, "v2");
        child = &scene.CreateObject("Child", victim);
        AddProbe(*child, "c");
    });
    RunFrames(1);
    Take();

    const Ref<GameObject> victimRef(victim);
    // The child is not named in the request below; this reference shows that it goes with its
    // parent.
    const Ref<Probe> childProbeRef(child->GetComponent<Probe>());
    const std::size_t before = GetScene().ObjectCount();
    bool aliveDuringFrame = false;
    killer->onUpdate = [&] {
        GetScene().Destroy(*victim);
        GetScene().Destroy(*victim);  // twice is harmless
        // The request marks the whole subtree at once, while the objects themselves stay alive and
        // can be read until the frame ends.
        aliveDuringFrame = victimRef.IsAlive() && victim->DestroyRequested() && child->DestroyRequested();
        // Queries stop seeing the subtree as soon as the request is made, so only the killer's own
        // probe is found by type.
        EXPECT_EQ(GetScene().FindWithTag("Target"), nullptr);
        EXPECT_EQ(GetScene().Find("Child"), nullptr);
        EXPECT_TRUE(GetScene().FindObjectsOfType<Probe>().size() == 1u);
        killer->onUpdate = nullptr;
    };
    RunFrames(1);
    EXPECT_TRUE(aliveDuringFrame);
    // No Update on the destroyed objects after the request; then disable, destroy, parents first.
    EXPECT_EQ(Take(), (Journal{"k.Update", "v.OnDisable", "v2.OnDisable", "c.OnDisable", "v.OnDestroy",
                               "v2.OnDestroy", "c.OnDestroy"}));
    // The Refs turn null by themselves when the object goes. The raw pointers do not, and must not
    // be followed from here on.
    EXPECT_FALSE(victimRef.IsAlive());
    EXPECT_EQ(victimRef.Get(), nullptr);
    EXPECT_TRUE(victimRef == nullptr);
    EXPECT_FALSE(childProbeRef);
    EXPECT_EQ(GetScene().ObjectCount(), before - 2);
}

TEST_F(SceneTest, DestroyOfAnInactiveObjectCallsOnDestroyOnlyWhereItWasAwoken) {
    GameObject* never = nullptr;
    GameObject* once = nullptr;
    LoadScene([&](Scene& scene) {
        never = &scene.CreateObject("Never");
        AddProbe(*never, "n");
        never->SetActive(false);
        once = &scene.CreateObject("Once");
        AddProbe(*once, "o");
    });
    RunFrames(1);
    // OnDisable is noted here and dropped with the journal, so it must not come a second time at
    // destruction.
    once->SetActive(false);
    Take();
    GetScene().Destroy(*never);
    GetScene().Destroy(*once);
    RunFrames(1);
    // The probe n was never awoken, so it gets no OnDestroy either: the two handlers come as a
    // pair.
    EXPECT_EQ(Take(), (Journal{"o.OnDestroy"}));
}

TEST_F(SceneTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* target = nullptr;
    LoadScene([&](Scene& scene) { target = &scene.CreateObject("Target"); });
    const Ref<GameObject> ref(target);
    GetScene().Destroy(*target, 0.5);
    RunFrames(29);
    EXPECT_TRUE(ref.IsAlive());
    // A pending delay is not yet a request, so until it runs out the object behaves as a normal
    // one.
    EXPECT_FALSE(target->DestroyRequested());
    GetTime().SetTimeScale(0.0f);
    RunFrames(100);
    EXPECT_TRUE(ref.IsAlive());
    GetTime().SetTimeScale(1.0f);
    // 29 frames counted before the freeze and the 100 frozen ones added nothing, so this is the
    // thirtieth of the 30 frames that make 0.5 s.
    RunFrames(1);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(SceneTest, HandlersMayCreateAndDestroyWhileTheSceneIterates) {
    std::vector<Probe*> probes;
    LoadScene([&](Scene& scene) {
        for (int i = 0; i < 4; ++i) {
            probes.push_back(&AddProbe(scene.CreateObject("P" + std::to_string(i)), "p" + std::to_string(i)));
        }
    });
    RunFrames(1);
    Take();
    // p0 destroys p1 (not updated any more) and makes many objects (the object list grows meanwhile).
    probes[0]->onUpdate = [&] {
        GetScene().Destroy(probes[1]->GetGameObject());
        // Enough new objects to make a growing list move its storage, which would break an
        // iteration that held on to references or iterators into it.
        for (int i = 0; i < 100; ++i) {
            GetScene().CreateObject("Filler");
        }
        probes[0]->onUpdate = nullptr;
    };
    // Here the component asks for the destruction of its own object; deferral keeps it alive until
    // its Update has returned.
    probes[2]->onUpdate = [&] { GetScene().Destroy(probes[2]->GetGameObject()); };
    RunFrames(1);
    // The requests are carried out in the order made, and each is finished with its OnDestroy
    // before the next one begins.
    EXPECT_EQ(Take(), (Journal{"p0.Update", "p2.Update", "p3.Update", "p1.OnDisable", "p1.OnDestroy",
                               "p2.OnDisable", "p2.OnDestroy"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"p0.Update", "p3.Update"}));
}

TEST_F(SceneTest, OnDestroyMayDestroyOthersInTheSameFlush) {
    Probe* first = nullptr;
    Probe* second = nullptr;
    LoadScene([&](Scene& scene) {
        first = &AddProbe(scene.CreateObject("First"), "f");
        second = &AddProbe(scene.CreateObject("Second"), "s");
    });
    RunFrames(1);
    Take();
    struct Chain : engine::ComponentOf<Chain> {
        GameObject* next = nullptr;
        // Makes a new request while the end of frame flush is already at work, so the flush has to
        // go on until no request is left.
        void OnDestroy() override { GetScene().Destroy(*next); }
    };
    // The object is active and the build is over, so the component is awoken here. Without that it
    // would get no OnDestroy and the chain would not run.
    first->GetGameObject().AddComponent<Chain>().next = &second->GetGameObject();
    const Ref<Probe> secondRef(second);
    GetScene().Destroy(first->GetGameObject());
    RunFrames(1);
    // One frame was enough for both objects: the second request did not wait for the next flush.
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

TEST_F(SceneTest, InstantiateCopiesTheTemplate) {
    GameObject* original = nullptr;
    GameObject* holder = nullptr;
    LoadScene([&](Scene& scene) {
        holder = &scene.CreateObject("Holder");
        holder->GetTransform().SetPosition({10.0f, 0.0f});
        original = &scene.CreateObject("Brick");
        original->SetTag("brick");
        original->SetLayer(8);
        original->GetTransform().SetLocalPosition({1.0f, 2.0f});
        original->GetTransform().SetLocalRotationZ(30.0f);
        original->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
        Probe& probe = AddProbe(*original, "t");
        probe.value = 7;
        probe.SetEnabled(false);
        Plain& plain = original->AddComponent<Plain>();
        plain.value = 3;
        plain.target = holder;
        GameObject& label = scene.CreateObject("Label", original);
        label.GetTransform().SetLocalPosition({0.5f, 0.0f});
        label.AddComponent<Plain>().value = 9;
        scene.CreateObject("Grandchild", &label);
        // Switched off within the build, so the template's probe is never awoken itself.
        original->SetActive(false);  // a template
    });
    RunFrames(1);
    Take();

    // The position given is in world space. The holder stands at x = 10, so the copy's local x
    // must come out as 4 - 10 = -6.
    GameObject& copy = GetScene().Instantiate(*original, Vector3{4.0f, 5.0f}, &holder->GetTransform());
    EXPECT_TRUE(Take().empty());  // inactive like its template: not woken
    EXPECT_EQ(copy.Name(), "Brick(Clone)");
    EXPECT_EQ(copy.Tag(), "brick");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.Parent(), holder);
    EXPECT_NEAR(copy.GetTransform().Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(copy.GetTransform().Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(copy.GetTransform().LocalPosition().x, -6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalRotationZ(), 30.0f);
    EXPECT_EQ(copy.GetTransform().LocalScale(), (Vector3{2.0f, 3.0f, 1.0f}));
    ASSERT_NE(copy.GetComponent<Probe>(), nullptr);
    EXPECT_NE(copy.GetComponent<Probe>(), original->GetComponent<Probe>());
    EXPECT_EQ(copy.GetComponent<Probe>()->value, 7);
    EXPECT_FALSE(copy.GetComponent<Probe>()->Enabled());
    // The copied component has to belong to the copy; an owner taken over from the original would
    // send its calls to the template.
    EXPECT_EQ(&copy.GetComponent<Probe>()->GetGameObject(), &copy);
    // References inside components are copied as they are, not remapped.
    EXPECT_EQ(copy.GetComponent<Plain>()->target, holder);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1u);
    GameObject& labelCopy = copy.GetTransform().GetChild(0).GetGameObject();
    // Only the root of the copy gets the "(Clone)" ending; objects below it keep their names.
    EXPECT_EQ(labelCopy.Name(), "Label");
    EXPECT_EQ(labelCopy.GetComponent<Plain>()->value, 9);
    EXPECT_EQ(labelCopy.GetTransform().LocalPosition(), (Vector3{0.5f, 0.0f}));
    ASSERT_EQ(labelCopy.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(labelCopy.GetTransform().GetChild(0).GetGameObject().Name(), "Grandchild");
    // Parents are created before their children in a copy, so the copied root also updates before
    // what hangs under it.
    EXPECT_GT(labelCopy.CreationIndex(), copy.CreationIndex());

    copy.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"t.Awake"}));  // its probe is disabled
}

TEST_F(SceneTest, InstantiatingAnActiveObjectWakesTheWholeCopyInsideTheCall) {
    GameObject* original = nullptr;
    LoadScene([&](Scene& scene) {
        original = &scene.CreateObject("Ball");
        original->GetTransform().SetLocalPosition({1.0f, 1.0f});
        AddProbe(*original, "b");
        AddProbe(scene.CreateObject("Trail", original), "t");
    });
    RunFrames(1);
    Take();
    // With no position given the original's local placement is kept, which without a parent is
    // also the world position.
    GameObject& copy = GetScene().Instantiate(*original, nullptr);
    EXPECT_EQ(copy.GetTransform().Position(), (Vector3{1.0f, 1.0f}));
    EXPECT_EQ(Take(), (Journal{"b.Awake", "b.OnEnable", "t.Awake", "t.OnEnable"}));
    RunFrames(1);
    // The original updates before its copy, which was created later.
    EXPECT_EQ(Take(), (Journal{"b.Start", "t.Start", "b.Update", "t.Update", "b.Update", "t.Update"}));
}

TEST_F(SceneTest, InstantiateUnderItselfCopiesTheChildrenAsTheyWere) {
    GameObject* original = nullptr;
    LoadScene([&](Scene& scene) {
        original = &scene.CreateObject("Node");
        scene.CreateObject("Leaf", original);
    });
    // The copy becomes a child of the very object being copied. If the children were read after it
    // was attached, the copy would find itself among them.
    GameObject& copy = GetScene().Instantiate(*original, &original->GetTransform());
    // The leaf and the copy; the copy itself holds just its own leaf.
    EXPECT_EQ(original->GetTransform().ChildCount(), 2u);
    EXPECT_EQ(copy.GetTransform().ChildCount(), 1u);
}

TEST_F(SceneTest, ReloadRebuildsTheSceneAndKeepsTheSurvivors) {
    int builds = 0;
    Probe* keeper = nullptr;
    LoadScene([&](Scene& scene) {
        ++builds;
        AddProbe(scene.CreateObject("Level"), "l" + std::to_string(builds));
        // The callback runs again at each reload. Without this test the second build would make
        // another persistent object beside the survivor.
        if (scene.LoadCount() == 0) {
            GameObject& persistent = scene.CreateObject("Persistent");
            keeper = &AddProbe(persistent, "keep");
            AddProbe(scene.CreateObject("Inside", &persistent), "inside");
            // Called on the parent alone, yet the child named "Inside" survives the reload with
            // it.
            scene.DontDestroyOnLoad(persistent);
        }
    });
    RunFrames(2);
    Take();
    const Ref<GameObject> oldLevel(GetScene().Find("Level"));
    int keeperRuns = 0;
    keeper->StartRoutine(CountFrames(&keeperRuns));

    // Only asks for the reload: the next frame still updates the old objects, and the exchange
    // takes place at its end.
    GetScene().Reload();
    EXPECT_TRUE(oldLevel.IsAlive());  // at the end of the frame
    RunFrames(1);
    // The old level is destroyed before the new one is awoken, so the two never share a handler
    // pass, and l2 waits for the next frame to start.
    EXPECT_EQ(Take(), (Journal{"l1.Update", "keep.Update", "inside.Update", "l1.OnDisable", "l1.OnDestroy",
                               "l2.Awake", "l2.OnEnable"}));
    EXPECT_FALSE(oldLevel.IsAlive());
    EXPECT_EQ(GetScene().LoadCount(), 2u);
    EXPECT_EQ(GetScene().ObjectCount(), 3u);
    RunFrames(1);
    // The survivors keep their place in creation order, so they now update before the rebuilt
    // level, which used to come first.
    EXPECT_EQ(Take(), (Journal{"l2.Start", "keep.Update", "inside.Update", "l2.Update"}));
    // One step inside StartRoutine and one in each of the two frames, the reload frame included.
    EXPECT_EQ(keeperRuns, 3);  // the survivor's routine went on throughout
}

TEST_F(SceneTest, QueriesSkipInactiveAndDestroyedObjectsAndReturnCopies) {
    std::vector<GameObject*> balls;
    LoadScene([&](Scene& scene) {
        for (int i = 0; i < 5; ++i) {
            GameObject& ball = scene.CreateObject("Ball");
            ball.SetTag("ball");
            ball.AddComponent<Plain>().value = i;
            balls.push_back(&ball);
        }
        balls[1]->SetActive(false);
        GameObject& holder = scene.CreateObject("Holder");
        holder.SetActive(false);
        // Active by its own switch but placed under an inactive holder, so queries for active
        // objects must look at the hierarchy.
        GameObject& nested = scene.CreateObject("Nested", &holder);
        nested.SetTag("ball");
        nested.AddComponent<Plain>().value = 99;
    });
    GetScene().Destroy(*balls[3]);

    std::vector<int> values;
    for (Plain* plain : GetScene().FindObjectsOfType<Plain>()) {
        values.push_back(plain->value);
        // The objects stay alive until the end of the frame, so the pointers further on in the
        // list remain valid too.
        GetScene().Destroy(plain->GetGameObject());  // the list is a copy
    }
    // Ball 1 is inactive, ball 3 has a pending request and 99 sits under the inactive holder.
    EXPECT_EQ(values, (std::vector<int>{0, 2, 4}));
    // Asking for inactive objects does not bring back those with a pending request, even before
    // the flush.
    EXPECT_EQ(GetScene().FindObjectsOfType<Plain>(true).size(), 2u);  // balls[1] and the nested one remain
    RunFrames(1);

    // Results come in creation order, so the last one is the nested object, made after the balls.
    GetScene().Destroy(GetScene().FindObjectsOfType<Plain>(true).back()->GetGameObject());
    balls[1]->SetActive(true);
    // The tag is also on the nested object, but that one is inactive and already marked for
    // destruction.
    EXPECT_EQ(GetScene().FindWithTag("ball"), balls[1]);
    EXPECT_EQ(GetScene().Find("Ball"), balls[1]);
    EXPECT_EQ(GetScene().Find("Nested"), nullptr);
    EXPECT_EQ(GetScene().FindGameObjectsWithTag("ball"), (std::vector<GameObject*>{balls[1]}));
    EXPECT_EQ(GetScene().CountActiveWithTag("ball"), 1);
    EXPECT_EQ(GetScene().FindObjectOfType<Plain>(), balls[1]->GetComponent<Plain>());
    EXPECT_EQ(GetScene().FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(GetScene().AllObjects().size(), 2u);  // balls[1] and the holder
}

TEST_F(SceneTest, SetApplicationPausedReachesActiveEnabledComponents) {
    Probe* off = nullptr;
    LoadScene([&](Scene& scene) {
        AddProbe(scene.CreateObject("On"), "on");
        off = &AddProbe(scene.CreateObject("Off"), "off");
    });
    RunFrames(1);
    off->SetEnabled(false);
    Take();
    GetEngine().SetApplicationPaused(true);
    GetEngine().SetApplicationPaused(false);
    // Both calls reach the components directly, with no frame run between them, and the disabled
    // probe hears of neither.
    EXPECT_EQ(Take(), (Journal{"on.Pause(true)", "on.Pause(false)"}));
}

TEST_F(SceneTest, GetComponentInChildrenSearchesDepthFirst) {
    GameObject* root = nullptr;
    GameObject* hiddenChild = nullptr;
    GameObject* deep = nullptr;
    LoadScene([&](Scene& scene) {
        root = &scene.CreateObject("Root");
        hiddenChild = &scene.CreateObject("HiddenChild", root);
        hiddenChild->AddComponent<Plain>().value = 1;
        hiddenChild->SetActive(false);
        GameObject& middle = scene.CreateObject("Middle", root);
        deep = &scene.CreateObject("Deep", &middle);
        deep->AddComponent<Plain>().value = 2;
    });
    // The inactive child comes first but is passed over, so the search goes on down through the
    // middle object to the deep one.
    EXPECT_EQ(root->GetComponentInChildren<Plain>()->value, 2);
    // With inactive objects included, the first child's component is found before the search
    // reaches the second branch.
    EXPECT_EQ(root->GetComponentInChildren<Plain>(true)->value, 1);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), nullptr);
}

}  // namespace
