#pragma once
// The remote game settings ("game_settings" of the remote configuration) with their defaults.
// Read at each use through Tessel::gameConfig(); the record is always complete.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace striker {

struct TesselGameConfig {
    int rate_us_after_level = 1;
    float extra_time_rewarded_ad = 30.0f;
    int coins_for_ad = 10;
    int prize_kick_price = 3;
    int big_game_frequency_1 = 3;
    int big_game_frequency_2 = 3;
    int big_game_frequency_3 = 4;
    int big_game_frequency_4 = 4;
    int big_game_frequency_5 = 5;
    int bonus_level_start_level = 5;
    int bonus_level_frequency = 5;
    int stage_attempts = 3;
    int replaceLevelsWithRemote = 1;
    int base_ball_price = 100;
    int ball_price_increase = 50;
    int base_shirt_price = 100;
    int shirt_price_increase = 50;
    int base_hat_price = 100;
    int hat_price_increase = 50;
    std::optional<std::string> jsonLevelList;
    int lucky_ladder_coins_one = 10;
    int lucky_ladder_coins_two = 20;
    int lucky_ladder_coins_three = 50;
    int play_lucky_ladder_cost = 400;
    int play_lucky_ladder_cost_increase = 100;
    int target_appear_level = 0;
    float ladder_next_step_chance_one = 0.7f;
    float ladder_next_step_chance_two = 0.5f;
    float ladder_next_step_chance_three = 0.2f;
    float enemy_chase_speed_multiplier = 1.0f;
    float min_goalie_speed = 2.0f;
    float max_goalie_speed = 15.0f;
    int max_goalie_speed_reach_level = 30;
    int goalie_jump_side_start_level = 15;
    int goalie_jump_up_start_level = 30;
    int goalie_start_level = 6;
    float goalie_big_game_speed_increase_flat = 2.0f;
    int prize_kick_hat_x_x_ball = 1;
    int prize_kick_x_hat_x_ball = 3;
    int prize_kick_ball_x_hat_x = 2;
    int prize_kick_x_ball_x_hat = 4;
    int prize_kick_big_coin_prize = 100;
    int prize_kick_min_regular_coin_prize = 10;
    int prize_kick_max_regular_coin_prize = 40;
    int prize_kick_regular_coin_prize_step = 5;
    int prize_kick_second_ad_enabled = 1;

    // Fills the record from a "game_settings" object: missing keys keep their defaults; keys of
    // the wrong type and values that would break the game keep their defaults with a logged
    // error; unknown keys are ignored.
    static TesselGameConfig fromJson(const nlohmann::json& gameSettings);
    // Reads the whole remote configuration text (bounded parse, then its "game_settings"); text
    // that is not a JSON object within the limits keeps every default, logged with `source`.
    static TesselGameConfig fromText(std::string_view text, const std::string& source);
    static constexpr std::size_t MAX_TEXT_BYTES = 1u << 20;
    nlohmann::json toJson() const;
};

}  // namespace striker
