#pragma once
// The play result screen: titles the outcome, books it into the match and the progress record
// when it opens, shows the reward and the key progress, and offers the way on (the next play,
// the next match, the prize kick or the big game).
#include <string>
#include <vector>

#include "game/ui/menu_screen.h"

namespace eng {
class Animator;
class Button;
class HorizontalLayoutGroup;
class Image;
class Sprite;
}  // namespace eng

namespace striker {

class ScorePoint;

class GameOverScreen : public MenuScreen {
  public:
    eng::Ref<eng::Text> currencyText;
    eng::Ref<eng::GameObject> continueButton;
    eng::Ref<eng::GameObject> rewardObject;
    eng::Ref<eng::GameObject> ball;
    eng::Ref<eng::GameObject> practiceContinueButton;
    eng::Ref<eng::GameObject> skipStageButton;
    eng::Ref<eng::GameObject> noThanks;
    eng::Ref<eng::GameObject> skipStageAndroid;
    eng::Ref<eng::GameObject> skipStageIos;
    eng::Ref<eng::Image> continueButtonGraphics;
    const eng::Sprite* normalButtonSprite = nullptr;
    const eng::Sprite* bonusButtonGraphics = nullptr;
    eng::Ref<eng::HorizontalLayoutGroup> scoreLayout;
    std::vector<eng::Ref<ScorePoint>> scorePoints;
    eng::Ref<eng::Text> buttonText;
    eng::Ref<eng::Text> practiceContinueText;
    eng::Ref<eng::Text> matchX;
    eng::Ref<eng::Text> gamesLeftText;
    eng::Ref<eng::GameObject> prizeKickTargets;
    // One per key slot.
    std::vector<eng::Ref<eng::Animator>> targetParents;
    std::vector<eng::Ref<eng::GameObject>> targetCenters;
    eng::Ref<eng::GameObject> winState;
    eng::Ref<eng::Text> winStateTitle;
    eng::Ref<eng::GameObject> loseState;
    eng::Ref<eng::Text> loseStateTitle;
    eng::Ref<eng::Animator> bigGameButtonAnimator;
    eng::Ref<eng::GameObject> bigGame;
    eng::Ref<eng::Button> bigGameButton;
    eng::Ref<eng::Button> bonusGameButton;
    int defaultFontSize = 95;
    int startingFontSize = 145;
    // The stage-skip offer is up: the automatic reset after a failed play waits for the player.
    bool showSkip = false;

    static constexpr const char* BONUS_BUTTON_TEXT = "bonusGame";
    static constexpr const char* CONTINUE_BUTTON_TEXT = "continue";
    static constexpr const char* NEXT_MATCH = "nextMatch";
    static constexpr const char* LEVELS_LEFT = "XgoalsToBigGame";
    static constexpr const char* MATCH_COMPLETE = "matchComplete";
    static constexpr const char* TUTORIAL_COMPLETE = "tutorialPassed";
    static constexpr float TITLE_OFFSET = 33.0f;
    static constexpr float TITLE_OFFSET_ZERO = -14.0f;
    static constexpr float CONTINUE_BUTTON_BASE_Y = -894.0f;
    static constexpr float CONTINUE_BUTTON_OFFSET_Y = -612.0f;
    // Spacing of the big-game path by its number of markers (1 to 6).
    static constexpr float spacing[] = {0.0f, 400.0f, 180.0f, 85.0f, 30.0f, 15.0f};

    void Open(bool useAnimation, bool setPreviousMenu) override;
    void OpenGameScreen();
    void ContinueButton();
    void BonusGameButton();
    void BigGameButton();
    // Refusing the stage skip: the next attempt of the same stage.
    void NoThanks();
    void ShowContinueButton();
    // Reveals the big-game button, which takes presses a moment later.
    void BigGameButtonRotate();
    void SkipStage();

  private:
    void ShowFailedPlay(const char* titleKey);
    void ShowGoal();
    void ShowMatchOver();
    void ShowWonMatch();
    // The key bar; true when it granted a prize kick.
    bool SetupKeyProgessBar();
    void SetBigGamePath(int count, int max);
    void ShowReward(int amount);
    eng::Routine KeyAnimation(int keys);
    eng::Routine BigGameButtonSequence();

    eng::RoutineHandle keyAnimation_;
    eng::RoutineHandle bigGameButtonSequence_;
};

}  // namespace striker
