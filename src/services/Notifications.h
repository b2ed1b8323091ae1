// Notifications: the reminder notifications that call the player back while the game is in the background:
// scheduled with the device's local notification service on every pause, cancelled at start and on every
// later resume. It holds the player's switch (`notificationsOffBool`) and the service's enable flag, which
// is kept in the stored setting "PushNotifications" (1 on, 0 off). One per scene, reached through the
// `notifications` fields of Main and SaveLoad; the notification client is given by the scene. Fire times
// are device local date-times; offsets in seconds.
#pragma once

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace sdk {
class LocalNotificationsClient;
}

namespace game {

class Challenge;
class Main;

class Notifications : public engine::ComponentOf<Notifications> {
public:
    static constexpr const char* kChannelId = "default_channel";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Quarrex Notifications";
    static constexpr const char* kTitle = "Quarrex";
    static constexpr const char* kSmallIcon = "_default_profile";
    static constexpr const char* kPushNotificationsSetting = "PushNotifications";

    // Localization terms of the reminder texts.
    static constexpr int kIdleCapReachedTerm = 277;
    static constexpr int kLongAbsenceTerm = 278;
    static constexpr int kChallengeAvailableTerm = 280;
    static constexpr double kLongAbsenceSeconds = 5'184'000.0;  // 60 days
    static constexpr double kChallengeCooldownHours = 72.0;

    // Registers the notification channel and sets the enable flag to the opposite of
    // `notificationsOffBool`. A failure of the service is logged at error level.
    void Initialize();
    // Cancels every scheduled notification.
    void CancelNotifications();
    // On pause: nothing while the player switched reminders off; otherwise schedules the reminders: the
    // offline-earnings cap reached (now + maxIdleTime of Main), a long absence (now + 60 days) and, once a
    // challenge has been completed and none is available now, the next challenge (72 h after the last
    // one finished, also kept in `challengeNotification`).
    void NewPushNotificationScheduled();

    // The service's enable flag. Setting it stores it in "PushNotifications" and, when false, cancels
    // every notification.
    bool PushNotificationEnabled() const { return pushNotificationEnabled_; }
    void SetPushNotificationEnabled(bool enabled);

    // Scene references.
    Main* main = nullptr;
    Challenge* challenge = nullptr;
    sdk::LocalNotificationsClient* notificationsClient = nullptr;

    // Saved state.
    bool notificationsOffBool = false;  // the player switched the reminders off

    engine::DateTime challengeNotification;  // fire time of the last challenge reminder scheduled

private:
    // Schedules one reminder with the translation of `term` at `deliveryTime`; the service's identifier,
    // or -1 without scheduling while the flag is off.
    int ScheduleNotification(const engine::DateTime& deliveryTime, int term);

    bool pushNotificationEnabled_ = false;
};

}  // namespace game
