#pragma once
// Flattens the remote level list into dictionaries: arrays become dictionaries keyed by their
// elements' "name", objects are flattened one level up into their parent's fields, and scalars
// become one-element lists of their text.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/game_initializer.h"
#include "game/levels/parsed_data.h"

class JsonDataParser {
  public:
    static constexpr const char* LEVELS_KEY = "levels";
    // Outside text is read with limits: a real level list is a few kilobytes and six levels deep.
    static constexpr std::size_t MAX_TEXT_BYTES = 256 * 1024;
    static constexpr int MAX_DEPTH = 16;

    // Fills dataList.data. False, with an error logged and dataList untouched, when the text is
    // too long or too deep, is not JSON, or has no "levels" object.
    static bool ParseData(std::string_view text, GameInitializer::AbstractDataList& dataList);

    // Adds the node's fields to d under its "name". False (and logged) for a node that is not an
    // object with a "name"; `where` names the node in that message.
    static bool ExtractNameAndData(const nlohmann::ordered_json& node, DataDictionary& d,
                                   const std::string& where = "entry");
    static void ExtractDataByKeys(const nlohmann::ordered_json& node, DataDictionary& fields,
                                  const std::string& where = "entry");
    static std::vector<std::string> GetKeysForNode(const nlohmann::ordered_json& node);

    // True when no array or object in the text is nested deeper than maxDepth.
    static bool WithinDepth(std::string_view text, int maxDepth);
};
