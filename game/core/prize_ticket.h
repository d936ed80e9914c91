#pragma once
// The four layouts of the prize-kick boxes; the letters give the order of hat, ball and empty
// boxes. Stored as 32-bit values in the save file.
#include <cstdint>
#include <optional>
#include <string_view>

namespace striker {

enum class PrizeTicket : std::int32_t {
    HatXXBall = 0,
    XHatXBall = 1,
    BallXHatX = 2,
    XBallXHat = 3,
};

inline constexpr int kPrizeTicketCount = 4;

std::string_view PrizeTicketName(PrizeTicket ticket);
// The ticket with this stored value; nullopt for values no layout has.
std::optional<PrizeTicket> PrizeTicketFromValue(std::int64_t value);

}  // namespace striker
