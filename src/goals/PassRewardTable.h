// The season pass's fixed data: the calendar of its 24 two-week seasons and the rewards of its 20 tiers
// on the free and the premium track. The reward table has two variants: the later one holds from the
// season "Event 16" (index 8) on. Dates are trusted date-times of the server's UTC clock.
#pragma once

#include <array>
#include <cstddef>

#include "goals/PassReward_Class.h"

namespace game {

// Season i is "Event " + (i + 8); it starts on the Monday 2025-05-26 plus 14 x i days at 00:00:00 and
// ends 13 days later at 23:59:59.
inline constexpr std::size_t kPassSeasonCount = 24;
inline constexpr int kPassFirstSeasonNumber = 8;
inline constexpr int kPassFirstSeasonYear = 2025;
inline constexpr int kPassFirstSeasonMonth = 5;
inline constexpr int kPassFirstSeasonDay = 26;
inline constexpr int kPassSeasonDays = 14;
// The first season whose start picks the later reward variant.
inline constexpr int kPassLaterRewardsSeason = 8;

inline constexpr std::size_t kPassTierCount = 20;
inline constexpr double kPassTierPoints = 50.0;

// One tier of one track: the earlier and the later variant (the same where the variants agree).
struct PassRewardCell {
    PassReward_Class earlier;
    PassReward_Class later;
};

namespace passreward {
constexpr PassReward_Class Gems(int quantity) {
    return {RewardsType_Enum::Gems, quantity, {}};
}
constexpr PassReward_Class SkillPoints(int quantity) {
    return {RewardsType_Enum::SkillPoints, quantity, {}};
}
constexpr PassReward_Class PowerMapPoints(int quantity) {
    return {RewardsType_Enum::PowerMapPoints, quantity, {}};
}
constexpr PassReward_Class Tickets(int quantity, TicketsType_Enum kind) {
    return {RewardsType_Enum::Tickets, quantity, kind};
}
constexpr PassRewardCell Same(PassReward_Class reward) {
    return {reward, reward};
}
}  // namespace passreward

inline constexpr std::array<PassRewardCell, kPassTierCount> kPassFreeRewards{{
    passreward::Same(passreward::Gems(10)),
    {passreward::Tickets(1, TicketsType_Enum::UnlockBall1),
     passreward::Tickets(1, TicketsType_Enum::ChangePerks)},
    passreward::Same(passreward::SkillPoints(2)),
    passreward::Same(passreward::PowerMapPoints(2)),
    {passreward::Tickets(1, TicketsType_Enum::UnlockBall2),
     passreward::Tickets(1, TicketsType_Enum::ChangePerks)},
    passreward::Same(passreward::Gems(10)),
    passreward::Same(passreward::PowerMapPoints(2)),
    passreward::Same(passreward::Tickets(1, TicketsType_Enum::CashWindfall)),
    passreward::Same(passreward::SkillPoints(3)),
    passreward::Same(passreward::Gems(10)),
    passreward::Same(passreward::Tickets(1, TicketsType_Enum::PowerHungry)),
    passreward::Same(passreward::PowerMapPoints(2)),
    passreward::Same(passreward::SkillPoints(4)),
    passreward::Same(passreward::Tickets(1, TicketsType_Enum::Leadership)),
    passreward::Same(passreward::Gems(10)),
    passreward::Same(passreward::SkillPoints(5)),
    passreward::Same(passreward::Tickets(1, TicketsType_Enum::NoShields)),
    passreward::Same(passreward::PowerMapPoints(4)),
    passreward::Same(passreward::Gems(10)),
    passreward::Same(passreward::Tickets(1, TicketsType_Enum::ChangeOptions)),
}};

inline constexpr std::array<PassRewardCell, kPassTierCount> kPassPremiumRewards{{
    passreward::Same(passreward::Gems(20)),
    {passreward::Tickets(1, TicketsType_Enum::AdsX2), passreward::Tickets(2, TicketsType_Enum::AdsX2)},
    passreward::Same(passreward::PowerMapPoints(7)),
    {passreward::Tickets(1, TicketsType_Enum::AdsX2), passreward::Tickets(6, TicketsType_Enum::ChangePerks)},
    passreward::Same(passreward::Gems(20)),
    passreward::Same(passreward::SkillPoints(10)),
    passreward::Same(passreward::Tickets(3, TicketsType_Enum::CashWindfall)),
    passreward::Same(passreward::SkillPoints(10)),
    passreward::Same(passreward::PowerMapPoints(7)),
    passreward::Same(passreward::Tickets(2, TicketsType_Enum::PowerHungry)),
    passreward::Same(passreward::Gems(20)),
    passreward::Same(passreward::SkillPoints(10)),
    passreward::Same(passreward::Tickets(3, TicketsType_Enum::Leadership)),
    passreward::Same(passreward::Gems(20)),
    passreward::Same(passreward::PowerMapPoints(8)),
    passreward::Same(passreward::Tickets(3, TicketsType_Enum::NoShields)),
    passreward::Same(passreward::SkillPoints(10)),
    passreward::Same(passreward::PowerMapPoints(8)),
    passreward::Same(passreward::Gems(20)),
    passreward::Same(passreward::Tickets(2, TicketsType_Enum::ChangeOptions)),
}};

}  // namespace game
