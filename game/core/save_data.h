#pragma once
// The player's whole progress, kept in Var::saveData and stored in one MS-NRBF file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/prize_ticket.h"

namespace striker {

// How many tickets of each layout a refill of the shuffle bag adds.
struct ShuffleBagCounts {
    int hatXXBall = 1;  // prize_kick_hat_x_x_ball
    int xHatXBall = 3;  // prize_kick_x_hat_x_ball
    int ballXHatX = 2;  // prize_kick_ball_x_hat_x
    int xBallXHat = 4;  // prize_kick_x_ball_x_hat
};

struct SaveData {
    std::int32_t match = 1;
    std::int32_t bigGame = 0;
    std::int32_t bigGameLoop = 0;
    std::int32_t bonusLevel = 0;
    std::int32_t coins = 0;
    std::int32_t keys = 0;
    std::int32_t passedLevels = 0;
    std::int32_t gamesPlayedUntilBigGame = 0;
    std::int32_t gamesPlayedUntilBonusLevel = 0;
    std::int32_t difficultyDecrease = 0;
    bool tutorialPassed = false;
    bool firstTimePrizeKick = true;
    bool firstPrizeAfterAdReceived = false;
    bool firstLuckyLadderPlayerd = false;
    std::string selectedBallSkin = "SuperBasic";
    std::vector<std::string> unlockedBalls;
    std::string selectedShirtSkin = "SuperBasic";
    std::vector<std::string> unlockedShirts;
    std::string selectedHatSkin = "SuperBasic";
    std::vector<std::string> unlockedHats;
    std::vector<PrizeTicket> shuffleBag;

    bool operator==(const SaveData&) const = default;

    // Hands the encoded Var::saveData to the save writer for Var's save path (temporary file +
    // rename, off the frame thread), then makes sure each unlocked list holds its selected key,
    // then stores the game settings. Never waits for the disk and never throws: a failed write
    // is logged when the writer reports it, the old file stays, and the record in memory stays
    // the one that counts until a later save succeeds.
    static void Save();
    // Replaces Var::saveData by the file's record (repaired where its values would break the
    // game), repairs the unlocked lists, loads the game settings and reshuffles the bag. A
    // missing file keeps the record in memory; one whose bytes are damaged or foreign is moved
    // aside ("<file>.bad-<time>") and play goes on from a fresh record. A file that cannot be
    // read at all is left alone and not written over: play goes on from memory, and a later
    // load tries again.
    static void Load();
    // Waits for the writer. A failed save is tried again by every later save; this is the last
    // try, as the program ends (logged when it fails too).
    static void SaveAtExit();
    // Refills the bag when it is empty, reshuffles it (always) and saves.
    static void FillShuffleBag();

    // Where FillShuffleBag takes its counts from: the remote game settings (prize_kick_*).
    static std::function<ShuffleBagCounts()> shuffleBagCounts;
    // True while the record in memory holds progress that could not be written (as far as the
    // writer has reported: after its flush, for certain).
    static bool HasUnsavedProgress();

    // Adds each selected skin key to its unlocked list when absent.
    void RepairUnlockedLists();

    nlohmann::json toJson() const;
};

}  // namespace striker
