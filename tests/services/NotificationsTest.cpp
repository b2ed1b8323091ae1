/*
 * Checks which reminders the game leaves with the device when it pauses, using a local store over
 * an in-memory database. The fixture loads a small scene, wires the component to its own Main,
 * Challenge and store, and initializes it. Tests then set the challenge state or the off switch,
 * schedule, and read the store back as text and time pairs.
 */
#include "services/Notifications.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/CoreTestScene.h"
#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "goals/Challenge.h"
#include "sdk/LocalNotificationsStore.h"
#include "sdk/ServicesDatabase.h"

namespace game {
namespace {

// The defaulted comparison covers both text and time, so whole lists can be compared with one
// EXPECT_EQ.
struct Reminder {
    std::string text;
    engine::DateTime fireTime;
    bool operator==(const Reminder&) const = default;
};

class NotificationsTest : public testing::CoreTestScene {
protected:
    NotificationsTest() {
        build = [this](engine::Scene& scene) {
            challengeButton = &scene.CreateObject("ChallengeButton");
            challengeButton->SetActive(false);
            notifications = &scene.CreateObject("Notifications").AddComponent<Notifications>();
            notifications->main = &main;
            notifications->challenge = &challenge;
            notifications->notificationsClient = &store;
        };
        Load();
        // Has to follow Load: the pointer is null until the builder has created the button.
        challenge.challengeUpperButtonObject = challengeButton;
        notifications->Initialize();
        // In seconds: 7200 puts the idle reminder two hours after the pause.
        main.maxIdleTime = 7200.0f;
    }

    // What the device holds scheduled, in scheduling order.
    std::vector<Reminder> Scheduled() const {
        std::vector<Reminder> reminders;
        // Looks ids up one by one and skips gaps; a reminder is seen only if its id lies within 1
        // to 20, and the list comes out in id order.
        for (int id = 1; id <= 20; ++id) {
            if (const std::optional<sdk::Notification> found = store.Find(id)) {
                reminders.push_back({found->text, found->fireTime});
            }
        }
        return reminders;
    }
    std::string Term(int term) { return GetEngine().GetLocalization().Get(term); }

    sdk::ServicesDatabase database{sdk::ServicesDatabase::kInMemory};
    sdk::LocalNotificationsStore store{database};
    Main main;
    Challenge challenge;
    engine::GameObject* challengeButton = nullptr;
    Notifications* notifications = nullptr;
};

TEST_F(NotificationsTest, PauseSchedulesTheRemindersAndCancelRemovesThem) {
    const engine::DateTime now = GetEngine().GetClock().Now();
    challenge.challengesCompleted = 1;
    // Finished one hour ago, so the reminder expected 71 hours from now falls 72 hours after the
    // finish.
    challenge.lastChallengeFinishedTime = now.AddHours(-1);

    notifications->NewPushNotificationScheduled();

    EXPECT_EQ(Scheduled(), (std::vector<Reminder>{
                               {Term(277), now.AddSeconds(7200)},
                               {Term(278), now.AddDays(60)},
                               {Term(280), now.AddHours(71)},
                           }));
    EXPECT_EQ(notifications->challengeNotification, now.AddHours(71));
    // The fallback of -1 tells a setting that was never written from a stored 0 or 1.
    EXPECT_EQ(GetEngine().GetSettings().GetInt("PushNotifications", -1), 1);

    notifications->CancelNotifications();
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationsTest, NoChallengeReminderWhileOneIsAvailable) {
    challenge.challengesCompleted = 3;
    // An active button stands for an available challenge, which leaves just the idle and the
    // 60-day reminders.
    challengeButton->SetActive(true);
    notifications->NewPushNotificationScheduled();
    EXPECT_EQ(Scheduled().size(), 2u);
}

TEST_F(NotificationsTest, SwitchedOffSchedulesNothing) {
    notifications->notificationsOffBool = true;
    notifications->NewPushNotificationScheduled();
    EXPECT_TRUE(Scheduled().empty());

    // Initializing again with the switch still off must not turn reminders back on.
    notifications->Initialize();
    EXPECT_FALSE(notifications->PushNotificationEnabled());
    EXPECT_EQ(GetEngine().GetSettings().GetInt("PushNotifications", -1), 0);
}

}  // namespace
}  // namespace game
