#pragma once
// The match controller: owns the phase of the play, the match clock and both scores, decides
// the kind of the coming level, ends a play when a field object reports an outcome and reloads
// the scene for the next play. What must outlive a play lives in static fields.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/math/curve.h"
#include "game/core/phase.h"
#include "game/levels/level.h"

namespace striker {

class BaseControl;
class ShirtSkin;

class GameLogic : public eng::Component {
  public:
    // Instance fields, fresh with every play.
    Phase GamePhase = Phase::None;
    bool bigGame = false;
    bool isBonusLevel = false;
    bool playing = false;
    bool firstPass = true;
    bool skipped = false;
    int targetsHitInStage = 0;
    bool targetCollected = false;
    bool prizeKick = false;
    bool prizeKickPlayable = false;
    bool prizesShuffled = false;

    // Editor-set.
    bool DebugON = false;
    eng::math::AnimationCurve goalDistanceCurve;
    const Level* tutorial = nullptr;
    bool useLocalLevels = false;
    std::vector<const Level*> levels;
    std::vector<const BigGameLevel*> bigGameLevels;
    std::vector<const Level*> bonusLevels;
    std::vector<eng::Prefab> randomLevelPatterns;
    eng::Prefab randomLevelStadium;
    std::vector<const Player*> Players;
    std::vector<int> prizeCoins;
    std::vector<std::string> prizeHats;
    std::vector<std::string> prizeBalls;

    // Process-wide.
    static inline float GameTime = 0.0f;
    static inline int score = 0;
    static inline int enemyScore = 0;
    static inline int failedAttempts = 0;
    static inline int lastPlayerIndex = -1;
    static inline bool extraTimeRewarded = false;
    static inline bool showStadiumNeeded = true;
    static inline bool showBigGameNeeded = true;
    static inline bool hideShopButton = false;
    static inline std::vector<int> bigGameFrequency;
    static inline float BaseGoalChance = 0.0f;
    static inline float FinalGoalChance = 0.0f;
    static inline bool arcShooting = true;
    static inline bool prizeGot = false;
    static inline std::string prizeKey;

    static int Score() { return score; }
    void SetScore(int value);

    void SetPhase(Phase phase);
    void StartGame(bool tutorialPlay);
    void EndPlay(Phase phase, glm::vec3 reasonPosition, bool skipStage = false);
    void ResetGame();
    void StartDelayedReset(float delay);
    void SimpleInteraction(glm::vec3 reasonPosition);
    void SetScoreText(bool setLine);
    void SetTimeText();
    bool IsArcShooting() const;
    bool IsRewardedAdReady() const;
    void ShowStadium();
    void ShowBigGame();
    void StartGameAfetrStadiumShow();
    void StartGameAfetrBigGameShow();

    // Match results and celebrations (filled in with the outcome rules).
    void VictoryCelebration(bool skipStage);
    void DefeatCelebration();
    void AddTargetsCollected();
    // Bonus games (filled in with the prize kick and the lucky ladder).
    void CalculatePrizeKick();
    void CalculatePrizePool();
    void PrizeKick();

    // What the result screen books when it opens, by outcome; each saves the record, so the
    // scene reload after the play reads it back.
    bool StageSkipOffered() const;
    void BookFailedPlay(Phase phase);
    void BookGoal();
    // Match over (the clock ran out or the goal target is reached): counters, progression and
    // analytics. Returns true when the match was won.
    bool BookMatchOver();
    // The level after a won match of this level (tutorial passed): the next regular match, bonus
    // level or big game, with the counters that decide which comes next. Not saved here.
    void AdvanceLevel();
    // True once `saveData.keys` pays for a prize kick outside big games: the price is taken off
    // (saved) and the prize pool dealt.
    bool GrantPrizeKick();
    // The rewarded stage skip: the stage counts as scored; the last one wins the match.
    void SkipStageRewarded();
    // Matches between big games at the current point of the big-game round.
    int CurrentBigGameFrequency() const;
    // Grows from 0 far from the opponent goal towards 1 at it (through goalDistanceCurve); the
    // camera widens its views with it.
    float GetGoalDistanceMultiplier() const;
    // The lucky ladder whose big prize comes from the big game `bigGameIndex` (after a won big
    // game), or is the shirt keyed `shirtPrize` (bought in the shop).
    void LuckyLadder(int bigGameIndex);
    // The lucky ladder bought in the shop, played for `shirtPrize`.
    void LuckyLadder(const ShirtSkin& shirtPrize);
    eng::GameObject* CreateLuckyLadder();
    void PrepareForLuckyLadder(bool instantMove);
    // Where the ladder now on the field takes its big prize from: a big game's index, or
    // (when that is -1) the key of a shirt.
    int luckyLadderBigGame = -1;
    std::string luckyLadderShirt;

    // What the clock shows for a number of seconds left.
    struct TimeTexts {
        std::string minutes;
        std::string seconds;
        std::string separator;
        bool digitsVisible = true;
        bool smallTimer = false;
    };
    static TimeTexts ClockTexts(float gameTime);
    const TimeTexts& timeTexts() const { return timeTexts_; }
    // Placement of the interstitial requested at a reset after a play that ended in `phase`.
    static const char* InterstitialFor(Phase phase);

    // Statics back to their first values (tests, the debug menu's reset).
    static void ResetStatics();

    // After the resource holder, before every other controller.
    int executionOrder() const override { return -100; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    eng::Routine FailedPlayResult(bool extraTime);
    eng::Routine GoalResult(eng::Ref<BaseControl> striker);
    eng::Routine DelayedReset(float delay);
    // After a match: waits, moves the camera onto `character` (or `fallback` when it is gone),
    // waits again and opens the extra-time offer (when asked and available) or the result.
    eng::Routine GameEndScreenOpenAnimation(eng::Ref<eng::GameObject> character, glm::vec3 fallback,
                                            bool showExtraTime, float cameraMoveDelay);
    eng::Routine ResetSequence(bool showRateUs);
    void StopCharacters();
    void KeepSavedIndicesInCatalogue();
    void GoalEnd(bool skipStage);

    TimeTexts timeTexts_;
    eng::RoutineHandle resetRoutine_;
    eng::RoutineHandle resultRoutine_;
    // The reset after a failed play, kept apart from the result sequence that runs with it.
    eng::RoutineHandle delayedReset_;
};

}  // namespace striker
