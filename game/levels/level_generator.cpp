/*
 * Builds the whole scene of one play when the component starts, in a fixed chain where later steps
 * read what earlier ones left. Saved progress and the game configuration go to levelRules, which
 * picks the level; its colour scheme, stadium and current stage follow, then goals, characters,
 * first striker and crowd. The steps share the generator's member references and lists, and a
 * local PlayedLevel gathers what was built until it is published as PlayedLevel::current. The
 * remaining methods act on the finished level, such as changing enemy ranges, hiding stage objects
 * and flashing the goal.
 */
#include "game/levels/level_generator.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/field_controller.h"
#include "game/levels/level.h"
#include "game/levels/level_rules.h"
#include "game/levels/played_level.h"
#include "game/levels/stadium.h"
#include "game/levels/warn_once.h"
#include "game/services/tessel.h"

namespace striker {
namespace {

using G = LevelGenerator;
// Registers the editor-set fields only; the run-time lists and references are left out because
// generation fills them. The variable exists so that the registration runs during static
// initialisation, hence maybe_unused.
[[maybe_unused]] const bool registered = eng::reflect<G>("LevelGenerator")
                                             .field("goalieTemplate", &G::goalieTemplate)
                                             .field("allyGoalieTemplate", &G::allyGoalieTemplate)
                                             .field("ball", &G::ball)
                                             .field("goalPlane", &G::goalPlane)
                                             .field("goal", &G::goal)
                                             .field("goalieForwardCap", &G::goalieForwardCap)
                                             .field("goalieBackwardCap", &G::goalieBackwardCap)
                                             .field("goalieLeftCap", &G::goalieLeftCap)
                                             .field("goalieRightCap", &G::goalieRightCap)
                                             .field("goalieMovePos", &G::goalieMovePos)
                                             .field("goalieSpawn", &G::goalieSpawn)
                                             .field("endOfField", &G::endOfField)
                                             .field("goalTargets", &G::goalTargets);

const glm::quat kNoRotation = glm::identity<glm::quat>();

// The level of this play and what kind it is.
struct Chosen {
    const Level* level = nullptr;
    levelRules::Choice choice;
};

}  // namespace

void LevelGenerator::awake() {
    The::LevelGenerator = this;
}

void LevelGenerator::start() {
    GenerateLevel();
}

// The pointer is cleared only if it still refers to this object. A newer generator that has
// already registered itself keeps its place when the old one is destroyed.
void LevelGenerator::onDestroy() {
    if (The::LevelGenerator.get() == this)
        The::LevelGenerator = nullptr;
}

// The numbered steps depend on their order. A missing match controller or level returns with
// PlayedLevel::current untouched; a missing stage or FieldController still publishes the partial
// record, so it names the level that was attempted.
void LevelGenerator::GenerateLevel() {
    GameLogic* logic = The::GameLogic.get();
    ResourceManager* resources = The::resourceManager.get();
    if (!logic) {
        eng::log::error("Level generation needs the match controller");
        return;
    }
    SaveData& save = Var::saveData;
    const TesselGameConfig& config = Tessel::gameConfig();

    // 1. The level.
    levelRules::ChoiceInput in;
    in.tutorialPassed = save.tutorialPassed;
    in.bigGameDue = logic->bigGame;
    // The index is checked here because ChooseLevel passes bonusLevel through unchecked, and the
    // Bonus case below uses it directly on the list.
    in.bonusDue = save.gamesPlayedUntilBonusLevel >= config.bonus_level_frequency &&
                  save.bonusLevel >= 0 &&
                  save.bonusLevel < static_cast<int>(logic->bonusLevels.size());
    in.match = save.match;
    in.bigGame = save.bigGame;
    in.bonusLevel = save.bonusLevel;
    in.regularLevels = static_cast<int>(logic->levels.size());
    in.bigGameLevels = static_cast<int>(logic->bigGameLevels.size());
    const levelRules::Choice choice = levelRules::ChooseLevel(in);
    const Level* level = nullptr;
    const BigGameLevel* big = nullptr;
    // The list accesses rely on the chosen index being in range: ChooseLevel clamps the big-game
    // index and compares the regular one with the list length, and bonusDue covers the bonus list.
    switch (choice.kind) {
        case PlayedLevel::Kind::Tutorial:
            level = logic->tutorial;
            logic->bigGame = false;
            break;
        case PlayedLevel::Kind::Big:
            big = logic->bigGameLevels[static_cast<std::size_t>(choice.index)];
            level = big;
            logic->bigGame = true;
            break;
        case PlayedLevel::Kind::Bonus:
            level = logic->bonusLevels[static_cast<std::size_t>(choice.index)];
            break;
        case PlayedLevel::Kind::Regular:
            level = logic->levels[static_cast<std::size_t>(choice.index)];
            break;
        case PlayedLevel::Kind::Generated: {
            auto generated = std::make_unique<Level>();
            generated->field = RandomLevelList(choice.index);
            generated->stadium = logic->randomLevelStadium;
            // Without stage patterns the last regular level stands in. If there is no regular
            // level either, the empty generated level is kept and the build ends at the empty
            // stage list below, after the stadium step.
            if (generated->field.empty() && !logic->levels.empty()) {
                eng::log::error("No stage patterns to generate level ", choice.index,
                                " from; playing the last regular level");
                level = logic->levels.back();
            } else {
                // The member takes ownership because level is a plain pointer that must stay valid
                // after this block ends.
                generatedLevel_ = std::move(generated);
                level = generatedLevel_.get();
            }
            break;
        }
    }
    if (!level) {
        eng::log::error("No level to build for match ", save.match);
        return;
    }
    bigGameLevel_ = big;
    logic->isBonusLevel = level->isBonusLevel;
    // A big game can be due while no big-game level exists, and then another kind is chosen with
    // the flag still set. It must be cleared before PlaceCharacters, since CalculateGoalieSpeed
    // adds the big-game increase whenever it is true.
    if (choice.kind != PlayedLevel::Kind::Big)
        logic->bigGame = false;

    // Filled step by step and moved into PlayedLevel::current at each exit from here on, so other
    // code does not see a half-filled record while the build is running.
    PlayedLevel played;
    played.kind = choice.kind;
    played.index = choice.index;
    played.name = choice.kind == PlayedLevel::Kind::Generated ? "" : level->name;
    for (const eng::Prefab& stage : level->field)
        played.stages.push_back(stage.name);

    // 3. The colour scheme.
    const LevelColors* scheme = nullptr;
    // A big game brings its own scheme, which may be null. The index -1 says that no entry of the
    // shared list was used.
    if (big) {
        scheme = big->levelColors;
        played.colorScheme = -1;
    } else if (resources) {
        const auto& schemes = resources->levelColors;
        if (auto index =
                levelRules::ColorSchemeIndex(save.match, static_cast<int>(schemes.size()))) {
            scheme = schemes[static_cast<std::size_t>(*index)];
            played.colorScheme = *index;
        } else {
            played.colorScheme = -1;
            WarnOnce("No colour schemes; the stadium keeps its own look");
        }
    }

    // 4. The stadium and the sky.
    BuildStadium(*level, scheme);

    // 5-6. The stage.
    if (level->field.empty()) {
        eng::log::error("No Fields Assignet to level ", choice.index);
        PlayedLevel::current = std::move(played);
        return;
    }
    // Stage and scores are static and outlive the scene, so a stored stage may not fit this level.
    // The match then restarts at stage 0 with the opponents' score one below the stage count:
    // three stages give 0 to 2.
    if (Var::stage < 0 || Var::stage >= static_cast<int>(level->field.size())) {
        eng::log::error("Stage ", Var::stage, " is outside the ", level->field.size(),
                        " stages of level ", level->name, "; starting the match of the level anew");
        Var::stage = 0;
        GameLogic::score = 0;
        GameLogic::enemyScore = static_cast<int>(level->field.size()) - 1;
    }
    eng::GameObject* stageObject =
        eng::instantiate(level->field[static_cast<std::size_t>(Var::stage)], glm::vec3(0.0f),
                         kNoRotation, &transform());
    FieldController* field = stageObject ? stageObject->getComponent<FieldController>() : nullptr;
    if (!field) {
        eng::log::error("Stage ", level->field[static_cast<std::size_t>(Var::stage)].name,
                        " has no FieldController");
        PlayedLevel::current = std::move(played);
        return;
    }
    stageObject->transform().setLocalPosition(glm::vec3(0.0f));
    fieldController = field;
    eng::GameObject* plane = field->fieldObject.get();
    // The plane is tinted before the goals and characters are placed. Without a scheme or a plane
    // the stage keeps its own colours.
    if (plane && scheme) {
        for (eng::MeshRenderer* r : plane->getComponents<eng::MeshRenderer>()) {
            eng::Material* m = r->material();
            m->color = scheme->fieldColor;
            if (!scheme->fieldTexture.empty()) {
                // A texture name that is not found leaves the material's present texture, while
                // the colour is still applied.
                if (const auto* t =
                        eng::AssetDatabase::instance().find<eng::Texture>(scheme->fieldTexture))
                    m->mainTexture = t;
            }
        }
    }

    // 7-8. The field unit and the size.
    const float unit = FieldUnit();
    field->SetSize(unit);
    backCollider = field->backCollider;
    // Read after SetSize, so that any resizing done there counts for the goal plane and for the
    // goal distance below. A stage without a plane is treated as scale 1.
    const glm::vec3 planeScale = plane ? plane->transform().localScale() : glm::vec3(1.0f);
    if (eng::GameObject* gp = goalPlane.get())
        gp->transform().setLocalScale(glm::vec3(planeScale.x, 1.0f, unit));

    // 9-10. Both goals.
    PlaceGoals(planeScale.z * Var::BASE_PLANE_HALF_SIZE + unit * Var::BASE_PLANE_HALF_SIZE, scheme);

    // 11. Mirroring on alternate plays.
    if ((save.match + Var::stage) % 2 == 0) {
        // The sum of match and stage alternates from one stage to the next: match 3 is mirrored on
        // stage 1 (sum 4) but not on stage 2 (sum 5). The record takes canBeMirrored, because
        // MirrorLevel does nothing on a stage that forbids it.
        MirrorLevel(*field);
        played.mirrored = field->canBeMirrored;
    }

    // 12. The stands.
    SetStadium();
    // Batching waits for SetStadium because only pieces that are already laid out can be merged.
    if (Stadium* s = stadium.get())
        BatchChildren(s->gameObject());

    // 13-16. Goalkeepers and the stage's characters.
    PlaceCharacters(*level, big, *field, played);

    // 17-18.
    collisionColor_ = big ? big->collisionParticleColor : level->enemyColor;
    if (ParticleControler* effects = The::particleControler.get())
        effects->SetCollisionColor(collisionColor_);
    // The chance depends on the match number alone, not on the level that was chosen.
    GameLogic::BaseGoalChance = Var::GetDefence(static_cast<float>(save.match));

    // 19. The first striker.
    HandBallToFirstStriker();
    if (eng::GameObject* back = backCollider.get())
        back->setActive(false);

    // 20. The crowd.
    SpawnFans();
    PlayedLevel::current = std::move(played);
}

// Turns the indices drawn by levelRules into stage templates, in drawn order. It returns an empty
// list when there is no match controller or there are fewer than two patterns, and GenerateLevel
// then falls back to a regular level.
std::vector<eng::Prefab> LevelGenerator::RandomLevelList(int level) const {
    std::vector<eng::Prefab> stages;
    GameLogic* logic = The::GameLogic.get();
    if (!logic)
        return stages;
    const auto& patterns = logic->randomLevelPatterns;
    const int count = static_cast<int>(patterns.size());
    // The last pattern is never drawn, so a single pattern would leave nothing to choose from.
    if (count < 2) {
        eng::log::error("Generated levels need at least two stage patterns, there are ", count);
        return stages;
    }
    // This is only a warning, since RandomPatternIndices shortens the list itself: four patterns
    // give at most three stages.
    if (count - 1 < Var::RANDOM_LEVEL_LENGTH)
        eng::log::warning("Only ", count - 1, " stage patterns can be drawn; level ", level,
                          " gets fewer stages");
    for (int index : levelRules::RandomPatternIndices(level, count, Var::RANDOM_LEVEL_LENGTH))
        stages.push_back(patterns[static_cast<std::size_t>(index)]);
    return stages;
}

// Flips the listed objects across the stage's middle line by negating local x and the turn about
// y: x 3 with a turn of 30 becomes x -3 with -30. A second call would undo the first, so it must
// run once per stage. Objects missing from the list stay put.
void LevelGenerator::MirrorLevel(FieldController& field) {
    if (!field.canBeMirrored)
        return;
    for (const auto& ref : field.objectsToMirror) {
        eng::GameObject* object = ref.get();
        if (!object)
            continue;
        eng::Transform& t = object->transform();
        const glm::vec3 p = t.localPosition();
        t.setLocalPosition(glm::vec3(-p.x, p.y, p.z));
        const glm::vec3 e = t.localEulerAngles();
        t.setLocalEulerAngles(glm::vec3(e.x, -e.y, e.z));
    }
}

// Reads the match controller's bigGame flag, so the result is right only after GenerateLevel has
// settled the kind of level.
float LevelGenerator::CalculateGoalieSpeed() const {
    const TesselGameConfig& config = Tessel::gameConfig();
    levelRules::GoalieSpeedInput in;
    in.minSpeed = config.min_goalie_speed;
    in.maxSpeed = config.max_goalie_speed;
    in.reachLevel = config.max_goalie_speed_reach_level;
    in.bigGameIncrease = config.goalie_big_game_speed_increase_flat;
    in.bigGame = The::GameLogic && The::GameLogic->bigGame;
    in.match = Var::saveData.match;
    return levelRules::GoalieSpeed(in);
}

void LevelGenerator::StartEnemyRangeIncrease() {
    for (auto& ref : enemies) {
        if (EnemyControl* e = ref.get())
            e->StartIncreaseRange(true);
    }
}

// Stopping the growth alone would leave the range gained so far, so the increase is also set back
// to zero.
void LevelGenerator::StopEnemyRangeIncrease() {
    for (auto& ref : enemies) {
        if (EnemyControl* e = ref.get()) {
            e->StartIncreaseRange(false);
            e->ballRangeIncrease = 0.0f;
        }
    }
}

// Hides the direct children of the stage, except those tagged Field. The goals and both
// goalkeepers are not created under the stage, so they are not affected.
void LevelGenerator::DisableFieldObjects() {
    FieldController* field = fieldController.get();
    if (!field)
        return;
    for (eng::Transform* child : field->transform().children()) {
        if (!child->gameObject().compareTag("Field"))
            child->gameObject().setActive(false);
    }
}

// The running flash is stopped first, so that two goals in quick succession do not leave two
// routines changing the same frame colour.
void LevelGenerator::AnimateGoal() {
    stopCoroutine(goalColorRoutine_);
    goalColorRoutine_ = startCoroutine(GoalColorChange());
}

}  // namespace striker
