#pragma once
// The game scene with real physics and the field objects' own templates: a ball, characters
// that note how they were told to turn, and helpers to read back the trace.
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "engine/assets/template.h"
#include "engine/core/scene_manager.h"
#include "engine/core/trace.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/data_folder.h"
#include "game/actors/ball_controller.h"
#include "game/actors/enemy_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/goalie_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/local_service.h"

namespace striker {

// A character that writes down every turn an obstacle asks of it.
template <class Base>
class Recording : public Base {
  public:
    std::vector<std::string> turns;
    void FindDirection(bool moveForward) override {
        turns.push_back(moveForward ? "forward" : "back");
    }
    void InverseDirection() override { turns.push_back("inverse"); }
};
using RecordingTeammate = Recording<FriendlyControl>;
using RecordingGoalie = Recording<GoalieControl>;

class FieldTest : public EngineTest {
  protected:
    static constexpr int kGoalieLayer = 14;
    // Test objects stand this far off, clear of the level the game scene builds for itself;
    // the helpers below take positions relative to it.
    inline static const glm::vec3 kAway{300.0f, 0.0f, 0.0f};

    void SetUp() override {
        EngineTest::SetUp();
        eng::dataFolder::set(dir.path());
        LocalService::instance().reset();
        GameLogic::ResetStatics();
        Var::saveData = SaveData{};
        Var::stage = 0;
        openTrace();
        reload();
    }
    // A fresh game scene, and nothing seen in the trace yet.
    void reload() {
        ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        frames(1);
        logic = The::GameLogic.get();
        ASSERT_NE(logic, nullptr);
        seen.clear();
        events("");
        seen.clear();
    }
    // A 100 x 100 pitch whose top is at y = 0.
    void ground() {
        eng::GameObject* g = world.create("Field");
        g->tag = "Field";
        g->transform().setPosition(kAway + glm::vec3(0, -0.5f, 0));
        g->addComponent<eng::BoxCollider>()->setSize({100, 1, 100});
    }
    void TearDown() override {
        eng::trace::close();
        EngineTest::TearDown();
    }

    void openTrace() {
        traceFile = dir / ("trace" + std::to_string(traceCount++) + ".jsonl");
        ASSERT_TRUE(eng::trace::open(traceFile.string()));
    }
    // Every line of one event so far (the trace goes on in a fresh file after each look).
    std::vector<nlohmann::json> events(const std::string& event) {
        eng::trace::close();
        std::ifstream in(traceFile);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            seen[j["event"].get<std::string>()].push_back(j);
        }
        openTrace();
        return seen[event];
    }
    std::vector<std::string> clips() {
        std::vector<std::string> names;
        for (const auto& e : events("sound"))
            names.push_back(e["clip"]);
        return names;
    }
    int countClip(const std::string& prefix) {
        int n = 0;
        for (const auto& c : clips())
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // Endplay reports that counted (not ignored).
    std::vector<nlohmann::json> endings() {
        std::vector<nlohmann::json> counted;
        for (const auto& e : events("endplay")) {
            if (!e.contains("ignored"))
                counted.push_back(e);
        }
        return counted;
    }

    void live(Phase phase = Phase::Roll) {
        logic->GamePhase = phase;
        logic->playing = true;
    }

    eng::GameObject* spawn(const std::string& name, glm::vec3 position,
                           glm::quat rotation = glm::identity<glm::quat>()) {
        const eng::Template* t = eng::TemplateCache::instance().get(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? eng::instantiate(t, kAway + position, rotation) : nullptr;
    }

    // A ball on the field; `loose` is whether it was kicked (not held).
    BallController* ball(glm::vec3 position, glm::vec3 velocity = glm::vec3(0.0f),
                         bool loose = true, bool gravity = true) {
        // The ball falls only in arc-shooting matches (it sets its gravity at its first frame).
        Var::saveData.match = gravity ? Var::ARC_TUTORIAL : 1;
        eng::GameObject* go = world.create("Ball");
        go->tag = "Ball";
        go->transform().setPosition(kAway + position);
        go->addComponent<eng::SphereCollider>()->setRadius(0.25f);
        auto* body = go->addComponent<eng::Rigidbody>();
        body->setUseGravity(gravity);
        body->setVelocity(velocity);
        auto* controller = go->addComponent<BallController>();
        controller->rolling = loose;
        return controller;
    }

    template <class C>
    C* character(glm::vec3 position, int layer = 0) {
        eng::GameObject* go = world.create("Character");
        go->tag = "Piece";
        go->setLayer(layer);
        go->transform().setPosition(kAway + position);
        go->addComponent<eng::CapsuleCollider>();
        return go->addComponent<C>();
    }

    // A contact as physics reports it, for the rules that only read who touched and where.
    static eng::Collision contactWith(eng::GameObject& other, glm::vec3 point) {
        eng::Collision c;
        c.gameObject = &other;
        c.transform = &other.transform();
        c.collider = other.getComponent<eng::Collider>();
        c.rigidbody = other.getComponent<eng::Rigidbody>();
        eng::ContactPoint p;
        p.point = point;
        p.otherCollider = c.collider;
        c.contacts.push_back(p);
        return c;
    }

    scratch::Dir dir{"field"};
    std::filesystem::path traceFile;
    int traceCount = 0;
    std::map<std::string, std::vector<nlohmann::json>> seen;
    GameLogic* logic = nullptr;
};

}  // namespace striker
