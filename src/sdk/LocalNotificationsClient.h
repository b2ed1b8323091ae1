// LocalNotificationsClient: the device's local notification service as the game calls it: one channel,
// notifications scheduled for a fire time, their status, and cancelling.
//
// The game's notification manager holds a reference to one client, which the scene's service owner owns.
// Unlike the network services these calls are answered at once, as the device's service answers them.
// Fire times are engine date-times as the game gives them (device local time).
#pragma once

#include <string>

#include "engine/DateTime.h"
#include "sdk/ServiceResult.h"

namespace sdk {

struct NotificationChannel {
    std::string id;  // "default_channel"
    std::string name;
    std::string description;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;  // empty: none
    engine::DateTime fireTime;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class LocalNotificationsClient {
public:
    static constexpr int kNotScheduled = -1;

    virtual ~LocalNotificationsClient() = default;

    // Registers the channel that every notification goes to; a failure carries the service's error text.
    virtual ServiceResult Initialize(const NotificationChannel& channel) = 0;
    // While disabled, Schedule schedules nothing.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;

    // Schedules one notification; its identifier, or kNotScheduled when disabled, not initialised or failed.
    virtual int Schedule(const Notification& notification) = 0;
    virtual NotificationStatus Status(int id) const = 0;
    // Cancels one notification, scheduled or already shown.
    virtual void Cancel(int id) = 0;
    // Cancels every notification not yet shown.
    virtual void CancelAll() = 0;
    // Removes the notifications already shown.
    virtual void RemoveDelivered() = 0;
};

}  // namespace sdk
