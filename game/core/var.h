/*
 * Holds one shared copy of the progress record, a few session flags and the tuning constants, and
 * derives per-level figures from them. Every member is static, so callers go through the type and
 * no instance is needed. GetIntelligence, GetGameTime and GetGoalTarget read saveData, so it has
 * to hold the player's progress before their results mean anything. The last two also need a
 * registered GameLogic, while GetJsonLevelList depends on the Tessel config alone.
 */
#pragma once
// Process-wide game state and tuning that outlive scene loads: the progress record, the stage
// being played, the start-up tuning values, the build-time constants and the level formulas.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/save_data.h"

namespace striker {

struct Var {
    // Mutable state.
    static inline SaveData saveData;
    // Location of the save file; empty means "saveData.bin" in the persistent-data folder,
    // resolved at each use so a data folder chosen on the command line is followed.
    static inline std::string savePath;
    // Held outside saveData: a new process starts at 0, while a scene load by itself leaves the
    // value alone.
    static inline int stage = 0;
    static inline bool SHOW_TUTORIAL = true;
    static inline bool FIRST_ENTER = true;

    // Start-up tuning values (set once, never written afterwards).
    static inline const std::vector<int> LADDER_SKIN_SHOW_LEVELS = {3, 11};
    static constexpr float PIECE_MIN_ANGLE = 0.0f;
    static constexpr float PIECE_MAX_ANGLE = 130.0f;
    static constexpr float BASE_GOAL_CHANCE_MULTIPLIER = 1.0f;
    static constexpr float EXTRA_GOAL_CHANCE_MULTIPLIER = 1.5f;
    static constexpr float GOALIE_X_MOVE_OFFSET_MIN = -1.0f;
    static constexpr float GOALIE_X_MOVE_OFFSET_MAX = 1.0f;
    static constexpr float GOALIE_Z_MOVE_OFFSET_MIN = -1.0f;
    static constexpr float GOALIE_Z_MOVE_OFFSET_MAX = 1.0f;
    static constexpr float GOALIE_INT_MULTIPLIER = 4.0f;
    static constexpr float MIN_TIME_SKIP = 0.0f;
    static constexpr float MAX_TIME_SKIP = 3.0f;
    static constexpr float LAST_SECONDS = 5.0f;
    static constexpr float BALL_HOLD_TIME = 3.0f;
    static constexpr float BALL_RANGE_CHECK_INCREASE_SPEED = 2.0f;
    static constexpr int PRICE_FOR_WIN = 25;
    static constexpr int PRICE_FOR_GOAL = 10;
    static constexpr float END_PLAY_SCREEN_OPEN_DELAY = 0.2f;
    static constexpr float END_PLAY_GOAL_SCREEN_OPEN_DELAY = 1.5f;
    static constexpr float BG_FADE_TIME = 0.3f;
    static constexpr float CHARGE_SOUND_DELAY = 0.01f;
    static constexpr float ALLY_GOALIE_Z_OFFSET = 1.5f;
    static constexpr int ARC_TUTORIAL = 2;
    static constexpr float BASE_PLANE_HALF_SIZE = 5.0f;
    static constexpr float CHUNK_LENGTH = 1.625f;
    static constexpr float GOAL_Y_OFFSET = 0.0f;
    static constexpr float Y_ALIGN = 0.0f;
    // GetGoalTarget returns this or one less for levels past the authored list, so 3 yields
    // targets of 3 and 2. Below 2, the shorter target would drop to zero.
    static constexpr int RANDOM_LEVEL_LENGTH = 3;
    static inline const std::string BASE_SKIN_KEY = "SuperBasic";

    // Build-time constants.
    static constexpr int STATIC_PLAYERS_MOVE_START_RADIUS = 10;
    static constexpr float MAX_CHARGE_DIST = 10.0f;
    // The charge distances are ordered: 0.5 here, 6 for an air shot, 10 at most. Keep that order
    // when tuning, or the air-shot threshold falls outside the charge range.
    static constexpr float MIN_CHARGE_DIST = 0.5f;
    static constexpr float MIN_AIRSHOOT_CHARGE_DIST = 6.0f;
    static constexpr float MAX_SHOOT_ANGLE = 45.0f;
    static constexpr float MIN_SHOOT_ANGLE_VISUALIZE = 20.0f;
    static constexpr float MAX_TRAVEL_TIME_VISUALIZATION = 0.75f;
    static constexpr float BALL_FOLLOW_DELAY = 0.2f;
    static constexpr float MAX_SPEED = 20.0f;
    static constexpr float MIN_SPEED = 2.0f;
    // Lies between MIN_SPEED and MAX_SPEED, 2 < 6 < 20; a change to one of the three should keep
    // it inside.
    static constexpr float MIN_CHASE_SPEED = 6.0f;
    static constexpr float FOW_CHANGE_BASE = 0.8f;
    static constexpr float FOW_CHANGE_MULTIPLIER = 2.0f;
    static constexpr float GOAL_OFFSET_MULTIPLIER = 0.8f;
    static constexpr float PRIZE_X_OFFSET = 0.0f;
    static constexpr float PRIZE_Y_OFFSET = 2.5f;
    static constexpr float PRIZE_Z_OFFSET = 2.0f;
    static constexpr float PRIZE_CHANCE_AFTER_AD = 0.8f;
    static constexpr float SHOP_DRAG_OFFSET = 0.05f;
    static constexpr float AIM_STRENGTH_SENSITIVITY = 0.06f;
    static constexpr float SHOOT_FORCE = 3.0f;
    static constexpr float SHOOT_FORCE_MIN = 0.4f;
    static constexpr float CHARGE_LENGTH_INCREASE = 2.5f;
    static constexpr float ROTATION_ANIMATION_SPEED = 100.0f;
    static constexpr float LINE_OFFSET_X = 0.0f;
    static constexpr float LINE_OFFSET_Y = 0.0f;
    static constexpr float LINE_OFFSET_Z = 1.0f;
    static constexpr float AIM_SENSITIVITY = 1.0f;
    static constexpr float DISAPEAR_DISTANCE = 0.3f;
    static constexpr float CHARGE_PLAY = 0.4f;
    static constexpr float EXTRA_TIME_CLOSE_TIMER = 10.0f;
    static constexpr float RESET_DELAY_ON_WRONG_MOVE = 0.7f;
    static constexpr float ROTATE_DELAY_ON_VICTORY = 0.5f;
    static constexpr float FRIENDLY_ROTATE_WITH_BALL_SPEED = 0.2f;
    static constexpr float CAMERA_END_X_ROTATION = 40.0f;
    static constexpr float CAMERA_END_Y_ROTATION = 0.0f;
    static constexpr float CAMERA_END_Z_ROTATION = 0.0f;
    static constexpr float STRIKER_Z_OFFSET_ON_GOAL = 12.0f;
    static constexpr float STRIKER_X_OFFSET_ON_GOAL = 5.0f;
    static constexpr float CAMERA_OFFSET_DISTANCE_ON_AIM = 3.0f;
    static constexpr float CAMERA_X_AIM_OFFSET = 0.0f;
    static constexpr float CAMERA_Y_AIM_OFFSET = 14.0f;
    static constexpr float CAMERA_Z_AIM_OFFSET = -14.0f;
    static constexpr float CAMERA_X_OFFSET = 0.0f;
    static constexpr float CAMERA_Y_OFFSET = 11.0f;
    static constexpr float CAMERA_Z_OFFSET = -9.0f;
    static constexpr float CAMERA_MOVEMENT = 10.0f;
    static constexpr float CAMERA_ZOOMED_X_OFFSET = 5.0f;
    static constexpr float CAMERA_ZOOMED_Y_OFFSET = 8.0f;
    static constexpr float CAMERA_ZOOMED_Z_OFFSET = -10.0f;
    static constexpr float CAMERA_ZOOMED_GOAL_Z_OFFSET = 10.0f;
    static constexpr float CAMERA_GOAL_X_OFFSET = 0.0f;
    static constexpr float CAMERA_GOAL_Y_OFFSET = 4.0f;
    static constexpr float CAMERA_GOAL_Z_OFFSET = 13.0f;
    static constexpr float CAMERA_WINNER_ROTATION_SPEED = -15.0f;
    static constexpr float CAMERA_WINNER_ROTATION_SPEED_BEFORE_PRIZE = -45.0f;
    static constexpr float CAMERA_LUCKY_LADDER_X_OFFSET = 0.0f;
    static constexpr float CAMERA_LUCKY_LADDER_Y_OFFSET = 18.0f;
    static constexpr float CAMERA_LUCKY_LADDER_Z_OFFSET = 18.6f;
    static constexpr float CAMERA_LUCKY_LADDER_X_ROTATION = 18.0f;
    static constexpr float CAMERA_LUCKY_LADDER_Y_ROTATION = 180.0f;
    static constexpr float CAMERA_LUCKY_LADDER_Z_ROTATION = 0.0f;
    // The Z offset shrinks with each step: 18.6 at first, then 12.6, 8.1 and 4.91, which is by 6,
    // 4.5 and 3.19.
    static constexpr float CAMERA_LUCKY_LADDER_SECOND_STEP_Z_OFFSET = 12.6f;
    static constexpr float CAMERA_LUCKY_LADDER_THIRD_STEP_Z_OFFSET = 8.1f;
    static constexpr float CAMERA_LUCKY_LADDER_FOURTH_STEP_Z_OFFSET = 4.91f;
    static constexpr float CAMERA_PRIZE_MOVE_TIME = 1.0f;
    static constexpr float CAMERA_INTERACTION_MOVE_TIME = 0.7f;
    static constexpr float CAMERA_INTERACTION_ROTATION_TIME = 0.7f;
    static constexpr float CAMERA_GOAL_MOVE_TIME = 1.5f;
    static constexpr float CAMERA_GOAL_ROTATION_TIME = 1.5f;
    static constexpr float CAMERA_DEFEAT_MOVE_TIME = 1.5f;
    static constexpr float CAMERA_DEFEAT_ROTATION_TIME = 1.5f;
    static constexpr float CAMERA_MOVE_DELAY_ON_GOAL = 1.25f;
    static constexpr float CAMERA_MOVE_DELAY_ON_OUT = 0.3f;
    static constexpr float CAMERA_MOVE_DELAY_ON_VICTORY = 1.25f;
    static constexpr float CAMERA_MOVE_DELAY_ON_DEFEAT = 1.25f;
    static constexpr float SLOWDOWN = 0.2f;
    static constexpr float GAMES_TIME_LERP_SPEED = 1.5f;
    static constexpr float BASE_GAME_SPEED = 1.0f;
    static constexpr int STADIUM_CHANGE_INTERVAL = 3;
    // GetIntelligence writes these same figures as literals: 7.0 as base and floor, 15.0 in the
    // wave's height, 0.05 as the slope per level and 0.06 inside the sine. Changing a constant
    // here does not change the formula, so edit both together.
    static constexpr float MIN_OPP_INT = 7.0f;
    static constexpr float MAX_OPP_INT = 15.0f;
    static constexpr float OPP_INT_INCREASE = 0.05f;
    static constexpr float OPP_INT_VARIANCE = 0.06f;

    // A non-empty savePath is returned as given; otherwise the data folder is asked again on each
    // call, so don't cache the result before the folder is settled.
    static std::filesystem::path SavePath();

    // Level formulas.
    static float GetIntelligence(float level);
    // Returns 0 for every level; the argument is ignored.
    static float GetDefence(float level);
    // Takes a 1-based level, which counts only in ordinary matches; big-game and bonus matches
    // index their lists by saveData instead. Returns 0 when no level can be found.
    static float GetGameTime(int level);
    // Counts the entries of the chosen level's field list. Until the tutorial is passed, the
    // tutorial's own count is returned whatever level is asked for.
    static int GetGoalTarget(int level);
    // An empty optional means the config has remote replacement switched off. When it is on, the
    // string is passed through unchecked, so a caller must be ready for empty or malformed text.
    static std::optional<std::string> GetJsonLevelList();
};

}  // namespace striker
