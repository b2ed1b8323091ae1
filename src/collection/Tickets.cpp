#include "collection/Tickets.h"

namespace game {

void Tickets::AddTickets(int TicketType, int Quantity) {
    if (TicketType < 0 || TicketType >= kKindCount) {
        return;
    }
    QuantityValue[static_cast<std::size_t>(TicketType)] += Quantity;
    TicketsPanelUnlock = true;
}

}  // namespace game
