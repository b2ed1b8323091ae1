/*
 * Schedules, delivers and cancels notifications in a LocalNotificationsStore and checks their
 * status and the rows left in the database. The store is told the current time in each DeliverDue
 * call, so the tests move time by passing a later value. Initialize must succeed with a channel
 * before Schedule accepts anything. The rows belong to the ServicesDatabase, so a new store on the
 * same file finds what an earlier one scheduled.
 */
#include "sdk/LocalNotificationsStore.h"

#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "engine/DateTime.h"

namespace sdk {
namespace {

// Device local time, hours after 2024-01-01 12:00.
engine::DateTime At(int hours) {
    // Negative hours lie before the base time: At(-2) is 10:00 on the same day, and At(48) is noon
    // on 3 January.
    return engine::DateTime(2024, 1, 1, 12, 0, 0, engine::DateTimeKind::Local).AddHours(hours);
}

// Reminders differ only in their fire time, so the tests tell them apart by the identifier
// Schedule returns.
Notification Reminder(int hours) {
    return Notification{"Quarrex", "Your idle earnings are full", "_default_profile", "", At(hours)};
}

const NotificationChannel kChannel{"default_channel", "Default Channel", "Quarrex Notifications"};

int CountRows(ServicesDatabase& database) {
    SqlStatement count = database.Prepare("SELECT COUNT(*) FROM notifications;");
    // A count that yields no row gives -1, so a failed query cannot pass for an empty table.
    return count.Step() == SqlStatement::StepResult::Row ? static_cast<int>(count.ColumnInt64(0)) : -1;
}

TEST(LocalNotificationsStoreTest, ScheduleDeliverAndCancel) {
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalNotificationsStore store(database);
    EXPECT_EQ(store.Schedule(Reminder(1)), LocalNotificationsClient::kNotScheduled);  // no channel yet
    ASSERT_TRUE(store.Initialize(kChannel).success);

    const int soon = store.Schedule(Reminder(1));
    const int later = store.Schedule(Reminder(48));
    // A fire time already past is accepted and waits for the next delivery.
    const int past = store.Schedule(Reminder(-2));
    ASSERT_GT(soon, 0);
    EXPECT_EQ(store.Status(later), NotificationStatus::Scheduled);
    ASSERT_TRUE(store.Find(later));
    EXPECT_EQ(store.Find(later)->fireTime.Ticks(), At(48).Ticks());
    EXPECT_EQ(store.Find(later)->text, "Your idle earnings are full");

    // The reminder for hour 1 is due at exactly hour 1, so the limit is inclusive. `past` has the
    // earlier fire time but is listed second, which matches the order of scheduling.
    EXPECT_EQ(store.DeliverDue(At(1)), (std::vector<int>{soon, past}));
    EXPECT_EQ(store.Status(soon), NotificationStatus::Delivered);
    EXPECT_EQ(store.Status(later), NotificationStatus::Scheduled);
    // The same time again gives nothing, because a delivered notification is not handed out twice.
    EXPECT_TRUE(store.DeliverDue(At(1)).empty());

    store.CancelAll();  // the scheduled one goes; shown ones stay until removed
    EXPECT_EQ(store.Status(later), NotificationStatus::Unknown);
    EXPECT_EQ(store.Status(soon), NotificationStatus::Delivered);
    store.Cancel(past);
    EXPECT_EQ(store.Status(past), NotificationStatus::Unknown);
    store.RemoveDelivered();
    // Each of the three went a different way: `later` by CancelAll, `past` by Cancel and `soon` by
    // RemoveDelivered.
    EXPECT_EQ(CountRows(database), 0);

    // Identifiers are never reused, so an old one cannot name a new notification.
    EXPECT_GT(store.Schedule(Reminder(5)), past);
}

// DeliverDue runs every frame and skips the database until something is due; what is scheduled, cancelled
// or delivered in between must still be seen at the right time.
TEST(LocalNotificationsStoreTest, DeliveryFollowsSchedulingBetweenFrames) {
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalNotificationsStore store(database);
    ASSERT_TRUE(store.Initialize(kChannel).success);
    EXPECT_TRUE(store.DeliverDue(At(0)).empty());  // nothing scheduled yet

    const int later = store.Schedule(Reminder(10));
    EXPECT_TRUE(store.DeliverDue(At(5)).empty());
    // The look at hour 5 found only the reminder for hour 10. This one is already due, so a
    // remembered next time of 10 must move back to 3 or it would be missed.
    const int sooner = store.Schedule(Reminder(3));
    EXPECT_EQ(store.DeliverDue(At(5)), (std::vector<int>{sooner}));
    store.Cancel(later);
    const int last = store.Schedule(Reminder(20));
    // Hour 12 is past the cancelled reminder's hour 10 but before hour 20, so nothing may come.
    EXPECT_TRUE(store.DeliverDue(At(12)).empty());
    EXPECT_EQ(store.DeliverDue(At(20)), (std::vector<int>{last}));
    EXPECT_EQ(store.Status(later), NotificationStatus::Unknown);
}

TEST(LocalNotificationsStoreTest, DisabledOrFailingSchedulesNothing) {
    ServicesDatabase database(ServicesDatabase::kInMemory);
    LocalNotificationsStore store(database);
    EXPECT_FALSE(store.Initialize(NotificationChannel{}).success);
    store.Control().Fail("no permission");
    const ServiceResult refused = store.Initialize(kChannel);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.errorText, "no permission");
    store.Control().Succeed();
    ASSERT_TRUE(store.Initialize(kChannel).success);

    store.SetEnabled(false);
    EXPECT_EQ(store.Schedule(Reminder(1)), LocalNotificationsClient::kNotScheduled);
    // Switched back on before the control fails, so the next refusal can only come from the
    // control.
    store.SetEnabled(true);
    store.Control().Fail("no permission");
    EXPECT_EQ(store.Schedule(Reminder(1)), LocalNotificationsClient::kNotScheduled);
    EXPECT_EQ(CountRows(database), 0);
}

TEST(LocalNotificationsStoreTest, ScheduledNotificationsOutliveTheRun) {
    test::TemporaryFolder folder;
    const std::string path = ServicesDatabase::PathIn(folder.Path()).string();
    int id = 0;
    {
        ServicesDatabase database(path);
        LocalNotificationsStore store(database);
        ASSERT_TRUE(store.Initialize(kChannel).success);
        id = store.Schedule(Reminder(3));
    }
    ServicesDatabase database(path);
    LocalNotificationsStore store(database);
    // The status is found without calling Initialize on the new store; only scheduling is shown to
    // need a channel.
    EXPECT_EQ(store.Status(id), NotificationStatus::Scheduled);
    store.CancelAll();
    EXPECT_EQ(CountRows(database), 0);
}

}  // namespace
}  // namespace sdk
