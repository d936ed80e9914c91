// The shipped character templates: what other systems find on them by name, tag and layer.
#include "chars_fixture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/winners_controller.h"

namespace striker {
namespace {

TEST_F(CharsTest, TemplatesCarryWhatTheGameLooksUp) {
    struct Case {
        const char* name;
        const char* kind;
        const char* objectWord;
        int layer;
    };
    // Only Goalie is on layer 14. AllyGoalie has its own kind but carries the word Friendly in its
    // object name, so a lookup by that word counts it among the teammates.
    for (const Case c :
         {Case{"Friendly", "teammate", "Friendly", 0}, Case{"Enemy", "opponent", "Enemy", 0},
          Case{"Goalie", "goalkeeper", "Goalie", 14},
          Case{"AllyGoalie", "ownGoalkeeper", "Friendly", 0},
          Case{"Winner", "winner", "Winner", 0}}) {
        SCOPED_TRACE(c.name);
        BaseControl* ch = spawn(c.name, {0, 0, 0});
        ASSERT_NE(ch, nullptr);
        const eng::GameObject& go = ch->gameObject();
        EXPECT_EQ(go.tag, "Piece");
        EXPECT_EQ(go.layer(), c.layer);
        EXPECT_NE(go.name.find(c.objectWord), std::string::npos) << go.name;
        EXPECT_STREQ(ch->Kind(), c.kind);
        // Members that are used further on are asserted, so a missing one ends the test with a
        // message and not with a null access.
        ASSERT_TRUE(ch->ballStartPosition);
        ASSERT_TRUE(ch->circleRenderer);
        ASSERT_TRUE(ch->renderer);
        EXPECT_TRUE(ch->renderer->drawMaterial(0)->hasProperty("_EmissionColor"));
        EXPECT_TRUE(ch->hatMeshFilter);
        EXPECT_TRUE(ch->hatMeshRenderer);
        ASSERT_TRUE(ch->animator);
        // Every template except Winner needs this collider, and it has to be a trigger: a trigger
        // reports the touch without pushing the ball away.
        if (c.layer == 14 || std::string(c.name) != "Winner") {
            ASSERT_TRUE(ch->baseCollider);
            EXPECT_TRUE(ch->baseCollider->isTrigger());
        }
        const nlohmann::json dump = ch->DumpJson();
        // The keys are tested with contains because reading a missing key from a const json object
        // with the index operator is undefined.
        for (const char* key : {"name", "kind", "position", "direction", "currentState", "canMove",
                                "ableToMove", "isSeen", "speed", "stats", "ballRangeIncrease",
                                "reachedEnd", "haveBall", "shirt", "hat"})
            EXPECT_TRUE(dump.contains(key)) << key;
    }
    // The own goalkeeper makes the opening pass, so it kicks like a teammate.
    auto* keeper = spawn<FriendlyControl>("AllyGoalie", {0, 0, -20});
    // AllyGoalie is a FriendlyControl with a flag set, not a GoalieControl, so code that looks for
    // GoalieControl does not find it.
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->friendlyGoalie);
    EXPECT_TRUE(keeper->animator->hasParameter("kickStart"));
    auto* goalie = spawn<GoalieControl>("Goalie", {0, 0, 20});
    ASSERT_NE(goalie, nullptr);
    // The dive depends on these parts: the head collider is switched on during it, and the
    // animated body tells where the root must end up.
    EXPECT_TRUE(goalie->headCollider);
    EXPECT_TRUE(goalie->circleController);
    EXPECT_TRUE(goalie->animatedCharacter);
}

}  // namespace
}  // namespace striker
