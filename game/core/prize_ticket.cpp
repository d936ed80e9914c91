/*
 * Converts prize tickets to their names and stored numbers back to tickets, rejecting numbers
 * outside the enum.
 */
#include "game/core/prize_ticket.h"

namespace striker {

std::string_view PrizeTicketName(PrizeTicket ticket) {
    switch (ticket) {
        case PrizeTicket::HatXXBall:
            return "HatXXBall";
        case PrizeTicket::XHatXBall:
            return "XHatXBall";
        case PrizeTicket::BallXHatX:
            return "BallXHatX";
        case PrizeTicket::XBallXHat:
            return "XBallXHat";
    }
    return "Unknown";
}

std::optional<PrizeTicket> PrizeTicketFromValue(std::int64_t value) {
    // Checked at 64 bits before the narrowing cast, so a huge value cannot wrap into a valid
    // ticket; 3 passes, 4 and -1 do not.
    if (value < 0 || value >= kPrizeTicketCount) {
        return std::nullopt;
    }
    return static_cast<PrizeTicket>(value);
}

}  // namespace striker
