/*
 * Turns the remote settings into a complete TesselGameConfig and back into JSON, both driven by
 * one table of keys. fromText parses the raw text within limits and hands its "game_settings" to
 * fromJson, which starts from the defaults and overwrites a member only after the value has passed
 * its type check and its rule. Checks across several keys follow once the whole table has been
 * read, since they need the final values. toJson walks the same table, so a dump shows the values
 * in effect under the names they are read by.
 */
#include "game/services/tessel_game_config.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/bounded_json.h"
#include "engine/core/log.h"

namespace striker {
namespace {

// One table drives reading, checking and dumping, so a key is named exactly once.
struct Key {
    const char* name;
    // At most one of the two member pointers is set, and it decides how the value is read and
    // written. Both null marks the text entry, which fromJson and toJson tie directly to
    // jsonLevelList.
    int TesselGameConfig::*integer = nullptr;
    float TesselGameConfig::*real = nullptr;
    // What a sane value is; a value outside keeps the default.
    std::function<bool(double)> valid;
    // Completes the log message after "must be", so it has to say the same as the check in valid.
    const char* rule = "";
};

bool nonNegative(double v) {
    return v >= 0;
}
bool positive(double v) {
    return v > 0;
}
bool chance(double v) {
    return v >= 0 && v <= 1;
}

// The table is built on the first call and shared from then on. Values follow the field order of
// Key, so a float row needs nullptr in the integer place. A row without a check accepts any number
// of its type, negative ones included, up to the cap. A new numeric setting needs a member with a
// default and a row here; without the row it is neither read nor dumped.
const std::vector<Key>& keys() {
    using C = TesselGameConfig;
    static const std::vector<Key> k = {
        {"rate_us_after_level", &C::rate_us_after_level},
        {"extra_time_rewarded_ad", nullptr, &C::extra_time_rewarded_ad, positive, "above 0"},
        {"coins_for_ad", &C::coins_for_ad, nullptr, nonNegative, "0 or more"},
        {"prize_kick_price", &C::prize_kick_price, nullptr, positive, "above 0"},
        {"big_game_frequency_1", &C::big_game_frequency_1, nullptr, nonNegative, "0 or more"},
        {"big_game_frequency_2", &C::big_game_frequency_2, nullptr, nonNegative, "0 or more"},
        {"big_game_frequency_3", &C::big_game_frequency_3, nullptr, nonNegative, "0 or more"},
        {"big_game_frequency_4", &C::big_game_frequency_4, nullptr, nonNegative, "0 or more"},
        {"big_game_frequency_5", &C::big_game_frequency_5, nullptr, nonNegative, "0 or more"},
        {"bonus_level_start_level", &C::bonus_level_start_level},
        {"bonus_level_frequency", &C::bonus_level_frequency},
        {"stage_attempts", &C::stage_attempts},
        {"replaceLevelsWithRemote", &C::replaceLevelsWithRemote},
        {"base_ball_price", &C::base_ball_price, nullptr, nonNegative, "0 or more"},
        {"ball_price_increase", &C::ball_price_increase, nullptr, nonNegative, "0 or more"},
        {"base_shirt_price", &C::base_shirt_price, nullptr, nonNegative, "0 or more"},
        {"shirt_price_increase", &C::shirt_price_increase, nullptr, nonNegative, "0 or more"},
        {"base_hat_price", &C::base_hat_price, nullptr, nonNegative, "0 or more"},
        {"hat_price_increase", &C::hat_price_increase, nullptr, nonNegative, "0 or more"},
        {"jsonLevelList"},
        {"lucky_ladder_coins_one", &C::lucky_ladder_coins_one, nullptr, nonNegative, "0 or more"},
        {"lucky_ladder_coins_two", &C::lucky_ladder_coins_two, nullptr, nonNegative, "0 or more"},
        {"lucky_ladder_coins_three", &C::lucky_ladder_coins_three, nullptr, nonNegative,
         "0 or more"},
        {"play_lucky_ladder_cost", &C::play_lucky_ladder_cost, nullptr, nonNegative, "0 or more"},
        {"play_lucky_ladder_cost_increase", &C::play_lucky_ladder_cost_increase, nullptr,
         nonNegative, "0 or more"},
        {"target_appear_level", &C::target_appear_level},
        {"ladder_next_step_chance_one", nullptr, &C::ladder_next_step_chance_one, chance,
         "within [0, 1]"},
        {"ladder_next_step_chance_two", nullptr, &C::ladder_next_step_chance_two, chance,
         "within [0, 1]"},
        {"ladder_next_step_chance_three", nullptr, &C::ladder_next_step_chance_three, chance,
         "within [0, 1]"},
        {"enemy_chase_speed_multiplier", nullptr, &C::enemy_chase_speed_multiplier, nonNegative,
         "0 or more"},
        {"min_goalie_speed", nullptr, &C::min_goalie_speed, nonNegative, "0 or more"},
        {"max_goalie_speed", nullptr, &C::max_goalie_speed, nonNegative, "0 or more"},
        {"max_goalie_speed_reach_level", &C::max_goalie_speed_reach_level, nullptr, positive,
         "above 0"},
        {"goalie_jump_side_start_level", &C::goalie_jump_side_start_level},
        {"goalie_jump_up_start_level", &C::goalie_jump_up_start_level},
        {"goalie_start_level", &C::goalie_start_level},
        {"goalie_big_game_speed_increase_flat", nullptr, &C::goalie_big_game_speed_increase_flat},
        {"prize_kick_hat_x_x_ball", &C::prize_kick_hat_x_x_ball, nullptr, nonNegative, "0 or more"},
        {"prize_kick_x_hat_x_ball", &C::prize_kick_x_hat_x_ball, nullptr, nonNegative, "0 or more"},
        {"prize_kick_ball_x_hat_x", &C::prize_kick_ball_x_hat_x, nullptr, nonNegative, "0 or more"},
        {"prize_kick_x_ball_x_hat", &C::prize_kick_x_ball_x_hat, nullptr, nonNegative, "0 or more"},
        {"prize_kick_big_coin_prize", &C::prize_kick_big_coin_prize, nullptr, nonNegative,
         "0 or more"},
        {"prize_kick_min_regular_coin_prize", &C::prize_kick_min_regular_coin_prize, nullptr,
         nonNegative, "0 or more"},
        {"prize_kick_max_regular_coin_prize", &C::prize_kick_max_regular_coin_prize, nullptr,
         nonNegative, "0 or more"},
        {"prize_kick_regular_coin_prize_step", &C::prize_kick_regular_coin_prize_step, nullptr,
         nonNegative, "0 or more"},
        {"prize_kick_second_ad_enabled", &C::prize_kick_second_ad_enabled},
    };
    return k;
}

// Only logs. The caller has to leave the member alone or put its default back.
void rejected(const char* key, const std::string& why) {
    eng::log::error("Remote setting ", key, " ", why, "; keeping its default");
}

}  // namespace

TesselGameConfig TesselGameConfig::fromJson(const nlohmann::json& gameSettings) {
    TesselGameConfig c;
    // Null counts as "no settings" and gives the defaults quietly, which is how fromText reports a
    // missing section. Other types that are not an object are logged first.
    if (!gameSettings.is_object()) {
        if (!gameSettings.is_null())
            eng::log::error("Remote game_settings is not an object; using defaults");
        return c;
    }
    // A second, untouched record, needed because c may already hold remote values when the tied
    // keys below have to be put back.
    const TesselGameConfig defaults;
    for (const Key& k : keys()) {
        auto it = gameSettings.find(k.name);
        if (it == gameSettings.end())
            continue;
        const nlohmann::json& v = *it;
        // The text entry skips the numeric steps. Null leaves the list unset without a log line,
        // while an empty string still counts as a value.
        if (!k.integer && !k.real) {
            if (v.is_string()) {
                c.jsonLevelList = v.get<std::string>();
            } else if (!v.is_null()) {
                rejected(k.name, "must be a string");
            }
            continue;
        }
        // A double holds every 32-bit integer and every float exactly, so one check and one cap
        // serve both kinds.
        double value = 0;
        if (k.integer) {
            const auto n = eng::json::toInt32(v);
            if (!n) {
                rejected(k.name, "must be a 32-bit integer, got " + eng::json::dumpSafe(v));
                continue;
            }
            value = *n;
        } else {
            const auto f = eng::json::toFiniteFloat(v);
            if (!f) {
                rejected(k.name, "must be a number, finite as a 32-bit float, got " +
                                     eng::json::dumpSafe(v));
                continue;
            }
            value = *f;
        }
        // The rule comes before the cap, so a hugely negative price is rejected and keeps its
        // default instead of being pulled to the negative cap.
        if (k.valid && !k.valid(value)) {
            rejected(k.name, std::string("must be ") + k.rule + ", got " + eng::json::dumpSafe(v));
            continue;
        }
        // Amounts, prices, counts and levels far beyond play would overflow the sums made of them.
        if (std::fabs(value) > eng::json::kMaxAmount) {
            // Keeps the sign: a key without a rule that lies far below zero ends at minus
            // kMaxAmount. Unlike a broken rule, a value beyond the cap is still used, only
            // shortened.
            value = std::copysign(eng::json::kMaxAmount, value);
            eng::log::error("Remote setting ", k.name, " = ", eng::json::dumpSafe(v),
                            " is beyond the cap; using ",
                            k.integer ? std::to_string(static_cast<int>(value))
                                      : eng::json::dumpSafe(static_cast<float>(value)));
        }
        if (k.integer) {
            c.*k.integer = static_cast<int>(value);
        } else {
            c.*k.real = static_cast<float>(value);
        }
    }
    // Rules that tie keys together.
    if (c.prize_kick_min_regular_coin_prize > c.prize_kick_max_regular_coin_prize) {
        rejected("prize_kick_min_regular_coin_prize", "is above prize_kick_max_regular_coin_prize");
        // Both ends go back together, since one remote end can clash with the other's default. If
        // only a maximum of 5 arrives, 10 > 5 fails, and restoring the minimum alone would leave
        // the same clash; both return to 10 and 40.
        c.prize_kick_min_regular_coin_prize = defaults.prize_kick_min_regular_coin_prize;
        c.prize_kick_max_regular_coin_prize = defaults.prize_kick_max_regular_coin_prize;
    }
    // Equal speeds pass. A lone remote minimum of 20 is above the default maximum of 15, so the
    // pair returns to 2 and 15.
    if (c.min_goalie_speed > c.max_goalie_speed) {
        rejected("min_goalie_speed", "is above max_goalie_speed");
        c.min_goalie_speed = defaults.min_goalie_speed;
        c.max_goalie_speed = defaults.max_goalie_speed;
    }
    // Each count has passed the check for 0 or more, so a sum of 0 means that all four are 0.
    // Sending 0 for the first three and leaving out the fourth passes, because its default of 4
    // remains.
    if (c.prize_kick_hat_x_x_ball + c.prize_kick_x_hat_x_ball + c.prize_kick_ball_x_hat_x +
            c.prize_kick_x_ball_x_hat ==
        0) {
        rejected("prize_kick_*", "counts are all 0 (an empty prize bag)");
        c.prize_kick_hat_x_x_ball = defaults.prize_kick_hat_x_x_ball;
        c.prize_kick_x_hat_x_ball = defaults.prize_kick_x_hat_x_ball;
        c.prize_kick_ball_x_hat_x = defaults.prize_kick_ball_x_hat_x;
        c.prize_kick_x_ball_x_hat = defaults.prize_kick_x_ball_x_hat;
    }
    return c;
}

TesselGameConfig TesselGameConfig::fromText(std::string_view text, const std::string& source) {
    // The reason for text that parses but is not an object, such as [1, 2]. The parser gets the
    // same string for its own reason when it fails.
    std::string why = "is not a JSON object";
    const std::optional<nlohmann::json> json = eng::json::parse(text, {MAX_TEXT_BYTES, 64}, &why);
    if (!json || !json->is_object()) {
        eng::log::error("The remote configuration ", source, " ", why, "; using defaults");
        return {};
    }
    // Only this section is read; other top-level keys have no effect on the record.
    const auto settings = json->find("game_settings");
    return fromJson(settings != json->end() ? *settings : nlohmann::json());
}

nlohmann::json TesselGameConfig::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const Key& k : keys()) {
        if (k.integer) {
            out[k.name] = this->*k.integer;
        } else if (k.real) {
            out[k.name] = this->*k.real;
        } else {
            // An unset list is written as null, so the key still appears in the dump, and fromJson
            // reads that null back as unset.
            out[k.name] = jsonLevelList ? nlohmann::json(*jsonLevelList) : nlohmann::json();
        }
    }
    return out;
}

}  // namespace striker
