/*
 * Draws the match display: score, clock, coin counter and the arrows that point to teammates
 * outside the view. Opening it hides the coin counter, has GameLogic refresh score and time, and
 * moves the small score row according to whether the big score is shown. After that, callers push
 * changes in through methods such as ShowClock and UpdateScorePoint, while update recomputes the
 * arrows during the aiming phase. Widgets are reached through references that may be empty, and a
 * missing one is skipped.
 */
#include "game/ui/in_game_ui.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/actors/base_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"
#include "game/ui/game_ui.h"
#include "game/ui/score_point.h"
#include "game/util/ui_util.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<InGameUI, MenuScreen>("InGameUI")
        .field("minutesText", &InGameUI::minutesText)
        .field("secondsText", &InGameUI::secondsText)
        .field("comaText", &InGameUI::comaText)
        .field("currencyText", &InGameUI::currencyText)
        .field("arcTutorial", &InGameUI::arcTutorial)
        .field("releaseObject", &InGameUI::releaseObject)
        .field("tutorialHand", &InGameUI::tutorialHand)
        .field("tutorialFinger", &InGameUI::tutorialFinger)
        .field("currencyObject", &InGameUI::currencyObject)
        .field("mainScoreObject", &InGameUI::mainScoreObject)
        .field("simpleScoreObject", &InGameUI::simpleScoreObject)
        .field("coinImage", &InGameUI::coinImage)
        .field("indicators", &InGameUI::indicators)
        .field("indicatorImages", &InGameUI::indicatorImages)
        .field("distance", &InGameUI::distance)
        .field("indicatorRect", &InGameUI::indicatorRect)
        .field("timerColor", &InGameUI::timerColor)
        .field("smallTimerColor", &InGameUI::smallTimerColor)
        .field("grayBall", &InGameUI::grayBall)
        .field("goldenBall", &InGameUI::goldenBall)
        .field("grayTarget", &InGameUI::grayTarget)
        .field("goldenTarget", &InGameUI::goldenTarget)
        .field("timerAnimator", &InGameUI::timerAnimator)
        .field("scorePoint", &InGameUI::scorePoint)
        .field("imageOffset", &InGameUI::imageOffset)
        .field("scoreText", &InGameUI::scoreText)
        .field("enemyScoreText", &InGameUI::enemyScoreText);

void setActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* go = object.get())
        go->setActive(active);
}

// Entry i of a widget array, or nullptr when the scene has fewer slots (arrays indexed by
// content and remote values must never be read past their end).
template <class T>
T* slot(const std::vector<eng::Ref<T>>& list, int i) {
    // An entry that exists but holds an empty reference also comes back as nullptr, so callers
    // need a single check.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}

}  // namespace

void InGameUI::awake() {
    MenuScreen::awake();
    for (auto& indicator : indicators)
        setActive(indicator, false);
}

void InGameUI::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    if (eng::Animator* hint = arcTutorial.get())
        hint->gameObject().setActive(false);
    GameLogic* logic = The::GameLogic.get();
    if (logic) {
        logic->SetScoreText(!logic->isBonusLevel);
        logic->SetTimeText();
    }
    // The big score needs a passed tutorial as well as a big game; without a GameLogic it stays
    // hidden.
    const bool bigGameScore = Var::saveData.tutorialPassed && logic && logic->bigGame;
    setActive(mainScoreObject, bigGameScore);
    PlaceScoreRow(bigGameScore);
    HideCurrency();
    // Opening the display during play returns the game to aiming, except in the Roll phase, which
    // is left to run.
    if (logic && logic->playing && logic->GamePhase != Phase::Roll)
        logic->SetPhase(Phase::Aim);
}

void InGameUI::PlaceScoreRow(bool bigGameScoreShown) {
    eng::GameObject* rowObject = simpleScoreObject.get();
    eng::GameObject* scoreObject = mainScoreObject.get();
    auto* row = rowObject ? rowObject->getComponent<eng::RectTransform>() : nullptr;
    auto* score = scoreObject ? scoreObject->getComponent<eng::RectTransform>() : nullptr;
    // Both hang from the same edge of the display; anything else is left as it was made.
    if (!row || !score || row->parentRectTransform() != score->parentRectTransform() ||
        row->anchorMin != score->anchorMin || row->anchorMax != score->anchorMax)
        return;
    // Kept once, before the first move, because on later calls the row may already stand in the
    // raised place.
    if (!rowPlaceKept_) {
        rowUnderScore_ = row->anchoredPosition;
        rowPlaceKept_ = true;
    }
    if (bigGameScoreShown) {
        row->setAnchoredPosition(rowUnderScore_);
        return;
    }
    // The top of the band is the clock's place, above the score.
    glm::vec2 top = score->anchoredPosition;
    eng::Animator* clock = timerAnimator.get();
    // The clock's position is relative to its parent, so it can be added only when that parent is
    // the score. With the score at (0, -100) and the clock at (0, 60), the row goes to (0, -40);
    // otherwise it takes the score's own place.
    if (auto* c = clock ? clock->gameObject().getComponent<eng::RectTransform>() : nullptr;
        c && c->parentRectTransform() == score)
        top += c->anchoredPosition;
    row->setAnchoredPosition(top);
}

void InGameUI::OpenInGameUI() {
    if (GameUI* ui = The::GameUI.get())
        ui->SwitchScreens(this, false);
}

void InGameUI::update() {
    GameLogic* logic = The::GameLogic.get();
    if (logic && logic->playing && logic->GamePhase == Phase::Aim)
        SetIndicators();
}

// Shows saved coins minus those still flying: 120 saved with 15 in flight reads 105. The floor at
// 0 matters when coins are spent during a flight, since 10 saved with 30 in flight would read -20.
void InGameUI::SetCurrency() {
    if (eng::Text* text = currencyText.get()) {
        const GameUI* ui = The::GameUI.get();
        const int inFlight = ui ? ui->coinsInFlight() : 0;
        text->text = std::to_string(std::max(0, Var::saveData.coins - inFlight));
    }
    setActive(currencyObject, true);
}

void InGameUI::HideCurrency() {
    setActive(currencyObject, false);
}

void InGameUI::HideScore() {
    setActive(mainScoreObject, false);
}

// Markers below the target are shown, and those below the score get a filled ball. With five
// markers, a target of 3 and a score of 1, the first three appear, the first is filled, and the
// first two have a line to their neighbour. With setLine false, the lines keep their present fill.
void InGameUI::UpdateScorePoint(bool setLine) {
    setActive(simpleScoreObject, true);
    const int target = Var::GetGoalTarget(Var::saveData.match);
    const int score = GameLogic::Score();
    for (std::size_t i = 0; i < scorePoint.size(); ++i) {
        ScorePoint* marker = scorePoint[i].get();
        if (!marker)
            continue;
        const int index = static_cast<int>(i);
        marker->gameObject().setActive(index < target);
        // The second test covers a target larger than the marker array, where the last marker has
        // no neighbour to connect to.
        marker->ShowLine(index + 1 < target && i + 1 < scorePoint.size());
        marker->SetBall(index < score);
        if (setLine)
            marker->SetLine(index < score);
    }
    if (eng::Text* own = scoreText.get())
        own->text = std::to_string(GameLogic::score);
    if (eng::Text* theirs = enemyScoreText.get())
        theirs->text = std::to_string(GameLogic::enemyScore);
}

void InGameUI::ShowScoreParticle(int scorePointIndex) {
    // A remote level may have more stages than the scene has markers.
    ScorePoint* marker = slot(scorePoint, scorePointIndex);
    if (!marker)
        return;
    marker->SetBall(true);
    marker->PlayAnimation(true);
}

void InGameUI::HideArcTutorial() {
    if (GameUI* ui = The::GameUI.get())
        ui->DisableBackgroundFade();
    if (eng::Animator* hint = arcTutorial.get())
        hint->setTrigger("Hide");
}

void InGameUI::PlayWarningArcTutorial() {
    if (eng::Animator* hint = arcTutorial.get())
        hint->setTrigger("Warning");
}

void InGameUI::ShowClock(const std::string& minutes, const std::string& seconds,
                         const std::string& separator, bool digitsVisible, bool smallTimer) {
    // The pulse fires on the change to the small timer, not on each call while it lasts, and needs
    // visible digits at that moment. A call with smallTimer false arms it again.
    if (smallTimer && !smallTimerShown_) {
        if (eng::Animator* pulse = timerAnimator.get(); pulse && digitsVisible)
            pulse->setTrigger("Start");
    }
    smallTimerShown_ = smallTimer;
    const eng::math::Color colour = smallTimer ? smallTimerColor : timerColor;
    for (auto* label : {minutesText.get(), secondsText.get(), comaText.get()}) {
        if (label)
            label->color = colour;
    }
    if (eng::Text* m = minutesText.get()) {
        m->setEnabled(digitsVisible);
        m->text = minutes;
    }
    if (eng::Text* s = secondsText.get()) {
        s->setEnabled(digitsVisible);
        s->text = seconds;
    }
    // digitsVisible does not switch this label, so its text can stand without the digits.
    if (eng::Text* c = comaText.get())
        c->text = separator;
}

std::string InGameUI::DistanceText(float units) {
    // Rounds to the nearest whole number, halves away from zero: 12.4 gives "12 m" and 12.5 gives
    // "13 m".
    return std::to_string(static_cast<long long>(std::lround(units))) + " m";
}

// Solves for the s and t at which the segment between the lines is perpendicular to both. For a
// line through the origin along x and one through (3, 1, 0) along z, d is 1, s is 3 and t is 0,
// giving (3, 0, 0) and (3, 1, 0).
bool InGameUI::ClosestPointsOnTwoLines(glm::vec3& closestPointLine1, glm::vec3& closestPointLine2,
                                       glm::vec3 linePoint1, glm::vec3 lineVec1,
                                       glm::vec3 linePoint2, glm::vec3 lineVec2) {
    closestPointLine1 = glm::vec3(0.0f);
    closestPointLine2 = glm::vec3(0.0f);
    const float a = glm::dot(lineVec1, lineVec1);
    const float b = glm::dot(lineVec1, lineVec2);
    const float e = glm::dot(lineVec2, lineVec2);
    const float d = a * e - b * b;
    // d is zero for parallel lines or a zero direction, where no single pair exists; both outputs
    // then stay at the origin.
    if (d == 0.0f)
        return false;
    const glm::vec3 r = linePoint1 - linePoint2;
    const float c = glm::dot(lineVec1, r);
    const float f = glm::dot(lineVec2, r);
    const float s = (b * f - c * e) / d;
    const float t = (a * f - c * b) / d;
    closestPointLine1 = linePoint1 + lineVec1 * s;
    closestPointLine2 = linePoint2 + lineVec2 * t;
    return true;
}

// Gives the nearest teammates outside the view an arrow at the screen edge, with the distance left
// beyond it. Teammates already in view use up slots, so fewer arrows appear the more of them can
// be seen.
void InGameUI::SetIndicators() {
    LevelGenerator* generator = The::LevelGenerator.get();
    PlayerControl* player = The::PlayerControl.get();
    GameUI* ui = The::GameUI.get();
    eng::RectTransform* canvasRect = ui ? ui->canvasRectTransform.get() : nullptr;
    BaseControl* holder = player ? player->selectedBlock.get() : nullptr;
    if (!generator || !holder || !canvasRect)
        return;
    const glm::vec3 from = holder->transform().position();
    auto& characters = generator->AIControllers;
    // Sorts the generator's own list in place, nearest to the ball holder first, so other users of
    // that list see the new order. Empty references go last, which keeps the ordering consistent
    // for std::sort.
    std::sort(characters.begin(), characters.end(), [&](const auto& l, const auto& r) {
        const BaseControl* a = l.get();
        const BaseControl* b = r.get();
        if (!a || !b)
            return a != nullptr;
        return glm::distance(a->transform().position(), from) <
               glm::distance(b->transform().position(), from);
    });
    // Hidden before the early returns below, so arrows from the last frame do not linger when none
    // are needed.
    for (auto& indicator : indicators)
        setActive(indicator, false);

    const glm::vec2 canvasSize = canvasRect->size();
    const glm::vec2 indicatorSize = indicatorRect ? indicatorRect->size() : glm::vec2(0.0f);
    // Half the canvas height less half an indicator. A height of 1280 with an indicator of 80
    // gives 600, so teammates projected beyond 600 above or below the centre get no arrow.
    const float band = canvasSize.y * 0.5f - indicatorSize.y * 0.5f;
    int seen = 0;
    struct Candidate {
        BaseControl* mate;
        float canvasX;
    };
    std::vector<Candidate> candidates;
    for (auto& ref : characters) {
        BaseControl* c = ref.get();
        if (!c || c == holder || !dynamic_cast<FriendlyControl*>(c))
            continue;
        if (c->isSeen()) {
            if (++seen >= kIndicatorSlots)
                return;
            continue;
        }
        const glm::vec2 p =
            UI::WorldToCanvas(indicatorRect.get(), c->transform().position(), *canvasRect, true);
        if (p.y >= -band && p.y <= band)
            candidates.push_back({c, p.x});
    }

    const eng::Camera* camera = eng::Camera::main();
    if (!camera)
        return;
    const eng::FrustumPlanes planes = camera->frustumPlanes();
    // Candidates keep the sorted order, so the free slots go to the nearest ones. With two slots
    // and one teammate in view, one arrow is left.
    for (int h = 0; h < kIndicatorSlots - seen && h < static_cast<int>(candidates.size()); ++h) {
        const Candidate& candidate = candidates[static_cast<std::size_t>(h)];
        const glm::vec3 target = candidate.mate->transform().position();
        const glm::vec3 direction = glm::normalize(target - from);
        const bool right = candidate.canvasX > 0.0f;
        const eng::Plane& side = planes[right ? 1 : 0];
        // Points p on the plane satisfy dot(normal, p) + distance = 0. A normal of (1, 0, 0) with
        // distance 5 gives (-5, 0, 0).
        const glm::vec3 planePoint = -side.normal * side.distance;
        // Perpendicular to both the normal and the up axis, so this line runs level within the
        // side plane.
        const glm::vec3 planeLine = glm::normalize(glm::cross(side.normal, glm::vec3(0, 1, 0)));
        glm::vec3 exit, onPass;
        // exit is the point on that level line closest to the pass, which marks where the pass
        // leaves the view.
        ClosestPointsOnTwoLines(exit, onPass, planePoint, planeLine, from, direction);

        if (eng::Image* arrow = slot(indicatorImages, h)) {
            if (eng::RectTransform* rt = arrow->rectTransform())
                rt->setAnchoredPosition(
                    {right ? imageOffset : -imageOffset, rt->anchoredPosition.y});
        }
        // Measured from the edge of the view to the teammate, not from the ball holder.
        if (eng::Text* label = slot(distance, h))
            label->text = DistanceText(glm::distance(exit, target));
        eng::GameObject* indicator = slot(indicators, h);
        if (!indicator)
            continue;
        glm::vec2 at = UI::WorldToCanvas(nullptr, exit, *canvasRect, false);
        // Clamped by the indicator's size so that the whole widget stays on the canvas.
        at = UI::ClampInside(at, indicatorSize, canvasSize);
        if (auto* rt = indicator->getComponent<eng::RectTransform>())
            rt->setAnchoredPosition(at);
        indicator->setActive(true);
        // The rotation follows the side where the indicator ended up after clamping, not the
        // earlier left or right choice.
        if (eng::Image* arrow = slot(indicatorImages, h))
            arrow->transform().setLocalEulerAngles({0.0f, 0.0f, at.x > 0.0f ? 90.0f : -90.0f});
    }
}

}  // namespace striker
