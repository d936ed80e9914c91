// What a finished play does to the match and the progress record: attempt counters, the
// difficulty relief, the opponents' scoring chance, level progression, keys and the prize kick.
#include <algorithm>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/actors/ball_controller.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/meta/skins.h"
#include "game/services/tessel.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"

namespace striker {
namespace {

const char* const kSkipStagePlace = "ad_rewarded_skip_stage";
const char* const kPrizeKickScreen = "PrizeKickScreen";

// Each element gets a uniform random sort key, so every order is equally likely.
template <class T>
void shuffle(std::vector<T>& items) {
    std::vector<std::pair<float, T>> keyed;
    keyed.reserve(items.size());
    for (T& item : items)
        keyed.emplace_back(eng::Random::value(), std::move(item));
    // Only the random key is compared, so T needs no ordering of its own; two equal keys keep
    // their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& [key, item] : keyed)
        items.push_back(std::move(item));
}

bool isPrizeKickItem(ItemType type) {
    return type == ItemType::Prize_Kick || type == ItemType::Prize_Kick_Cash;
}

// Collects the keys of skins a prize kick can still award: of a prize-kick type, not yet unlocked
// and with a dropLevel the saved match has reached. A skin with dropLevel 5 is left out at match 4
// and enters at match 5. When everything is owned the list comes back empty.
template <class Skin>
std::vector<std::string> lockedPrizes(const std::vector<const Skin*>& skins,
                                      const std::vector<std::string>& unlocked) {
    std::vector<std::string> keys;
    for (const Skin* skin : skins) {
        if (!skin || !isPrizeKickItem(skin->itemType) || skin->dropLevel > Var::saveData.match)
            continue;
        if (std::find(unlocked.begin(), unlocked.end(), skin->key) == unlocked.end())
            keys.push_back(skin->key);
    }
    shuffle(keys);
    return keys;
}

}  // namespace

void GameLogic::AddTargetsCollected() {
    Var::saveData.keys += targetsHitInStage;
    SaveData::Save();
    // The hits are in the record now; zeroing them keeps a second call from paying the same
    // targets twice.
    targetsHitInStage = 0;
}

bool GameLogic::StageSkipOffered() const {
    const SaveData& save = Var::saveData;
    if (save.match == Var::ARC_TUTORIAL || !bigGame || !save.tutorialPassed)
        return false;
    // With stage_attempts at 3, the first two failures return false and the third lets the offer
    // through.
    if (failedAttempts < Tessel::gameConfig().stage_attempts)
        return false;
    // Development builds make the offer without a loaded ad.
    return eng::Application::isDevelopment() || Tessel::isRewardedAvailable(kSkipStagePlace);
}

void GameLogic::BookFailedPlay(Phase phase) {
    failedAttempts += 1;
    Tessel::trackLevelFailed(Var::saveData.match, score);
    showStadiumNeeded = true;
    // Computed from BaseGoalChance each time, not from the previous result, so repeated failures
    // do not compound the multiplier. A play ended by Save gets the same multiplier as a goal;
    // other endings get the extra one.
    FinalGoalChance = BaseGoalChance * (phase == Phase::Save ? Var::BASE_GOAL_CHANCE_MULTIPLIER
                                                             : Var::EXTRA_GOAL_CHANCE_MULTIPLIER);
    Var::saveData.difficultyDecrease += 1;
    // The reload after the play reads the record from disk: unsaved, the relief would be lost.
    SaveData::Save();
}

void GameLogic::BookGoal() {
    showStadiumNeeded = true;
    FinalGoalChance = BaseGoalChance * Var::BASE_GOAL_CHANCE_MULTIPLIER;
    // A goal takes back three points of relief but stops at zero: 5 becomes 2, and 2 becomes 0.
    Var::saveData.difficultyDecrease = std::max(0, Var::saveData.difficultyDecrease - 3);
    // Kept last because the save inside it also writes the lowered relief to disk.
    AddTargetsCollected();
}

bool GameLogic::GrantPrizeKick() {
    const int price = Tessel::gameConfig().prize_kick_price;
    if (bigGame || Var::saveData.keys < price)
        return false;
    // Must run before the price is taken off, since it sets prizeKickPlayable by comparing the
    // keys with the price. With 3 keys and a price of 3 the test passes here; after the deduction
    // it would compare 0 with 3 and fail.
    CalculatePrizeKick();
    Var::saveData.keys -= price;
    SaveData::Save();
    prizeKick = true;
    return true;
}

bool GameLogic::BookMatchOver() {
    SaveData& save = Var::saveData;
    FinalGoalChance = 0.0f;
    GameTime = 0.0f;
    // A draw counts as a defeat: 2 to 2 takes the losing branch.
    const bool won = score > enemyScore;
    failedAttempts = 0;
    if (won) {
        // Each win moves on to the next ambient track and wraps, so with three tracks index 2 is
        // followed by 0. The emptiness test also keeps the modulo from dividing by zero.
        if (SoundController* sound = The::SoundController.get(); sound && !sound->ambient.empty())
            SoundController::ambientIndex =
                (SoundController::ambientIndex + 1) % static_cast<int>(sound->ambient.size());
        else
            SoundController::ambientIndex = 0;
        if (skipped)
            save.coins += Var::PRICE_FOR_WIN;
        // Reported before AdvanceLevel raises save.match, so the event carries the level just
        // played.
        Tessel::trackLevelCompleted(save.match, score);
        save.difficultyDecrease = 0;
        // Winning the tutorial only marks it as passed; no level counter moves, so the match
        // number stays where it was.
        if (!save.tutorialPassed) {
            save.tutorialPassed = true;
            lastPlayerIndex = -1;
        } else {
            // Has to come before the check below, which reads the raised counter: with a frequency
            // of 3, a stored 2 becomes 3 here and the big game is due.
            AdvanceLevel();
            // The key bar's prize kick leads straight into the big game that is now due.
            if (!isBonusLevel && !bigGame && prizeKick &&
                save.gamesPlayedUntilBigGame >= CurrentBigGameFrequency())
                hideShopButton = true;
        }
    } else {
        save.difficultyDecrease += 5;
        Tessel::trackLevelFailed(save.match, score);
        if (!save.tutorialPassed)
            lastPlayerIndex = -1;
        if (SoundController* sound = The::SoundController.get())
            sound->PlaySound(sound->lose);
    }
    Var::stage = 0;
    showStadiumNeeded = true;
    // This one save covers both outcomes, including the counters AdvanceLevel changed without
    // saving.
    SaveData::Save();
    return won;
}

void GameLogic::AdvanceLevel() {
    SaveData& save = Var::saveData;
    const TesselGameConfig& config = Tessel::gameConfig();
    if (isBonusLevel) {
        save.bonusLevel += 1;
        save.gamesPlayedUntilBonusLevel = 0;
    } else if (bigGame) {
        save.bigGame += 1;
        // Past the last big game the index returns to 0 and the loop count rises: with four
        // levels, 3 becomes 4 and then 0. From then on CurrentBigGameFrequency stays on the last
        // entry of its table.
        if (save.bigGame >= static_cast<int>(bigGameLevels.size())) {
            save.bigGame = 0;
            save.bigGameLoop += 1;
        }
        save.gamesPlayedUntilBigGame = 0;
    } else {
        save.match += 1;
        // Reaching the start level fills the counter to the whole frequency at once instead of
        // counting up to it. The second test is strict, so this match adds nothing more; later
        // ones add one each. With start 5 and frequency 4, match 5 sets the counter to 4.
        if (config.bonus_level_start_level == save.match)
            save.gamesPlayedUntilBonusLevel = config.bonus_level_frequency;
        save.gamesPlayedUntilBigGame += 1;
        if (config.bonus_level_start_level < save.match)
            save.gamesPlayedUntilBonusLevel += 1;
    }
    save.passedLevels += 1;
}

void GameLogic::SkipStageRewarded() {
    // The failed play's timed reset may still be waiting; the skip decides what comes next.
    stopCoroutine(delayedReset_);
    if (PlayerControl* player = The::PlayerControl.get())
        player->selectedBlock = {};
    score += 1;
    Var::stage += 1;
    BallController* ball = The::BallController.get();
    if (ball)
        ball->transform().setParent(nullptr, true);
    skipped = true;
    Var::SHOW_TUTORIAL = false;
    failedAttempts = 0;
    // With a goal target of 3, a skip that brings the score to 2 reloads for the next stage, while
    // one that brings it to 3 falls through and ends the match as a goal.
    if (score < Var::GetGoalTarget(Var::saveData.match)) {
        ResetGame();
        return;
    }
    SetPhase(Phase::Roll);
    EndPlay(Phase::Goal, ball ? ball->transform().position() : glm::vec3(0.0f), true);
}

// Looks up the entry for the current big game. For a table of 3, 4, 5, index 1 in the first round
// gives 4; after a full round, or with an index outside the table, the last entry, 5, applies. An
// empty table gives 0, which any non-negative games counter already meets.
int GameLogic::CurrentBigGameFrequency() const {
    if (bigGameFrequency.empty())
        return 0;
    const SaveData& save = Var::saveData;
    const int count = static_cast<int>(bigGameFrequency.size());
    const bool pastTable = save.bigGameLoop > 0 || save.bigGame < 0 || save.bigGame >= count;
    return bigGameFrequency[static_cast<std::size_t>(pastTable ? count - 1 : save.bigGame)];
}

void GameLogic::CalculatePrizeKick() {
    // In a big game the pool and both prize-kick flags are left as they are.
    if (bigGame)
        return;
    CalculatePrizePool();
    prizeKick = true;
    prizeKickPlayable = Var::saveData.keys >= Tessel::gameConfig().prize_kick_price;
}

void GameLogic::CalculatePrizePool() {
    const TesselGameConfig& config = Tessel::gameConfig();
    prizeCoins.clear();
    prizeBalls.clear();
    prizeHats.clear();
    // Without a resource manager the ball and hat lists stay empty, as cleared above, and the
    // coins are still dealt.
    if (ResourceManager* resources = The::resourceManager.get()) {
        prizeBalls = lockedPrizes(resources->ballSkins, Var::saveData.unlockedBalls);
        prizeHats = lockedPrizes(resources->hatSkins, Var::saveData.unlockedHats);
    }
    const int low = config.prize_kick_min_regular_coin_prize;
    // std::clamp is undefined when its lower bound exceeds the upper, so a configured maximum
    // below the minimum is raised to it.
    const int high = std::max(low, config.prize_kick_max_regular_coin_prize);
    // Seven amounts climb by the step and level off at the maximum: a minimum of 10, step 10 and
    // maximum 50 give 10, 20, 30, 40, 50, 50, 50 before shuffling.
    for (int i = 0; i < 7; ++i)
        prizeCoins.push_back(
            std::clamp(low + i * config.prize_kick_regular_coin_prize_step, low, high));
    shuffle(prizeCoins);
}

}  // namespace striker

namespace striker {

// Clears the fade, the in-game display and the result screen before switching to the prize kick.
// Either screen may be absent and is then passed over.
void GameLogic::PrizeKick() {
    GameUI* ui = The::GameUI.get();
    if (!ui)
        return;
    ui->DisableBackgroundFade();
    if (InGameUI* display = ui->screens.inGameUI.get()) {
        display->HideCurrency();
        display->HideScore();
        display->HideScoreParticle();
        display->Close(false);
    }
    if (MenuScreen* result = ui->screens.gameOver.get())
        result->Close(false);
    // The prize kick reads the pool dealt above from this controller when its screen opens.
    if (MenuScreen::GetByName(kPrizeKickScreen)) {
        ui->SwitchScreens(kPrizeKickScreen, false);
        return;
    }
    // Without the screen the keys are spent already; the play goes on rather than stopping on
    // an empty picture.
    eng::log::error("Can't find menu screen ", kPrizeKickScreen);
    ResetGame();
}

}  // namespace striker
