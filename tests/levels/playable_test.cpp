// Every stage of the catalogue can be won: from the first striker a chain of passes between
// teammates, then a shot into the goal mouth, runs clear of every opponent's reach and of the
// blocks that stand still. Moving and spinning blocks are left out (a player waits for the
// gap), and so is the keeper (saving is its job).
#include <functional>
#include <glm/geometric.hpp>
#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "game/field/animated_obstacle.h"
#include "game/field/field_obstacle.h"
#include "game/field/goal_script.h"
#include "game/levels/field_controller.h"
#include "tests/levels/generation_fixture.h"

namespace {

using striker::LevelGenerator;

// A character's trigger and the ball's radius: a ball on such a lane never comes within an
// opponent's reach, so none of them turns to chase it.
constexpr float kLaneMargin = 0.6f;

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
    return glm::distance(p, a + t * ab);
}

glm::vec2 Ground(const eng::Transform& t) {
    return {t.position().x, t.position().z};
}

struct Blocker {
    glm::vec2 at;
    float radius;
};

struct Stage {
    std::vector<glm::vec2> mates;  // the first striker first
    std::vector<Blocker> blockers;
    float goalZ = 0.0f;
};

Stage Read(const LevelGenerator& g) {
    Stage s;
    if (g.allyGoalie)
        s.mates.push_back(Ground(g.allyGoalie->transform()));
    for (const auto& m : g.teammates)
        s.mates.push_back(Ground(m->transform()));
    for (const auto& e : g.enemies) {
        if (e.get() == g.enemyGoalie.get())
            continue;
        // An opponent is anywhere on its patrol beat when the ball comes by.
        const float reach = e->getBallCheckRange() + kLaneMargin;
        const glm::vec2 from = Ground(e->transform());
        s.blockers.push_back({from, reach});
        for (const auto& point : e->movePos) {
            if (!point)
                continue;
            const glm::vec2 to = Ground(point->transform());
            for (float t = 0.25f; t <= 1.0f; t += 0.25f)
                s.blockers.push_back({glm::mix(from, to, t), reach});
        }
    }
    for (striker::Obstacle* o :
         g.fieldController->gameObject().getComponentsInChildren<striker::Obstacle>()) {
        // The walls round the field stand where no lane goes.
        if (dynamic_cast<striker::FieldObstacle*>(o))
            continue;
        if (dynamic_cast<striker::AnimatedObstacle*>(o))
            continue;
        const eng::Collider* box = o->getComponent<eng::Collider>();
        if (!box)
            continue;
        glm::vec3 lo, hi;
        box->bounds(lo, hi);
        const float r = 0.5f * glm::length(glm::vec2(hi.x - lo.x, hi.z - lo.z));
        s.blockers.push_back({{(lo.x + hi.x) / 2, (lo.z + hi.z) / 2}, r + 0.35f});
    }
    s.goalZ = g.goal ? g.goal->transform().position().z : 0.0f;
    return s;
}

bool Clear(const Stage& s, glm::vec2 a, glm::vec2 b) {
    for (const Blocker& k : s.blockers) {
        if (DistanceToSegment(k.at, a, b) < k.radius)
            return false;
    }
    return true;
}

// Passes reach every teammate they can; from any reached one a shot at some point of the mouth.
bool Winnable(const Stage& s) {
    if (s.mates.empty())
        return false;
    std::vector<bool> reached(s.mates.size(), false);
    std::vector<std::size_t> open{0};
    reached[0] = true;
    while (!open.empty()) {
        const std::size_t from = open.back();
        open.pop_back();
        for (float x = -3.0f; x <= 3.0f; x += 0.5f) {
            if (Clear(s, s.mates[from], {x, s.goalZ}))
                return true;
        }
        for (std::size_t to = 0; to < s.mates.size(); ++to) {
            if (!reached[to] && Clear(s, s.mates[from], s.mates[to])) {
                reached[to] = true;
                open.push_back(to);
            }
        }
    }
    return false;
}

TEST_F(GenerationTest, EveryStageHasAClearWayToTheGoal) {
    struct Play {
        std::string what;
        striker::SaveData save;
        int stage;
    };
    // The catalogue's sizes come from a first build.
    build(Playing(1));
    const striker::GameLogic* logic = striker::The::GameLogic.get();
    ASSERT_TRUE(logic && logic->tutorial);
    std::vector<Play> plays;
    for (std::size_t s = 0; s < logic->tutorial->field.size(); ++s)
        plays.push_back({"tutorial", striker::SaveData{}, static_cast<int>(s)});
    for (std::size_t l = 0; l < logic->levels.size(); ++l) {
        for (std::size_t s = 0; s < logic->levels[l]->field.size(); ++s)
            plays.push_back({"regular " + std::to_string(l + 1), Playing(static_cast<int>(l) + 1),
                             static_cast<int>(s)});
    }
    for (std::size_t l = 0; l < logic->bonusLevels.size(); ++l) {
        striker::SaveData save = Playing(8);
        save.gamesPlayedUntilBonusLevel = 99;
        save.bonusLevel = static_cast<int>(l);
        for (std::size_t s = 0; s < logic->bonusLevels[l]->field.size(); ++s)
            plays.push_back({"bonus " + std::to_string(l), save, static_cast<int>(s)});
    }
    for (std::size_t l = 0; l < logic->bigGameLevels.size(); ++l) {
        striker::SaveData save = Playing(8);
        save.gamesPlayedUntilBigGame = 99;
        save.bigGame = static_cast<int>(l);
        for (std::size_t s = 0; s < logic->bigGameLevels[l]->field.size(); ++s)
            plays.push_back({"big game " + std::to_string(l), save, static_cast<int>(s)});
    }
    // Generated levels until every pattern that can be drawn has been played.
    const std::size_t drawable = logic->randomLevelPatterns.size() - 1;
    const int firstGenerated = static_cast<int>(logic->levels.size()) + 1;
    std::set<std::string> patterns;
    for (int match = firstGenerated; match < firstGenerated + 60 && patterns.size() < drawable;
         ++match) {
        build(Playing(match));
        const auto stages = PlayedLevel::current->stages;
        for (std::size_t s = 0; s < stages.size(); ++s) {
            if (patterns.insert(stages[s]).second)
                plays.push_back(
                    {"generated " + std::to_string(match), Playing(match), static_cast<int>(s)});
        }
    }
    EXPECT_EQ(patterns.size(), drawable);

    std::set<std::string> stuck;
    for (const Play& p : plays) {
        // Each play draws its characters' offsets from a seed of its own, so a change to one
        // stage does not move the characters of the others.
        eng::Random::seed(static_cast<std::uint32_t>(std::hash<std::string>{}(p.what) * 31u +
                                                     static_cast<std::size_t>(p.stage)));
        LevelGenerator* generator = build(p.save, p.stage);
        ASSERT_TRUE(generator && generator->fieldController && PlayedLevel::current) << p.what;
        const std::string stage = PlayedLevel::current->stages[static_cast<std::size_t>(p.stage)];
        if (!Winnable(Read(*generator)))
            stuck.insert(stage + " (" + p.what + ")");
    }
    EXPECT_TRUE(stuck.empty()) << [&] {
        std::string all;
        for (const auto& s : stuck)
            all += s + "\n";
        return all;
    }();
}

}  // namespace
