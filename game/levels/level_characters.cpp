// Characters and goals of the level generator: both goals, both goalkeepers, the stage's
// teammates and opponents with their stats and kits, the goal target and the first striker.
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/player_control.h"
#include "game/audio_fx/effect_components.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/field/goal_controller.h"
#include "game/field/goal_script.h"
#include "game/field/near_goal_fade.h"
#include "game/levels/fan_controller.h"
#include "game/levels/field_controller.h"
#include "game/levels/goal_targets.h"
#include "game/levels/level_generator.h"
#include "game/levels/played_level.h"
#include "game/levels/team_look.h"
#include "game/services/tessel.h"

namespace striker {
namespace {

const glm::quat kNoRotation = glm::identity<glm::quat>();

// Null stats leave the character with the stats its template carries.
void ApplyStats(BaseControl& c, const Player* stats) {
    if (stats)
        c.SetStats(*stats);
}

// Clones the first target template of the layout under holder. Templates are named after their
// layout ("Target" and the layout's name), which spares cloning the others to look.
bool PlaceTarget(const std::vector<eng::Prefab>& templates, TargetType type,
                 eng::GameObject& holder) {
    // The name only decides which template is tried first. The clone's own targetType has the last
    // word, so a wrongly named template costs an extra clone but is not accepted for the wrong
    // layout.
    const std::string expected = "Target" + TargetTypeName(type);
    auto fits = [&](const eng::Prefab& prefab) {
        eng::GameObject* target = eng::instantiate(prefab, &holder.transform());
        auto* kind = target ? target->getComponent<GoalTargets>() : nullptr;
        if (kind && kind->targetType == type)
            return true;
        // A rejected clone is already parented to the holder, so it is removed at once, before the
        // next template is tried.
        if (target)
            eng::World::instance().destroyImmediate(target);
        return false;
    };
    for (const eng::Prefab& prefab : templates) {
        if (prefab.name == expected && fits(prefab))
            return true;
    }
    // The second pass covers templates named differently. Those with the expected name were tried
    // above and are skipped, as are unset entries. When none fits, the holder ends up without a
    // target and the caller records none.
    for (const eng::Prefab& prefab : templates) {
        if (prefab.name != expected && prefab.get() && fits(prefab))
            return true;
    }
    return false;
}

// The goalkeeper and all teammates share the first entry of Players. Null, for no match controller
// or an empty list, makes ApplyStats keep the template stats.
const Player* TeamStats() {
    GameLogic* logic = The::GameLogic.get();
    return logic && !logic->Players.empty() ? logic->Players.front() : nullptr;
}

}  // namespace

// Moves the opponents' goal to z = halfLength and copies it to -halfLength, so 50 gives goals at
// 50 and -50. The goalkeeper points are shifted in place with +=, so a second call on the same
// generator would shift them twice. It must run before PlaceCharacters, which reads allyGoal and
// the shifted goalieSpawn.
void LevelGenerator::PlaceGoals(float halfLength, const LevelColors* scheme) {
    eng::GameObject* opponents = goal.get();
    if (!opponents) {
        eng::log::error("The level generator has no goal");
        return;
    }
    const glm::vec3 at(0.0f, Var::GOAL_Y_OFFSET, halfLength);
    opponents->transform().setPosition(at);
    // The goal area is authored relative to the goal; from here on it is in world space.
    for (glm::vec3* p :
         {&goalieSpawn, &goalieForwardCap, &goalieBackwardCap, &goalieLeftCap, &goalieRightCap})
        *p += at;
    GoalScript* script = opponents->getComponentInChildren<GoalScript>();
    goalScript = script;
    // Without a GoalScript only the back point and the tint are lost; the player's goal is still
    // created.
    if (script) {
        goalBackPoint = script->goalBackPoint;
        if (scheme) {
            // Both goals are tinted: the player's goal is a copy made below.
            if (eng::MeshRenderer* ground = script->goalField.get())
                ground->material()->color = scheme->goalieFieldColor;
            if (eng::MeshRenderer* frame = script->goal.get())
                frame->material()->color = scheme->goalColor;
        }
    }
    // The copy is made after the tint, so it starts from the finished goal, and the half turn
    // about y makes it face the other way, towards the opponents' end.
    allyGoal = eng::instantiate(opponents, glm::vec3(0.0f, Var::GOAL_Y_OFFSET, -halfLength),
                                glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    eng::GameObject* own = allyGoal.get();
    if (!own)
        return;
    own->name = "AllyGoal";
    // The copy starts out with the opponents' settings, so its triggers have to be switched to the
    // player's side here. The original goal keeps its own flags.
    for (GoalController* trigger : own->getComponentsInChildren<GoalController>(true))
        trigger->isAlly = true;
    for (ParticleTriggerCheck* net : own->getComponentsInChildren<ParticleTriggerCheck>(true))
        net->shoudPlay = false;
    if (GoalScript* ownScript = own->getComponentInChildren<GoalScript>()) {
        ownScript->SetupPlayerGoal();
        if (eng::MeshRenderer* frame = ownScript->goal.get())
            frame->gameObject().addComponent<NearGoalFade>();
    }
}

// Creates the own goalkeeper, the goal target, the stage's characters and the opposing goalkeeper,
// and fills teammates, enemies and AIControllers. DressOwnSide comes last because it walks
// allyGoalie and teammates. What was really placed is noted in played.
void LevelGenerator::PlaceCharacters(const Level& level, const BigGameLevel* big,
                                     FieldController& field, PlayedLevel& played) {
    const SaveData& save = Var::saveData;
    const TesselGameConfig& config = Tessel::gameConfig();
    GameLogic* logic = The::GameLogic.get();

    // 13. The own goalkeeper.
    const float ownGoalZ = allyGoal ? allyGoal->transform().position().z : 0.0f;
    // An unnamed template means no own goalkeeper, and later steps test allyGoalie for that. The
    // keeper stands ALLY_GOALIE_Z_OFFSET away from the own goal, or from z = 0 when that goal is
    // missing.
    if (!allyGoalieTemplate.name.empty())
        allyGoalie = eng::instantiate(
            allyGoalieTemplate, glm::vec3(0.0f, Var::Y_ALIGN, ownGoalZ + Var::ALLY_GOALIE_Z_OFFSET),
            kNoRotation);
    if (eng::GameObject* keeper = allyGoalie.get()) {
        if (auto* c = keeper->getComponent<BaseControl>())
            ApplyStats(*c, TeamStats());
    }

    // 15. The goal target.
    const bool targetAllowed = !field.targetType.empty() && save.tutorialPassed && !big &&
                               save.passedLevels >= config.target_appear_level;
    // Targets appear only outside big games, after the tutorial and from target_appear_level on,
    // and only on stages that list a layout.
    if (targetAllowed) {
        const TargetType type = field.targetType[static_cast<std::size_t>(
            eng::Random::range(0, static_cast<int>(field.targetType.size())))];
        GoalScript* script = goalScript.get();
        eng::GameObject* holder = script ? script->targetParent.get() : nullptr;
        // Without a GoalScript or its target parent, the target hangs directly on the opponents'
        // goal.
        if (!holder)
            holder = goal.get();
        // The type is recorded only when a fitting clone is in place, so played.goalTarget never
        // names a target that failed to appear.
        if (holder && PlaceTarget(goalTargets, type, *holder))
            played.goalTarget = type;
    }

    // 16. The stage's characters, then the opposing goalkeeper after the first of them.
    auto placeGoalie = [&] {
        // Both tests leave enemyGoalie and played.goalie unset, so an open goal is a normal
        // outcome, not an error.
        if (!field.hasGoalie || save.match < config.goalie_start_level)
            return;
        if (goalieTemplate.name.empty()) {
            eng::log::warning("No goalkeeper template; the goal stays open");
            return;
        }
        // Height is 0 instead of goalieSpawn.y, because PlaceGoals has added GOAL_Y_OFFSET to the
        // spawn point.
        eng::GameObject* keeper = eng::instantiate(
            goalieTemplate, glm::vec3(goalieSpawn.x, 0.0f, goalieSpawn.z), kNoRotation);
        auto* goalie = keeper ? keeper->getComponent<GoalieControl>() : nullptr;
        if (!goalie) {
            eng::log::error("The goalkeeper template has no GoalieControl");
            return;
        }
        DressOpponent(*goalie, level, big);
        enemyGoalie = goalie;
        goalie->ableToMove = true;
        const float speed = CalculateGoalieSpeed();
        // Within the regular list's length the level's authored intelligence is used; past it, a
        // value computed from the match number. With 20 regular levels, match 20 tests 19 < 20 and
        // is authored, while match 21 tests 20 < 20 and is computed. The test looks at the match
        // number, not the kind of level, so big and bonus games follow it too.
        if (logic && save.match - 1 < static_cast<int>(logic->levels.size()))
            goalie->SetStats(speed, 0.0f, level.enemyGoalieIntelligence, 0.0f);
        else
            goalie->SetStats(
                speed, 1.0f,
                Var::GetIntelligence(static_cast<float>(save.match)) * Var::GOALIE_INT_MULTIPLIER,
                0.0f);
        // Read back from the goalkeeper after SetStats, so the record holds the values it really
        // plays with.
        played.goalie = PlayedLevel::GoalieStats{goalie->speed, goalie->strength,
                                                 goalie->intelligence, goalie->defence};
        // The goalkeeper is listed as an opponent too, so StartEnemyRangeIncrease and
        // StopEnemyRangeIncrease reach it.
        enemies.emplace_back(goalie);
        AIControllers.emplace_back(goalie);
    };
    // The list is taken before the opposing goalkeeper exists, so the loop does not shift, restat
    // or list that keeper a second time.
    const std::vector<BaseControl*> characters =
        field.gameObject().getComponentsInChildren<BaseControl>();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        BaseControl& c = *characters[i];
        eng::Transform& t = c.transform();
        // Each character is moved at random around its place on the stage: an xOffset of 2 gives a
        // shift between -2 and 2, and 0 gives none. Mirroring has already happened, so the shift
        // starts from the mirrored place.
        t.setPosition(t.position() + glm::vec3(eng::Random::range(-c.xOffset, c.xOffset), 0, 0));
        t.setPosition(t.position() + glm::vec3(0, 0, eng::Random::range(-c.zOffset, c.zOffset)));
        AIControllers.emplace_back(&c);
        // A character that is neither friendly nor an enemy goes into AIControllers only and keeps
        // its template stats and look.
        if (auto* mate = dynamic_cast<FriendlyControl*>(&c)) {
            ApplyStats(*mate, TeamStats());
            teammates.emplace_back(mate);
        } else if (auto* opponent = dynamic_cast<EnemyControl*>(&c)) {
            opponent->SetStats(level.enemySpeed, 0.0f, level.enemyIntelligence, 0.0f);
            DressOpponent(*opponent, level, big);
            enemies.emplace_back(opponent);
        }
        // The goalkeeper therefore sits second in AIControllers: stage characters A, B, C give A,
        // keeper, B, C. Moving this call changes the order that users of the lists see.
        if (i == 0)
            placeGoalie();
    }
    // On a stage without characters the loop body never runs, so the goalkeeper is placed here.
    if (characters.empty())
        placeGoalie();
    // The player's side keeps its template look where no skin has the selected key.
    DressOwnSide(false);
}

// Chooses who starts with the ball. A valid lastPlayerIndex resumes from that teammate; a negative
// one, or one past the list, starts from the own goalkeeper. It needs teammates and allyGoalie
// filled, so it follows PlaceCharacters.
void LevelGenerator::HandBallToFirstStriker() {
    GameLogic* logic = The::GameLogic.get();
    FriendlyControl* striker = nullptr;
    const int last = GameLogic::lastPlayerIndex;
    // With three teammates, index 2 resumes from the third, while index 3 is logged and play
    // starts from the goalkeeper.
    if (last < 0 || last >= static_cast<int>(teammates.size())) {
        if (last >= 0)
            eng::log::error("Checkpoint teammate ", last, " is not on this stage; starting over");
        if (!Var::saveData.tutorialPassed) {
            Var::FIRST_ENTER = true;
            if (!teammates.empty() && teammates.back() && allyGoalie) {
                glm::vec3 to = allyGoalie->transform().position() - transform().position();
                to.y = 0.0f;
                // A zero vector cannot be normalised, so the teammate keeps its rotation when
                // there is no horizontal direction.
                if (glm::length(to) > 1e-4f)
                    teammates.back()->transform().setRotation(
                        eng::math::lookRotation(glm::normalize(to)));
            }
        }
        striker = allyGoalie ? allyGoalie->getComponent<FriendlyControl>() : nullptr;
    } else {
        // When play resumes from a teammate, the own goalkeeper is hidden and the first pass and
        // the stadium showing are switched off, as these belong to a fresh start.
        if (allyGoalie)
            allyGoalie->setActive(false);
        if (logic)
            logic->firstPass = false;
        GameLogic::showStadiumNeeded = false;
        striker = teammates[static_cast<std::size_t>(last)].get();
    }
    firstStriker_ = striker;
    // The striker may be null, for instance without an own goalkeeper, and the player control is
    // then not given one.
    if (PlayerControl* control = The::PlayerControl.get(); control && striker)
        control->SetData(striker);
}

void LevelGenerator::DressOpponent(BaseControl& c, const Level& level,
                                   const BigGameLevel* big) const {
    if (big) {
        // A big game's opponents wear their team's shirt; without one, the template look.
        const ShirtSkin* shirt = teamLook::BigGameShirt(big);
        const LevelColors* scheme = big->levelColors;
        if (shirt && scheme)
            c.SetSkin(eng::AssetDatabase::instance().find<eng::Material>(scheme->enemyMaterial),
                      shirt->texture, shirt->color);
        return;
    }
    // Outside big games the shared enemy material takes the level's enemyColor. Without a resource
    // manager or a material name, the template look stays.
    ResourceManager* resources = The::resourceManager.get();
    if (resources && !resources->enemyBaseMaterial.empty())
        c.SetSkin(eng::AssetDatabase::instance().find<eng::Material>(resources->enemyBaseMaterial),
                  level.enemyColor);
}

// Can be repeated on a built level. A null shirt or hat leaves that part as it is. During
// generation it runs before SpawnFans, so the fans spawned there are reached only by a later call.
void LevelGenerator::DressOwnSide(bool firstWhenNone) {
    const ShirtSkin* shirt =
        teamLook::FindShirt(teamLook::OwnShirtKey(bigGameLevel_), firstWhenNone);
    const HatSkin* hat = teamLook::FindHat(Var::saveData.selectedHatSkin, firstWhenNone);
    auto dress = [&](BaseControl* c) {
        if (!c)
            return;
        if (shirt)
            c->SetSkin(*shirt);
        if (hat)
            c->SetHat(*hat);
    };
    if (eng::GameObject* keeper = allyGoalie.get())
        dress(keeper->getComponent<BaseControl>());
    for (auto& mate : teammates)
        dress(mate.get());
    // Fans get the shirt but no hat, and fans of the opponents are passed over.
    for (auto& fan : fans) {
        if (FanController* f = fan.get(); f && !f->isEnemy && shirt)
            f->SetSkin(*shirt);
    }
}

void LevelGenerator::ChangePlayerColor() {
    DressOwnSide(true);
}

}  // namespace striker
