/*
 * Schedules and cancels the local reminders shown while the player is away. Initialize must run
 * first: the enable flag starts false, and ScheduleNotification refuses everything until it is
 * set. The player's switch and the enable flag are tested separately, the first before any
 * reminder is worked out and the second for each one.
 */
#include "services/Notifications.h"

#include <cassert>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "goals/Challenge.h"
#include "sdk/LocalNotificationsClient.h"

namespace game {

namespace {

// `base` moved by `seconds`, or nothing when that leaves the calendar (a corrupt saved date or cap).
std::optional<engine::DateTime> Later(const engine::DateTime& base, double seconds) {
    // AddSeconds throws when the result leaves the date range; catching it here costs one reminder
    // and lets the others still be scheduled.
    try {
        return base.AddSeconds(seconds);
    } catch (const std::out_of_range&) {
        engine::Log::Warning("Reminder notification skipped: its fire time is out of range");
        return std::nullopt;
    }
}

}  // namespace

void Notifications::Initialize() {
    if (notificationsClient == nullptr) {
        engine::Log::Error("Error initializing notifications. No notification client");
        return;
    }
    const sdk::ServiceResult result =
        notificationsClient->Initialize({kChannelId, kChannelName, kChannelDescription});
    if (!result.success) {
        engine::Log::Error("Error initializing notifications. " + result.errorText);
    }
    // Runs even after a failed registration, so the flag and the stored setting still follow the
    // player's switch.
    SetPushNotificationEnabled(!notificationsOffBool);
}

// The flag and the setting are updated before the client check, so they hold the choice even
// without a client.
void Notifications::SetPushNotificationEnabled(bool enabled) {
    pushNotificationEnabled_ = enabled;
    GetEngine().GetSettings().SetInt(kPushNotificationsSetting, enabled ? 1 : 0);
    if (notificationsClient == nullptr) {
        return;
    }
    notificationsClient->SetEnabled(enabled);
    if (!enabled) {
        notificationsClient->CancelAll();
    }
}

void Notifications::CancelNotifications() {
    if (notificationsClient != nullptr) {
        notificationsClient->CancelAll();
    }
}

void Notifications::NewPushNotificationScheduled() {
    if (notificationsOffBool) {
        return;
    }
    // The assertion disappears in builds with NDEBUG, so both references must be set in the scene
    // before the first pause.
    assert(main != nullptr && challenge != nullptr &&
           "Notifications needs its main and challenge references");
    const engine::DateTime now = GetEngine().GetClock().Now();

    // With a maxIdleTime of 7200, for example, this reminder fires two hours after the pause.
    if (const auto idleCap = Later(now, static_cast<double>(main->maxIdleTime))) {
        ScheduleNotification(*idleCap, kIdleCapReachedTerm);
    }
    if (const auto longAbsence = Later(now, kLongAbsenceSeconds)) {
        ScheduleNotification(*longAbsence, kLongAbsenceTerm);
    }
    // A missing button object counts as no challenge being available, so the reminder can still be
    // scheduled.
    const bool challengeAvailable = challenge->challengeUpperButtonObject != nullptr &&
                                    challenge->challengeUpperButtonObject->ActiveInHierarchy();
    if (challenge->challengesCompleted > 0 && !challengeAvailable) {
        // Counted from the last finish, not from now: 72 h is 259,200 s, so a challenge finished
        // 70 h ago gives a reminder 2 h ahead.
        if (const auto next = Later(challenge->lastChallengeFinishedTime, kChallengeCooldownHours * 3600.0)) {
            challengeNotification = *next;
            ScheduleNotification(*next, kChallengeAvailableTerm);
        }
    }
}

int Notifications::ScheduleNotification(const engine::DateTime& deliveryTime, int term) {
    if (!pushNotificationEnabled_ || notificationsClient == nullptr) {
        return sdk::LocalNotificationsClient::kNotScheduled;
    }
    sdk::Notification notification;
    notification.title = kTitle;
    notification.text = GetEngine().GetLocalization().Get(term);
    notification.smallIcon = kSmallIcon;
    notification.fireTime = deliveryTime;
    return notificationsClient->Schedule(notification);
}

}  // namespace game
