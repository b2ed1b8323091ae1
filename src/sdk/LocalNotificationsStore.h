// LocalNotificationsStore: the local-notification stand-in that keeps scheduled notifications in the
// services database, so that they outlive the run that scheduled them as the device's would.
//
// Owned by the scene's service owner; the ServicesDatabase must outlive it. Rows of the table
// notifications hold the channel, the texts, the fire time (engine date-time ticks and kind) and the
// status; a cancelled notification's row is deleted, so its status reads Unknown. DeliverDue(now), called
// by the owner with the device's local now, marks the notifications that are due as delivered (a fire time
// already past at scheduling is delivered at the next call). Its ServiceControl makes Initialize and
// Schedule fail when told to fail or when offline. Clock: the `now` given to DeliverDue; fire times are
// compared by ticks as the game gives them.
#pragma once

#include <optional>
#include <vector>

#include "engine/DateTime.h"
#include "sdk/LocalNotificationsClient.h"
#include "sdk/ServiceControl.h"
#include "sdk/ServicesDatabase.h"

namespace sdk {

class LocalNotificationsStore final : public LocalNotificationsClient {
public:
    explicit LocalNotificationsStore(ServicesDatabase& database);

    // LocalNotificationsClient ------------------------------------------------------------------------
    ServiceResult Initialize(const NotificationChannel& channel) override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    int Schedule(const Notification& notification) override;
    NotificationStatus Status(int id) const override;
    void Cancel(int id) override;
    void CancelAll() override;
    void RemoveDelivered() override;

    // The device's side -------------------------------------------------------------------------------
    // Marks every scheduled notification whose fire time is at or before `now` as delivered; their ids, in
    // the order they were scheduled.
    std::vector<int> DeliverDue(const engine::DateTime& now);
    // The stored notification, while it is scheduled or shown.
    std::optional<Notification> Find(int id) const;

    // Stand-in controls -------------------------------------------------------------------------------
    ServiceControl& Control() { return control_; }
    const std::optional<NotificationChannel>& Channel() const { return channel_; }

private:
    ServicesDatabase& database_;
    ServiceControl control_;
    std::optional<NotificationChannel> channel_;
    bool enabled_ = true;
    // The earliest fire time still scheduled, so that DeliverDue, called every frame, touches the database
    // only when something is due; re-read after a delivery or a cancel.
    std::optional<std::int64_t> earliestDueTicks_;
    bool earliestDueKnown_ = false;
};

}  // namespace sdk
