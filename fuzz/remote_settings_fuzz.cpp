// libFuzzer target: the remote configuration text as the game reads it (bounded parse, typed
// reads, rules between keys). Anything may be refused; nothing may crash, and every value that
// gets through keeps the rules the game relies on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/bounded_json.h"
#include "fuzz/quiet.h"
#include "game/services/tessel_game_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    quietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const striker::TesselGameConfig c = striker::TesselGameConfig::fromText(text, "fuzz");
    const nlohmann::json values = c.toJson();
    for (const auto& [key, value] : values.items()) {
        if (value.is_number() && !(std::fabs(value.get<double>()) <= eng::json::kMaxAmount))
            std::abort();
    }
    if (c.prize_kick_price <= 0 || c.min_goalie_speed > c.max_goalie_speed)
        std::abort();
    (void)eng::json::dumpSafe(values);
    eng::log::clearEntries();
    return 0;
}
