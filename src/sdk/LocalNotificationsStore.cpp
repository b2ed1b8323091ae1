/*
 * Keeps notifications as database rows and marks them delivered once a caller passes a time that
 * has reached them. Schedule needs a successful Initialize first, since the channel is held in
 * memory only. DeliverDue is cheap to call often: it remembers the earliest scheduled fire time
 * and goes to the database only when that time is reached or unknown. The methods that add or
 * remove scheduled rows must therefore keep the remembered time right or mark it unknown.
 */
#include "sdk/LocalNotificationsStore.h"

#include <algorithm>
#include <cstdint>

#include "engine/Log.h"

namespace sdk {

namespace {

// Stored values of notifications.status.
constexpr std::int64_t kStatusScheduled = 0;
constexpr std::int64_t kStatusDelivered = 1;

}  // namespace

LocalNotificationsStore::LocalNotificationsStore(ServicesDatabase& database) : database_(database) {}

// A failed call leaves the channel of an earlier successful one in use.
ServiceResult LocalNotificationsStore::Initialize(const NotificationChannel& channel) {
    if (std::optional<std::string> failure = control_.FailureText()) {
        return ServiceResult::Failure(std::move(*failure));
    }
    if (channel.id.empty()) {
        return ServiceResult::Failure("The notification channel has no identifier.");
    }
    channel_ = channel;
    return ServiceResult::Ok();
}

int LocalNotificationsStore::Schedule(const Notification& notification) {
    if (!enabled_) {
        return kNotScheduled;
    }
    if (!channel_) {
        engine::Log::Warning("Notifications: the channel is not initialised; nothing was scheduled.");
        return kNotScheduled;
    }
    if (std::optional<std::string> failure = control_.FailureText()) {
        engine::Log::Warning("Notifications: could not schedule \"" + notification.title + "\": " + *failure);
        return kNotScheduled;
    }
    SqlStatement insert = database_.Prepare(
        "INSERT INTO notifications (channel_id, title, text, small_icon, large_icon, fire_time_ticks, "
        "fire_time_kind, status) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8);");
    insert.Bind(1, channel_->id)
        .Bind(2, notification.title)
        .Bind(3, notification.text)
        .Bind(4, notification.smallIcon)
        .Bind(5, notification.largeIcon)
        .Bind(6, notification.fireTime.Ticks())
        .Bind(7, static_cast<std::int64_t>(notification.fireTime.Kind()))
        .Bind(8, kStatusScheduled);
    if (!insert.Run()) {
        return kNotScheduled;
    }
    // Updated only when the earliest time is already known; from the unknown state one new row
    // says nothing about older ones. With 900 known, a new 700 replaces it and 1000 does not; with
    // none scheduled, the new time is taken.
    if (earliestDueKnown_ && (!earliestDueTicks_ || notification.fireTime.Ticks() < *earliestDueTicks_)) {
        earliestDueTicks_ = notification.fireTime.Ticks();
    }
    // Read at once, because a later insert on the same database would replace the value.
    return static_cast<int>(database_.LastInsertRowId());
}

NotificationStatus LocalNotificationsStore::Status(int id) const {
    SqlStatement select = database_.Prepare("SELECT status FROM notifications WHERE id = ?1;");
    select.Bind(1, static_cast<std::int64_t>(id));
    if (select.Step() != SqlStatement::StepResult::Row) {
        return NotificationStatus::Unknown;
    }
    return select.ColumnInt64(0) == kStatusDelivered ? NotificationStatus::Delivered
                                                     : NotificationStatus::Scheduled;
}

void LocalNotificationsStore::Cancel(int id) {
    SqlStatement remove = database_.Prepare("DELETE FROM notifications WHERE id = ?1;");
    remove.Bind(1, static_cast<std::int64_t>(id)).Run();
    // The row removed may have held the earliest time, so the next DeliverDue asks the database
    // again.
    earliestDueKnown_ = false;
}

void LocalNotificationsStore::CancelAll() {
    SqlStatement remove = database_.Prepare("DELETE FROM notifications WHERE status = ?1;");
    remove.Bind(1, kStatusScheduled).Run();
    earliestDueKnown_ = false;
}

// The remembered time covers scheduled rows only, so deleting delivered ones leaves it valid.
void LocalNotificationsStore::RemoveDelivered() {
    SqlStatement remove = database_.Prepare("DELETE FROM notifications WHERE status = ?1;");
    remove.Bind(1, kStatusDelivered).Run();
}

std::vector<int> LocalNotificationsStore::DeliverDue(const engine::DateTime& now) {
    if (!earliestDueKnown_) {
        SqlStatement earliest =
            database_.Prepare("SELECT MIN(fire_time_ticks) FROM notifications WHERE status = ?1;");
        earliest.Bind(1, kStatusScheduled);
        earliestDueTicks_.reset();
        // MIN over no rows still yields one row, holding NULL, so the row alone does not prove
        // that something is scheduled.
        if (earliest.Step() == SqlStatement::StepResult::Row && !earliest.ColumnIsNull(0)) {
            earliestDueTicks_ = earliest.ColumnInt64(0);
        }
        earliestDueKnown_ = true;
    }
    if (!earliestDueTicks_ || now.Ticks() < *earliestDueTicks_) {
        return {};
    }
    // Marked unknown before the update because the due rows stop being scheduled. With 100, 200
    // and 300 scheduled and now at 200, the first two are delivered and the next call finds 300.
    earliestDueKnown_ = false;
    SqlStatement update = database_.Prepare(
        "UPDATE notifications SET status = ?1 WHERE status = ?2 AND fire_time_ticks <= ?3 RETURNING id;");
    update.Bind(1, kStatusDelivered).Bind(2, kStatusScheduled).Bind(3, now.Ticks());
    std::vector<int> delivered;
    SqlStatement::StepResult step;
    while ((step = update.Step()) == SqlStatement::StepResult::Row) {
        delivered.push_back(static_cast<int>(update.ColumnInt64(0)));
    }
    if (step == SqlStatement::StepResult::Error) {
        engine::Log::Error("Services database: could not deliver the due notifications: " +
                           update.ErrorMessage());
    }
    // SQLite promises no order for RETURNING rows; the result is ascending by identifier, not by
    // fire time.
    std::sort(delivered.begin(), delivered.end());
    return delivered;
}

std::optional<Notification> LocalNotificationsStore::Find(int id) const {
    SqlStatement select = database_.Prepare(
        "SELECT title, text, small_icon, large_icon, fire_time_ticks, fire_time_kind FROM notifications "
        "WHERE id = ?1;");
    select.Bind(1, static_cast<std::int64_t>(id));
    if (select.Step() != SqlStatement::StepResult::Row) {
        return std::nullopt;
    }
    const std::int64_t ticks = select.ColumnInt64(4);
    const std::int64_t kind = select.ColumnInt64(5);
    // Checked before the cast and the DateTime constructor, so a damaged row gives no notification
    // instead of an invalid date. Ticks of 0 and kMaxTicks are both accepted.
    if (ticks < 0 || ticks > engine::DateTime::kMaxTicks || kind < 0 ||
        kind > static_cast<std::int64_t>(engine::DateTimeKind::Local)) {
        engine::Log::Error("Services database: notification " + std::to_string(id) +
                           " has a fire time that is not valid.");
        return std::nullopt;
    }
    Notification notification;
    notification.title = select.ColumnText(0);
    notification.text = select.ColumnText(1);
    notification.smallIcon = select.ColumnText(2);
    notification.largeIcon = select.ColumnText(3);
    notification.fireTime = engine::DateTime(ticks, static_cast<engine::DateTimeKind>(kind));
    return notification;
}

}  // namespace sdk
