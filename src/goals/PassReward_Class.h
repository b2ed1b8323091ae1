// PassReward_Class: one reward of one season-pass tier: what it pays, how much, and for tickets which
// kind. A plain record that Pass rebuilds from its reward table at every start; never saved. No clock.
#pragma once

#include "collection/TicketsType_Enum.h"
#include "services/RewardsType_Enum.h"

namespace game {

struct PassReward_Class {
    RewardsType_Enum RewardType = RewardsType_Enum::Gems;
    int Quantity = 0;  // gems, skill points, tickets or power-map points
    TicketsType_Enum TicketType = TicketsType_Enum::Leadership;  // read only for ticket rewards
};

}  // namespace game
