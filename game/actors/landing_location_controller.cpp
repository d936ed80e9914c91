/*
 * Fades the landing marker in and out and tints it and the aim arc by who is listed in its zone.
 * Activating the object starts the fade in through onEnable, and a finished fade out deactivates
 * it again, so onDisable does the clean-up. The two coroutine handles double as state: update
 * leaves the alpha alone while either is set, and hiding does nothing while a fade out is under
 * way.
 */
#include "game/actors/landing_location_controller.h"

#include <algorithm>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/player_control.h"
#include "game/core/the.h"

namespace striker {
namespace {
using L = LandingLocationController;
[[maybe_unused]] const bool registered = eng::reflect<L>("LandingLocationController")
                                             .field("fadeInCurve", &L::fadeInCurve)
                                             .field("fadeOutCurve", &L::fadeOutCurve)
                                             .field("spriteRenderer", &L::spriteRenderer)
                                             .field("alphaMultiplier", &L::alphaMultiplier)
                                             .field("neutralColor", &L::neutralColor)
                                             .field("enemyColor", &L::enemyColor)
                                             .field("friendlyColor", &L::friendlyColor);
}  // namespace

void LandingLocationController::awake() {
    The::landingLocationIndicator = this;
    if (!spriteRenderer)
        spriteRenderer = gameObject().getComponentInChildren<eng::SpriteRenderer>(true);
    // The sprite's authored alpha is read here, before any fade overwrites it, and stays the full
    // value that the fades and update scale.
    if (spriteRenderer)
        targetAlpha = startAlpha = spriteRenderer->color.a;
    gameObject().setActive(false);
}

void LandingLocationController::update() {
    // Outside a fade the alpha is rewritten each frame, so a change of alphaMultiplier during
    // aiming shows at once. A fade applies the multiplier itself.
    if (!fadeInCoroutine && !fadeOutCoroutine)
        SetAlpha(startAlpha * alphaMultiplier);
}

void LandingLocationController::onEnable() {
    enemiesInZone.clear();
    friendlyInZone.clear();
    SetCircleColor();
    // Starting from zero keeps the marker from showing at its old alpha before the fade takes
    // over.
    SetAlpha(0.0f);
    stopCoroutine(fadeOutCoroutine);
    fadeInCoroutine = startCoroutine(Fade(0.3f, true));
}

void LandingLocationController::onDisable() {
    fadeInCoroutine = {};
    fadeOutCoroutine = {};
    ResetColors();
    SetCircleColor();
}

void LandingLocationController::HideLandingLocation() {
    // The aiming code calls this each frame of a ground pass, so a fade out already running must
    // not be restarted.
    if (!gameObject().activeSelf() || fadeOutCoroutine)
        return;
    stopCoroutine(fadeInCoroutine);
    fadeOutCoroutine = startCoroutine(Fade(0.15f, false));
}

void LandingLocationController::ShowLandingLocation() {
    if (!gameObject().activeSelf()) {
        // Activation runs onEnable, which starts the fade in, so nothing more is to be done here.
        gameObject().setActive(true);
        return;
    }
    if (fadeOutCoroutine) {
        stopCoroutine(fadeOutCoroutine);
        fadeOutCoroutine = {};
        fadeInCoroutine = startCoroutine(Fade(0.3f, true));
    }
}

eng::Routine LandingLocationController::Fade(float duration, bool in) {
    const eng::math::AnimationCurve& curve = in ? fadeInCurve : fadeOutCurve;
    float elapsed = 0.0f;
    for (;;) {
        const float t = std::min(elapsed / duration, 1.0f);
        // Without authored curves the marker fades linearly.
        const float shape = curve.keys.empty() ? (in ? t : 1.0f - t) : curve.evaluate(t);
        // With no curve, 0.15 s into a 0.3 s fade in gives t = 0.5; a target of 0.8 and a
        // multiplier of 0.5 then give an alpha of 0.2. The value for t = 1 is written before the
        // loop ends.
        SetAlpha(shape * targetAlpha * alphaMultiplier);
        if (t >= 1.0f)
            break;
        co_await eng::NextFrame{};
        elapsed += eng::Time::unscaledDeltaTime();
    }
    if (in) {
        fadeInCoroutine = {};
    } else {
        fadeOutCoroutine = {};
        gameObject().setActive(false);
    }
}

bool LandingLocationController::IsInGoalArea() const {
    for (eng::Collider* c : eng::Physics::overlapSphere(transform().position(), 1.0f)) {
        if (c->gameObject().compareTag("goalArea"))
            return true;
    }
    return false;
}

void LandingLocationController::SetCircleColor() {
    PlayerControl* player = The::PlayerControl.get();
    if (!player)
        return;
    eng::math::Color color = neutralColor;
    // One opponent outweighs any number of teammates here; distance plays no part, unlike on the
    // ground line.
    if (!enemiesInZone.empty()) {
        color = enemyColor;
        player->SetAirGradient(player->enemyAirGradient);
    } else if (friendlyInZone.empty()) {
        player->SetAirGradient(player->neutralAirGradient);
    } else {
        color = friendlyColor;
        player->SetAirGradient(player->friendlyAirGradient);
    }
    if (eng::SpriteRenderer* sprite = spriteRenderer.get()) {
        // Only the tint changes; the alpha belongs to the fades and update.
        color.a = sprite->color.a;
        sprite->color = color;
    }
}

void LandingLocationController::SetAlpha(float alpha) {
    if (eng::SpriteRenderer* sprite = spriteRenderer.get())
        sprite->color.a = alpha;
}

}  // namespace striker
