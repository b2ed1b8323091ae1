#include "collection/Tickets.h"

#include <gtest/gtest.h>

#include "collection/TicketsType_Enum.h"

namespace game {
namespace {

TEST(TicketsTest, AddTicketsCountsTheNineKindsAndIgnoresOthers) {
    Tickets tickets;
    tickets.AddTickets(-1, 5);
    tickets.AddTickets(9, 5);
    tickets.AddTickets(19, 5);
    EXPECT_FALSE(tickets.TicketsPanelUnlock);
    for (const int count : tickets.QuantityValue) {
        EXPECT_EQ(count, 0);
    }

    tickets.AddTickets(static_cast<int>(TicketsType_Enum::ChangeOptions), 1);
    tickets.AddTickets(static_cast<int>(TicketsType_Enum::ChangeOptions), 2);
    tickets.AddTickets(static_cast<int>(TicketsType_Enum::ChangePerks), 1);
    EXPECT_TRUE(tickets.TicketsPanelUnlock);
    EXPECT_EQ(tickets.QuantityValue[6], 3);
    EXPECT_EQ(tickets.QuantityValue[8], 1);
}

}  // namespace
}  // namespace game
