#pragma once
// The screen shown while a match is played: the match clock, the coin counter, the row of stage
// markers, the big-game score, the aiming hint and up to three edge-of-screen arrows pointing to
// teammates outside the view while the player aims, each with its distance ("13 m").
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "game/ui/menu_screen.h"

namespace eng {
class Animator;
class Image;
class RectTransform;
class Sprite;
}  // namespace eng

namespace striker {

class ScorePoint;

class InGameUI : public MenuScreen {
  public:
    static constexpr int kIndicatorSlots = 3;

    eng::Ref<eng::Text> minutesText;
    eng::Ref<eng::Text> secondsText;
    eng::Ref<eng::Text> comaText;
    eng::Ref<eng::Text> currencyText;
    eng::Ref<eng::Animator> arcTutorial;
    eng::Ref<eng::GameObject> releaseObject;
    eng::Ref<eng::GameObject> currencyObject;
    eng::Ref<eng::GameObject> mainScoreObject;
    eng::Ref<eng::GameObject> simpleScoreObject;
    eng::Ref<eng::Image> coinImage;
    std::vector<eng::Ref<eng::GameObject>> indicators{kIndicatorSlots};
    std::vector<eng::Ref<eng::Image>> indicatorImages{kIndicatorSlots};
    std::vector<eng::Ref<eng::Text>> distance{kIndicatorSlots};
    eng::Ref<eng::RectTransform> indicatorRect;
    eng::math::Color timerColor = eng::math::Color::white();
    eng::math::Color smallTimerColor = eng::math::Color::red();
    const eng::Sprite* grayBall = nullptr;
    const eng::Sprite* goldenBall = nullptr;
    const eng::Sprite* grayTarget = nullptr;
    const eng::Sprite* goldenTarget = nullptr;
    eng::Ref<eng::Animator> timerAnimator;
    std::vector<eng::Ref<ScorePoint>> scorePoint;
    float imageOffset = 85.0f;
    // The big-game score labels (own goals, opponents' goals).
    eng::Ref<eng::Text> scoreText;
    eng::Ref<eng::Text> enemyScoreText;
    // The hand that shows a new player how to aim: it stands over the striker and its finger
    // follows the demonstration pull (the menu's text hint is gone once play starts).
    eng::Ref<eng::GameObject> tutorialHand;
    eng::Ref<eng::RectTransform> tutorialFinger;

    void Open(bool useAnimation, bool setPreviousMenu) override;
    void OpenInGameUI();
    void SetCurrency();
    void HideCurrency();
    void HideScore();
    void UpdateScorePoint(bool setLine);
    void ShowScoreParticle(int scorePointIndex);
    void HideScoreParticle() {}
    void HideArcTutorial();
    void PlayWarningArcTutorial();
    // The clock: minutes, seconds and separator texts in the normal or the last-seconds colour;
    // `digitsVisible` false hides minutes and seconds (overtime).
    void ShowClock(const std::string& minutes, const std::string& seconds,
                   const std::string& separator, bool digitsVisible, bool smallTimer);
    void SetIndicators();
    static bool ClosestPointsOnTwoLines(glm::vec3& closestPointLine1, glm::vec3& closestPointLine2,
                                        glm::vec3 linePoint1, glm::vec3 lineVec1,
                                        glm::vec3 linePoint2, glm::vec3 lineVec2);
    // "13 m" for 12.6 units.
    static std::string DistanceText(float units);

  protected:
    void awake() override;
    void update() override;

  private:
    // The marker row sits under the big-game score; without the score it moves up into the
    // score's place, so the top band of the display never has a gap above the row.
    void PlaceScoreRow(bool bigGameScoreShown);

    bool smallTimerShown_ = false;
    // The row's authored place under the big-game score.
    glm::vec2 rowUnderScore_{0.0f};
    bool rowPlaceKept_ = false;
};

}  // namespace striker
