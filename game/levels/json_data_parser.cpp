/*
 * Checks the remote level text against size and depth limits, then flattens it into nested
 * dictionaries. ParseData picks the wanted lists and texts from the root, and ExtractNameAndData
 * and ExtractDataByKeys call each other to walk down through the entries. A level entry
 * {"name":"A","speed":2} becomes key A, holding name as "A" and speed as "2". Unusable text is
 * rejected whole, while a bad list or entry is skipped on its own.
 */
#include "game/levels/json_data_parser.h"

#include <nlohmann/json.hpp>

#include "engine/core/bounded_json.h"
#include "engine/core/log.h"

namespace {

using Json = nlohmann::ordered_json;

// Strings are taken without their JSON quotes, which dump would add; other values keep their JSON
// spelling, so 60 becomes "60" and true becomes "true".
std::string TextOf(const Json& node) {
    return node.is_string() ? node.get<std::string>() : node.dump();
}

std::shared_ptr<const StringContainer> Key(std::string text) {
    return std::make_shared<const StringContainer>(StringContainer{std::move(text)});
}

void RejectText(const std::string& why) {
    eng::log::error("Remote level list ", why, "; the built-in level lists stay in use");
}

}  // namespace

// The size limit is the text's own length, so only depth can fail; an empty result means no
// complaint.
bool JsonDataParser::WithinDepth(std::string_view text, int maxDepth) {
    return eng::json::checkBounds(text, {text.size(), maxDepth}).empty();
}

std::vector<std::string> JsonDataParser::GetKeysForNode(const Json& node) {
    std::vector<std::string> keys;
    if (node.is_object()) {
        for (const auto& [key, value] : node.items())
            keys.push_back(key);
    }
    return keys;
}

bool JsonDataParser::ExtractNameAndData(const Json& node, DataDictionary& d,
                                        const std::string& where) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
        eng::log::warning("Remote level list: ", where,
                          " is not an object with a \"name\" text; skipped");
        return false;
    }
    DataValue fields{{}, std::make_shared<DataDictionary>()};
    // This walks every key, so "name" is stored among the fields as well as being the entry's key.
    ExtractDataByKeys(node, *fields.dictionary, where);
    d.Add(Key(node["name"].get<std::string>()), std::move(fields));
    return true;
}

void JsonDataParser::ExtractDataByKeys(const Json& node, DataDictionary& fields,
                                       const std::string& where) {
    for (const std::string& name : GetKeysForNode(node)) {
        const Json& member = node[name];
        const std::string path = where + "." + name;
        if (member.is_array()) {
            DataValue list{{}, std::make_shared<DataDictionary>()};
            // Elements without a name are skipped, so an array of plain numbers ends up as an
            // empty dictionary.
            for (std::size_t i = 0; i < member.size(); ++i)
                ExtractNameAndData(member[i], *list.dictionary,
                                   path + "[" + std::to_string(i) + "]");
            fields.Add(Key(name), std::move(list));
        } else if (member.is_object()) {
            // The object's own key stays as an empty marker and its members land beside it:
            // "look":{"sky":"red"} gives both look and sky in the parent.
            fields.Add(Key(name), DataValue{{}, std::make_shared<DataDictionary>()});
            ExtractDataByKeys(member, fields, path);
        } else {
            fields.Add(Key(name), DataValue{{TextOf(member)}, nullptr});
        }
    }
}

bool JsonDataParser::ParseData(std::string_view text, GameInitializer::AbstractDataList& dataList) {
    std::string why;
    // The depth limit also bounds the recursion of the extract methods, which do not count levels
    // themselves.
    const std::optional<Json> parsed =
        eng::json::parse<Json>(text, {MAX_TEXT_BYTES, MAX_DEPTH}, &why);
    if (!parsed) {
        RejectText(why);
        return false;
    }
    const Json& root = *parsed;
    if (!root.is_object() || !root.contains(LEVELS_KEY) || !root[LEVELS_KEY].is_object()) {
        RejectText(std::string("has no \"") + LEVELS_KEY + "\" object");
        return false;
    }
    const Json& levels = root[LEVELS_KEY];
    // Results collect in a local table and reach dataList only at the end, so a rejected text
    // changes nothing there.
    DataTable table;
    for (const std::string& id : dataList.GetLevelIdentifiers()) {
        // The contains test must come first, because indexing a const JSON object with a missing
        // key is undefined behaviour.
        if (!levels.contains(id) || !levels[id].is_array()) {
            eng::log::warning("Remote level list: \"", id,
                              levels.contains(id) ? "\" is not a list" : "\" is missing",
                              "; the built-in list stays in use");
            continue;
        }
        DataValue list{{}, std::make_shared<DataDictionary>()};
        const Json& node = levels[id];
        for (std::size_t i = 0; i < node.size(); ++i)
            ExtractNameAndData(node[i], *list.dictionary, id + "[" + std::to_string(i) + "]");
        table.Set(id, std::move(list));
    }
    for (const std::string& id : dataList.GetIdentifiers()) {
        if (root.contains(id))
            table.Set(id, DataValue{{TextOf(root[id])}, nullptr});
    }
    dataList.data = std::move(table);
    return true;
}
