// Level generation on the real game scene and content.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/resource_manager.h"
#include "game/field/goal_script.h"
#include "game/levels/fan_controller.h"
#include "game/levels/field_controller.h"
#include "game/levels/stadium.h"
#include "game/levels/team_look.h"
#include "tests/levels/generation_fixture.h"

namespace {

using striker::LevelGenerator;
using Kind = PlayedLevel::Kind;

// Each case runs the whole path from a saved progress record to PlayedLevel::current, then checks
// the kind, name, stage count and colour scheme that generation chose. The cases share one
// process, so a choice left over from the previous level would show up here as well.
TEST_F(GenerationTest, LevelPerSaveState) {
    struct Case {
        const char* what;
        striker::SaveData save;
        Kind kind;
        const char* name;
        std::size_t stages;
        int colorScheme;
    };
    // Match 4 alone would give a regular level. The count of 99 games makes a big game due, and
    // that takes precedence over the match number.
    striker::SaveData bigGameDue = Playing(4);
    bigGameDue.gamesPlayedUntilBigGame = 99;
    // The expected schemes fit match - 1 for the first ten matches and the remainder by ten after
    // that: match 1 gives 0, match 11 gives 11 % 10 = 1, match 13 gives 3 and match 14 gives 4. A
    // big game is outside this rule and reports -1.
    for (const Case& c : {
             Case{"a new player", striker::SaveData{}, Kind::Tutorial, "Tutorial", 2, 0},
             Case{"match 1", Playing(1), Kind::Regular, "Level01", 1, 0},
             Case{"match 11 takes scheme 1", Playing(11), Kind::Regular, "Level11", 3, 1},
             Case{"odd match past the catalogue", Playing(13), Kind::Generated, "", 3, 3},
             Case{"even match past the catalogue", Playing(14), Kind::Generated, "", 2, 4},
             Case{"a big game", bigGameDue, Kind::Big, "BigGameAurelia", 4, -1},
         }) {
        SCOPED_TRACE(c.what);
        LevelGenerator* generator = build(c.save);
        ASSERT_TRUE(generator);
        // The fixture empties this before the test, so generation has to have filled it by now;
        // the next line dereferences it.
        ASSERT_TRUE(PlayedLevel::current);
        const PlayedLevel& level = *PlayedLevel::current;
        EXPECT_EQ(level.kind, c.kind);
        EXPECT_EQ(level.name, c.name);
        EXPECT_EQ(level.stages.size(), c.stages);
        EXPECT_EQ(level.colorScheme, c.colorScheme);
        EXPECT_TRUE(generator->fieldController);
        EXPECT_TRUE(generator->allyGoal);
        EXPECT_GT(generator->standPieces(), 0);
        EXPECT_FALSE(eng::log::contains("", eng::log::Level::Error)) << c.what;
        if (c.kind == Kind::Generated) {
            // The same match always gets the same stages.
            const auto first = level.stages;
            // `first` is a copy because `level` refers into PlayedLevel::current, which this
            // second build fills anew. A comparison through the reference could end up comparing
            // the new list with itself.
            build(c.save);
            EXPECT_EQ(PlayedLevel::current->stages, first);
        }
    }
}

TEST_F(GenerationTest, MirroringAlternatesWithTheStage) {
    // Level03 (match 3) has two stages that may be mirrored: match + stage even mirrors.
    struct Case {
        int stage;
        bool mirrored;
    };
    // Stage 0 gives 3 + 0 = 3, which is odd, so it is not mirrored; stage 1 gives 3 + 1 = 4, which
    // is even, so it is.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stage);
        LevelGenerator* generator = build(Playing(3), c.stage);
        ASSERT_TRUE(generator && PlayedLevel::current);
        EXPECT_EQ(PlayedLevel::current->mirrored, c.mirrored);
    }
}

// Level01 has a single stage, so 0 is its one valid index and 4 lies outside. Generation logs
// this, writes 0 back to Var::stage and still builds a field, so code that reads the index
// afterwards sees the stage that is in play.
TEST_F(GenerationTest, AStageIndexPastTheListStartsTheLevelOver) {
    LevelGenerator* generator = build(Playing(1), 4);
    ASSERT_TRUE(generator);
    EXPECT_EQ(striker::Var::stage, 0);
    EXPECT_TRUE(eng::log::contains("outside the 1 stages"));
    EXPECT_TRUE(generator->fieldController);
}

TEST_F(GenerationTest, GeneratedLevelsWithTooFewPatterns) {
    LevelGenerator* generator = build(Playing(1));
    striker::GameLogic* logic = striker::The::GameLogic.get();
    ASSERT_TRUE(generator && logic);
    // The last pattern of the list is not eligible, so two patterns leave one candidate. The
    // argument 12 is the level index of match 13, which gets three stages when there are enough
    // patterns, yet here the result is pattern 0 alone.
    logic->randomLevelPatterns.resize(2);
    const auto two = generator->RandomLevelList(12);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0], logic->randomLevelPatterns[0]);
    // With one pattern, leaving out the last one leaves no candidate. The list comes back empty
    // and the log says why, so a caller has to cope with zero stages.
    logic->randomLevelPatterns.resize(1);
    EXPECT_TRUE(generator->RandomLevelList(12).empty());
    EXPECT_TRUE(eng::log::contains("at least two stage patterns"));
}

// A stage root of the given size in field units, with its field plane scaled for `unit`.
FieldController* MakeField(int width, int length, float unit) {
    auto& world = eng::World::instance();
    eng::GameObject* root = world.create("TestStage");
    auto* field = root->addComponent<FieldController>();
    field->width = width;
    field->length = length;
    field->fieldObject = world.create("TestField", &root->transform());
    // The size and the plane are set before this call, which scales the plane.
    field->SetSize(unit);
    return field;
}

// SetStadium works from three members of the generator: the stadium to fill, the field whose size
// decides the number of pieces, and the ally goal that fixes where the side rows begin. The test
// replaces these three after a normal build, so the numbers below follow from a field of 3 by 4
// units.
TEST_F(GenerationTest, StandPiecesFollowTheFieldSize) {
    LevelGenerator* generator = build(Playing(1));
    ASSERT_TRUE(generator);
    // A fresh clone holds just the stadium's own pieces. The one in the loaded scene has already
    // been through generation, and its clones would add to the counts.
    eng::GameObject* clone = eng::instantiate(eng::Prefab{"StadiumClassic"});
    ASSERT_TRUE(clone);
    Stadium* stadium = clone->getComponent<Stadium>();
    const float unit = 0.5f;  // stand pieces are 5 units long
    FieldController* field = MakeField(3, 4, unit);
    // Half the field length is 4 * 0.5 * 5 = 10 and half a piece is 0.5 * 5 = 2.5, which puts the
    // own goal at z = -12.5.
    const float ownGoal = -(4 * unit * 5 + unit * 5);
    eng::GameObject* goal = eng::World::instance().create("TestGoal");
    goal->transform().setPosition({0, 0, ownGoal});
    generator->stadium = stadium;
    generator->fieldController = field;
    generator->allyGoal = goal;
    generator->SetStadium();

    // Sides: length + 1 clones and the stadium's own piece, one piece length apart.
    const auto& right = stadium->rightParent->transform().children();
    // With length 4 that is 5 clones plus 1 own piece.
    ASSERT_EQ(right.size(), 6u);
    EXPECT_EQ(stadium->leftParent->transform().children().size(), 6u);
    // The stadium's own piece is the last of the row (it is the first child).
    std::vector<float> z;
    for (eng::Transform* piece : right) {
        // Half the field width: 3 * 0.5 * 5 = 7.5.
        EXPECT_NEAR(piece->position().x, 3 * unit * 5, 1e-4);
        z.push_back(piece->position().z);
    }
    // Child order is not row order, so the positions are sorted before they are compared. They
    // then run -12.5, -7.5, -2.5, 2.5, 7.5, 12.5.
    std::sort(z.begin(), z.end());
    for (std::size_t i = 0; i < z.size(); ++i)
        EXPECT_NEAR(z[i], ownGoal + 5.0f * static_cast<float>(i), 1e-3) << i;
    EXPECT_NEAR(stadium->rightObject->transform().position().z, z.back(), 1e-3);
    // Ends: corner, width - 1 clones, the own piece, corner.
    EXPECT_EQ(stadium->frontParent->transform().children().size(), 5u);
    // With width 3 that is 2 corners, 2 clones and 1 own piece.
    EXPECT_EQ(stadium->backParent->transform().children().size(), 5u);
    // The two sides and two ends add up to 6 + 6 + 5 + 5 = 22. Pieces placed during build are not
    // included, so SetStadium starts its count anew.
    EXPECT_EQ(generator->standPieces(), 22);
    // The corners stand in line with the side rows, half the field width to either side.
    EXPECT_NEAR(stadium->frontCornerLeftObject->transform().position().x, -7.5f, 1e-4);
    EXPECT_NEAR(stadium->frontCornerRightObject->transform().position().x, 7.5f, 1e-4);
    // This is z = 15, one piece length beyond the end of the field at z = 10.
    EXPECT_NEAR(stadium->frontObject->transform().position().z, (4 + 2) * unit * 5, 1e-4);
}

// The number of fans comes from the range minFans to maxFans and is capped by the number of usable
// points. Of the eleven points created for each stadium seven are usable, so a range of 10 to 20
// gives 7 fans, while 3 to 3 stays at 3.
TEST_F(GenerationTest, FanSpawnRules) {
    LevelGenerator* generator = build(Playing(1));
    ASSERT_TRUE(generator);
    auto& world = eng::World::instance();
    struct Case {
        const char* what;
        int minFans, maxFans;
        int fans;
    };
    for (const Case& c : {Case{"capped by the points", 10, 20, 7}, Case{"no crowd", 0, 0, 0},
                          Case{"a reversed range is swapped", 20, 10, 7},
                          Case{"a range below the points", 3, 3, 3}}) {
        SCOPED_TRACE(c.what);
        eng::GameObject* root = world.create("TestStadium");
        auto* stadium = root->addComponent<Stadium>();
        stadium->minFans = c.minFans;
        stadium->maxFans = c.maxFans;
        auto point = [&](glm::vec3 at, eng::Transform* parent) {
            eng::GameObject* p = world.create("Point", parent);
            p->tag = "FanSpawnPoint";
            p->transform().setPosition(at);
            return p;
        };
        eng::GameObject* stand = world.create("Stand", &root->transform());
        // These seven stand 3 apart along x and are all kept. The point after them, at (0.5, 1,
        // 2), is only about 2.06 from the first one and is dropped.
        for (int i = 0; i < 7; ++i)
            point({3.0f * static_cast<float>(i), 1, 0}, &stand->transform());
        point({0.5f, 1, 2}, &stand->transform());    // near an earlier point
        point({30, 1, -5.5f}, &stand->transform());  // behind the line
        point({40, 10, 3}, &root->transform());      // too high
        // The lambda has already tagged this point, so the tag is overwritten afterwards; without
        // the spawn tag a point is not considered.
        point({40, 2, 40}, &root->transform())->tag = "Untagged";
        generator->stadium = stadium;
        // Both lists can still hold entries from build or from the previous case. Emptying them
        // makes the sizes below count this call alone.
        generator->fans.clear();
        generator->fanSpawnPoints.clear();
        generator->SpawnFans();
        EXPECT_EQ(generator->fans.size(), static_cast<std::size_t>(c.fans));
        // The zero case expects only that no fans appear and leaves open whether points were
        // gathered.
        if (c.maxFans > 0) {
            EXPECT_EQ(generator->fanSpawnPoints.size(), 7u);
        }
        for (auto& fan : generator->fans)
            EXPECT_EQ(fan->transform().parent()->gameObject().tag, "FanSpawnPoint");
        // The next case creates the same points at the same places, so these have to be gone
        // before it starts.
        world.destroyImmediate(root);
    }
    // This message comes from the case with 20 and 10, whose range is reversed.
    EXPECT_TRUE(eng::log::contains("is above maxFans"));
}

}  // namespace

namespace {

// A keeper needs two things at once: a stage that has one and a match that has reached the
// keeper's start level. Match 1 fails the first, match 5 fails the second and match 6 meets both.
TEST_F(GenerationTest, NoGoalkeeperBeforeItsLevelNorOnStagesWithout) {
    // Stage01 (match 1) has no keeper; Level05's stages have one from goalie_start_level (6).
    struct Case {
        const char* what;
        int match;
        bool goalie;
    };
    for (const Case& c :
         {Case{"a stage without a keeper", 1, false}, Case{"before the keeper's level", 5, false},
          Case{"from the keeper's level", 6, true}}) {
        SCOPED_TRACE(c.what);
        LevelGenerator* generator = build(Playing(c.match));
        ASSERT_TRUE(generator && PlayedLevel::current);
        EXPECT_EQ(static_cast<bool>(generator->enemyGoalie), c.goalie);
        EXPECT_EQ(PlayedLevel::current->goalie.has_value(), c.goalie);
        if (c.goalie) {
            // The speed recorded for the level has to be the one the generator calculates for the
            // same match.
            EXPECT_FLOAT_EQ(PlayedLevel::current->goalie->speed, generator->CalculateGoalieSpeed());
            // Placed right after the stage's first character, so it is listed second.
            ASSERT_GE(generator->AIControllers.size(), 2u);
            EXPECT_EQ(generator->AIControllers[1].get(), generator->enemyGoalie.get());
            const striker::EnemyControl* goalie = generator->enemyGoalie.get();
            // The keeper is also one of the enemies, so a loop over that list, such as the one for
            // the reach increase, covers the keeper too.
            EXPECT_TRUE(std::any_of(generator->enemies.begin(), generator->enemies.end(),
                                    [&](const auto& e) { return e.get() == goalie; }));
        }
    }
}

// The level refers to a shirt by its asset name, TestShirtSunrise, while the save holds a key,
// Sunrise. OwnShirtKey has to find the clash through the key of the named asset, since the two
// strings themselves differ.
TEST_F(GenerationTest, ThePlayerWearsTheBaseShirtAgainstATeamInTheSameShirt) {
    auto theirs = std::make_unique<striker::ShirtSkin>();
    theirs->name = "TestShirtSunrise";
    theirs->key = "Sunrise";
    eng::AssetDatabase::instance().add(std::move(theirs));
    BigGameLevel big;
    big.shirtSkin = "TestShirtSunrise";
    struct Case {
        const char* selected;
        const BigGameLevel* level;
        const char* worn;
    };
    // A clash gives the base shirt, a different shirt is kept, and a null level means there is no
    // opposing shirt to clash with.
    for (const Case& c : {Case{"Sunrise", &big, "SuperBasic"}, Case{"Forest", &big, "Forest"},
                          Case{"Sunrise", nullptr, "Sunrise"}}) {
        SCOPED_TRACE(c.selected);
        striker::Var::saveData.selectedShirtSkin = c.selected;
        EXPECT_EQ(striker::teamLook::OwnShirtKey(c.level), c.worn);
    }
}

}  // namespace

namespace {

// The own side (keeper, teammates, the fans on the player's side) in the player's kit: at
// generation only a kit that exists is worn; after a change in the shop the first skin of the
// list stands in for an unknown key. Opponents and their fans are left alone.
TEST_F(GenerationTest, ChangePlayerColorDressesTheOwnSideAndItsFans) {
    LevelGenerator* generator = build(Playing(3));
    striker::ResourceManager* resources = striker::The::resourceManager.get();
    ASSERT_TRUE(generator && resources);
    ASSERT_GE(resources->shirtSkins.size(), 2u);
    ASSERT_GE(resources->hatSkins.size(), 2u);
    eng::Engine::instance().frame(1.0 / 60.0);  // the fans' first frames choose their side
    auto ownSide = [&] {
        std::vector<striker::BaseControl*> own;
        if (generator->allyGoalie)
            own.push_back(generator->allyGoalie->getComponent<striker::BaseControl>());
        for (auto& mate : generator->teammates)
            own.push_back(mate.get());
        return own;
    };
    // Without enough characters on the own side the loop below would pass while checking hardly
    // anyone.
    ASSERT_GE(ownSide().size(), 3u);
    // The shirts as generation chose them, recorded before the first change and used as the
    // reference in both cases.
    std::vector<std::string> opponentShirts;
    for (auto& e : generator->enemies)
        opponentShirts.push_back(e->shirtKey);

    struct Case {
        std::string shirt, hat;
        const striker::ShirtSkin* wornShirt;
        const striker::HatSkin* wornHat;
    };
    const striker::ShirtSkin* second = resources->shirtSkins[1];
    const striker::HatSkin* secondHat = resources->hatSkins[1];
    // The order matters: the first case puts on the skins at index 1, so falling back to the front
    // of each list in the second case is a visible change and not the kit already worn.
    for (const Case& c : {Case{second->key, secondHat->key, second, secondHat},
                          Case{"NoSuchShirt", "NoSuchHat", resources->shirtSkins.front(),
                               resources->hatSkins.front()}}) {
        SCOPED_TRACE(c.shirt);
        striker::Var::saveData.selectedShirtSkin = c.shirt;
        striker::Var::saveData.selectedHatSkin = c.hat;
        // The choice is read from the save data, so both keys have to be set before this call.
        generator->ChangePlayerColor();
        for (striker::BaseControl* own : ownSide()) {
            ASSERT_TRUE(own);
            EXPECT_EQ(own->shirtKey, c.wornShirt->key) << own->name();
            EXPECT_EQ(own->hatKey, c.wornHat->key) << own->name();
        }
        int friendly = 0;
        for (auto& fan : generator->fans) {
            // An entry can be empty, and a fan with isEnemy set sits on the other side, whose
            // colour this check does not cover.
            if (!fan || fan->isEnemy)
                continue;
            ++friendly;
            EXPECT_EQ(fan->meshRenderer->material()->color, c.wornShirt->color);
        }
        // Without this, a level with no fans on the player's side would pass unchecked.
        EXPECT_GT(friendly, 0);
        std::vector<std::string> now;
        for (auto& e : generator->enemies)
            now.push_back(e->shirtKey);
        EXPECT_EQ(now, opponentShirts);
    }
}

// The striker's hold widens every opponent's reach (the keeper's too); the kick resets it.
// Before the lucky ladder only the ground ("Field") of the stage stays on.
TEST_F(GenerationTest, EnemyRangeIncreaseAndFieldObjects) {
    // Match 8 lies past the keeper's start level of 6, so a keeper is among the enemies looped
    // over below.
    LevelGenerator* generator = build(Playing(8));
    ASSERT_TRUE(generator && generator->enemyGoalie && generator->fieldController);
    generator->StartEnemyRangeIncrease();
    for (auto& e : generator->enemies) {
        // Here the call serves as a query: it returns true after the start and false after the
        // stop.
        EXPECT_TRUE(e->StartIncreaseRange());
        // No frame runs between start and stop, so the reach is widened by hand; otherwise the
        // reset to 0 below might have nothing to undo.
        e->ballRangeIncrease = 1.5f;
    }
    generator->StopEnemyRangeIncrease();
    for (auto& e : generator->enemies) {
        EXPECT_FALSE(e->StartIncreaseRange());
        EXPECT_EQ(e->ballRangeIncrease, 0.0f);
    }

    generator->DisableFieldObjects();
    int ground = 0, off = 0;
    // A child has to be active exactly when it carries the Field tag. The two counts then show
    // that both kinds were present: one ground and more than three others switched off.
    for (eng::Transform* child : generator->fieldController->transform().children()) {
        const bool field = child->gameObject().compareTag("Field");
        ground += field ? 1 : 0;
        off += child->gameObject().activeSelf() ? 0 : 1;
        EXPECT_EQ(child->gameObject().activeSelf(), field) << child->gameObject().name;
    }
    EXPECT_EQ(ground, 1);
    EXPECT_GT(off, 3);
}

}  // namespace

namespace {

// A goal flashes the opponents' goal frame white three times, a sixth of a second each way,
// and leaves it in its own colour; the collision effect takes the level's enemy colour.
TEST_F(GenerationTest, GoalFlashAndCollisionColour) {
    // At 60 frames a second one way of a flash takes 60 / 6 = 10 frames, so three flashes there
    // and back take 3 * 2 * 10 = 60.
    LevelGenerator* generator = build(Playing(2));
    ASSERT_TRUE(generator && generator->goalScript && generator->goalScript->goal);
    eng::Material* frame = generator->goalScript->goal->material();
    const eng::math::Color base = frame->color;
    // On a frame that is white to begin with, the flash could not be told from the resting colour.
    ASSERT_NE(base, eng::math::Color::white());
    generator->AnimateGoal();
    bool white = false;
    // Ten frames cover the first way to white. The flag remembers white from any of them, so the
    // check does not depend on the exact frame that reaches it.
    for (int i = 0; i < 10; ++i) {
        eng::Engine::instance().frame(1.0 / 60.0);
        white = white || frame->color == eng::math::Color::white();
    }
    EXPECT_TRUE(white);
    EXPECT_NE(frame->color, base);
    // Together with the ten above this makes 70 frames, 10 more than the flash lasts, so by now
    // the base colour has to be back.
    for (int i = 0; i < 60; ++i)
        eng::Engine::instance().frame(1.0 / 60.0);
    EXPECT_EQ(frame->color, base);

    const striker::ParticleControler* effects = striker::The::particleControler.get();
    ASSERT_TRUE(effects && effects->collisionEnemy);
    const auto systems =
        effects->collisionEnemy->getComponentsInChildren<eng::ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    const striker::GameLogic* logic = striker::The::GameLogic.get();
    ASSERT_TRUE(logic && logic->levels.size() > 1);
    // Levels are counted from 0, so match 2 uses entry 1; the size check above keeps this index in
    // range.
    const eng::math::Color enemy = logic->levels[1]->enemyColor;
    // With a white enemy colour, a system that was left white would pass as tinted.
    ASSERT_NE(enemy, eng::math::Color::white());
    for (const eng::ParticleSystem* ps : systems)
        EXPECT_EQ(ps->startColor, enemy);
}

}  // namespace
