/*
 * Checks how a scene singleton finds, records and, if needed, creates its instance, and how a
 * persistent one outlives a scene reload. A test stores its scene contents in build, which runs on
 * Load and again on ReloadScene, and then reads Instance. The id fields tell apart objects of the
 * same type, and a log capture counts the errors raised by lookups.
 */
#include "core/SceneSingleton.h"

#include <gtest/gtest.h>

#include <string_view>

#include "CoreTestScene.h"
#include "core/PersistentSingleton.h"
#include "engine/LogCapture.h"

namespace game {
namespace {

// The class passes itself as the template argument, so it has an instance record separate from
// those of other managers. kTypeName has to match the name expected for a created object and in
// the error text.
class LazyManager : public SceneSingleton<LazyManager> {
public:
    static constexpr std::string_view kTypeName = "LazyManager";
    int id = 0;
};

class KeptManager : public PersistentSingleton<KeptManager> {
public:
    int id = 0;
};

constexpr std::string_view kTwoManagersError = "There is more than one LazyManager in the scene.";

using SceneSingletonTest = testing::CoreTestScene;

TEST_F(SceneSingletonTest, TwoObjectsLogTheErrorOncePerLookupAndTheFirstIsUsed) {
    build = [](engine::Scene& scene) {
        scene.CreateObject("First").AddComponent<LazyManager>().id = 1;
        scene.CreateObject("Second").AddComponent<LazyManager>().id = 2;
    };
    Load();
    // The capture starts after loading, so what it counts comes from the lookups below.
    engine::LogCapture log;

    LazyManager* first = LazyManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kTwoManagersError), 1);

    // The recorded object is returned without a new lookup, so no second error.
    EXPECT_EQ(LazyManager::Instance(), first);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kTwoManagersError), 1);

    // After a reload the recorded one is gone: the next read looks up again and finds the new pair.
    ReloadScene();
    LazyManager* afterReload = LazyManager::Instance();
    // The comparison is with an object searched for in the new scene. An id of 1 alone would not
    // prove much, as build gives the new first object the same id.
    EXPECT_EQ(afterReload, GetScene().FindObjectsOfType<LazyManager>().front());
    EXPECT_EQ(afterReload->id, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kTwoManagersError), 2);
}

// The sleeping manager is created first, so it would win if inactive objects counted. The empty
// log also shows that it does not count as a second manager.
TEST_F(SceneSingletonTest, InactiveObjectsAreNotFound) {
    build = [](engine::Scene& scene) {
        engine::GameObject& sleeping = scene.CreateObject("Sleeping");
        sleeping.AddComponent<LazyManager>().id = 1;
        sleeping.SetActive(false);
        scene.CreateObject("Awake").AddComponent<LazyManager>().id = 2;
    };
    Load();
    engine::LogCapture log;
    EXPECT_EQ(LazyManager::Instance()->id, 2);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneSingletonTest, NoneCreatesOneHiddenObjectAndKeepsReturningIt) {
    Load();
    const std::size_t objectsBefore = GetScene().ObjectCount();

    LazyManager* created = LazyManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->GetGameObject().Hidden());
    EXPECT_EQ(created->GetGameObject().Name(), "LazyManager");
    EXPECT_EQ(GetScene().ObjectCount(), objectsBefore + 1);

    // A second manager appearing later does not replace the recorded one: no search is made.
    GetScene().CreateObject("Late").AddComponent<LazyManager>().id = 7;
    EXPECT_EQ(LazyManager::Instance(), created);
    EXPECT_EQ(LazyManager::Instance(), created);
    // One object more for the created manager and one for the late one; the repeated reads added
    // none.
    EXPECT_EQ(GetScene().ObjectCount(), objectsBefore + 2);
}

TEST_F(SceneSingletonTest, PersistentSingletonKeepsTheFirstAcrossReloads) {
    int builds = 0;
    // The counter is captured by reference, so the copy built on the reload gets id 2 and can be
    // told from the kept object with id 1.
    build = [&builds](engine::Scene& scene) {
        ++builds;
        scene.CreateObject("Kept").AddComponent<KeptManager>().id = builds;
    };
    Load();
    KeptManager* first = KeptManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_TRUE(first->GetGameObject().SurvivesReload());

    ReloadScene();
    Frame();  // the reloaded scene's copy destroyed itself at the end of its first frame
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(KeptManager::Instance(), first);
    const auto managers = GetScene().FindObjectsOfType<KeptManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers.front(), first);
}

}  // namespace
}  // namespace game
