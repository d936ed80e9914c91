/*
 * Tracks who is inside a shot's trigger volume and changes their looks to match. Entry and exit
 * sort an object by the same tests in the same order, so an exit finds the list its entry used.
 * Both handlers end in Recolor, where the derived class picks the line's colour from the updated
 * lists. ResetColors undoes the looks of everyone at once, without recolouring the line.
 */
#include "game/actors/path_zone.h"

#include <algorithm>

#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/actors/base_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/field/animated_obstacle.h"

namespace striker {
namespace {
bool NameHas(const eng::GameObject& object, const char* part) {
    return object.name.find(part) != std::string::npos;
}

// The goalkeeper is recognised by the name of its topmost ancestor, so a collider on a child
// object counts too. An object without a parent is its own root.
const eng::GameObject& RootOf(const eng::GameObject& object) {
    const eng::Transform* t = &object.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject();
}

BaseControl* CharacterOf(const eng::GameObject& object) {
    return object.getComponentInParent<BaseControl>(true);
}

void Ring(BaseControl* striker, eng::math::Color color) {
    if (striker)
        striker->ChangeCircleColor(color);
}

// A moving block that ends the play when the ball meets it stands in the way like an opponent.
AnimatedObstacle* BlockOf(const eng::GameObject& object) {
    // An obstacle without outOfBounds gives null, so entry and exit both ignore it.
    auto* block = object.getComponent<AnimatedObstacle>();
    return block && block->outOfBounds ? block : nullptr;
}

// The flash over a teammate who would receive the ball.
void FlashReceiver(const BaseControl& mate) {
    constexpr float kFlashSeconds = 1.0f;
    ParticleControler* effects = The::particleControler.get();
    eng::GameObject* light = effects ? effects->collisionLight.get() : nullptr;
    if (!light)
        return;
    // A copy of its own, so flashes over several teammates do not take the one effect away.
    if (eng::GameObject* flash = eng::instantiate(light))
        effects->ShowDestroyParticle(flash, mate.transform().position(), kFlashSeconds);
}
}  // namespace

// Null between a normal kick and the next reception, since the shot clears selectedBlock; Ring
// accepts that.
BaseControl* PathZone::Striker() {
    PlayerControl* player = The::PlayerControl.get();
    return player ? static_cast<BaseControl*>(player->selectedBlock.get()) : nullptr;
}

bool PathZone::Listed(const std::vector<eng::Ref<eng::GameObject>>& list,
                      const eng::GameObject* object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == object; });
}

void PathZone::Unlist(std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject* object) {
    // Null references are dropped along with the object asked for, so stale entries do not keep a
    // list from becoming empty.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& r) { return !r || r.get() == object; }),
               list.end());
}

void PathZone::NormalLook(BaseControl* character) {
    const ResourceManager* r = The::resourceManager.get();
    if (character && r)
        character->HighlightPlayer(r->baseCircleColor, r->baseEmissionColor);
}

void PathZone::onTriggerEnter(eng::Collider& collider) {
    const eng::GameObject& other = collider.gameObject();
    const ResourceManager* r = The::resourceManager.get();
    BaseControl* striker = Striker();
    BaseControl* character = CharacterOf(other);
    if (NameHas(other, "Enemy")) {
        // Listing goes by object, not by collider, so one with several colliders in the volume
        // blinks once.
        if (!Listed(enemiesInZone, &other)) {
            if (character && r)
                character->BlinkAnimation(r->enemyCircleColor, r->enemyEmissionColor);
            if (r)
                Ring(striker, r->enemyCircleColor);
            enemiesInZone.emplace_back(const_cast<eng::GameObject*>(&other));
        }
    } else if (NameHas(RootOf(other), "Goalie")) {
        // A goalkeeper blinks like an opponent, but the striker's ring keeps its colour.
        if (!Listed(enemiesInZone, &other)) {
            if (character && r)
                character->BlinkAnimation(r->enemyCircleColor, r->enemyEmissionColor);
            enemiesInZone.emplace_back(const_cast<eng::GameObject*>(&other));
        }
    } else if (NameHas(other, "Friendly")) {
        if (!Listed(friendlyInZone, &other)) {
            friendlyInZone.emplace_back(const_cast<eng::GameObject*>(&other));
            // The striker can stand in the volume too. It is listed as friendly but is not marked
            // as the receiver of its own shot.
            if (character && character != striker && r) {
                Ring(striker, r->friendlyCircleColor);
                character->HighlightPlayer(r->friendlyCircleColor, r->friendlyEmissionColor);
                FlashReceiver(*character);
                // Exit and ResetColors put the queue back to 3000.
                if (liftsTeammates())
                    character->ChangeRenderQueue(4000);
            }
        }
    } else if (BlockOf(other) && !Listed(enemiesInZone, &other)) {
        enemiesInZone.emplace_back(const_cast<eng::GameObject*>(&other));
    }
    Recolor();
}

void PathZone::onTriggerExit(eng::Collider& collider) {
    const eng::GameObject& other = collider.gameObject();
    const ResourceManager* r = The::resourceManager.get();
    BaseControl* striker = Striker();
    BaseControl* character = CharacterOf(other);
    if (NameHas(other, "Enemy")) {
        if (Listed(enemiesInZone, &other)) {
            // The looks are restored only for a listed object, so an exit that comes after
            // ResetColors has emptied the lists changes nothing.
            NormalLook(character);
            if (ringBackOnEnemyExit() && r)
                Ring(striker, r->baseCircleColor);
            Unlist(enemiesInZone, &other);
        }
    } else if (NameHas(RootOf(other), "Goalie")) {
        if (Listed(enemiesInZone, &other)) {
            NormalLook(character);
            Unlist(enemiesInZone, &other);
        }
    } else if (NameHas(other, "Friendly")) {
        if (Listed(friendlyInZone, &other)) {
            // For the landing marker, the striker's own exit leaves all looks alone, because its
            // entry changed none and a highlighted teammate may still be inside. The path checker
            // restores them whoever leaves.
            const bool giveBack = !liftsTeammates() || character != striker;
            if (giveBack) {
                if (r)
                    Ring(striker, r->baseCircleColor);
                NormalLook(character);
                if (liftsTeammates() && character)
                    character->ChangeRenderQueue(3000);
            }
            Unlist(friendlyInZone, &other);
        }
    } else if (BlockOf(other) && Listed(enemiesInZone, &other)) {
        Unlist(enemiesInZone, &other);
    }
    // This comes after the unlisting, so the colour no longer counts the one that left.
    Recolor();
}

void PathZone::ResetColors() {
    const ResourceManager* r = The::resourceManager.get();
    for (const auto& e : enemiesInZone) {
        if (!e)
            continue;
        // The opponents' list also holds obstacles, which have no BaseControl; those get their
        // base emission back instead.
        if (BaseControl* character = CharacterOf(*e))
            NormalLook(character);
        else if (AnimatedObstacle* block = e->getComponent<AnimatedObstacle>(); block && r)
            block->ChangeEmissionColor(r->baseEmissionColor);
    }
    enemiesInZone.clear();
    bool hadTeammate = false;
    for (const auto& f : friendlyInZone) {
        if (!f)
            continue;
        // Counts live entries only, the striker among them. The ring then goes back once after the
        // loop, however many teammates were listed.
        hadTeammate = true;
        BaseControl* character = CharacterOf(*f);
        NormalLook(character);
        if (liftsTeammates() && character && character != Striker())
            character->ChangeRenderQueue(3000);
    }
    if (hadTeammate && r)
        Ring(Striker(), r->baseCircleColor);
    friendlyInZone.clear();
}

}  // namespace striker
