/*
 * Builds the catalogue section of the state dump on request. Section makes one list per shop type
 * and derives both the skins and the page prices from it, so the two agree on paging. It then
 * calls the functions registered through AddPart, which therefore report the state at the time of
 * the dump.
 */
#include "game/meta/catalogue_dump.h"

#include <map>

#include "engine/core/state_dump.h"
#include "game/meta/shop_rules.h"
#include "game/services/tessel.h"

namespace striker::catalogueDump {
namespace {

// Created on first use, so AddPart works from another file's static initializer whichever runs
// first.
std::map<std::string, std::function<nlohmann::json()>>& Parts() {
    static std::map<std::string, std::function<nlohmann::json()>> parts;
    return parts;
}

const char* ItemTypeName(ItemType t) {
    switch (t) {
        case ItemType::Rare:
            return "Rare";
        case ItemType::Prize_Kick:
            return "Prize_Kick";
        case ItemType::Prize_Kick_Cash:
            return "Prize_Kick_Cash";
        case ItemType::Standart:
            break;
    }
    return "Standart";
}

nlohmann::json Skins(const shop::List& list) {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const shop::Entry& e = list[i];
        out.push_back({{"key", e.key},
                       {"itemType", ItemTypeName(e.itemType)},
                       {"dropLevel", e.dropLevel},
                       {"page", static_cast<int>(i) / shop::kPageSize}});
    }
    return out;
}

nlohmann::json Prices(ShopType type, const shop::List& list) {
    nlohmann::json out = nlohmann::json::array();
    for (int page = 0; page < shop::PageCount(type, list.size()); ++page) {
        const int price = shop::PriceNow(type, list, page, Tessel::gameConfig());
        // A negative price is written as null instead of being left out, so the position in the
        // array stays the page number: 100, none, 300 gives [100, null, 300].
        out.push_back(price < 0 ? nlohmann::json() : nlohmann::json(price));
    }
    return out;
}

nlohmann::json Section() {
    nlohmann::json skins, prices;
    const std::pair<ShopType, const char*> kinds[] = {
        {ShopType::Ball, "balls"}, {ShopType::Shirt, "shirts"}, {ShopType::Hats, "hats"}};
    for (const auto& [type, name] : kinds) {
        const shop::List list = shop::BuildList(type);
        skins[name] = Skins(list);
        prices[name] = Prices(type, list);
    }
    nlohmann::json out = {{"skins", skins}, {"pagePrices", prices}};
    // Parts are written last, so one named "skins" or "pagePrices" would replace the built-in
    // entry.
    for (const auto& [name, part] : Parts())
        out[name] = part();
    return out;
}

[[maybe_unused]] const bool registered = (eng::stateDump::addSection("catalogue", Section), true);

}  // namespace

void AddPart(const std::string& name, std::function<nlohmann::json()> part) {
    Parts()[name] = std::move(part);
}

}  // namespace striker::catalogueDump
