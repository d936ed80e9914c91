/*
 * Ties the stored name of each SaveData member to its kind and a pointer-to-member. The small
 * factories set one pointer field each, and the kind tells a consumer which of them to follow.
 * GraphWriter and GraphReader walk the finished table, so its order is also the order of the
 * members in the written record.
 */
#include "game/core/save_data_members.h"

namespace striker {
namespace {

SaveDataMember integer(const char* name, std::int32_t SaveData::*m) {
    return {name, SaveDataMember::Kind::Int, m};
}
SaveDataMember flag(const char* name, bool SaveData::*m) {
    return {name, SaveDataMember::Kind::Bool, nullptr, m};
}
// The initialiser is positional: the two nullptrs skip the integer and flag fields, so reordering
// the fields of SaveDataMember breaks these factories.
SaveDataMember key(const char* name, std::string SaveData::*m) {
    return {name, SaveDataMember::Kind::Key, nullptr, nullptr, m};
}
SaveDataMember keys(const char* name, std::vector<std::string> SaveData::*m) {
    return {name, SaveDataMember::Kind::Keys, nullptr, nullptr, nullptr, m};
}

}  // namespace

const std::vector<SaveDataMember>& SaveDataMembers() {
    // Built on the first call and shared by reference afterwards. The reader looks members up by
    // these names, so a renamed entry no longer finds its value in older files and keeps the
    // default.
    static const std::vector<SaveDataMember> members = {
        integer("match", &SaveData::match),
        integer("bigGame", &SaveData::bigGame),
        integer("bigGameLoop", &SaveData::bigGameLoop),
        integer("bonusLevel", &SaveData::bonusLevel),
        integer("coins", &SaveData::coins),
        integer("keys", &SaveData::keys),
        integer("passedLevels", &SaveData::passedLevels),
        integer("gamesPlayedUntilBigGame", &SaveData::gamesPlayedUntilBigGame),
        integer("gamesPlayedUntilBonusLevel", &SaveData::gamesPlayedUntilBonusLevel),
        integer("difficultyDecrease", &SaveData::difficultyDecrease),
        flag("tutorialPassed", &SaveData::tutorialPassed),
        flag("firstTimePrizeKick", &SaveData::firstTimePrizeKick),
        flag("firstPrizeAfterAdReceived", &SaveData::firstPrizeAfterAdReceived),
        flag("firstLuckyLadderPlayerd", &SaveData::firstLuckyLadderPlayerd),
        key("selectedBallSkin", &SaveData::selectedBallSkin),
        keys("unlockedBalls", &SaveData::unlockedBalls),
        key("selectedShirtSkin", &SaveData::selectedShirtSkin),
        keys("unlockedShirts", &SaveData::unlockedShirts),
        key("selectedHatSkin", &SaveData::selectedHatSkin),
        keys("unlockedHats", &SaveData::unlockedHats),
        {"shuffleBag", SaveDataMember::Kind::Tickets, nullptr, nullptr, nullptr, nullptr,
         &SaveData::shuffleBag},
    };
    return members;
}

}  // namespace striker
