/*
 * Draws one marker of the progress row by switching images on and off, swapping the ball's sprite
 * and filling the line to the next marker. The sprites come from the in-game display, and the
 * current level decides between balls and targets. The line's fill has two writers: SetLine sets
 * it at once, while PlayAnimation starts a coroutine that rewrites it each frame, so a SetLine
 * call during the animation is soon overwritten.
 */
#include "game/ui/score_point.h"

#include "engine/anim/animator.h"
#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered = eng::reflect<ScorePoint>("ScorePoint")
                                             .field("animator", &ScorePoint::animator)
                                             .field("ballShadow", &ScorePoint::ballShadow)
                                             .field("cupShadow", &ScorePoint::cupShadow)
                                             .field("ballGlow", &ScorePoint::ballGlow)
                                             .field("ball", &ScorePoint::ball)
                                             .field("lineShadow", &ScorePoint::lineShadow)
                                             .field("whiteLine", &ScorePoint::whiteLine)
                                             .field("line", &ScorePoint::line)
                                             .field("cup", &ScorePoint::cup)
                                             .field("particle", &ScorePoint::particle)
                                             .field("fillCurve", &ScorePoint::fillCurve);

// Switches the image's whole game object, so its children go with it; an unset reference is
// ignored.
void show(const eng::Ref<eng::Image>& image, bool visible) {
    if (eng::Image* i = image.get())
        i->gameObject().setActive(visible);
}

// Without a game logic the level counts as an ordinary one, which selects the ball sprites.
bool inBonusLevel() {
    const GameLogic* logic = The::GameLogic.get();
    return logic && logic->isBonusLevel;
}

}  // namespace

void ScorePoint::SetBall(bool goal) {
    show(cup, false);
    show(cupShadow, false);
    eng::Image* picture = ball.get();
    const GameUI* ui = The::GameUI.get();
    const InGameUI* display = ui ? ui->screens.inGameUI.get() : nullptr;
    // The cup is already hidden at this point; without a display to take sprites from, the ball
    // keeps its present picture.
    if (!picture || !display)
        return;
    const bool bonus = inBonusLevel();
    if (goal)
        picture->sprite = bonus ? display->goldenTarget : display->goldenBall;
    else
        picture->sprite = bonus ? display->grayTarget : display->grayBall;
}

void ScorePoint::SetCup() {
    show(ballShadow, false);
    show(ballGlow, false);
    show(ball, false);
    show(cupShadow, true);
    show(cup, true);
}

void ScorePoint::SetLine(bool goal) {
    if (eng::Image* l = line.get())
        l->fillAmount = goal ? 1.0f : 0.0f;
}

void ScorePoint::SetLineWidth(float width) {
    // The shadow decides for all three images: if it is unset, the line and the white line are not
    // resized either.
    if (!lineShadow)
        return;
    for (eng::Image* image : {lineShadow.get(), line.get(), whiteLine.get()}) {
        eng::RectTransform* rt = image ? image->rectTransform() : nullptr;
        if (!rt)
            continue;
        // Each image keeps its own height, and all get the same width and offset so that they stay
        // aligned.
        rt->setSize({width, rt->size().y});
        rt->setAnchoredPosition({10.0f, 0.0f});
    }
}

void ScorePoint::ShowLine(bool visible) {
    show(lineShadow, visible);
    show(whiteLine, visible);
    show(line, visible);
}

void ScorePoint::PlayAnimation(bool lineAnimation) {
    if (eng::Animator* a = animator.get())
        a->setTrigger("Glow");
    if (lineAnimation && line && gameObject().activeInHierarchy()) {
        // Stops a fill that is still running, or two coroutines would write the same fill amount.
        stopCoroutine(fill_);
        fill_ = startCoroutine(FillLine());
    }
}

eng::Routine ScorePoint::FillLine() {
    // Here t counts seconds, so the fill lasts about one second. At 0.25 seconds a frame it writes
    // the values for 0, 0.25, 0.5 and 0.75, then leaves the loop.
    for (float t = 0.0f; t < 1.0f; t += eng::Time::deltaTime()) {
        if (eng::Image* l = line.get())
            l->fillAmount = fillCurve.keys.empty() ? t : fillCurve.evaluate(t);
        co_await eng::NextFrame{};
    }
    // The loop ends before t = 1 is drawn, so the final value is written here; with a curve it is
    // the curve's value at 1.
    if (eng::Image* l = line.get())
        l->fillAmount = fillCurve.keys.empty() ? 1.0f : fillCurve.evaluate(1.0f);
}

}  // namespace striker
