// Tickets: the player's ticket inventory: consumable vouchers of nine kinds (TicketsType_Enum) that start
// an effect for free, the flags of the running timed tickets and their minutes left. AddTickets is the one
// grant of tickets. One scene instance. Minutes of game time (the timed kinds count only while the game
// runs).
#pragma once

#include <array>
#include <cstddef>

#include "engine/Component.h"

namespace game {

class Tickets : public engine::ComponentOf<Tickets> {
public:
    static constexpr std::size_t kKindSlots = 20;
    static constexpr int kKindCount = 9;

    // Adds Quantity tickets of one kind 0-8 and unlocks the tickets panel for good; any other kind is
    // ignored.
    void AddTickets(int TicketType, int Quantity);

    // Per ticket kind: running (entry 3 no shields, entry 7 double ad rewards).
    std::array<bool, kKindSlots> TicketActive{};
    // Per ticket kind: tickets owned; saved.
    std::array<int, kKindSlots> QuantityValue{};
    // Per ticket kind: remaining active minutes (entries 3 and 7 count down); saved.
    std::array<float, kKindSlots> ActiveDuration{};
    // The first tickets unlocked the tickets panel; saved.
    bool TicketsPanelUnlock = false;
};

}  // namespace game
