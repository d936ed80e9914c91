/*
 * Sets the shared record of the level being played and reads it back through the state dump, for
 * no level, a big game and a generated level.
 */
#include "game/levels/played_level.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/state_dump.h"

namespace {

TEST(PlayedLevelDump, ShowsTheLevelBeingPlayedOrNull) {
    PlayedLevel::current.reset();
    EXPECT_TRUE(eng::stateDump::collect().at("level").is_null());

    PlayedLevel played;
    played.kind = PlayedLevel::Kind::Big;
    played.index = 2;
    played.name = "BigGameCastoria";
    played.stages = {"BigStage3", "BigStage4"};
    played.mirrored = true;
    played.colorScheme = 4;
    played.goalie = PlayedLevel::GoalieStats{7.5f, 0.0f, 2.0f, 0.0f};
    played.goalTarget = TargetType::MiddleLeft2X;
    PlayedLevel::current = played;

    const nlohmann::json level = eng::stateDump::collect().at("level");
    EXPECT_EQ(level.at("kind"), "big");
    EXPECT_EQ(level.at("index"), 2);
    EXPECT_EQ(level.at("name"), "BigGameCastoria");
    EXPECT_EQ(level.at("stages"), nlohmann::json({"BigStage3", "BigStage4"}));
    EXPECT_EQ(level.at("mirrored"), true);
    EXPECT_EQ(level.at("colorScheme"), 4);
    // 7.5 has an exact binary form, so the stored float equals this double; 7.1 would not.
    EXPECT_EQ(level.at("goalie").at("speed"), 7.5);
    EXPECT_EQ(level.at("goalTarget"), "MiddleLeft2X");

    // Without a goalie or goal target the dump still holds both keys, as null: at() throws on a
    // missing key.
    PlayedLevel::current->kind = PlayedLevel::Kind::Generated;
    PlayedLevel::current->goalie.reset();
    PlayedLevel::current->goalTarget.reset();
    const nlohmann::json generated = eng::stateDump::collect().at("level");
    EXPECT_EQ(generated.at("kind"), "generated");
    EXPECT_TRUE(generated.at("goalie").is_null());
    EXPECT_TRUE(generated.at("goalTarget").is_null());
    // The record is static, so a level left here would show in later tests of the same process.
    PlayedLevel::current.reset();
}

}  // namespace
