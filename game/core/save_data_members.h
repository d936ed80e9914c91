#pragma once
// The members of the progress record in declaration order, with their kind: one table for the
// save file's writer and reader and for the state dump, so a member is named in one place.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/save_data.h"

namespace striker {

struct SaveDataMember {
    enum class Kind { Int, Bool, Key, Keys, Tickets };
    const char* name;
    Kind kind;
    std::int32_t SaveData::*integer = nullptr;
    bool SaveData::*flag = nullptr;
    std::string SaveData::*key = nullptr;
    std::vector<std::string> SaveData::*keys = nullptr;
    std::vector<PrizeTicket> SaveData::*tickets = nullptr;
};

const std::vector<SaveDataMember>& SaveDataMembers();

}  // namespace striker
