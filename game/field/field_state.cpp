/*
 * Builds JSON snapshots of the field objects for the state dump. Each function looks its objects
 * up again on every call and keeps nothing between calls, so the result reflects the world at that
 * moment.
 */
#include "game/field/field_state.h"

#include <string>

#include "engine/assets/type_registry.h"
#include "engine/core/world.h"
#include "game/core/the.h"
#include "game/field/animated_obstacle.h"
#include "game/field/target.h"
#include "game/levels/goal_targets.h"
#include "game/levels/level_generator.h"

namespace striker::field {
namespace {

nlohmann::json Vec(glm::vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// Searches the registered names for the one with this value. A value without a name is written as
// its number, for example "2", so the type is a string in either case.
std::string TypeName(TargetType type) {
    if (const auto* names = eng::EnumRegistry::instance().values(typeid(TargetType))) {
        for (const auto& [name, value] : *names) {
            if (value == static_cast<int>(type))
                return name;
        }
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

nlohmann::json ObstaclesState() {
    nlohmann::json list = nlohmann::json::array();
    for (const AnimatedObstacle* obstacle :
         eng::World::instance().findObjectsOfType<AnimatedObstacle>()) {
        const eng::Transform& t = obstacle->transform();
        list.push_back({{"name", obstacle->name()},
                        {"position", Vec(t.position())},
                        {"rotation", Vec(t.eulerAngles())},
                        {"isMoving", obstacle->isMoving}});
    }
    return list;
}

nlohmann::json TargetState() {
    const GoalTargets* root = eng::World::instance().findObjectOfType<GoalTargets>();
    if (!root)
        return nullptr;
    const Target* target = root->gameObject().getComponentInChildren<Target>();
    // Collecting a target destroys it, so finding none under the root is reported as a hit, at the
    // root's own position. The isDestroyed test covers one that can still be found after its
    // removal was requested.
    const bool hit = !target || target->hit || target->gameObject().isDestroyed();
    const glm::vec3 position =
        target ? target->transform().position() : root->transform().position();
    return {{"type", TypeName(root->targetType)}, {"position", Vec(position)}, {"hit", hit}};
}

nlohmann::json BackColliderState() {
    const LevelGenerator* generator = The::LevelGenerator.get();
    const eng::GameObject* barrier = generator ? generator->backCollider.get() : nullptr;
    if (!barrier)
        return nullptr;
    // The result has three outcomes: null for no generator or no barrier, otherwise true or false
    // from the barrier's flag.
    return barrier->activeSelf();
}

}  // namespace striker::field
