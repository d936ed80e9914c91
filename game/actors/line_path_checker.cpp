/*
 * Stretches a trigger box along a ground pass and picks the line's gradient from the characters
 * and obstacles in it. PathZone keeps the lists and calls back after each entry or exit, and the
 * nearest listed opponent is then weighed against the nearest teammate.
 */
#include "game/actors/line_path_checker.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/actors/player_control.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<LinePathChecker>("LinePathChecker")
                                             .field("boxCollider", &LinePathChecker::boxCollider);

// Gives infinity for a list that is empty or holds only null references, so such a list never wins
// a strict comparison.
float Nearest(const std::vector<eng::Ref<eng::GameObject>>& list, glm::vec3 from) {
    float best = std::numeric_limits<float>::infinity();
    for (const auto& o : list) {
        if (o)
            best = std::min(best, glm::distance(o->transform().position(), from));
    }
    return best;
}
}  // namespace

void LinePathChecker::awake() {
    if (!boxCollider)
        boxCollider = getComponent<eng::BoxCollider>();
}

void LinePathChecker::onEnable() {
    enemiesInZone.clear();
    friendlyInZone.clear();
    if (The::PlayerControl)
        SetColor();
}

void LinePathChecker::SetSize(float size) {
    eng::BoxCollider* box = boxCollider.get();
    if (!box)
        return;
    const glm::vec3 s = box->size();
    const glm::vec3 c = box->center();
    box->setSize({s.x, s.y, size});
    // Half the length plus 1 keeps the near face at z = 1: a size of 10 puts the centre at 6, and
    // the box spans 1 to 11.
    box->setCenter({c.x, c.y, size * 0.5f + 1.0f});
}

void LinePathChecker::SetColor() {
    PlayerControl* player = The::PlayerControl.get();
    if (!player)
        return;
    // Distances count from the aiming object, which AimUpdate keeps at the striker's position.
    const glm::vec3 from = player->transform().position();
    const bool enemies = !enemiesInZone.empty();
    const bool friends = !friendlyInZone.empty();
    // Whoever is nearer the striker gets the ball first; a tie goes to the teammate.
    const bool enemyWins =
        enemies && (!friends || Nearest(enemiesInZone, from) < Nearest(friendlyInZone, from));
    if (enemyWins)
        player->SetLineGradient(player->enemyFloorGradient);
    else if (friends)
        player->SetLineGradient(player->friendlyFloorGradient);
    else
        player->SetLineGradient(player->neutralFloorGradient);
}

}  // namespace striker
